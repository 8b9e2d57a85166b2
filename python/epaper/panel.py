"""Panel: Pillow images on the panel, in full or as partial updates."""

import contextlib
import numbers

from . import _epaper, emulator
from .frames import (
    DEFAULT_DITHER,
    DEFAULT_MODEL,
    check_choice,
    dither_named,
    panel_row,
    picture_of,
    placed_frame,
    to_frame,
)

_driver = _epaper.driver

REFRESHES = ("full", "fast")
_WHITE = 0xFF
_BITS_PER_BYTE = 8


class Panel:
    """The panel, shown Pillow images.

        with epaper.Panel() as panel:
            panel.show("photo.jpg", fit=True)
            panel.update(image, box=(150, 40, 250, 80))
            panel.update(reading, at=(150, 40))

    model names the panel's row of the driver's table ("2.13" by default,
    "2.9", "2.66", "1.54", "4.2": epaper.panels()); width, height and
    resolution are its glass in landscape terms. Pictures are landscape (the
    glass as the frames hold it: on the 2.13-inch panel 250 x 122, x to the
    right and y down, as the drawing library's rotation 90) or portrait
    (turned a quarter: 122 x 250); images and paths in any mode, see
    epaper.to_frame. On the emulator, when EPD_EMU_MODEL is not set, a model
    named here is the panel the emulator starts as.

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

    remember=True keeps that in the host's record of the panel (epd status
    prints it; docs/driver.md says where it lives), so that a program started
    after this one, by cron or a timer, starts from what this one left: its
    first update may be partial, and the full refreshes keep their cadence
    across programs. update(image) without a box sends only the region that
    changed from what the glass shows, and nothing when nothing changed.
    remember=False removes the record and keeps none.

    Leaving a with block (also by an exception) or close() puts the panel
    into deep sleep. Bad arguments raise ValueError or TypeError before
    anything is sent, and so does any call on a closed panel. A failure of the
    panel or its board raises epaper.PanelError (of its kind); the panel then
    forgets what the glass shows, so the next update is a full refresh, and
    after a board failure the next call sets the board up again first.
    Each call holds the panel's lock: another thread's calls wait for it.
    """

    def __init__(
        self, full_refresh_every=_epaper.PARTIAL_UPDATES_PER_FULL_REFRESH, *, model=DEFAULT_MODEL, remember=True
    ):
        self._full_refresh_every = _refresh_count(full_refresh_every)
        self._row = panel_row(model)
        self._open = True
        self._asleep = False
        self._board_failed = False
        self._forget_the_glass()
        self._partial_updates = 0
        if model != DEFAULT_MODEL:
            emulator.emulate_if_unset(self._row.name)
        _driver.EPD_GPIO_Init()
        self._record = _epaper.Record(self._row, bool(remember))
        self._recall()

    @property
    def model(self):
        """The panel's row's name: "2.13", "2.9", ..."""
        return self._row.name

    @property
    def width(self):
        """The glass's width in landscape terms: its frames' lines (250)."""
        return self._row.visibleHeight

    @property
    def height(self):
        """The glass's height in landscape terms: the pixels of a line on it (122)."""
        return self._row.visibleWidth

    @property
    def resolution(self):
        """(width, height) of the glass in landscape terms: (250, 122)."""
        return (self.width, self.height)

    @property
    def partial_updates(self):
        """Partial updates since the last full refresh."""
        return self._partial_updates

    def show(self, image, refresh="full", fit=False, dither=DEFAULT_DITHER, orientation=None):
        """Shows the whole image with a full ("full") or fast ("fast") refresh.

        fit=True scales a picture of any size into the glass; dither is one of
        epaper.DITHERS or None (the plain threshold); a picture taller than
        wide is portrait unless orientation ("landscape", "portrait") says.
        ValueError for another refresh, dither, orientation or size.
        """
        self._check_open()
        check_choice("refresh", refresh, REFRESHES)
        frame = to_frame(image, fit=fit, dither=dither, orientation=orientation, model=self.model)
        with self._on_panel():
            if refresh == "full":
                self._initialise_full()
                _driver.EPD_Panel_Display(self._row, frame)
            else:
                _driver.EPD_Panel_Init_Fast(self._row)
                self._initialised = "fast"
                _driver.EPD_Panel_Display_Fast(self._row, frame)
            self._shown_in_full(frame, base_map=False)

    def update(self, image, box=None, dither=DEFAULT_DITHER, *, at=None):
        """Shows part of a picture over what the glass shows, with a partial
        refresh (see the class for when it is a full one).

        Either box = (left, top, right, bottom) of a landscape image of the
        glass's size (the whole glass when no box is given), or a smaller
        image placed with its top-left corner at at = (x, y), as Pillow's
        paste places it. Before this panel showed anything, the whole picture
        is shown. On a panel without a partial refresh ("2.66") every update
        is a full refresh of the whole glass. ValueError for a box or picture
        not inside the glass (250 x 122 on the 2.13-inch panel), a whole
        picture that is not landscape, or an unknown dither.
        """
        self._check_open()
        dither = dither_named(dither)
        found = False
        if at is not None:
            if box is not None:
                raise ValueError("update takes a box or at=(x, y), not both")
            frame, box = placed_frame(picture_of(image), _position(at), dither, self.model)
        else:
            found = box is None
            box = self._glass_box((0, 0, self.width, self.height) if box is None else box)
            frame = self._whole_picture_frame(picture_of(image), dither)
        with self._on_panel():
            if found:
                box = self._changed_box(frame)
                if box is None:
                    return  # nothing changed: nothing is sent
            if self._shown is None:
                composite = frame
            else:
                composite = _pasted(self._shown, frame, box, self._row.bytesPerLine)
            every = self._full_refresh_every
            due = every is not None and self._partial_updates >= every
            if self._shown is None or due or self._row.partialRefresh == _driver.EPD_REFRESH_NONE:
                self._initialise_full()
                _driver.EPD_Panel_Display_Both(self._row, composite)
                self._shown_in_full(composite, base_map=True)
            else:
                if not self._base_map_written:
                    _driver.EPD_Panel_Write_BaseMap(self._row, self._shown)
                left, top, right, bottom = box
                rect = _driver.EPD_LandscapeRect(left, top, right - left, bottom - top)
                _driver.EPD_Panel_Part_Rect_Both(self._row, composite, rect)
                self._shown = composite
                self._base_map_written = True
                self._partial_updates += 1
                self._asleep = False
                self._initialised = None  # the window's reset pulse
                self._remember("partial")

    def clear(self):
        """Makes the glass white with a full refresh."""
        self._check_open()
        white = bytes([_WHITE]) * _driver.EPD_Panel_FrameBytes(self._row)
        with self._on_panel():
            self._initialise_full()
            _driver.EPD_Panel_Display(self._row, white)
            self._shown_in_full(white, base_map=False)

    def sleep(self):
        """Deep sleep: the panel draws no current and keeps its memory; the
        next call wakes it."""
        self._check_open()
        with self._on_panel():
            _driver.EPD_Panel_DeepSleep(self._row)
            self._asleep = True
            self._initialised = None
            self._remember("none")

    def close(self):
        """Deep sleep unless asleep already, or unless the board failed and
        nothing reaches the panel; the panel takes no calls after."""
        if not self._open:
            return
        try:
            if not self._asleep and not self._board_failed:
                self.sleep()
        finally:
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

    # One sequence at a time on the panel. After a failure what the panel
    # holds is not known any more; after a board failure nothing reached it,
    # and the board is set up again before the next sequence.
    @contextlib.contextmanager
    def _on_panel(self):
        with _epaper.panel_lock():
            if self._board_failed:
                _driver.EPD_GPIO_Init()
                self._board_failed = False
            try:
                yield
            except _epaper.PanelError as error:
                self._forget_the_glass()
                self._record.forget()
                self._asleep = False
                self._board_failed = isinstance(error, _epaper.BoardError)
                raise

    def _forget_the_glass(self):
        self._shown = None  # the frame on the glass, once this panel has shown one
        self._base_map_written = False
        # The initialisation the controller is still set up by: "full", "fast",
        # or None once a partial window's reset or deep sleep undid it.
        self._initialised = None

    # A full refresh leaves the controller set up as the full initialisation
    # did, its counters back at the frame's first byte, so the next frame
    # write needs no second one.
    def _initialise_full(self):
        if self._initialised != "full":
            _driver.EPD_Panel_Init(self._row)
            self._initialised = "full"

    def _glass_box(self, box):
        left, top, right, bottom = _integers(box, 4, "box must be (left, top, right, bottom)")
        for low, high, low_name, high_name in ((left, right, "left", "right"), (top, bottom, "top", "bottom")):
            if high < low:
                raise ValueError(
                    f"box {box!r} is reversed: its {high_name} ({high}) is less than its {low_name} "
                    f"({low}); a box is (left, top, right, bottom)"
                )
            if high == low:
                raise ValueError(f"box {box!r} is empty: its {high_name} is its {low_name} ({low})")
        if not (0 <= left and right <= self.width and 0 <= top and bottom <= self.height):
            raise ValueError(
                f"box {(left, top, right, bottom)} is not inside the glass, " f"(0, 0, {self.width}, {self.height})"
            )
        return left, top, right, bottom

    def _whole_picture_frame(self, picture, dither):
        memory_rows = self._row.bytesPerLine * _BITS_PER_BYTE
        if picture.width != self.width or picture.height not in (self.height, memory_rows):
            turned = (picture.width - picture.height) * (self.width - self.height) < 0
            shape = "a portrait one" if turned else f"{picture.width} x {picture.height}"
            raise ValueError(
                f"update takes a landscape picture of {self.width} x {self.height} with a box, "
                f"not {shape}; at=(x, y) places a smaller picture"
            )
        return to_frame(picture, dither=dither, orientation="landscape", model=self.model)

    def _shown_in_full(self, frame, base_map):
        self._shown = frame
        self._base_map_written = base_map
        self._partial_updates = 0
        self._asleep = False
        self._remember("full")

    # The host's record of the panel (epaper.Panel(remember=False) keeps none):
    # what an earlier program left on the glass and in the memories, and what
    # this one leaves after each sequence, so that its first update can be
    # partial and the full refreshes keep their cadence across programs.
    def _recall(self):
        shown = self._record.picture()
        if shown is None:
            return
        status = self._record.status()
        self._shown = shown
        self._base_map_written = status["second_known"]
        self._partial_updates = status["partials"]
        self._asleep = status["asleep"]

    def _remember(self, refresh):
        second = self._shown if self._base_map_written else None
        self._record.note(refresh, self._shown, second, self._shown is not None, self._asleep)

    # The windows the frame changes from what the glass shows, as one box; None
    # when nothing changed.
    def _changed_box(self, frame):
        if self._shown is None:
            return (0, 0, self.width, self.height)
        windows = _epaper.changed_windows(self._row, self._shown, frame)
        if not windows:
            return None
        return (
            min(w[0] for w in windows),
            min(w[1] for w in windows),
            max(w[2] for w in windows),
            max(w[3] for w in windows),
        )


