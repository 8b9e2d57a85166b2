"""Two threads on one panel: each driver call, and each of Panel's sequences,
reaches the panel whole, never interleaved with another thread's."""

import os
import subprocess
import sys
import threading

import pytest
from PIL import Image

import epaper
from conftest import GLASS, identical, landmarks, same_picture
from epaper import driver

ROUNDS = 20
PANEL_ROUNDS = 50

# Each thread shows a frame again and again with the raw calls; a crash of the
# board or emulator ends the process, so it runs apart.
RAW_CALLS = f"""
import threading
import epaper
from epaper import driver

frames = [bytes([0x00]) * driver.EPD_FRAME_BYTES, bytes([0xFF]) * driver.EPD_FRAME_BYTES]

def show(frame):
    for _ in range({ROUNDS}):
        driver.EPD_HW_Init()
        driver.EPD_WhiteScreen_ALL(frame)

epaper.emulator.power_on()
driver.EPD_GPIO_Init()
threads = [threading.Thread(target=show, args=(frame,)) for frame in frames]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(epaper.emulator.counters()["data_bytes"], epaper.emulator.counters()["ignored_bytes"])
"""


def data_bytes_of_one_show():
    epaper.emulator.power_on()
    driver.EPD_GPIO_Init()
    before = epaper.emulator.counters()["data_bytes"]
    driver.EPD_HW_Init()
    driver.EPD_WhiteScreen_ALL(bytes(driver.EPD_FRAME_BYTES))
    return epaper.emulator.counters()["data_bytes"] - before


def test_two_threads_on_the_driver_calls():
    run = subprocess.run(
        [sys.executable, "-c", RAW_CALLS], env=os.environ, capture_output=True, text=True, timeout=120
    )
    assert run.returncode == 0, run.stderr
    data, ignored = map(int, run.stdout.split())
    # Every byte of every call taken, none while the other thread's refresh ran.
    assert (data, ignored) == (2 * ROUNDS * data_bytes_of_one_show(), 0)


def pasted(under, over, box):
    result = under.copy()
    result.paste(over.crop(box), box[:2])
    return result


@pytest.fixture
def frequent_thread_switches():
    """Python switches threads every few microseconds, as a slow board would
    have it do between the calls of a sequence."""
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    yield
    sys.setswitchinterval(interval)


# In each round one thread shows a picture in full while another updates a box
# of the glass with another: whichever came last, the glass is one of the two
# outcomes.
def test_two_threads_on_one_panel(fresh_emulator, frequent_thread_switches):
    shown = landmarks(GLASS)
    other = Image.new("L", GLASS, 0)
    box = (100, 16, 180, 64)
    outcomes = [shown, pasted(shown, other, box)]
    with epaper.Panel(full_refresh_every=None) as panel:
        panel.show(shown, dither="threshold")
        calls = [
            lambda: panel.show(shown, dither="threshold"),
            lambda: panel.update(other, box, dither="threshold"),
        ]
        # The timeout only bounds a round whose thread failed.
        rounds = threading.Barrier(len(calls) + 1, timeout=60)

        def run(call):
            for _ in range(PANEL_ROUNDS):
                rounds.wait()
                call()
                rounds.wait()

        threads = [threading.Thread(target=run, args=(call,)) for call in calls]
        for thread in threads:
            thread.start()
        try:
            for n in range(PANEL_ROUNDS):
                rounds.wait()
                rounds.wait()
                glass = epaper.emulator.glass()
                if not any(identical(glass, outcome) for outcome in outcomes):
                    assert same_picture(glass, outcomes[0], f"threads-round-{n}")
        finally:
            rounds.abort()
            for thread in threads:
                thread.join()
        assert epaper.emulator.counters()["ignored_bytes"] == 0
