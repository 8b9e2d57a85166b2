"""Panel: Pillow images on the panel, in full or as partial updates."""

import atexit
import contextlib
import numbers
import weakref

from . import _epaper, emulator, grey, web_page
from . import preview as preview_window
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
from .rotation import Mounting
from .worker import BackgroundUpdates, merged

_driver = _epaper.driver

REFRESHES = ("full", "fast")
_WHITE = 0xFF
_BITS_PER_BYTE = 8


class _SetImage:
    """show()'s picture when none is given: set_image's. (None stays a
    TypeError, as for any other thing that is no picture.)"""

    def __repr__(self):
        return "set_image's"


_SET_IMAGE = _SetImage()


class Panel:
    """The panel, shown Pillow images.

        with epaper.Panel() as panel:
            panel.show("photo.jpg", fit=True)
            panel.update(image, box=(150, 40, 250, 80))
            panel.update(reading, at=(150, 40))

    model names the panel's row of the driver's table ("2.13" by default,
    "2.9", "2.66", "1.54", "4.2": epaper.panels()). Pictures are landscape
    (the glass as the frames hold it: on the 2.13-inch panel 250 x 122, x to
    the right and y down, as the drawing library's rotation 90) or portrait
    (turned a quarter: 122 x 250); images and paths in any mode, see
    epaper.to_frame. On the emulator, when EPD_EMU_MODEL is not set, a model
    named here is the panel the emulator starts as.

    rotation (0, 90, 180, 270) is how far the panel is mounted turned
    clockwise from landscape, flip_x and flip_y mirror the pictures left to
    right and top to bottom: every picture and box is then in the terms of
    the panel as mounted (portrait at 90 and 270, 122 x 250), turned into the
    glass's before it is made black and white. width, height and resolution
    are the pictures' size in those terms.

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
    update(..., wait=False) sends from a thread of the panel's; every other
    call waits for what it queued first. The end of the program leaves the
    panel asleep even when it was not closed.
    """

    def __init__(
        self,
        full_refresh_every=_epaper.PARTIAL_UPDATES_PER_FULL_REFRESH,
        *,
        model=DEFAULT_MODEL,
        rotation=0,
        flip_x=False,
        flip_y=False,
        remember=True,
    ):
        self._full_refresh_every = _refresh_count(full_refresh_every)
        self._row = panel_row(model)
        self._mounting = Mounting(rotation, flip_x, flip_y)
        self._image = None  # set_image's, for show()
        self._background = BackgroundUpdates(self._send_layers)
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
        _OPEN_PANELS.add(self)

    @property
    def model(self):
        """The panel's row's name: "2.13", "2.9", ..."""
        return self._row.name

    @property
    def width(self):
        """The width of the pictures this panel takes, as it is mounted: the
        glass's frame lines (250) at rotation 0 and 180, the pixels of a line
        on it (122) at 90 and 270."""
        return self.resolution[0]

    @property
    def height(self):
        """The height of the pictures this panel takes, as it is mounted: 122
        at rotation 0 and 180, 250 at 90 and 270."""
        return self.resolution[1]

    @property
    def resolution(self):
        """(width, height) of the pictures this panel takes, as it is mounted:
        (250, 122) at rotation 0 and 180, (122, 250) at 90 and 270."""
        return self._mounting.size(self._glass_size)

    @property
    def rotation(self):
        """Degrees the panel is turned clockwise from landscape: 0, 90, 180, 270."""
        return self._mounting.rotation

    @property
    def busy(self):
        """True while updates given with wait=False are still to go out."""
        return self._background.busy

    @property
    def _glass_size(self):
        return (self._row.visibleHeight, self._row.visibleWidth)

    @property
    def partial_updates(self):
        """Partial updates since the last full refresh."""
        return self._partial_updates

    def set_image(self, image):
        """The picture the next show() without one shows: a Pillow image or a
        picture file, read now."""
        self._check_open()
        self._image = picture_of(image)

    def show(self, image=_SET_IMAGE, refresh="full", fit=False, dither=DEFAULT_DITHER, orientation=None, mode="bw"):
        """Shows the whole image (set_image's when none is given) with a full
        ("full") or fast ("fast") refresh.

        fit=True scales a picture of any size into the glass; dither is one of
        epaper.DITHERS or None (the plain threshold); a picture taller than
        wide is portrait unless orientation ("landscape", "portrait") says.
        On a panel with a rotation or a flip the picture is panel.resolution
        (or any size with fit=True), and orientation, if given, the rotation's.
        mode="grey4" shows it in four grey levels instead (docs/grey.md), with
        the grey mode's own refresh; the next show, update or clear after it
        is a full refresh.
        ValueError for another refresh, dither, orientation, mode or size, or
        for no picture at all.
        """
        self._check_open()
        check_choice("refresh", refresh, REFRESHES)
        check_choice("mode", mode, grey.MODES)
        if image is _SET_IMAGE:
            if self._image is None:
                raise ValueError("show() takes a picture, or set_image(picture) before")
            image = self._image
        in_grey = mode == grey.GREY_MODE
        convert = grey.to_grey_frame if in_grey else to_frame
        frame = self._mounted_frame(image, fit, dither, orientation, convert=convert)
        self._background.wait()
        if in_grey:
            self._show_grey(frame)
            return
        with self._on_panel():
            # After grey mode the memories hold its planes: a full refresh.
            if refresh == "full" or self._initialised == "grey":
                self._initialise_full()
                _driver.EPD_Panel_Display(self._row, frame)
            else:
                _driver.EPD_Panel_Init_Fast(self._row)
                self._initialised = "fast"
                _driver.EPD_Panel_Display_Fast(self._row, frame)
            self._shown_in_full(frame, base_map=False)

    def update(self, image, box=None, dither=DEFAULT_DITHER, *, at=None, wait=True):
        """Shows part of a picture over what the glass shows, with a partial
        refresh (see the class for when it is a full one).

        Either box = (left, top, right, bottom) of a picture of the panel's
        resolution (the whole picture when no box is given), or a smaller
        image placed with its top-left corner at at = (x, y), as Pillow's
        paste places it; both in the terms of the panel's rotation. Before
        this panel showed anything, the whole picture is shown. On a panel
        without a partial refresh ("2.66") every update is a full refresh of
        the whole glass. ValueError for a box or picture not inside the
        picture's terms (250 x 122 on the 2.13-inch panel at rotation 0), a
        whole picture of another shape, or an unknown dither.

        wait=False returns at once and a thread of the panel's sends the
        update; updates given while it is busy go out together as one, the
        newest picture over the older ones (see wait(), busy). The picture
        is converted, and bad arguments raised, before it returns.
        """
        frame, box = self._update_frame(image, box, dither, at)
        if wait:
            self._background.wait()
            self._send_update(frame, box)
        else:
            self._background.add(frame, box)

    async def update_async(self, image, box=None, dither=DEFAULT_DITHER, *, at=None):
        """update() for asyncio: returns when the update (or the one it was
        merged into) is on the glass, the event loop running meanwhile."""
        import asyncio

        frame, box = self._update_frame(image, box, dither, at)
        number = self._background.add(frame, box)
        await asyncio.get_running_loop().run_in_executor(None, self._background.wait, number)

    def wait(self):
        """Returns once every update given with wait=False is on the glass;
        raises the error of one that failed."""
        self._background.wait()

    # The frame of an update and its box in the glass's landscape terms
    # (None: the whole glass), bad arguments raised before anything is sent.
    def _update_frame(self, image, box, dither, at):
        self._check_open()
        dither = dither_named(dither)
        if at is not None:
            if box is not None:
                raise ValueError("update takes a box or at=(x, y), not both")
            return self._placed_frame(picture_of(image), _position(at), dither)
        if box is not None:
            box = self._glass_box(box)
        if self._mounting.plain:
            return self._whole_picture_frame(picture_of(image), dither), box
        frame = self._mounted_frame(image, False, dither, None, what="update")
        return frame, None if box is None else self._mounting.box_to_glass(box, self.resolution)

    # The updates that waited for the panel, as one.
    def _send_layers(self, layers):
        def paste(shown, frame, box):
            return _pasted(shown, frame, box, self._row.bytesPerLine)

        with _epaper.panel_lock():
            self._send_update(*merged(self._shown, layers, paste, (0, 0) + self._glass_size))

    def _send_update(self, frame, box):
        self._check_open()
        with self._on_panel():
            if box is None:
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

    def show_url(self, url, wait_ms=web_page.DEFAULT_WAIT_MS, every=None, **options):
        """Shows a web page (a URL or a file) rendered by headless Chromium
        at the glass's size; with every=SECONDS, again as updates until
        interrupted (epaper.web_page.show_url says the rest)."""
        web_page.show_url(self, url, wait_ms=wait_ms, every=every, **options)

    def clear(self):
        """Makes the glass white with a full refresh."""
        self._check_open()
        white = bytes([_WHITE]) * _driver.EPD_Panel_FrameBytes(self._row)
        self._background.wait()
        with self._on_panel():
            self._initialise_full()
            _driver.EPD_Panel_Display(self._row, white)
            self._shown_in_full(white, base_map=False)

    def sleep(self):
        """Deep sleep: the panel draws no current and keeps its memory; the
        next call wakes it."""
        self._check_open()
        self._background.wait()
        with self._on_panel():
            _driver.EPD_Panel_DeepSleep(self._row)
            self._asleep = True
            self._initialised = None
            self._remember("none")

    def preview(self, scale=preview_window.DEFAULT_SCALE):
        """A window (Tk) that shows the emulated glass as this panel is
        mounted, scale screen pixels a dot, redrawn after each refresh; its
        close() ends it. None, with one line on standard error saying why,
        where no window can open: no display, no Tk, or not the emulator."""
        return preview_window.open_preview(self._mounting, scale, title=f"epaper {self.model}")

    def close(self):
        """Deep sleep unless asleep already, or unless the board failed and
        nothing reaches the panel; the panel takes no calls after. Updates
        given with wait=False go out first; the error of one that failed is
        raised after the sleep."""
        if not self._open:
            return
        try:
            failed = _failure_of(self._background.wait)
            if not self._asleep and not self._board_failed:
                self.sleep()
            if failed is not None:
                raise failed
        finally:
            self._open = False
            _OPEN_PANELS.discard(self)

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

    def _show_grey(self, frame):
        with self._on_panel():
            # The memories will hold grey planes, which the host's record
            # cannot say: forgotten first, so later programs refresh in full.
            self._record.forget()
            grey.show_grey(self._row, frame)
            self._forget_the_glass()
            self._asleep = False
            self._partial_updates = 0
            # Its exit initialised the panel for black and white, and the next
            # refresh must be a full one.
            self._initialised = "grey"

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
        width, height = self._glass_size
        memory_rows = self._row.bytesPerLine * _BITS_PER_BYTE
        if picture.width != width or picture.height not in (height, memory_rows):
            turned = (picture.width - picture.height) * (width - height) < 0
            shape = "a portrait one" if turned else f"{picture.width} x {picture.height}"
            raise ValueError(
                f"update takes a landscape picture of {width} x {height} with a box, "
                f"not {shape}; at=(x, y) places a smaller picture"
            )
        return to_frame(picture, dither=dither, orientation="landscape", model=self.model)

    # A whole picture in the terms of the panel's rotation, as a frame.
    def _mounted_frame(self, image, fit, dither, orientation, what="show", convert=to_frame):
        if self._mounting.plain:
            return convert(image, fit=fit, dither=dither, orientation=orientation, model=self.model)
        own = "portrait" if self._mounting.portrait else "landscape"
        if orientation not in (None, own):
            raise ValueError(f"a panel at rotation {self.rotation} takes {own} pictures, not {orientation}")
        picture = picture_of(image)
        if not fit and picture.size != self.resolution:
            width, height = self.resolution
            raise ValueError(
                f"{what} takes a picture of {width} x {height} on a panel at rotation {self.rotation}, "
                f"not {picture.width} x {picture.height}"
                + ("; fit=True scales one of another size" if what == "show" else "")
            )
        glass = self._mounting.to_glass(picture)
        return convert(glass, fit=fit, dither=dither, orientation="landscape", model=self.model)

    # A smaller picture at (x, y) of the panel's rotation's terms: a white
    # frame but for it, and its box on the landscape glass.
    def _placed_frame(self, picture, at, dither):
        if self._mounting.plain:
            return placed_frame(picture, at, dither, self.model)
        x, y = at
        box = (x, y, x + picture.width, y + picture.height)
        width, height = self.resolution
        if not (0 <= x and 0 <= y and box[2] <= width and box[3] <= height):
            raise ValueError(
                f"a picture of {picture.width} x {picture.height} at {at} reaches past the glass, "
                f"(0, 0, {width}, {height}) at rotation {self.rotation}"
            )
        left, top, _, _ = self._mounting.box_to_glass(box, self.resolution)
        return placed_frame(self._mounting.to_glass(picture), (left, top), dither, self.model)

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
            return (0, 0) + self._glass_size
        windows = _epaper.changed_windows(self._row, self._shown, frame)
        if not windows:
            return None
        return (
            min(w[0] for w in windows),
            min(w[1] for w in windows),
            max(w[2] for w in windows),
            max(w[3] for w in windows),
        )


# The end of the program, after the threads' last updates went out, leaves
# the panels asleep, as panel makers advise, closed or not; before the
# emulator's own end (registered earlier), so that its files show the sleep.
_OPEN_PANELS = weakref.WeakSet()


@atexit.register
def _close_at_exit():
    for panel in list(_OPEN_PANELS):
        panel.close()


def _failure_of(call):
    try:
        call()
    except Exception as error:
        return error
    return None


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
