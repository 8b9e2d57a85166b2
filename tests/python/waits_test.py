"""Long waits: other threads run while the panel refreshes, and Ctrl-C ends
the program cleanly."""

import os
import pathlib
import signal
import subprocess
import sys
import threading
import time

import pytest
from PIL import Image

import epaper
from conftest import GLASS, landmarks

REFRESH_MS = 400


class Ticker:
    """A thread that counts while it gets to run Python."""

    def __init__(self):
        self.ticks = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run)

    def _run(self):
        while not self._stop.is_set():
            self.ticks += 1
            time.sleep(0.001)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exception):
        self._stop.set()
        self._thread.join()


@pytest.mark.parametrize(
    "name, call",
    [
        ("show", lambda panel: panel.show(landmarks(GLASS))),
        ("fast show", lambda panel: panel.show(landmarks(GLASS), refresh="fast")),
        ("partial update", lambda panel: panel.update(landmarks(GLASS), (0, 0, 40, 40))),
        ("EPD_Update", lambda panel: epaper.driver.EPD_Update()),
    ],
)
def test_other_threads_run_during_a_refresh(monkeypatch, name, call):
    monkeypatch.setenv("EPD_EMU_PACING", "realtime")
    for setting in ("FULL", "FAST", "PARTIAL"):
        monkeypatch.setenv(f"EPD_EMU_{setting}_MS", str(REFRESH_MS))
    epaper.emulator.power_on()
    with epaper.Panel(full_refresh_every=None) as panel:
        panel.show(landmarks(GLASS))
        with Ticker() as ticker:
            time.sleep(0.05)
            before = ticker.ticks
            started = time.monotonic()
            call(panel)
            waited = time.monotonic() - started
            during = ticker.ticks - before
    assert waited >= REFRESH_MS / 1000 / 2, "the wait was paced in real time"
    # A tick is a millisecond's sleep and some Python: far more than 50 fit.
    assert during > 50, f"{during} ticks in {waited:.2f} s of waiting"


SCRIPT = """
import epaper
from PIL import Image

with epaper.Panel() as panel:
    panel.show(Image.new("L", (250, 122), 255))
    print("waiting", flush=True)
    panel.show(Image.new("L", (250, 122), 0))
print("not reached", flush=True)
"""


def test_ctrl_c_during_a_refresh_ends_the_program_cleanly(tmp_path):
    output = tmp_path / "emulator-output"
    environment = dict(
        os.environ, EPD_EMU_PACING="realtime", EPD_EMU_FULL_MS="1500", EPD_EMU_OUTPUT=str(output)
    )
    program = subprocess.Popen(
        [sys.executable, "-c", SCRIPT],
        env=environment,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
    )
    try:
        assert program.stdout.readline().strip() == "waiting"
        time.sleep(0.3)
        program.send_signal(signal.SIGINT)
        out, err = program.communicate(timeout=10)
    finally:
        program.kill()
    assert program.returncode == -signal.SIGINT, err
    assert "KeyboardInterrupt" in err
    assert "not reached" not in out
    # The refresh under way ended, then the with block put the panel to sleep,
    # and the emulator's files were finished.
    log = (output / "protocol.log").read_text()
    assert sorted(p.name for p in output.glob("glass-*.png")) == ["glass-001-full.png", "glass-002-full.png"]
    # Deep sleep is the last command; the run's energy estimate follows it.
    lines = log.splitlines()
    assert "deep sleep" in lines[-2].lower() and "energy estimate" in lines[-1], lines[-3:]
    assert '"running": false' in (output / "status.js").read_text()


DELAYING = """
import epaper

epaper.driver.EPD_GPIO_Init()
print("waiting", flush=True)
epaper.driver.delay(600000)
print("not reached", flush=True)
"""


def test_ctrl_c_ends_a_delay_on_the_boards_clock():
    program = subprocess.Popen(
        [sys.executable, "-c", DELAYING],
        env=dict(os.environ, EPD_EMU_PACING="realtime"),
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
    )
    try:
        assert program.stdout.readline().strip() == "waiting"
        program.send_signal(signal.SIGINT)
        # Far less than the ten minutes asked for.
        out, err = program.communicate(timeout=60)
    finally:
        program.kill()
    assert program.returncode == -signal.SIGINT, err
    assert "KeyboardInterrupt" in err and "not reached" not in out
