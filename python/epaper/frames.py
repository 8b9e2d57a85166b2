"""Pictures to the panel's frames, through epd-image's reader and conversion."""

import io
import os

from . import _epaper
from .calls import described

# The ways to make grey black and white, as epd-image names them. The default
# is Pillow's own (and epd's), so that a script written for Pillow shows the
# same picture.
DITHERS = _epaper.DITHER_NAMES
DEFAULT_DITHER = _epaper.PICTURE_DITHER
ORIENTATIONS = ("landscape", "portrait")
# The driver's first row, the fixed interface's: the panel unless a model is named.
DEFAULT_MODEL = _epaper.driver.EPD_Panel_At(0).name

_PAPER = 255
_SIXTEEN_BIT_MODES = ("I;16", "I;16L", "I;16B", "I;16N")
_THIRTY_TWO_BIT_MODES = ("I", "F")


def check_choice(name, value, choices):
    """ValueError unless value is one of choices, before anything is sent."""
    if value not in choices:
        raise ValueError(f"{name} must be one of {', '.join(map(repr, choices))}, not {value!r}")


def dither_named(dither):
    """The conversion's name for dither: None is the plain threshold."""
    if dither is None:
        return _epaper.THRESHOLD_DITHER
    check_choice("dither", dither, DITHERS)
    return dither


def panel_row(model):
    """The driver's row of the panel called model ("2.13", "2.9", ...): a
    ValueError naming the known ones for any other."""
    row = _epaper.driver.EPD_Panel_Find(model) if isinstance(model, str) else None
    if row is None:
        known = ", ".join(repr(name) for name, _ in panel_sizes())
        raise ValueError(f"model must be one of {known}, not {model!r}")
    return row


def panel_sizes():
    """(name, (width, height)) of every row of the driver's table, in its
    order; the size is the landscape glass's, as the frames hold it."""
    rows = []
    while (row := _epaper.driver.EPD_Panel_At(len(rows))) is not None:
        rows.append((row.name, (row.visibleHeight, row.visibleWidth)))
    return rows


def check_orientation(orientation):
    if orientation is not None:
        check_choice("orientation", orientation, ORIENTATIONS)


def picture_of(image):
    """The image as a Pillow image in grey ("L") or colour ("RGB").

    image is a Pillow image, the path of a picture file (str or os.PathLike)
    or a binary file object (io.BytesIO for a file's bytes). PNG and JPEG files are read as the C
    tools read them; other formats as Pillow opens them.
    """
    from PIL import Image  # only here: the driver and the drawing library need no Pillow

    if isinstance(image, Image.Image):
        return _grey_or_colour(image)
    if isinstance(image, (str, os.PathLike)):
        name = os.fsdecode(image)
        with open(image, "rb") as file:
            data = file.read()
    elif callable(getattr(image, "read", None)):
        name = str(getattr(image, "name", "the picture file"))
        data = image.read()
        if not isinstance(data, bytes):
            raise TypeError(f"a picture file must be opened in binary mode, not {image!r}")
    else:
        raise TypeError(
            "image must be a Pillow image, the path of a picture file (str or os.PathLike) "
            f"or a binary file object, not {described(image)}"
        )
    read = _epaper.read_picture(data, name)
    if read is not None:
        width, height, grey = read
        return Image.frombytes("L", (width, height), grey)
    with Image.open(io.BytesIO(data)) as opened:
        opened.load()
        return _grey_or_colour(opened)


# Transparency on white, as the paper shows through; 16- and 32-bit grey to
# 8 bits, as the 8-bit file of the same picture would be.
def _grey_or_colour(image):
    from PIL import Image

    if image.mode in ("L", "RGB"):
        return image
    if image.mode in _SIXTEEN_BIT_MODES or image.mode in _THIRTY_TWO_BIT_MODES:
        wide = image if image.mode in _THIRTY_TWO_BIT_MODES else image.convert("I")
        sixteen = image.mode in _SIXTEEN_BIT_MODES
        grey = _epaper.eight_bit_grey(wide.tobytes(), wide.width * wide.height, wide.mode, sixteen)
        return Image.frombytes("L", image.size, grey)
    if image.mode in ("RGBA", "LA", "PA", "RGBa", "La") or "transparency" in image.info:
        image = image.convert("RGBA")
        paper = Image.new("RGBA", image.size, (_PAPER, _PAPER, _PAPER, 255))
        return Image.alpha_composite(paper, image).convert("RGB")
    colour = image.mode in ("P", "CMYK", "YCbCr", "LAB", "HSV")
    return image.convert("RGB" if colour else "L")


def _lent_rows(image):
    """The address of a loaded image's own rows where this Pillow lends it
    (image.im.unsafe_ptrs), else 0."""
    return dict(getattr(image.im, "unsafe_ptrs", ())).get("image", 0)


def _pixels_and_channels(image):
    """What the conversion reads of a picture_of: the image's own rows where
    Pillow lends them (read in place, no copy of the picture; Pillow holds an
    "RGB" pixel in four bytes), else its bytes; and the bytes a pixel. The
    caller holds the image while the conversion reads."""
    image.load()
    rows = _lent_rows(image)
    if rows:
        return rows, 1 if image.mode == "L" else 4
    return image.tobytes(), len(image.mode)


def to_frame(image, *, fit=False, dither=DEFAULT_DITHER, orientation=None, model=DEFAULT_MODEL):
    """The bytes of a frame of the panel called model (for EPD_Display and the
    other frame writes: 4000 on the 2.13-inch panel; EPD_Panel_FrameBytes).

    image is a Pillow image in any mode, the path of a picture file or a
    binary file object; PNG and JPEG files are read as epd-image reads them.
    Landscape pictures are the glass as the frames hold it, 250 x 122 on the
    2.13-inch panel (or 250 x 128 with the memory rows below the glass),
    epaper.panels() gives each panel's; portrait ones are turned a quarter
    (122 x 250, or 128 x 250). A picture whose long side lies the other way
    than the glass's (taller than wide on the 2.13-inch panel) is portrait
    unless orientation ("landscape" or "portrait") says otherwise. With
    fit=True a picture of any size is scaled into the glass, aspect kept,
    centred on white. Transparent pixels show the white paper. dither is one
    of DITHERS or None (the plain threshold): "floyd-steinberg" agrees pixel
    for pixel with Pillow's own convert("1"), "threshold" with convert("1",
    dither=Image.Dither.NONE).
    ValueError for a picture of another size (the message says what takes
    it), an unknown dither, orientation or model; TypeError for what is no
    picture.
    """
    return converted_frame(image, fit, dither, orientation, model)


def converted_frame(image, fit, dither, orientation, model, grey=False):
    """to_frame's bytes, or with grey=True the grey mode's two planes: the
    arguments checked and the picture read as to_frame takes them."""
    dither = dither_named(dither)
    check_orientation(orientation)
    row = panel_row(model)
    picture = picture_of(image)
    pixels, channels = _pixels_and_channels(picture)
    return _epaper.frame_of_pixels(
        pixels, picture.width, picture.height, channels, dither, fit, orientation, row.name, grey
    )


def placed_frame(image, at, dither, model):
    """A white frame of the panel called model but for image (a picture_of)
    at (x, y) of the landscape glass, made black and white by itself; and its
    box."""
    x, y = at
    pixels, channels = _pixels_and_channels(image)
    frame = _epaper.frame_of_placed_pixels(pixels, image.width, image.height, channels, dither, x, y, model)
    return frame, (x, y, x + image.width, y + image.height)
