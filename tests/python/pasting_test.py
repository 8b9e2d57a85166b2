"""Panel's pasting of a box of one frame into another works out the frame
order for itself: it must give the frame that the conversion makes of the
pasted picture, on every panel's frame."""

import random

import pytest
from PIL import Image

import epaper
from epaper import panel, to_frame


def speckles(seed, size):
    """Black and white pixels at random, so that every bit tells."""
    chance = random.Random(seed)
    return Image.frombytes("L", size, bytes(chance.choice((0, 255)) for _ in range(size[0] * size[1])))


def boxes(width, height):
    """Boxes that start and end inside a memory line's bytes, at the glass's
    edges, and a single pixel."""
    return [
        (0, 0, width, height),
        (37, 13, 123, 51),
        (3, 5, 11, 6),
        (width - 1, height - 1, width, height),
        (0, height - 22, width, height),
    ]


@pytest.mark.parametrize(
    "model, box",
    [(model.name, box) for model in epaper.panels() for box in boxes(*model.size)],
)
def test_a_pasted_box_is_the_frame_of_the_pasted_picture(model, box):
    size = dict(epaper.panels())[model]
    under, over = speckles(1, size), speckles(2, size)
    expected = under.copy()
    expected.paste(over.crop(box), box[:2])
    # The threshold: each pixel's bit is its own, as pasting takes it.
    frames = [to_frame(image, dither=None, model=model) for image in (under, over, expected)]
    line_bytes = epaper.driver.EPD_Panel_Find(model).bytesPerLine
    assert panel._pasted(frames[0], frames[1], box, line_bytes) == frames[2]
