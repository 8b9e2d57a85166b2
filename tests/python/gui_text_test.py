"""The UTF-8 text calls take Python strings as UTF-8: what they measure and lay
out counts characters, not bytes."""

import pytest

from epaper import gui

CELL16 = gui.Font16_Utf8.width


@pytest.mark.parametrize(
    "text, cells",
    [("21.5 °C", 7), ("é€", 2), ("ab\nlonger", 6), ("", 0)],
)
def test_widths_count_characters(text, cells):
    assert gui.Gui_Text_Width(text, gui.Font16_Utf8) == cells * CELL16


def test_a_box_says_where_the_text_that_did_not_fit_starts():
    frame = bytearray(4000)
    gui.Image_Init(frame, 128, 250, gui.EPD_ROTATE_90, gui.EPD_WHITE)
    one_line = (gui.Font12_Utf8.width * 3, gui.Font12_Utf8.height)
    text = "éa cdé"
    laid_out = gui.Gui_Draw_Utf8_Box(0, 0, *one_line, text, gui.Font12_Utf8, gui.EPD_ALIGN_LEFT, gui.EPD_WHITE, gui.EPD_BLACK)
    assert text.encode()[laid_out:].decode() == "cdé"
