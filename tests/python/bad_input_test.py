"""Every bad input raises the documented exception, and nothing reaches the
panel."""

import pytest
from PIL import Image

import epaper
from conftest import GLASS, landmarks
from epaper import driver, gui

FRAME = driver.EPD_FRAME_BYTES
WINDOW = bytes(32 * 32 // 8)


def five_windows(call, wrong):
    windows = [WINDOW] * 5
    windows[wrong] = bytes(len(WINDOW) + 1)
    args = []
    for n, data in enumerate(windows):
        args += [0, 1 + 32 * n, data]
    call(*args, 32, 32)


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
]

BAD_PANEL_CALLS = [
    ("unknown dither", lambda p: p.show(landmarks(GLASS), dither="ordered"), "dither must be one of"),
    ("unknown refresh", lambda p: p.show(landmarks(GLASS), refresh="slow"), "refresh must be one of"),
    ("picture of another size", lambda p: p.show(Image.new("L", (32, 32))), "is 32 x 32; a frame takes 250 x 122"),
    ("box past the right edge", lambda p: p.update(landmarks(GLASS), (200, 0, 251, 20)), "not inside the glass"),
    ("box below the glass", lambda p: p.update(landmarks(GLASS), (0, 100, 20, 123)), "not inside the glass"),
    ("empty box", lambda p: p.update(landmarks(GLASS), (10, 10, 10, 20)), "not inside the glass"),
    ("box of three sides", lambda p: p.update(landmarks(GLASS), (10, 10, 20)), "(left, top, right, bottom)"),
    ("unknown dither in update", lambda p: p.update(landmarks(GLASS), (0, 0, 8, 8), dither="none"), "dither"),
    ("portrait update", lambda p: p.update(landmarks((122, 250)), (0, 0, 8, 8)), "landscape picture"),
]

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


@pytest.mark.parametrize("name, call, words", BAD_PANEL_CALLS, ids=[row[0] for row in BAD_PANEL_CALLS])
def test_panel(fresh_emulator, name, call, words):
    with epaper.Panel() as panel:
        panel.show(landmarks(GLASS))
        before = epaper.emulator.counters()
        with pytest.raises(ValueError, match=words.replace("(", r"\(").replace(")", r"\)")):
            call(panel)
        assert epaper.emulator.counters() == before, "bytes reached the panel"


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
