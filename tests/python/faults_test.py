"""A failure of the panel or its board reaches Python as an exception of its
kind, in the driver's words with what to do; the program's clean-up runs, and
after a board failure nothing more is sent."""

import os
import subprocess
import sys

import pytest
from PIL import Image

import epaper
from conftest import GLASS
from epaper import driver

WHITE_FRAME = bytes([0xFF]) * driver.EPD_FRAME_BYTES

# What failed and what to do, as epd doctor words them.
FAULTS = [
    ("setup-fails", epaper.BoardSetupError, "the board library could not be set up",
     "on a Pi, the board's own line says why, and epd doctor checks each part"),
    ("no-panel", epaper.NoAnswerError, "the panel did not answer: its busy line never rose",
     "check its power (VCC, GND) and the DIN, CLK, CS, DC and BUSY wires"),
    ("busy-stuck", epaper.BusyStuckError, "the panel's busy line stayed high",
     "check the BUSY wire (it may touch 3.3 V) and the RST wire"),
]
BOARD_FAILURES = {"setup-fails"}


def driver_calls():
    try:
        driver.EPD_GPIO_Init()
        driver.EPD_HW_Init()
        driver.EPD_Display(WHITE_FRAME)
    finally:
        driver.EPD_DeepSleep()  # a program's clean-up


def panel_show():
    with epaper.Panel() as panel:
        panel.show(Image.new("L", GLASS, 255))


CALLS = [("driver calls", driver_calls), ("Panel().show()", panel_show)]


@pytest.fixture
def faulty_emulator(monkeypatch, request):
    monkeypatch.setenv("EPD_EMU_FAULT", request.param)
    epaper.emulator.power_on()
    yield request.param
    monkeypatch.delenv("EPD_EMU_FAULT", raising=False)
    epaper.emulator.power_on()


def power_on_with(monkeypatch, fault):
    """A fresh board and panel, set up, with or without the fault."""
    if fault:
        monkeypatch.setenv("EPD_EMU_FAULT", fault)
    else:
        monkeypatch.delenv("EPD_EMU_FAULT", raising=False)
    epaper.emulator.power_on()
    driver.EPD_GPIO_Init()


@pytest.mark.parametrize("call_name, call", CALLS, ids=[row[0] for row in CALLS])
@pytest.mark.parametrize(
    "faulty_emulator, kind, failed, advice", FAULTS, ids=[row[0] for row in FAULTS], indirect=["faulty_emulator"]
)
def test_a_fault_is_an_exception_of_its_kind(faulty_emulator, kind, failed, advice, call_name, call):
    cleaned_up = False
    with pytest.raises(epaper.PanelError) as raised:
        try:
            call()
        finally:
            cleaned_up = True
    assert cleaned_up
    assert type(raised.value) is kind
    assert str(raised.value) == f"{failed}; {raised.value.advice}"
    assert raised.value.advice.startswith(advice) and raised.value.board_line is None
    if faulty_emulator in BOARD_FAILURES:
        assert isinstance(raised.value, epaper.BoardError)
        assert epaper.emulator.counters() == {"command_bytes": 0, "data_bytes": 0, "ignored_bytes": 0}


@pytest.mark.parametrize("faulty_emulator", ["setup-fails"], indirect=True)
def test_a_board_failure_stands_until_the_board_is_set_up_again(faulty_emulator, monkeypatch):
    with pytest.raises(epaper.BoardSetupError):
        driver.EPD_GPIO_Init()
    for call in (driver.EPD_HW_Init, lambda: driver.Epaper_Write_Command(0x12), driver.EPD_DeepSleep):
        with pytest.raises(epaper.BoardSetupError):
            call()
    # The board works again, but the failure stands until the next set-up finds it.
    monkeypatch.delenv("EPD_EMU_FAULT")
    epaper.emulator.power_on()
    with pytest.raises(epaper.BoardSetupError):
        driver.Epaper_Write_Command(0x12)
    driver.EPD_GPIO_Init()
    driver.Epaper_Write_Command(0x12)
    assert epaper.emulator.counters()["command_bytes"] == 1


def test_after_a_fault_the_panel_shows_the_whole_picture_again(fresh_emulator, monkeypatch):
    shown = Image.new("L", GLASS, 255)
    shown.paste(0, (0, 0, 40, 40))
    box = (200, 0, 250, 40)
    with epaper.Panel() as panel:
        panel.show(shown)
        power_on_with(monkeypatch, "no-panel")
        with pytest.raises(epaper.NoAnswerError):
            panel.update(Image.new("L", GLASS, 0), box)
        # What the glass shows is not known now: the next update goes out in full.
        power_on_with(monkeypatch, None)
        panel.update(shown, box)
    assert epaper.emulator.refresh_kinds() == ["full"]
    assert epaper.emulator.glass().getpixel((10, 10)) == 0


SCRIPT = """
import atexit
import epaper
from PIL import Image

atexit.register(print, "atexit ran")
try:
    with epaper.Panel() as panel:
        try:
            panel.show(Image.new("L", (250, 122), 255))
        finally:
            print("finally ran")
except epaper.PanelError as error:
    print(type(error).__name__)
"""


@pytest.mark.parametrize("fault, kind", [(row[0], row[1]) for row in FAULTS], ids=[row[0] for row in FAULTS])
def test_the_program_goes_on_and_cleans_up(fault, kind):
    run = subprocess.run(
        [sys.executable, "-c", SCRIPT],
        env=dict(os.environ, EPD_EMU_FAULT=fault),
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert run.returncode == 0, run.stderr
    # Panel() itself fails on a board that cannot be set up.
    cleaned = [] if fault in BOARD_FAILURES else ["finally ran"]
    assert run.stdout.splitlines() == cleaned + [kind.__name__, "atexit ran"]
