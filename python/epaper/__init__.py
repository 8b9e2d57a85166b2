"""The black-and-white e-paper panels of the driver's table from Python, the
2.13-inch one unless a model is named (epaper.panels() lists them).

Two layers:

- ``epaper.driver`` and ``epaper.gui``: every function of the panel driver and
  the drawing library by its C name, frames and windows as ``bytes``,
  ``bytearray`` or any buffer, the fonts and built-in pictures as constants.
- ``epaper.Panel``: shows Pillow images (or picture files), in full or as
  partial updates of a rectangle, and keeps track of what the panel holds.

``epaper.WIDTH`` x ``epaper.HEIGHT`` (250 x 122) is the glass in the
landscape terms pictures take; ``epaper.driver.EPD_WIDTH`` x ``EPD_HEIGHT``
(128 x 250) the controller's memory, portrait and 6 pixels wider than the glass.

``epaper.to_frame`` turns an image into the bytes the frame writes take (4000
on the 2.13-inch panel).
With the emulator board, ``epaper.emulator.glass()`` is what the emulated
panel shows, as a Pillow image.

A failure of the panel or its board raises ``epaper.PanelError``: its kinds are
``BoardError`` (and ``BoardSetupError``), ``BusyStuckError`` and
``NoAnswerError``. The module prints nothing on standard output; ``verbose()``
or the environment variable ``EPAPER_VERBOSE=1`` brings back the driver's
console lines.
"""

import collections
import os
import sys

from . import _epaper
from .calls import shorten_type_errors

__version__ = _epaper.VERSION

driver = _epaper.driver
gui = _epaper.gui
shorten_type_errors(driver)
shorten_type_errors(gui)
# So that "import epaper.driver" and "from epaper.gui import Font16" work too.
sys.modules[__name__ + ".driver"] = driver
sys.modules[__name__ + ".gui"] = gui

PanelError = _epaper.PanelError
BoardError = _epaper.BoardError
BoardSetupError = _epaper.BoardSetupError
BusyStuckError = _epaper.BusyStuckError
NoAnswerError = _epaper.NoAnswerError


def _documented(name, value, doc):
    """value, an int whose help() is doc."""
    return type(name, (int,), {"__doc__": doc, "__module__": __name__})(value)


WIDTH = _documented(
    "WIDTH",
    driver.EPD_HEIGHT,
    """The 2.13-inch glass's width in the landscape terms Panel() takes
    pictures in: 250 (Image.new("1", (epaper.WIDTH, epaper.HEIGHT)) is a
    picture of its size). epaper.driver.EPD_WIDTH (128) is the controller
    memory's line instead, 6 pixels more than the glass's 122 and across the
    glass's short side; panel.width is the width as a panel is mounted.""",
)
HEIGHT = _documented(
    "HEIGHT",
    driver.EPD_VISIBLE_WIDTH,
    """The 2.13-inch glass's height in the landscape terms Panel() takes
    pictures in: 122. epaper.driver.EPD_HEIGHT (250) is the controller
    memory's count of lines instead, along the glass's long side;
    panel.height is the height as a panel is mounted.""",
)

# Panel's partial updates before a full refresh, by default: the clock example's.
PARTIAL_UPDATES_PER_FULL_REFRESH = _epaper.PARTIAL_UPDATES_PER_FULL_REFRESH


def verbose(on=True):
    """Whether the driver's console lines ("Init gpio for wiringpi", "ERR:..."
    lines) go to standard output, as a C program prints them; off unless
    EPAPER_VERBOSE=1. Their failures are raised as exceptions either way."""
    _epaper.console_lines(bool(on))


verbose(os.environ.get("EPAPER_VERBOSE", "") not in ("", "0"))

from . import emulator  # noqa: E402
from .frames import DEFAULT_MODEL, DITHERS, ORIENTATIONS, panel_sizes, to_frame  # noqa: E402
from .panel import Panel  # noqa: E402

PanelModel = collections.namedtuple("PanelModel", "name size")


def panels():
    """The panels of the driver's table, in its order, as PanelModel(name,
    size): the name Panel(model=...) and to_frame(model=...) take, and the
    glass's (width, height) in landscape terms, as the frames hold it. The
    first, "2.13", is the default."""
    return [PanelModel(name, size) for name, size in panel_sizes()]


__all__ = [
    "driver",
    "gui",
    "emulator",
    "Panel",
    "PanelModel",
    "panels",
    "DEFAULT_MODEL",
    "to_frame",
    "DITHERS",
    "ORIENTATIONS",
    "PanelError",
    "BoardError",
    "BoardSetupError",
    "BusyStuckError",
    "NoAnswerError",
    "PARTIAL_UPDATES_PER_FULL_REFRESH",
    "WIDTH",
    "HEIGHT",
    "verbose",
]
