"""update(..., wait=False): the call returns before the panel is touched, a
burst given while the panel is busy goes out as one more refresh with the
newest picture on top, errors come back to the caller, and the program's end
or Ctrl-C leave the queued picture on the glass and the panel asleep."""

import asyncio
import os
import signal
import subprocess
import sys

import pytest
from PIL import Image, ImageDraw

import epaper
from conftest import GLASS, landmarks, same_picture

BURST = 50


def value(n):
    """A small picture that reads n: n bars over a frame."""
    image = Image.new("L", (60, 20), 255)
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 59, 19), outline=0)
    for bar in range(n % 28):
        draw.line((2 + 2 * bar, 3, 2 + 2 * bar, 16), fill=0)
    return image


def whole(n):
    image = landmarks(GLASS)
    image.paste(value(n), (150, 60))
    return image


def placed_burst():
    """(picture, at) of a burst in places that overlap and spread."""
    return [(value(n), ((n * 37) % 190, (n * 11) % 100)) for n in range(BURST)]


# The panel's lock, held by the test, is a panel busy with another sequence:
# every update of the burst comes while it is, whatever the machine's speed.
@pytest.mark.parametrize("kind", ["whole pictures", "placed pictures"])
def test_a_burst_while_busy_is_at_most_two_refreshes_ending_with_the_newest(fresh_emulator, kind):
    with epaper.Panel(full_refresh_every=None) as panel:
        panel.show(Image.new("L", GLASS, 255))
        expected = Image.new("L", GLASS, 255)
        with epaper._epaper.panel_lock():
            shown = epaper.emulator.glass()
            if kind == "whole pictures":
                for n in range(BURST):
                    panel.update(whole(n), wait=False)
                expected = whole(BURST - 1)
            else:
                for picture, at in placed_burst():
                    panel.update(picture, at=at, wait=False)
                    expected.paste(picture, at)
            # Returned while the panel could not have been reached.
            assert panel.busy
            assert same_picture(epaper.emulator.glass(), shown, "burst-untouched")
        panel.wait()
        assert not panel.busy
        kinds = epaper.emulator.refresh_kinds()
        assert kinds[0] == "full" and 1 <= len(kinds[1:]) <= 2 and set(kinds[1:]) == {"partial"}, kinds
        assert same_picture(epaper.emulator.glass(), expected, f"burst-{kind.split()[0]}")


def test_a_call_that_waits_comes_after_what_was_queued(fresh_emulator):
    with epaper.Panel() as panel:
        panel.show(Image.new("L", GLASS, 255))
        with epaper._epaper.panel_lock():
            panel.update(whole(1), wait=False)
        panel.update(value(2), at=(0, 0))
        expected = whole(1)
        expected.paste(value(2), (0, 0))
        assert same_picture(epaper.emulator.glass(), expected, "queued-then-waiting")


@pytest.fixture
def stuck_panel(monkeypatch):
    monkeypatch.setenv("EPD_EMU_FAULT", "busy-stuck")
    epaper.emulator.power_on()
    yield
    monkeypatch.delenv("EPD_EMU_FAULT", raising=False)
    epaper.emulator.power_on()


@pytest.mark.parametrize(
    "next_call",
    [
        ("wait", lambda panel: panel.wait()),
        ("show", lambda panel: panel.show(Image.new("L", GLASS, 255))),
        ("close", lambda panel: panel.close()),
        ("await", lambda panel: asyncio.run(panel.update_async(whole(3)))),
    ],
    ids=lambda row: row[0],
)
def test_an_error_of_the_thread_comes_back_once_at_the_next_call(stuck_panel, next_call):
    name, call = next_call
    panel = epaper.Panel()
    try:
        panel.update(whole(1), wait=False)
        with pytest.raises(epaper.BusyStuckError):
            call(panel)
        if name != "close":
            panel.wait()  # raised once, not again
    finally:
        panel.close()


def test_update_async_lets_the_loop_run_and_ends_with_the_update_on_the_glass(fresh_emulator):
    async def main(panel):
        ticks = 0

        async def ticker():
            nonlocal ticks
            while True:
                ticks += 1
                await asyncio.sleep(0)

        running = asyncio.create_task(ticker())
        await asyncio.gather(panel.update_async(whole(1)), panel.update_async(value(2), at=(10, 10)))
        running.cancel()
        return ticks

    with epaper.Panel() as panel:
        panel.show(Image.new("L", GLASS, 255))
        ticks = asyncio.run(main(panel))
        assert not panel.busy
    expected = whole(1)
    expected.paste(value(2), (10, 10))
    assert same_picture(epaper.emulator.glass(), expected, "async")
    assert ticks > 0


LEFT_OPEN = """
import sys
import epaper
from PIL import Image

panel = epaper.Panel()
panel.show(Image.new("L", (250, 122), 255))
picture = Image.new("L", (250, 122), 255)
picture.paste(0, (20, 20, 60, 50))
panel.update(picture, wait=False)
print("queued", flush=True)
if sys.argv[1] == "interrupted":
    panel.wait()
"""


@pytest.mark.parametrize("ending", ["the end of the program", "interrupted"])
def test_the_program_ends_with_the_queued_picture_and_the_panel_asleep(tmp_path, ending):
    output = tmp_path / "emulator-output"
    environment = dict(os.environ, EPD_EMU_OUTPUT=str(output))
    if ending == "interrupted":
        environment.update(EPD_EMU_PACING="realtime", EPD_EMU_FULL_MS="200", EPD_EMU_PARTIAL_MS="1500")
    program = subprocess.Popen(
        [sys.executable, "-c", LEFT_OPEN, ending.split()[0]],
        env=environment,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
    )
    try:
        assert program.stdout.readline().strip() == "queued"
        if ending == "interrupted":
            program.send_signal(signal.SIGINT)
        _, err = program.communicate(timeout=60)
    finally:
        program.kill()
    assert program.returncode == (-signal.SIGINT if ending == "interrupted" else 0), err
    pictures = sorted(p.name for p in output.glob("glass-*.png"))
    assert pictures == ["glass-001-full.png", "glass-002-partial.png"]
    lines = (output / "protocol.log").read_text().splitlines()
    assert "deep sleep" in lines[-2].lower(), lines[-3:]
