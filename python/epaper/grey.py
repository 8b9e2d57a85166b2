"""Four grey levels: pictures to the grey mode's frames (two planes), and a
picture shown in grey mode, for Panel.show(image, mode="grey4")."""

from . import _epaper
from .frames import DEFAULT_DITHER, DEFAULT_MODEL, converted_frame

_driver = _epaper.driver

# show()'s modes: black and white, or the grey mode's four levels.
MODES = ("bw", "grey4")
GREY_MODE = "grey4"


def to_grey_frame(image, *, fit=False, dither=DEFAULT_DITHER, orientation=None, model=DEFAULT_MODEL):
    """The bytes of a grey frame of the panel called model (EPD_Grey_Display:
    twice EPD_Panel_FrameBytes, the high bits of each pixel's level, then the
    low): image as to_frame takes it, dithered to white, light grey, dark grey
    and black. "floyd-steinberg" agrees pixel for pixel with Pillow's
    image.convert("RGB").quantize() to those four greys (0, 85, 170, 255)
    with dithering; "threshold" takes each pixel's nearest grey.
    """
    return converted_frame(image, fit, dither, orientation, model, grey=True)


def show_grey(row, frame):
    """Grey mode on the panel of row (the levels stored for it by epd
    grey-card --use, or our design's), the frame shown, and black and white
    again: the caller's next black-and-white refresh must be a full one."""
    _driver.EPD_Grey_Init(row)
    _driver.EPD_Grey_Display(row, frame)
    _driver.EPD_Grey_Exit(row)
