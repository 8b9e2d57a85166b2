"""The module as a program sees it: nothing on standard output unless asked,
and the project's version."""

import os
import re
import subprocess
import sys

import pytest

import epaper
from conftest import SOURCE_DIR

SCRIPT = """
import epaper
{switch}
from PIL import Image

try:
    with epaper.Panel() as panel:
        panel.show(Image.new("L", (250, 122), 255))
        panel.update(Image.new("L", (40, 30), 0), at=(10, 10))
except epaper.PanelError:
    pass
"""
SET_UP = "Init gpio for wiringpi"
GAVE_UP = "ERR:panel busy line still high after 10 s, giving up the wait"

CASES = [
    ("quiet", {}, "", []),
    ("EPAPER_VERBOSE=1", {"EPAPER_VERBOSE": "1"}, "", [SET_UP]),
    ("EPAPER_VERBOSE=0", {"EPAPER_VERBOSE": "0"}, "", []),
    ("verbose()", {}, "epaper.verbose()", [SET_UP]),
    ("verbose(False) over the variable", {"EPAPER_VERBOSE": "1"}, "epaper.verbose(False)", []),
    ("a failure, quiet", {"EPD_EMU_FAULT": "busy-stuck"}, "", []),
    # The full initialisation waits three times.
    ("a failure, verbose", {"EPD_EMU_FAULT": "busy-stuck", "EPAPER_VERBOSE": "1"}, "", [SET_UP] + [GAVE_UP] * 3),
]


@pytest.mark.parametrize("name, variables, switch, lines", CASES, ids=[row[0] for row in CASES])
def test_standard_output_carries_only_what_was_asked_for(name, variables, switch, lines):
    environment = {key: value for key, value in os.environ.items() if key != "EPAPER_VERBOSE"}
    run = subprocess.run(
        [sys.executable, "-c", SCRIPT.format(switch=switch)],
        env=dict(environment, **variables),
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == lines


def test_the_version_is_the_projects():
    project = re.search(r"project\(\w+ VERSION ([0-9.]+)", (SOURCE_DIR / "CMakeLists.txt").read_text())
    assert epaper.__version__ == project.group(1)
