"""The 2.13-inch black-and-white e-paper panel from Python.

Two layers:

- ``epaper.driver`` and ``epaper.gui``: every function of the panel driver and
  the drawing library by its C name, frames and windows as ``bytes``,
  ``bytearray`` or any buffer, the fonts and built-in pictures as constants.
- ``epaper.Panel``: shows Pillow images (or picture files), in full or as
  partial updates of a rectangle, and keeps track of what the panel holds.

``epaper.to_frame`` turns an image into the 4000 bytes the frame writes take.
With the emulator board, ``epaper.emulator.glass()`` is what the emulated
panel shows, as a Pillow image.
"""

import sys

from . import _epaper

driver = _epaper.driver
gui = _epaper.gui
# So that "import epaper.driver" and "from epaper.gui import Font16" work too.
sys.modules[__name__ + ".driver"] = driver
sys.modules[__name__ + ".gui"] = gui

from . import emulator  # noqa: E402
from .frames import DITHERS, to_frame  # noqa: E402
from .panel import Panel  # noqa: E402

__all__ = ["driver", "gui", "emulator", "Panel", "to_frame", "DITHERS"]
