"""Panel's pasting of a box of one frame into another works out the frame
order for itself: it must give the frame that the conversion makes of the
pasted picture."""

import random

import pytest
from PIL import Image

from epaper import panel, to_frame
from conftest import GLASS


def speckles(seed):
    """Black and white pixels at random, so that every bit tells."""
    chance = random.Random(seed)
    return Image.frombytes("L", GLASS, bytes(chance.choice((0, 255)) for _ in range(GLASS[0] * GLASS[1])))


# Boxes that start and end inside a memory line's bytes, at the glass's edges,
# and a single pixel.
@pytest.mark.parametrize(
    "box", [(0, 0, 250, 122), (37, 13, 123, 51), (3, 5, 11, 6), (249, 121, 250, 122), (0, 100, 250, 122)]
)
def test_a_pasted_box_is_the_frame_of_the_pasted_picture(box):
    under, over = speckles(1), speckles(2)
    expected = under.copy()
    expected.paste(over.crop(box), box[:2])
    # The threshold: each pixel's bit is its own, as pasting takes it.
    frames = [to_frame(image, dither=None) for image in (under, over, expected)]
    assert panel._pasted(frames[0], frames[1], *box) == frames[2]
