"""Panel.show: any picture, in either orientation, reaches the glass the right
way round."""

import pytest
from PIL import Image

import epaper
from conftest import GLASS, landmarks, same_picture


# A portrait picture is the panel turned a quarter clockwise: its top-left
# corner is the landscape glass's bottom-left.
@pytest.mark.parametrize(
    "name, picture, on_glass",
    [
        ("landscape", landmarks(GLASS), landmarks(GLASS)),
        ("portrait", landmarks((122, 250)), landmarks((122, 250)).transpose(Image.Transpose.ROTATE_90)),
    ],
)
@pytest.mark.parametrize("refresh", ["full", "fast"])
def test_pictures_appear_the_right_way_round(panel, name, picture, on_glass, refresh):
    panel.show(picture, refresh=refresh, dither="threshold")
    glass = epaper.emulator.glass()
    assert glass.getpixel((0, 121 if name == "portrait" else 0)) == 0, "the corner block"
    assert same_picture(glass, on_glass, f"show-{name}-{refresh}")


# A full show right after a full one sends no initialisation; after a fast one
# it must: the fast set-up leaves every source output on, and on a panel whose
# glass then starts at a later column the picture would sit shifted.
@pytest.mark.parametrize(
    "refreshes, kinds",
    [
        (["full", "full", "full"], ["full", "full", "full"]),
        (["fast", "full"], ["fast", "full"]),
        (["full", "fast", "full"], ["full", "fast", "full"]),
    ],
)
def test_each_show_replaces_the_whole_picture(monkeypatch, refreshes, kinds):
    monkeypatch.setenv("EPD_EMU_FIRST_COLUMN", "3")
    epaper.emulator.power_on()
    turns = (Image.Transpose.FLIP_LEFT_RIGHT, Image.Transpose.FLIP_TOP_BOTTOM, Image.Transpose.ROTATE_180)
    pictures = [landmarks(GLASS).transpose(turn) for turn in turns]
    with epaper.Panel() as panel:
        for picture, refresh in zip(pictures, refreshes):
            panel.show(picture, refresh=refresh, dither="threshold")
        assert same_picture(epaper.emulator.glass(), pictures[len(refreshes) - 1], "show-again")
    assert epaper.emulator.refresh_kinds() == kinds


def two_tone(mode):
    return landmarks(GLASS).convert(mode)


# Every mode Pillow has for such a picture, and a file, show the same glass.
@pytest.mark.parametrize("mode", ["1", "L", "RGB", "RGBA", "P", "LA", "I"])
def test_any_mode_shows_the_same_picture(panel, mode):
    panel.show(two_tone(mode), dither="threshold")
    assert same_picture(epaper.emulator.glass(), landmarks(GLASS), f"show-mode-{mode}")


def test_a_picture_file_and_transparency_on_white(panel, tmp_path):
    picture = landmarks(GLASS).convert("RGBA")
    # Black, but transparent: shown as the paper under it.
    picture.paste((0, 0, 0, 0), (100, 80, 140, 110))
    path = tmp_path / "picture.png"
    picture.save(path)
    panel.show(path, dither="threshold")
    assert same_picture(epaper.emulator.glass(), landmarks(GLASS), "show-file")


def photo_like():
    """Smooth shades and fine detail, where diffusion rules differ most; red,
    green and blue each their own."""
    image = Image.radial_gradient("L").resize(GLASS)
    image.paste(Image.linear_gradient("L").resize((100, 60)), (140, 40))
    blue = Image.linear_gradient("L").rotate(90).resize(GLASS)
    return Image.merge("RGB", (image, image.transpose(Image.Transpose.FLIP_LEFT_RIGHT), blue))


# A script moved from another Pillow-based library sees the same picture.
@pytest.mark.parametrize(
    "dither, pillows",
    [("floyd-steinberg", Image.Dither.FLOYDSTEINBERG), ("threshold", Image.Dither.NONE), (None, Image.Dither.NONE)],
    ids=["floyd-steinberg", "threshold", "None"],
)
@pytest.mark.parametrize("mode", ["RGB", "L", "CMYK", "YCbCr"])
def test_black_and_white_as_pillow_makes_it(panel, dither, pillows, mode):
    picture = photo_like().convert(mode)
    panel.show(picture, dither=dither)
    expected = picture.convert("1", dither=pillows)
    assert same_picture(epaper.emulator.glass(), expected, f"show-{dither}-{mode}")


# Pillow's own convert("1") of a palette picture never diffuses; its colours
# are diffused as Pillow does those of the same picture in RGB.
def test_a_palette_picture_is_its_colours(panel):
    picture = photo_like().convert("P", palette=Image.Palette.ADAPTIVE, colors=200)
    panel.show(picture)
    assert same_picture(epaper.emulator.glass(), picture.convert("RGB").convert("1"), "show-palette")


@pytest.mark.parametrize("refresh", ["full", "fast"])
def test_show_after_sleep_reaches_the_glass(panel, refresh):
    panel.show(landmarks(GLASS), dither="threshold")
    panel.sleep()
    turned = landmarks(GLASS).transpose(Image.Transpose.ROTATE_180)
    panel.show(turned, refresh=refresh, dither="threshold")
    assert same_picture(epaper.emulator.glass(), turned, f"show-after-sleep-{refresh}")
    assert epaper.emulator.refresh_kinds() == ["full", refresh]


# A fitted picture is portrait when taller than wide, unless it is said.
@pytest.mark.parametrize(
    "size, orientation, black_on_glass",
    [
        ((61, 122), None, (244, 122)),
        ((61, 122), "landscape", (61, 122)),
        ((122, 61), None, (244, 122)),
        ((122, 61), "portrait", (61, 122)),
    ],
)
def test_fitted_pictures_take_the_orientation_of_their_shape(panel, size, orientation, black_on_glass):
    panel.show(Image.new("L", size, 0), fit=True, dither="threshold", orientation=orientation)
    left, top, right, bottom = Image.eval(epaper.emulator.glass().convert("L"), lambda v: 255 - v).getbbox()
    assert (right - left, bottom - top) == black_on_glass


def test_fit_centres_a_picture_of_another_size_on_white(panel):
    panel.show(Image.new("L", (61, 61), 0), fit=True, dither="threshold")
    glass = epaper.emulator.glass()
    assert glass.getbbox() is not None
    black = Image.eval(glass.convert("L"), lambda v: 255 - v).getbbox()
    assert black == (64, 0, 186, 122), "122 x 122 black in the middle"
