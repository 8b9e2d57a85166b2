"""Panel.show(image, mode="grey4"): four grey levels in the right places on
the emulated glass, the same as Pillow's own dithering to the four greys,
and black and white again by a full refresh."""

import pytest
from PIL import Image, ImageDraw

import epaper

GREYS = (255, 170, 85, 0)  # white to black


def bands(size):
    """Four bands, white to black from the left, and a black L in the white
    band that reads differently mirrored or turned."""
    width, height = size
    image = Image.new("L", size)
    draw = ImageDraw.Draw(image)
    for band, grey in enumerate(GREYS):
        draw.rectangle((band * width // 4, 0, (band + 1) * width // 4 - 1, height - 1), fill=grey)
    draw.rectangle((8, 10, 11, 33), fill=0)
    draw.rectangle((8, 30, 21, 33), fill=0)
    return image


def check_bands(glass):
    width, height = glass.size
    shown = []
    for band in range(4):
        column = band * width // 4 + width // 8
        greys = {glass.getpixel((column, y)) for y in range(40, height)}
        assert len(greys) == 1, f"band {band} holds {sorted(greys)}"
        shown.append(greys.pop())
    assert shown[0] > 215 and shown[3] < 40, shown
    assert all(a - b >= 40 for a, b in zip(shown, shown[1:])), shown
    assert glass.getpixel((9, 31)) < 40 and glass.getpixel((20, 31)) < 40, "the L's foot"
    assert glass.getpixel((20, 12)) > 215, "no mirrored L"
    return shown


@pytest.mark.parametrize("model", ["2.13", "2.9"])
def test_four_bands_and_the_mark_show_where_drawn(monkeypatch, model):
    monkeypatch.setenv("EPD_EMU_MODEL", model)
    epaper.emulator.power_on()
    with epaper.Panel(model=model) as panel:
        panel.show(bands(panel.resolution), mode="grey4")
        check_bands(epaper.emulator.glass_greys())


def test_the_grey_frame_is_pillows_dithering_to_four_greys():
    photo = Image.linear_gradient("L").resize((250, 122)).rotate(30, fillcolor=128)
    palette = Image.new("P", (1, 1))
    palette.putpalette([g for grey in reversed(GREYS) for g in (grey, grey, grey)])
    pillow = photo.convert("RGB").quantize(palette=palette, dither=Image.Dither.FLOYDSTEINBERG)
    frame = epaper.grey.to_grey_frame(photo, dither="floyd-steinberg")
    plane = len(frame) // 2
    for x in range(250):
        for y in range(122):
            byte, bit = x * 16 + y // 8, 0x80 >> (y % 8)
            level = (2 if frame[byte] & bit else 0) + (1 if frame[plane + byte] & bit else 0)
            assert 3 - level == pillow.getpixel((x, y)), (x, y)


@pytest.mark.parametrize("then", ["show", "fast show", "update", "clear"])
def test_black_and_white_after_grey_is_a_full_refresh(panel, then):
    panel.show(bands(panel.resolution), mode="grey4")
    picture = Image.new("L", panel.resolution, 255)
    ImageDraw.Draw(picture).rectangle((0, 0, 124, 121), fill=0)
    if then == "show":
        panel.show(picture)
    elif then == "fast show":
        panel.show(picture, refresh="fast")
    elif then == "update":
        panel.update(picture, box=(0, 0, 250, 122))
    else:
        panel.clear()
        picture = Image.new("L", panel.resolution, 255)
    assert epaper.emulator.refresh_kinds()[-1] == "full"
    assert set(epaper.emulator.glass_greys().getdata()) <= {0, 255}
    assert list(epaper.emulator.glass_greys().getdata()) == list(picture.getdata())


def test_an_unknown_mode_is_refused_before_anything_is_sent(panel):
    with pytest.raises(ValueError, match="mode"):
        panel.show(bands(panel.resolution), mode="grey16")
    assert epaper.emulator.refresh_kinds() == []
