"""The black-and-white e-paper panels of the driver's table from Python, the
2.13-inch one unless a model is named (epaper.panels() lists them).

Two layers:

- ``epaper.driver`` and ``epaper.gui``: every function of the panel driver and
  the drawing library by its C name, frames and windows as ``bytes``,
  ``bytearray`` or any buffer, the fonts and built-in pictures as constants.
- ``epaper.Panel``: shows Pillow images (or picture files), in full or as
  partial updates of a rectangle, and keeps track of what the panel holds.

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
    "verbose",
]
