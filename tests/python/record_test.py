"""Panel's record of the panel across programs, each a process of its own
on the same emulated panel: a later program's update is partial over what
an earlier one showed, sends nothing when nothing changed, and with
remember=False knows nothing and refreshes in full."""

import os
import subprocess
import sys

import pytest

from conftest import GLASS, landmarks

# A program that shows or updates with a picture of landmarks (turned when
# asked), then says the refreshes its run sent and whether the glass shows it.
PROGRAM = """
import sys
from PIL import Image
import epaper
from conftest import GLASS, landmarks, identical
call, turned, remember = sys.argv[1], sys.argv[2] == "turned", sys.argv[3] == "remember"
image = landmarks(GLASS)
if turned:
    image = image.copy()
    image.paste(0, (120, 40, 160, 64))
with epaper.Panel(remember=remember) as panel:
    getattr(panel, call)(image, dither="threshold")
    print(",".join(epaper.emulator.refresh_kinds()), identical(epaper.emulator.glass(), image))
"""


@pytest.fixture
def run(tmp_path):
    environment = dict(os.environ, EPD_EMU_OUTPUT=str(tmp_path / "out"), XDG_STATE_HOME=str(tmp_path / "state"))
    tests = os.path.dirname(__file__)
    environment["PYTHONPATH"] = os.pathsep.join([environment.get("PYTHONPATH", ""), tests])

    def program(call, turned=False, remember=True):
        words = [call, "turned" if turned else "plain", "remember" if remember else "forget"]
        done = subprocess.run(
            [sys.executable, "-c", PROGRAM, *words], env=environment, capture_output=True, text=True, check=True
        )
        return done.stdout.split()

    return program


@pytest.mark.parametrize(
    "steps",
    [
        # (call, turned, remember, refreshes it sends, the glass shows its picture)
        [("show", False, True, "full", "True"), ("update", True, True, "partial", "True")],
        [("show", False, True, "full", "True"), ("update", False, True, "", "True")],
        [("show", False, True, "full", "True"), ("update", True, False, "full", "True")],
        [("show", False, False, "full", "True"), ("update", True, True, "full", "True")],
    ],
)
def test_a_later_program_starts_from_what_an_earlier_one_left(run, steps):
    for call, turned, remember, kinds, shown in steps:
        said = run(call, turned, remember)
        if not kinds:
            said.insert(0, "")
        assert said == [kinds, shown], (call, turned, remember)
