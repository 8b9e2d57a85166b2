"""Picture files are read as the C tools read them, so a file is the same
picture through epaper and epd-image; Pillow's 16- and 32-bit grey images are
the 8-bit picture they hold."""

import io
import os
import re
import subprocess

import pytest
from PIL import Image

import epaper
from conftest import GLASS, same_picture

EPD_IMAGE = os.environ.get("EPD_IMAGE_TOOL", "epd-image")
WIDTH, HEIGHT = GLASS


def ramp():
    """Black at the left to white at the right, every grey on the way."""
    image = Image.new("L", GLASS)
    image.putdata([round(x * 255 / (WIDTH - 1)) for _ in range(HEIGHT) for x in range(WIDTH)])
    return image


def sixteen_bits(mode):
    """The ramp in a 16-bit mode: each 8-bit grey v is v * 257, as a 16-bit file holds it."""
    image = Image.new(mode, GLASS)
    image.putdata([v * 257 for v in ramp().getdata()])
    return image


def colours():
    """Red, green and blue each changing their own way."""
    red = Image.linear_gradient("L").resize(GLASS)
    green = Image.linear_gradient("L").rotate(90).resize(GLASS)
    blue = Image.radial_gradient("L").resize(GLASS)
    return Image.merge("RGB", (red, green, blue))


@pytest.fixture(scope="module")
def files(tmp_path_factory):
    folder = tmp_path_factory.mktemp("pictures")
    sixteen_bits("I").save(folder / "ramp-16.png")  # Pillow writes "I" as a 16-bit PNG
    ramp().save(folder / "ramp-8.png")
    colours().save(folder / "colours.png")
    colours().save(folder / "colours.jpg", quality=90)
    return folder


def epd_image_frame(path, dither):
    source = subprocess.run(
        [EPD_IMAGE, "to-source", str(path), "--name", "picture", "--frame", "--dither", dither, "-o", "-"],
        capture_output=True, text=True, check=True, timeout=60,
    ).stdout
    return bytes(int(byte, 16) for byte in re.findall(r"0x([0-9A-Fa-f]{2})", source.split("= {", 1)[1]))


@pytest.mark.parametrize("name", ["ramp-16.png", "ramp-8.png", "colours.png", "colours.jpg"])
@pytest.mark.parametrize("dither", ["floyd-steinberg", "threshold"])
def test_a_file_is_the_same_frame_as_epd_image_makes(files, name, dither):
    expected = epd_image_frame(files / name, dither)
    assert epaper.to_frame(files / name, dither=dither) == expected
    assert epaper.to_frame(str(files / name), dither=dither) == expected
    with open(files / name, "rb") as opened:
        assert epaper.to_frame(opened, dither=dither) == expected
    assert epaper.to_frame(io.BytesIO((files / name).read_bytes()), dither=dither) == expected


WIDE_GREYS = [
    ("a 16-bit file opened by Pillow", lambda files: Image.open(files / "ramp-16.png")),
    ("I;16", lambda files: sixteen_bits("I;16")),
    ("I;16B", lambda files: sixteen_bits("I;16B")),
    ("F of 16-bit values", lambda files: sixteen_bits("I").convert("F")),
    # Converted from an 8-bit picture, they hold 8-bit values: as Pillow takes them.
    ("I of 8-bit values", lambda files: ramp().convert("I")),
    ("F of 8-bit values", lambda files: ramp().convert("F")),
]


@pytest.mark.parametrize("name, picture", WIDE_GREYS, ids=[row[0] for row in WIDE_GREYS])
@pytest.mark.parametrize("dither", ["floyd-steinberg", "threshold"])
def test_wide_greys_are_the_8_bit_picture(files, name, picture, dither):
    assert epaper.to_frame(picture(files), dither=dither) == epaper.to_frame(ramp(), dither=dither)


def test_a_16_bit_file_shows_as_pillow_shows_its_8_bit_picture(panel, files):
    panel.show(files / "ramp-16.png")
    assert same_picture(epaper.emulator.glass(), ramp().convert("1"), "show-16-bit-file")
