"""Panel(model=...), epaper.panels() and to_frame(model=...): the driver's rows
by name, each with its glass's size, its frames' bytes and the boxes and
places its glass takes; an unknown model is refused before anything is sent."""

import os
import re

import pytest
from PIL import Image

import epaper
from conftest import GLASS, landmarks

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


# On a PC a named model is the panel the emulator starts as, unless
# EPD_EMU_MODEL says which; a setting that is there stays.
@pytest.mark.parametrize("setting, emulated", [(None, "1.54"), ("2.13", "2.13")])
def test_a_named_model_is_emulated_unless_the_emulator_is_told(fresh_emulator, monkeypatch, setting, emulated):
    if setting is None:
        monkeypatch.delenv("EPD_EMU_MODEL", raising=False)
    else:
        monkeypatch.setenv("EPD_EMU_MODEL", setting)
    epaper.Panel(model="1.54").close()
    assert os.environ.get("EPD_EMU_MODEL") == emulated
