"""Panel.update: only its box changes, the glass ends as the same picture shown
in full, and full refreshes come when the docstring says."""

import random

import pytest
from PIL import Image, ImageDraw

import epaper
from epaper import frames
from conftest import GLASS, landmarks, same_picture


def with_value(text_box, ink_box):
    """The landmarks with a block of ink in one place: a value that changed."""
    image = landmarks(GLASS)
    ImageDraw.Draw(image).rectangle(text_box, fill=255)
    ImageDraw.Draw(image).rectangle(ink_box, fill=0)
    return image


def pasted(under, over, box):
    expected = under.copy()
    expected.paste(over.crop(box), box[:2])
    return expected


# Rows 13 to 50: not whole bytes of a memory line, so the window is widened
# over rows that must keep what the glass shows.
BOX = (101, 13, 187, 51)


@pytest.mark.parametrize("second_memory", ["shown", "untouched", "swap"])
def test_only_the_box_changes(monkeypatch, second_memory):
    monkeypatch.setenv("EPD_EMU_SECOND_MEMORY", second_memory)
    epaper.emulator.power_on()
    first = landmarks(GLASS)
    # What is outside the box in each picture must never reach the glass.
    pictures = [Image.new("L", GLASS, shade) for shade in (0, 255, 0)]
    for n, picture in enumerate(pictures):
        ImageDraw.Draw(picture).rectangle((110 + 20 * n, 20, 130 + 20 * n, 44), fill=255 - picture.getpixel((0, 0)))
    with epaper.Panel() as panel:
        panel.show(first, dither="threshold")
        expected = first
        for n, picture in enumerate(pictures):
            panel.update(picture, BOX, dither="threshold")
            expected = pasted(expected, picture, BOX)
            assert same_picture(epaper.emulator.glass(), expected, f"update-{second_memory}-{n}")
        assert epaper.emulator.refresh_kinds() == ["full", "partial", "partial", "partial"]

    epaper.emulator.power_on()
    with epaper.Panel() as panel:
        panel.show(expected, dither="threshold")
    assert same_picture(epaper.emulator.glass(), expected, f"update-{second_memory}-in-full")


@pytest.mark.parametrize(
    "every, refresh, kinds",
    [
        (None, "full", ["full"] + ["partial"] * 13),
        (3, "full", ["full"] + (["partial"] * 3 + ["full"]) * 3 + ["partial"]),
        ("default, as the clock example", "full", ["full"] + (["partial"] * 5 + ["full"]) * 2 + ["partial"]),
        # The fast refresh's picture becomes the base map without a refresh of its own.
        (None, "fast", ["fast"] + ["partial"] * 13),
    ],
)
def test_a_full_refresh_after_so_many_partial_updates(fresh_emulator, every, refresh, kinds):
    chosen = {} if isinstance(every, str) else {"full_refresh_every": every}
    with epaper.Panel(**chosen) as panel:
        panel.show(landmarks(GLASS), refresh=refresh)
        for n in range(13):
            panel.update(with_value((150, 60, 230, 100), (150 + n, 60, 170 + n, 100)), (150, 60, 230, 100))
    assert epaper.emulator.refresh_kinds() == kinds


def test_update_before_anything_was_shown_shows_the_whole_picture(panel):
    picture = landmarks(GLASS)
    panel.update(picture, (0, 0, 10, 10), dither="threshold")
    assert same_picture(epaper.emulator.glass(), picture, "update-first")
    assert epaper.emulator.refresh_kinds() == ["full"]


# The base map is written only when the update comes, after the deep sleep.
@pytest.mark.parametrize("second_memory", ["shown", "untouched"])
def test_an_update_after_deep_sleep_wakes_the_panel_and_stays_partial(monkeypatch, second_memory):
    monkeypatch.setenv("EPD_EMU_SECOND_MEMORY", second_memory)
    epaper.emulator.power_on()
    with epaper.Panel() as panel:
        panel.show(landmarks(GLASS), dither="threshold")
        panel.sleep()
        picture = with_value((150, 60, 230, 100), (160, 70, 200, 90))
        panel.update(picture, (150, 60, 230, 100), dither="threshold")
    assert same_picture(epaper.emulator.glass(), picture, f"update-after-sleep-{second_memory}")
    assert epaper.emulator.refresh_kinds() == ["full", "partial"]


# A smaller picture goes where Pillow's paste puts it, made black and white by
# itself (Pillow's convert("1") of it), as epd places one.
@pytest.mark.parametrize("at", [(0, 0), (137, 45), (210, 92)])
def test_a_smaller_picture_is_placed_at_its_position(panel, at):
    shown = landmarks(GLASS)
    panel.show(shown, dither="threshold")
    small = Image.radial_gradient("L").resize((40, 30))
    panel.update(small, at=at)
    expected = shown.copy()
    expected.paste(small.convert("1"), at)
    assert same_picture(epaper.emulator.glass(), expected, f"update-at-{at[0]}-{at[1]}")
    assert epaper.emulator.refresh_kinds() == ["full", "partial"]


def test_an_update_without_a_box_is_the_whole_glass(panel):
    panel.show(landmarks(GLASS), dither="threshold")
    turned = landmarks(GLASS).transpose(Image.Transpose.ROTATE_180)
    panel.update(turned, dither="threshold")
    assert same_picture(epaper.emulator.glass(), turned, "update-whole-glass")
    assert epaper.emulator.refresh_kinds() == ["full", "partial"]


def noise(mode, size, seed):
    """Every pixel its own colour or grey, so that each weight and error shows."""
    return Image.frombytes(mode, size, random.Random(seed).randbytes(size[0] * size[1] * len(mode)))


# Colour and grey pictures of any size, whether Pillow lends their rows to be
# read in place or they are read as bytes, are made black and white as
# Pillow's convert("1") makes them, in the whole glass or placed in it.
@pytest.mark.parametrize("lent", [True, False], ids=["rows-in-place", "bytes"])
@pytest.mark.parametrize("mode", ["RGB", "L"])
@pytest.mark.parametrize(
    "dither, pillows",
    [("floyd-steinberg", Image.Dither.FLOYDSTEINBERG), ("threshold", Image.Dither.NONE)],
    ids=["floyd-steinberg", "threshold"],
)
def test_pictures_of_any_size_are_black_and_white_as_pillow_makes_them(
    panel, monkeypatch, lent, mode, dither, pillows
):
    if not lent:
        monkeypatch.setattr(frames, "_lent_rows", lambda image: 0)
    shown = noise(mode, GLASS, 0)
    panel.show(shown, dither=dither)
    expected = shown.convert("1", dither=pillows)
    # (size, at): a pixel, odd sizes in each part of the glass, its last row.
    placed = [((1, 1), (0, 0)), ((7, 3), (3, 100)), ((33, 17), (201, 2)), ((121, 61), (60, 40)),
              ((250, 1), (0, 121))]
    for seed, (size, at) in enumerate(placed, start=1):
        picture = noise(mode, size, seed)
        panel.update(picture, at=at, dither=dither)
        expected.paste(picture.convert("1", dither=pillows), at)
    assert same_picture(epaper.emulator.glass(), expected, f"any-size-{mode}-{dither}-{lent}")
