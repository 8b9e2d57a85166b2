"""The low-level layer sends what the C functions send: the demo's screen drawn
and shown from Python is the demo's glass, as the README's picture of it."""

from PIL import Image

import epaper
from conftest import SOURCE_DIR, same_picture
from epaper.driver import EPD_FRAME_BYTES, EPD_Display, EPD_DeepSleep, EPD_GPIO_Init, EPD_HW_Init_GUI
from epaper.gui import (
    EPD_BLACK as BLACK,
    EPD_DOT_CENTRED as CENTRED,
    EPD_FILLED as FILLED,
    EPD_LINE_SOLID as SOLID,
    EPD_OUTLINE as OUTLINE,
    EPD_ROTATE_90,
    EPD_TRANSPARENT as LEAVE_BACKGROUND,
    EPD_WHITE as WHITE,
    Font12,
    Font16,
    Font20,
    Font24,
    Gui_Clear,
    Gui_Draw_Circle,
    Gui_Draw_Line,
    Gui_Draw_Point,
    Gui_Draw_Rectangle,
    Gui_Draw_Str,
    Image_Init,
)

THIN = 1


def demo_test_screen():
    image = bytearray(EPD_FRAME_BYTES)
    Image_Init(image, 128, 250, EPD_ROTATE_90, WHITE)
    EPD_HW_Init_GUI()
    Gui_Clear(WHITE)
    Gui_Draw_Point(3, 1, BLACK, 1, CENTRED)
    Gui_Draw_Point(3, 15, BLACK, 2, CENTRED)
    Gui_Draw_Point(5, 40, BLACK, 3, CENTRED)
    Gui_Draw_Point(5, 55, BLACK, 4, CENTRED)
    Gui_Draw_Line(5, 5, 30, 110, BLACK, THIN, SOLID)
    Gui_Draw_Line(5, 30, 45, 30, BLACK, THIN, SOLID)
    Gui_Draw_Rectangle(15, 5, 55, 45, BLACK, OUTLINE, THIN)
    Gui_Draw_Rectangle(75, 5, 110, 30, BLACK, FILLED, THIN)
    Gui_Draw_Circle(150, 25, 18, BLACK, OUTLINE, THIN)
    Gui_Draw_Circle(216, 25, 18, BLACK, FILLED, THIN)
    Gui_Draw_Str(20, 50, "abcdefg", Font12, LEAVE_BACKGROUND, BLACK)
    Gui_Draw_Str(100, 50, "ABCabc012345", Font16, LEAVE_BACKGROUND, BLACK)
    Gui_Draw_Str(40, 70, '2.13" E-Paper', Font20, LEAVE_BACKGROUND, BLACK)
    Gui_Draw_Str(60, 95, "KORVALINE", Font24, LEAVE_BACKGROUND, BLACK)
    EPD_Display(image)
    EPD_DeepSleep()


def test_the_demo_screen_from_python_is_the_demos_glass(monkeypatch, tmp_path):
    monkeypatch.setenv("EPD_EMU_OUTPUT", str(tmp_path))
    monkeypatch.setenv("EPD_EMU_SCALE", "3")
    epaper.emulator.power_on()
    EPD_GPIO_Init()
    demo_test_screen()
    shown = Image.open(tmp_path / "glass-001-full.png")
    assert same_picture(shown, Image.open(SOURCE_DIR / "docs" / "demo-screen.png"), "demo-screen")
