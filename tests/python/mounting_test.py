"""Panel(rotation=, flip_x=, flip_y=): a picture in the terms of the panel as
mounted reads upright on the mounted glass, shown in full, updated in a box
and placed; and the panel's size is the pictures' in those terms."""

import itertools

import pytest
from PIL import Image, ImageOps

import epaper
from conftest import GLASS, landmarks, same_picture

MOUNTINGS = [
    (rotation, flip_x, flip_y)
    for rotation, flip_x, flip_y in itertools.product((0, 90, 180, 270), (False, True), (False, True))
]
# Rows and columns that are not whole bytes of a memory line in any turn.
BOX_SHARE = (0.1, 0.15, 0.55, 0.7)
PLACED = (40, 24)
PLACED_AT = (13, 29)


def as_seen(glass, rotation, flip_x, flip_y):
    """The landscape glass as a viewer of the panel turned rotation degrees
    clockwise sees it, mirrored back as the flips say."""
    seen = glass.convert("L").rotate(-rotation, expand=True)
    if flip_x:
        seen = ImageOps.mirror(seen)
    if flip_y:
        seen = ImageOps.flip(seen)
    return seen


def white(size):
    return Image.new("L", size, 255)


@pytest.mark.parametrize("call", ["show", "update-box", "update-at"])
@pytest.mark.parametrize("rotation, flip_x, flip_y", MOUNTINGS)
def test_pictures_read_upright_on_the_mounted_glass(fresh_emulator, call, rotation, flip_x, flip_y):
    with epaper.Panel(rotation=rotation, flip_x=flip_x, flip_y=flip_y) as panel:
        size = panel.resolution
        picture = landmarks(size)
        if call == "show":
            panel.show(picture)
            expected = picture
        else:
            panel.show(white(size))
            expected = white(size)
            if call == "update-box":
                width, height = size
                box = tuple(round(share * side) for share, side in zip(BOX_SHARE, (width, height) * 2))
                panel.update(picture, box)
                expected.paste(picture.crop(box), box[:2])
            else:
                small = landmarks(PLACED)
                panel.update(small, at=PLACED_AT)
                expected.paste(small, PLACED_AT)
            assert epaper.emulator.refresh_kinds()[-1] == "partial"
        seen = as_seen(epaper.emulator.glass(), rotation, flip_x, flip_y)
        assert same_picture(seen, expected, f"mounted-{call}-{rotation}-{flip_x:d}{flip_y:d}")


@pytest.mark.parametrize(
    "model, rotation, resolution",
    [
        ("2.13", 0, (250, 122)),
        ("2.13", 90, (122, 250)),
        ("2.13", 180, (250, 122)),
        ("2.13", 270, (122, 250)),
        ("2.9", 90, (128, 296)),
        ("4.2", 270, (400, 300)),
    ],
)
def test_the_size_is_the_mounted_pictures(monkeypatch, model, rotation, resolution):
    monkeypatch.setenv(epaper.emulator.MODEL_VARIABLE, model)
    epaper.emulator.power_on()
    with epaper.Panel(model=model, rotation=rotation) as panel:
        assert (panel.width, panel.height) == resolution
        assert panel.resolution == resolution
        assert panel.rotation == rotation


def test_the_module_sizes_are_the_landscape_glass_not_the_memory():
    assert (epaper.WIDTH, epaper.HEIGHT) == GLASS
    assert (epaper.driver.EPD_WIDTH, epaper.driver.EPD_HEIGHT) == (128, 250)
    assert "EPD_WIDTH" in type(epaper.WIDTH).__doc__ and "EPD_HEIGHT" in type(epaper.HEIGHT).__doc__


def test_a_fitted_picture_fills_the_mounted_glass(fresh_emulator):
    with epaper.Panel(rotation=90) as panel:
        # Twice the portrait size, fitted: the top-left block lands top left.
        panel.show(landmarks((244, 500)), fit=True)
        seen = as_seen(epaper.emulator.glass(), 90, False, False)
        assert seen.size == (122, 250)
        # The black block of the top-left corner is at the viewer's top left.
        assert seen.getpixel((2, 2)) == 0 and seen.getpixel((119, 247)) == 255


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda panel: panel.show(landmarks(GLASS)), "122 x 250 on a panel at rotation 90, not 250 x 122"),
        (lambda panel: panel.show(landmarks((122, 250)), orientation="landscape"), "takes portrait pictures"),
        (lambda panel: panel.update(landmarks((122, 250)), (0, 0, 130, 20)), "not inside the glass"),
        (lambda panel: panel.update(landmarks((30, 30)), at=(100, 10)), "reaches past the glass"),
        (lambda panel: panel.show(), "set_image"),
    ],
)
def test_pictures_of_the_other_terms_are_refused_before_anything_is_sent(fresh_emulator, call, message):
    with epaper.Panel(rotation=90) as panel:
        before = epaper.emulator.counters()
        with pytest.raises(ValueError, match=message):
            call(panel)
        assert epaper.emulator.counters() == before


@pytest.mark.parametrize("rotation, error", [(45, ValueError), (-90, ValueError), ("90", TypeError), (True, TypeError)])
def test_a_rotation_is_a_quarter_turn(rotation, error):
    with pytest.raises(error, match="rotation must be one of 0, 90, 180, 270"):
        epaper.Panel(rotation=rotation)


@pytest.mark.parametrize("rotation", [0, 180])
def test_set_image_then_show_shows_it(fresh_emulator, rotation):
    picture = landmarks(GLASS)
    with epaper.Panel(rotation=rotation) as panel:
        panel.set_image(picture)
        panel.show()
        assert same_picture(as_seen(epaper.emulator.glass(), rotation, False, False), picture, "set-image")
