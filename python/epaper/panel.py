"""Panel: Pillow images on the panel, in full or as partial updates."""

import threading

from . import _epaper
from .frames import DEFAULT_DITHER, DITHERS, check_choice, pixels_of, to_frame

_driver = _epaper.driver

REFRESHES = ("full", "fast")
GLASS_WIDTH = _driver.EPD_HEIGHT
GLASS_HEIGHT = _driver.EPD_VISIBLE_WIDTH
_LINE_BYTES = _driver.EPD_WIDTH_BYTES
_LINE_BITS = _LINE_BYTES * 8
_WHITE_FRAME = bytes([0xFF]) * _driver.EPD_FRAME_BYTES

# The driver talks to one panel; two threads must not interleave its sequences.
_panel_lock = threading.Lock()


class Panel:
    """The panel, shown Pillow images.

        with epaper.Panel() as panel:
            panel.show("photo.jpg", fit=True)
            panel.update(image, box=(150, 40, 250, 80))

    Pictures are landscape (250 x 122 on the glass, x to the right and y down,
    as the drawing library's rotation 90) or portrait (122 x 250, turned);
    images and paths in any mode, see epaper.to_frame.

    The panel keeps track of what it holds: what the glass shows, whether that
    picture is also in the controller's second memory (the base map partial
    refreshes compare against), and how many partial updates came since the
    last full refresh. show() and clear() write only the memory the glass
    shows, as the C frame writes do; the first update() after them writes the
    base map first (EPD_Write_BaseMap), so it is partial and a program that
    only shows pictures never pays for it. A full show() right after another
    full one or a clear() sends no second initialisation. After
    full_refresh_every partial updates in a row (5 by default, as the clock
    example does) the next update is a full refresh, which clears the faint
    ghost that partial refreshes leave; None never does.

    Leaving a with block (also by an exception) or close() puts the panel
    into deep sleep. Bad arguments raise ValueError before anything is sent,
    and so does any call on a closed panel.
    """

    def __init__(self, full_refresh_every=_epaper.PARTIAL_UPDATES_PER_FULL_REFRESH):
        if full_refresh_every is not None and full_refresh_every < 1:
            raise ValueError(
                f"full_refresh_every must be 1 or more, or None, not {full_refresh_every}"
            )
        self._full_refresh_every = full_refresh_every
        self._open = True
        self._asleep = False
        self._shown = None  # the frame on the glass, once this panel has shown one
        self._base_map_written = False
        # The initialisation the controller is still set up by: "full", "fast",
        # or None once a partial window's reset or deep sleep undid it.
        self._initialised = None
        self._partial_updates = 0
        with _panel_lock:
            _driver.EPD_GPIO_Init()

    @property
    def partial_updates(self):
        """Partial updates since the last full refresh."""
        return self._partial_updates

    def show(self, image, refresh="full", fit=False, dither=DEFAULT_DITHER):
        """Shows the whole image with a full ("full") or fast ("fast") refresh.

        fit=True scales a picture of any size into the glass; dither is one of
        epaper.DITHERS. ValueError for another refresh, dither or size.
        """
        self._check_open()
        check_choice("refresh", refresh, REFRESHES)
        frame = to_frame(image, fit=fit, dither=dither)
        with _panel_lock:
            if refresh == "full":
                self._initialise_full()
                _driver.EPD_WhiteScreen_ALL(frame)
            else:
                _driver.EPD_HW_Init_Fast()
                self._initialised = "fast"
                _driver.EPD_WhiteScreen_ALL_Fast(frame)
            self._shown_in_full(frame, base_map=False)

    def update(self, image, box, dither=DEFAULT_DITHER):
        """Shows box = (left, top, right, bottom) of the landscape image over
        what the glass shows, with a partial refresh (see the class for when
        it is a full one). Before this panel showed anything, the whole image
        is shown. ValueError for a box not inside the glass's 250 x 122, a
        picture that is not landscape, or an unknown dither.
        """
        self._check_open()
        left, top, right, bottom = _glass_box(box)
        check_choice("dither", dither, DITHERS)
        picture = pixels_of(image)
        if picture.width < picture.height:
            raise ValueError("update takes a landscape picture (250 x 122), not a portrait one")
        frame = to_frame(picture, dither=dither)
        with _panel_lock:
            if self._shown is None:
                composite = frame
            else:
                composite = _pasted(self._shown, frame, left, top, right, bottom)
            every = self._full_refresh_every
            due = every is not None and self._partial_updates >= every
            if self._shown is None or due:
                self._initialise_full()
                _driver.EPD_SetRAMValue_BaseMap(composite)
                self._shown_in_full(composite, base_map=True)
            else:
                if not self._base_map_written:
                    _driver.EPD_Write_BaseMap(self._shown)
                rect = _driver.EPD_LandscapeRect(left, top, right - left, bottom - top)
                _driver.EPD_Dis_Part_Rect_Both(composite, rect)
                self._shown = composite
                self._base_map_written = True
                self._partial_updates += 1
                self._asleep = False
                self._initialised = None  # the window's reset pulse

    def clear(self):
        """Makes the glass white with a full refresh."""
        self._check_open()
        with _panel_lock:
            self._initialise_full()
            _driver.EPD_WhiteScreen_White()
            self._shown_in_full(_WHITE_FRAME, base_map=False)

    def sleep(self):
        """Deep sleep: the panel draws no current and keeps its memory; the
        next call wakes it."""
        self._check_open()
        with _panel_lock:
            _driver.EPD_DeepSleep()
            self._asleep = True
            self._initialised = None

    def close(self):
        """Deep sleep unless asleep already; the panel takes no calls after."""
        if not self._open:
            return
        if not self._asleep:
            self.sleep()
        self._open = False

    def __enter__(self):
        self._check_open()
        return self

    def __exit__(self, *exception):
        self.close()
        return False

    def _check_open(self):
        if not self._open:
            raise ValueError("the panel is closed")

    # A full refresh leaves the controller set up as the full initialisation
    # did, its counters back at the frame's first byte, so the next frame
    # write needs no second one.
    def _initialise_full(self):
        if self._initialised != "full":
            _driver.EPD_HW_Init()
            self._initialised = "full"

    def _shown_in_full(self, frame, base_map):
        self._shown = frame
        self._base_map_written = base_map
        self._partial_updates = 0
        self._asleep = False


def _glass_box(box):
    try:
        left, top, right, bottom = (int(side) for side in box)
    except (TypeError, ValueError):
        raise ValueError(f"box must be (left, top, right, bottom), not {box!r}") from None
    if not (0 <= left < right <= GLASS_WIDTH and 0 <= top < bottom <= GLASS_HEIGHT):
        raise ValueError(
            f"box {(left, top, right, bottom)} is not inside the glass, "
            f"(0, 0, {GLASS_WIDTH}, {GLASS_HEIGHT})"
        )
    return left, top, right, bottom


# A frame's line x is landscape column x; landscape row y is its bit y, the
# most significant first.
def _pasted(shown, frame, left, top, right, bottom):
    rows = ((1 << (bottom - top)) - 1) << (_LINE_BITS - bottom)
    keep = ~rows
    pasted = bytearray(shown)
    for line in range(left, right):
        start = line * _LINE_BYTES
        old = int.from_bytes(shown[start : start + _LINE_BYTES], "big")
        new = int.from_bytes(frame[start : start + _LINE_BYTES], "big")
        line_bits = (old & keep) | (new & rows)
        pasted[start : start + _LINE_BYTES] = line_bits.to_bytes(_LINE_BYTES, "big")
    return bytes(pasted)
