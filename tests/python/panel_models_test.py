"""Panel(model=...), epaper.panels() and to_frame(model=...): the driver's rows
by name, each with its glass's size, its frames' bytes and the boxes and
places its glass takes; an unknown model is refused before anything is sent."""

import os
import re
import subprocess
import sys

import pytest
from PIL import Image

import epaper
from conftest import GLASS, landmarks, same_picture

# The facts page's panels in landscape terms (the frame's lines across, the
# glass's columns down) and their frames' bytes: lines x whole bytes of a line.
PANELS = [
    ("2.13", (250, 122), 250 * 16),
    ("2.9", (296, 128), 296 * 16),
    ("2.66", (296, 152), 296 * 19),
    ("1.54", (200, 200), 200 * 25),
    ("4.2", (300, 400), 300 * 50),
]


def emulate(monkeypatch, model):
    """A fresh emulated panel of that model."""
    monkeypatch.setenv("EPD_EMU_MODEL", model)
    epaper.emulator.power_on()


def test_panels_lists_the_rows_with_their_glass_in_order():
    assert [(model.name, model.size) for model in epaper.panels()] == [(name, size) for name, size, _ in PANELS]
    assert epaper.DEFAULT_MODEL == "2.13"


@pytest.mark.parametrize("name, size, frame_bytes", PANELS)
def test_a_model_has_its_glass_and_its_frames(monkeypatch, name, size, frame_bytes):
    emulate(monkeypatch, name)
    with epaper.Panel(model=name) as panel:
        assert (panel.model, panel.width, panel.height, panel.resolution) == (name, *size, size)
    assert len(epaper.to_frame(landmarks(size), model=name)) == frame_bytes
    # Any picture fits the glass; one turned a quarter is portrait.
    assert len(epaper.to_frame(Image.new("L", (33, 77)), fit=True, model=name)) == frame_bytes
    turned = landmarks((size[1], size[0]))
    assert len(epaper.to_frame(turned, orientation="portrait", model=name)) == frame_bytes


def test_the_default_is_the_fixed_interfaces_panel(panel):
    assert (panel.model, panel.resolution) == ("2.13", GLASS)
    assert epaper.to_frame(landmarks(GLASS)) == epaper.to_frame(landmarks(GLASS), model="2.13")


KNOWN = "'2.13', '2.9', '2.66', '1.54', '4.2'"


@pytest.mark.parametrize("model", ["3.7", "", 2.9, None])
def test_an_unknown_model_names_the_known_ones(fresh_emulator, model):
    with pytest.raises(ValueError, match=re.escape(f"model must be one of {KNOWN}, not {model!r}")):
        epaper.Panel(model=model)
    with pytest.raises(ValueError, match=re.escape(f"model must be one of {KNOWN}")):
        epaper.to_frame(landmarks(GLASS), model=model)
    assert epaper.emulator.counters()["command_bytes"] == 0


# What each glass takes is its own: a picture, box or place that the
# 2.13-inch glass refuses fits the 2.9-inch one, and the 2.9-inch glass's
# own edges are where it refuses.
@pytest.mark.parametrize(
    "call, words",
    [
        (lambda p: p.show(landmarks(GLASS)), "is 250 x 122; a frame takes 296 x 128 in landscape: fit=True"),
        (lambda p: p.update(landmarks((296, 128)), (200, 0, 297, 20)), "is not inside the glass, (0, 0, 296, 128)"),
        (lambda p: p.update(Image.new("L", (40, 30)), at=(257, 0)), "at (257, 0) it is not inside the glass's 296 x 128"),
        (lambda p: p.update(landmarks(GLASS), (0, 0, 8, 8)), "update takes a landscape picture of 296 x 128 with a box, not 250 x 122"),
        (lambda p: p.update(landmarks((128, 296)), (0, 0, 8, 8)), "not a portrait one"),
    ],
)
def test_a_model_refuses_what_its_glass_does_not_take(monkeypatch, call, words):
    emulate(monkeypatch, "2.9")
    with epaper.Panel(model="2.9") as panel:
        panel.show(landmarks((296, 128)))
        panel.update(Image.new("L", (40, 30)), at=(256, 98))
        panel.update(landmarks((296, 128)), (250, 0, 296, 128))
        before = epaper.emulator.counters()
        with pytest.raises(ValueError, match=re.escape(words)):
            call(panel)
        assert epaper.emulator.counters() == before, "bytes reached the panel"


def pasted(under, over, box):
    expected = under.copy()
    expected.paste(over.crop(box), box[:2])
    return expected


# Two rows on their own emulated glass: a whole picture, a box of another and
# a smaller picture placed, each exactly as it is; the 1.54-inch panel's
# memories exchange roles after a refresh, which the updates must not show.
@pytest.mark.parametrize("model, size", [("2.9", (296, 128)), ("1.54", (200, 200))])
def test_a_models_glass_shows_the_picture_and_the_updates(monkeypatch, model, size):
    emulate(monkeypatch, model)
    first = landmarks(size)
    second = landmarks(size).transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    box = (33, 13, size[0] - 40, size[1] - 29)
    reading = Image.new("L", (40, 24), 0)
    with epaper.Panel(model=model) as panel:
        panel.show(first, dither="threshold")
        assert same_picture(epaper.emulator.glass(), first, f"model-{model}-show")
        panel.update(second, box, dither="threshold")
        expected = pasted(first, second, box)
        assert same_picture(epaper.emulator.glass(), expected, f"model-{model}-box")
        panel.update(reading, at=(size[0] - 40, size[1] - 24))
        expected.paste(reading, (size[0] - 40, size[1] - 24))
        assert same_picture(epaper.emulator.glass(), expected, f"model-{model}-at")
    assert epaper.emulator.model() == model
    assert epaper.emulator.refresh_kinds() == ["full", "partial", "partial"]


# The 2.66-inch panel's partial refresh takes a waveform from the host: each
# update is the whole glass in a full refresh.
def test_a_model_without_a_partial_refresh_updates_in_full(monkeypatch):
    emulate(monkeypatch, "2.66")
    size = (296, 152)
    with epaper.Panel(model="2.66") as panel:
        panel.show(landmarks(size), dither="threshold")
        panel.update(Image.new("L", (40, 30), 0), at=(100, 50))
        expected = landmarks(size)
        expected.paste(0, (100, 50, 140, 80))
        assert same_picture(epaper.emulator.glass(), expected, "model-2.66-update")
    assert epaper.emulator.refresh_kinds() == ["full", "full"]


# On a PC a named model is the panel the emulator starts as, unless
# EPD_EMU_MODEL says which: then the emulator stays what it was told, and a
# picture drawn for the model shows it does not fit.
@pytest.mark.parametrize("setting, emulated, glass", [(None, "2.9", (296, 128)), ("2.13", "2.13", GLASS)])
def test_a_named_model_is_emulated_unless_the_emulator_is_told(setting, emulated, glass):
    environment = {name: value for name, value in os.environ.items() if name != "EPD_EMU_MODEL"}
    if setting is not None:
        environment["EPD_EMU_MODEL"] = setting
    program = (
        "import epaper\n"
        "with epaper.Panel(model='2.9') as panel:\n"
        "    panel.clear()\n"
        "print(epaper.emulator.model(), epaper.emulator.glass().size)\n"
    )
    run = subprocess.run([sys.executable, "-c", program], env=environment, capture_output=True, text=True, check=True)
    assert run.stdout == f"{emulated} {glass}\n"
