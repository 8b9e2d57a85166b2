"""The emulated panel, for tests and screen design (the emulator board only).

glass() is what the glass shows now; model() which panel is emulated;
refresh_kinds(), refresh_number() and counters() what the panel has been sent; power_on() starts
a fresh board and panel. With any other
board each of them raises RuntimeError.
"""

import atexit
import os

from . import _epaper

_emulator = _epaper.emulator

AVAILABLE = _emulator.AVAILABLE
# The emulator's setting of the panel it is (the driver's rows' names).
MODEL_VARIABLE = "EPD_EMU_MODEL"
if AVAILABLE:
    atexit.register(_emulator.finish_outputs)


def _require():
    if not AVAILABLE:
        raise RuntimeError(
            "epaper.emulator needs the emulator board; this module was built for the "
            f"{_emulator.BOARD} board (EPD_BOARD={_emulator.BOARD})"
        )


def glass():
    """The emulated panel's glass now as a Pillow image, mode "1", landscape
    (250 x 122 on the 2.13-inch panel): the frames' first line at the left, as
    Panel.show takes landscape pictures."""
    _require()
    from PIL import Image

    width, height, pixels = _emulator.glass_pixels()
    return Image.frombytes("L", (width, height), pixels).convert("1")


def model():
    """The panel the emulator is, by its EPD_EMU_MODEL name ("2.13", ...)."""
    _require()
    return _emulator.model()


def refresh_kinds():
    """The refreshes that drove the glass since power-on, in order: "full",
    "fast" or "partial". Only the latest unless power_on() started the run."""
    _require()
    return _emulator.refresh_kinds()


def refresh_number():
    """The number of the latest refresh since the board started (0 before
    the first): a new one means the glass may show something else."""
    _require()
    return _emulator.refresh_number()


def counters():
    """Bytes the controller took so far: command_bytes, data_bytes, and
    ignored_bytes (outside a frame, in reset, busy or asleep)."""
    _require()
    return _emulator.counters()


def power_on():
    """A fresh board and panel with the EPD_EMU_ settings of the environment,
    keeping every refresh record; Panel() or EPD_GPIO_Init() sets up the link."""
    _require()
    _emulator.power_on()


def emulate_if_unset(model):
    """On the emulator, unless EPD_EMU_MODEL says which panel it is, the panel
    called model is the one it starts as (at its next start: the first call
    to the panel, or power_on()). A model that is set stays, so that a driver
    row and an emulated panel that differ still show it."""
    if AVAILABLE:
        os.environ.setdefault(MODEL_VARIABLE, model)


def glass_greys():
    """The glass as glass() shows it, but mode "L": where a host waveform
    left pixels between black and white (the grey mode's four levels, a
    short waveform's ghost) their greys, 0 black to 255 white."""
    _require()
    from PIL import Image

    width, height, pixels = _emulator.glass_pixels()
    return Image.frombytes("L", (width, height), pixels)