def _refresh_count(every):
    if every is None:
        return None
    if isinstance(every, bool) or not isinstance(every, numbers.Integral):
        raise TypeError(f"full_refresh_every must be a whole number or None, not {every!r}")
    if every < 1:
        raise ValueError(f"full_refresh_every must be 1 or more, or None, not {every}")
    return int(every)


def _integers(value, count, what):
    try:
        numbers_given = tuple(value)
    except TypeError:
        numbers_given = ()
    if len(numbers_given) != count or not all(
        isinstance(n, numbers.Integral) and not isinstance(n, bool) for n in numbers_given
    ):
        raise ValueError(f"{what}, whole numbers, not {value!r}")
    return tuple(int(n) for n in numbers_given)


def _position(at):
    return _integers(at, 2, "at must be (x, y)")


# A frame's line x is landscape column x; landscape row y is its bit y, the
# most significant first: the frame order of the conversion's table
# (imaging/bit_orders.h), which tests/python/pasting_test.py holds this to.
def _pasted(shown, frame, box, line_bytes):
    left, top, right, bottom = box
    line_bits = line_bytes * _BITS_PER_BYTE
    rows = ((1 << (bottom - top)) - 1) << (line_bits - bottom)
    keep = ~rows
    pasted = bytearray(shown)
    for line in range(left, right):
        start = line * line_bytes
        old = int.from_bytes(shown[start : start + line_bytes], "big")
        new = int.from_bytes(frame[start : start + line_bytes], "big")
        both = (old & keep) | (new & rows)
        pasted[start : start + line_bytes] = both.to_bytes(line_bytes, "big")
    return bytes(pasted)
