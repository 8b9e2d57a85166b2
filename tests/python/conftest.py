"""What the Python module's tests share: a fresh emulated panel for each test,
and pictures made to be told apart in every orientation."""

import os
import pathlib

import pytest
from PIL import Image, ImageChops, ImageDraw

import epaper

GLASS = (250, 122)
SOURCE_DIR = pathlib.Path(os.environ.get("EPD_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
OUTPUT_DIR = pathlib.Path(os.environ.get("EPD_TEST_OUTPUT_DIR", "."))


@pytest.fixture
def fresh_emulator():
    """A fresh board and panel with the environment's settings."""
    epaper.emulator.power_on()


@pytest.fixture
def panel(fresh_emulator):
    with epaper.Panel() as opened:
        yield opened


def landmarks(size):
    """White, with a black block in the top-left corner, a bar along the top
    edge and a cross to the right of centre: turned or mirrored, it reads
    differently."""
    width, height = size
    image = Image.new("L", size, 255)
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 19, 11), fill=0)
    draw.rectangle((30, 0, width - 1, 3), fill=0)
    cx, cy = width * 2 // 3, height // 2
    draw.line((cx - 15, cy, cx + 15, cy), fill=0, width=3)
    draw.line((cx, cy - 15, cx, cy + 5), fill=0, width=3)
    return image


def identical(shown, expected):
    shown, expected = shown.convert("L"), expected.convert("L")
    return shown.size == expected.size and ImageChops.difference(shown, expected).getbbox() is None


def same_picture(shown, expected, name):
    """True when the two pictures are equal; otherwise writes both and their
    difference (black where they differ) beside the test's output and says
    where."""
    if identical(shown, expected):
        return True
    shown, expected = shown.convert("L"), expected.convert("L")
    OUTPUT_DIR.mkdir(parents=True, exist_ok=True)
    shown.save(OUTPUT_DIR / f"{name}-shown.png")
    expected.save(OUTPUT_DIR / f"{name}-expected.png")
    if shown.size == expected.size:
        ImageChops.invert(ImageChops.difference(shown, expected)).save(OUTPUT_DIR / f"{name}-difference.png")
    print(f"{name}: pictures in {OUTPUT_DIR}")
    return False
