"""Pillow images to the panel's frames, through epd-image's conversion."""

from . import _epaper

# The ways to make grey black and white, as epd-image names them. The default
# is Pillow's own, so that a script written for Pillow shows the same picture.
DITHERS = _epaper.DITHER_NAMES
DEFAULT_DITHER = "floyd-steinberg"

_PAPER = 255


def check_choice(name, value, choices):
    """ValueError unless value is one of choices, before anything is sent."""
    if value not in choices:
        raise ValueError(f"{name} must be one of {', '.join(map(repr, choices))}, not {value!r}")


def pixels_of(image):
    """The image (a Pillow image or a path) in grey ("L") or colour ("RGB"),
    transparency on white."""
    from PIL import Image  # only here: the driver and the drawing library need no Pillow

    if not isinstance(image, Image.Image):
        with Image.open(image) as opened:
            opened.load()
            image = opened
    if image.mode in ("L", "RGB"):
        return image
    if image.mode in ("RGBA", "LA", "PA", "RGBa", "La") or "transparency" in image.info:
        image = image.convert("RGBA")
        paper = Image.new("RGBA", image.size, (_PAPER, _PAPER, _PAPER, 255))
        return Image.alpha_composite(paper, image).convert("RGB")
    colour = image.mode in ("P", "CMYK", "YCbCr", "LAB", "HSV")
    return image.convert("RGB" if colour else "L")


def to_frame(image, *, fit=False, dither=DEFAULT_DITHER):
    """The 4000 bytes of a frame (for EPD_Display and the other frame writes).

    image is a Pillow image in any mode, or the path of a picture file.
    Landscape pictures are 250 x 122 (or 250 x 128 with the memory rows below
    the glass), portrait ones 122 x 250 (or 128 x 250) and are turned; with
    fit=True a picture of any size is scaled into the glass, aspect kept,
    centred on white. Transparent pixels show the white paper. dither is one
    of DITHERS: "floyd-steinberg" agrees pixel for pixel with Pillow's own
    convert("1"), and "threshold" with convert("1", dither=Image.Dither.NONE).
    ValueError for a picture of another size or an unknown dither.
    """
    check_choice("dither", dither, DITHERS)
    pixels = pixels_of(image)
    return _epaper.frame_of_pixels(
        pixels.tobytes(), pixels.width, pixels.height, len(pixels.mode), dither, fit
    )
