"""Every bad input raises the documented exception, and nothing reaches the
panel."""

import re

import pytest
from PIL import Image

import epaper
from conftest import GLASS, landmarks
from epaper import driver, gui

FRAME = driver.EPD_FRAME_BYTES
WINDOW = bytes(32 * 32 // 8)


def row(name):
    return driver.EPD_Panel_Find(name)


def five_windows(call, wrong):
    windows = [WINDOW] * 5
    windows[wrong] = bytes(len(WINDOW) + 1)
    args = []
    for n, data in enumerate(windows):
        args += [0, 1 + 32 * n, data]
    call(*args, 32, 32)


def drawn(call):
    """call on a drawing target of a whole frame, landscape."""
    gui.Image_Init(bytearray(FRAME), 128, 250, gui.EPD_ROTATE_90, gui.EPD_WHITE)
    call()


LOW_LEVEL = [
    ("short frame", lambda: driver.EPD_Display(bytes(FRAME - 1)), ValueError, "frame must be 4000 bytes, not 3999"),
    ("long frame", lambda: driver.EPD_WhiteScreen_ALL(bytearray(FRAME + 1)), ValueError, "4000 bytes, not 4001"),
    ("fast frame", lambda: driver.EPD_WhiteScreen_ALL_Fast(b""), ValueError, "4000 bytes"),
    ("base map", lambda: driver.EPD_SetRAMValue_BaseMap(memoryview(bytes(10))), ValueError, "4000 bytes"),
    ("window", lambda: driver.EPD_Dis_Part(0, 0, bytes(127), 32, 32), ValueError, "window data must be 128 bytes"),
    ("window for both memories", lambda: driver.EPD_Dis_Part_Both(0, 0, bytes(129), 32, 32), ValueError, "128 bytes, not 129"),
    ("fifth window", lambda: five_windows(driver.EPD_Dis_Part_myself, 4), ValueError, "dataE must be 128 bytes"),
    ("both windows", lambda: five_windows(driver.EPD_Dis_Part_myself_Both, 1), ValueError, "dataB must be 128"),
    ("rect frame", lambda: driver.EPD_Dis_Part_Rect_Both(bytes(16), driver.EPD_LandscapeRect(0, 0, 8, 8)), ValueError, "4000"),
    ("not a buffer", lambda: driver.EPD_Display("white" * 800), TypeError, "bytes-like"),
    ("byte out of range", lambda: driver.Epaper_Write_Command(256), TypeError, "incompatible"),
    ("drawing buffer", lambda: gui.Image_Init(bytearray(FRAME - 16), 128, 250, 90, 255), ValueError, "buffer must be 4000 bytes"),
    ("icon", lambda: gui.Gui_Draw_Icon(0, 0, bytes(3), 9, 2), ValueError, "icon must be 4 bytes, not 3"),
    ("read-only drawing buffer", lambda: gui.Image_Init(bytes(FRAME), 128, 250, 90, 255), BufferError, "writable"),
    # A wrong argument beside a buffer: the buffer is named by its type and size.
    ("a negative x beside a window", lambda: driver.EPD_Dis_Part(-1, 0, bytes(128), 32, 32), TypeError, "Invoked with: -1, 0, bytes of 128 bytes, 32, 32$"),
    ("one argument too many", lambda: driver.EPD_Display(bytes(FRAME), 5), TypeError, "Invoked with: bytes of 4000 bytes, 5$"),
    ("a width too large", lambda: gui.Image_Init(bytearray(FRAME), 70000, 250, 90, 255), TypeError, "Invoked with: bytearray of 4000 bytes, 70000, 250, 90, 255$"),
    ("a keyword beside a frame", lambda: driver.EPD_Dis_Part_Rect(frame=bytes(FRAME), rect=None), TypeError, "Invoked with: frame=bytes of 4000 bytes, rect=None$"),
    # Values the C functions define nothing for, or only print a line for.
    ("rotation of 45", lambda: gui.Image_Init(bytearray(FRAME), 128, 250, 45, 255), ValueError, r"rotate must be EPD_ROTATE_0, EPD_ROTATE_90, EPD_ROTATE_180 or EPD_ROTATE_270 \(0, 90, 180, 270\), not 45"),
    ("rotation of 360", lambda: drawn(lambda: gui.Gui_SetRotate(360)), ValueError, "rotate must be .* not 360"),
    ("mirror of 4", lambda: drawn(lambda: gui.Gui_SetMirror(4)), ValueError, "mirror must be EPD_MIRROR_NONE, .* not 4"),
    ("dot style", lambda: drawn(lambda: gui.Gui_Draw_Point(5, 5, 0, 2, 2)), ValueError, "style must be EPD_DOT_CORNER or EPD_DOT_CENTRED"),
    ("line style", lambda: drawn(lambda: gui.Gui_Draw_Line(0, 0, 9, 9, 0, 1, 7)), ValueError, "style must be EPD_LINE_SOLID or EPD_LINE_DOTTED"),
    ("rectangle fill", lambda: drawn(lambda: gui.Gui_Draw_Rectangle(0, 0, 9, 9, 0, 2, 1)), ValueError, "fill must be EPD_OUTLINE or EPD_FILLED"),
    ("circle centre off the target", lambda: drawn(lambda: gui.Gui_Draw_Circle(251, 10, 5, 0, 1, 1)), ValueError, r"the circle's centre \(251, 10\) is outside the drawing area, \(0, 0\) to \(250, 128\)"),
    ("window of part bytes", lambda: driver.EPD_Dis_Part(0, 0, bytes(48), 32, 12), ValueError, "the partial window cannot be sent: pixels not a multiple of 8"),
    ("window past the addresses", lambda: driver.EPD_Dis_Part_Both(0, 500, bytes(128), 32, 32), ValueError, "cannot be sent: beyond the controller's 64 bytes or 512 lines"),
    ("five windows, one at y 0", lambda: driver.EPD_Dis_Part_myself(0, 1, WINDOW, 0, 40, WINDOW, 0, 80, WINDOW, 0, 0, WINDOW, 0, 160, WINDOW, 32, 32), ValueError, "the partial window D cannot be sent: y below 1"),
    ("rectangle off the frame", lambda: driver.EPD_Dis_Part_Rect(bytes(FRAME), driver.EPD_LandscapeRect(250, 0, 8, 8)), ValueError, r"the rectangle \(x 250, y 0, 8 x 8\) is not on the frame"),
    # The general layer: frames and windows of the row's own sizes.
    ("a 2.13-inch frame for the 2.9-inch panel", lambda: driver.EPD_Panel_Display(row("2.9"), bytes(FRAME)), ValueError, "frame must be 4736 bytes, not 4000"),
    ("a short frame for both memories", lambda: driver.EPD_Panel_Display_Both(row("4.2"), bytes(14999)), ValueError, "frame must be 15000 bytes, not 14999"),
    ("a window past the 200x200 memory", lambda: driver.EPD_Panel_Part(row("1.54"), 0, 180, bytes(128), 32, 32), ValueError, "cannot be sent: beyond the controller's memory of 25 bytes by 200 lines"),
    ("a window on a panel without a partial refresh", lambda: driver.EPD_Panel_Part_Rect_Both(row("2.66"), bytes(5624), driver.EPD_LandscapeRect(0, 0, 8, 8)), ValueError, "cannot be sent: no partial refresh known for this panel"),
    ("a rectangle off the 2.9-inch frame", lambda: driver.EPD_Panel_Part_Rect(row("2.9"), bytes(4736), driver.EPD_LandscapeRect(296, 0, 8, 8)), ValueError, r"the rectangle \(x 296, y 0, 8 x 8\) is not on the frame"),
    ("a fifth window past the 200x200 memory", lambda: driver.EPD_Panel_Part_myself(row("1.54"), 0, 1, WINDOW, 0, 40, WINDOW, 0, 80, WINDOW, 0, 120, WINDOW, 0, 190, WINDOW, 32, 32), ValueError, "the partial window E cannot be sent: beyond the controller's memory of 25 bytes by 200 lines"),
    ("no row", lambda: driver.EPD_Panel_Init(None), TypeError, "incompatible"),
]

BAD_PANEL_CALLS = [
    ("unknown dither", lambda p: p.show(landmarks(GLASS), dither="ordered"), "dither must be one of"),
    ("unknown refresh", lambda p: p.show(landmarks(GLASS), refresh="slow"), "refresh must be one of"),
    ("picture of another size", lambda p: p.show(Image.new("L", (32, 32))), "is 32 x 32; a frame takes 250 x 122 (or 250 x 128 with the hidden rows) in landscape: fit=True scales it into the glass"),
    ("portrait picture taken as landscape", lambda p: p.show(landmarks((122, 250)), orientation="landscape"), 'in landscape: fit=True scales it into the glass, orientation="portrait" takes it as it is'),
    ("landscape picture taken as portrait", lambda p: p.show(landmarks((250, 128)), orientation="portrait"), 'a frame takes 122 x 250 (or 128 x 250 with the hidden columns) in portrait: fit=True scales it into the glass, orientation="landscape" takes it as it is'),
    ("unknown orientation", lambda p: p.show(landmarks(GLASS), orientation="upright"), "orientation must be one of 'landscape', 'portrait', not 'upright'"),
    ("box past the right edge", lambda p: p.update(landmarks(GLASS), (200, 0, 251, 20)), "not inside the glass"),
    ("box below the glass", lambda p: p.update(landmarks(GLASS), (0, 100, 20, 123)), "not inside the glass"),
    ("empty box", lambda p: p.update(landmarks(GLASS), (10, 10, 10, 20)), "box (10, 10, 10, 20) is empty: its right is its left (10)"),
    ("reversed box", lambda p: p.update(landmarks(GLASS), (10, 30, 20, 20)), "box (10, 30, 20, 20) is reversed: its bottom (20) is less than its top (30)"),
    ("box of three sides", lambda p: p.update(landmarks(GLASS), (10, 10, 20)), "(left, top, right, bottom)"),
    ("unknown dither in update", lambda p: p.update(landmarks(GLASS), (0, 0, 8, 8), dither="none"), "dither"),
    ("portrait update", lambda p: p.update(landmarks((122, 250)), (0, 0, 8, 8)), "landscape picture"),
    ("smaller picture with a box", lambda p: p.update(Image.new("L", (40, 30)), (0, 0, 8, 8)), "not 40 x 30; at=(x, y) places a smaller picture"),
    ("smaller picture past the glass", lambda p: p.update(Image.new("L", (40, 30)), at=(230, 100)), "the picture is 40 x 30; at (230, 100) it is not inside the glass's 250 x 122"),
    ("smaller picture at a negative place", lambda p: p.update(Image.new("L", (40, 30)), at=(-1, 0)), "at (-1, 0) it is not inside"),
    ("a box and a place", lambda p: p.update(Image.new("L", (40, 30)), (0, 0, 40, 30), at=(0, 0)), "a box or at=(x, y), not both"),
]

NOT_PICTURES = [
    ("show(None)", lambda p: p.show(None), "image must be a Pillow image, the path of a picture file (str or os.PathLike) or a binary file object, not None"),
    ("to_frame(5)", lambda p: epaper.to_frame(5), "not 5"),
    ("update of a frame's bytes", lambda p: p.update(bytes(FRAME)), "not bytes of 4000 bytes"),
]

REFRESH_COUNTS = [("5", TypeError, "a whole number or None, not '5'"), (2.5, TypeError, "not 2.5"), (True, TypeError, "not True"), (0, ValueError, "1 or more, or None, not 0"), (-3, ValueError, "not -3")]

CLOSED_PANEL_CALLS = [
    ("show", lambda p: p.show(landmarks(GLASS))),
    ("update", lambda p: p.update(landmarks(GLASS), (0, 0, 8, 8))),
    ("clear", lambda p: p.clear()),
    ("sleep", lambda p: p.sleep()),
    ("with", lambda p: p.__enter__()),
]


@pytest.fixture
def nothing_sent(fresh_emulator):
    driver.EPD_GPIO_Init()
    before = epaper.emulator.counters()
    yield
    assert epaper.emulator.counters() == before, "bytes reached the panel"


@pytest.mark.parametrize("name, call, kind, words", LOW_LEVEL, ids=[row[0] for row in LOW_LEVEL])
def test_low_level(nothing_sent, name, call, kind, words):
    with pytest.raises(kind, match=words):
        call()


@pytest.mark.parametrize(
    "kind, name, call, words",
    [(ValueError, *row) for row in BAD_PANEL_CALLS] + [(TypeError, *row) for row in NOT_PICTURES],
    ids=[row[0] for row in BAD_PANEL_CALLS + NOT_PICTURES],
)
def test_panel(fresh_emulator, kind, name, call, words):
    with epaper.Panel() as panel:
        panel.show(landmarks(GLASS))
        before = epaper.emulator.counters()
        with pytest.raises(kind, match=re.escape(words)):
            call(panel)
        assert epaper.emulator.counters() == before, "bytes reached the panel"


@pytest.mark.parametrize("every, kind, words", REFRESH_COUNTS, ids=[repr(row[0]) for row in REFRESH_COUNTS])
def test_full_refresh_every_is_a_whole_number(fresh_emulator, every, kind, words):
    with pytest.raises(kind, match=re.escape(words)):
        epaper.Panel(full_refresh_every=every)
    assert epaper.emulator.counters()["command_bytes"] == 0


@pytest.mark.parametrize("name, call", CLOSED_PANEL_CALLS, ids=[row[0] for row in CLOSED_PANEL_CALLS])
def test_closed_panel(fresh_emulator, name, call):
    panel = epaper.Panel()
    panel.close()
    before = epaper.emulator.counters()
    with pytest.raises(ValueError, match="the panel is closed"):
        call(panel)
    assert epaper.emulator.counters() == before


def test_leaving_the_with_block_by_an_exception_puts_the_panel_to_sleep(fresh_emulator):
    with pytest.raises(ZeroDivisionError):
        with epaper.Panel() as panel:
            panel.show(landmarks(GLASS))
            1 / 0
    before = epaper.emulator.counters()
    driver.Epaper_Write_Data(0)
    assert epaper.emulator.counters()["ignored_bytes"] == before["ignored_bytes"] + 1, "asleep"


def test_the_drawing_target_is_held_until_another_is_selected():
    first, second = bytearray(FRAME), bytearray(FRAME)
    gui.Image_Init(first, 128, 250, gui.EPD_ROTATE_90, gui.EPD_WHITE)
    # Resized, the buffer would move away under the drawing library's pointer.
    with pytest.raises(BufferError):
        first.extend(b"\0")
    gui.Gui_SelectImage(second)
    first.extend(b"\0")
    with pytest.raises(ValueError, match="buffer must be 4000 bytes, not 4001"):
        gui.Gui_SelectImage(first)
    gui.Gui_Clear(gui.EPD_WHITE)
    assert second == b"\xff" * FRAME and first == bytes(FRAME + 1)
