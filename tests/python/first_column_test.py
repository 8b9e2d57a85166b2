"""emulator.glass() is the 122 glass columns wherever the glass starts among
the controller's 176 source columns."""

import pytest

import epaper
from conftest import GLASS, landmarks, same_picture
from epaper import driver as _driver

SOURCE_LINE_BYTES = 22  # 176 source columns
LINES = 250


def source_lines(picture, first_column):
    """Memory lines 0 to 249 of 22 bytes that show the landscape picture from
    memory column first_column on: picture column x is line 249 - x, picture
    row y is memory column first_column + y; every other column white."""
    lines = bytearray([0xFF]) * (SOURCE_LINE_BYTES * LINES)
    width, height = picture.size
    for x in range(width):
        for y in range(height):
            if picture.getpixel((x, y)) == 0:
                column = first_column + y
                at = (LINES - 1 - x) * SOURCE_LINE_BYTES + column // 8
                lines[at] &= ~(0x80 >> column % 8) & 0xFF
    return bytes(lines)


def command(code, *parameters):
    _driver.Epaper_Write_Command(code)
    for value in parameters:
        _driver.Epaper_Write_Data(value)


# Written as a driver for another panel would: the whole 22-byte lines, with
# 0x21 left at its power-on value (all sources), where the setting applies.
@pytest.mark.parametrize("first_column", [0, 7, 54])
def test_the_glass_starts_at_the_first_column(monkeypatch, first_column):
    monkeypatch.setenv("EPD_EMU_FIRST_COLUMN", str(first_column))
    epaper.emulator.power_on()
    _driver.EPD_GPIO_Init()
    command(0x12)
    _driver.Epaper_READBUSY()
    command(0x11, 0x03)
    command(0x44, 0x00, SOURCE_LINE_BYTES - 1)
    command(0x45, 0x00, 0x00, LINES - 1, 0x00)
    command(0x4E, 0x00)
    command(0x4F, 0x00, 0x00)
    command(0x24)
    for value in source_lines(landmarks(GLASS), first_column):
        _driver.Epaper_Write_Data(value)
    command(0x22, 0xF7)
    command(0x20)
    _driver.Epaper_READBUSY()
    assert same_picture(epaper.emulator.glass(), landmarks(GLASS), f"first-column-{first_column}")
