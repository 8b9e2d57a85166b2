"""The dashboard example runs to its end on the emulator, keeping the panel
makers' advice at the emulator's own settings, and its last glass is the
README's picture of it."""

import os
import shlex
import subprocess
import sys

from PIL import Image

from conftest import SOURCE_DIR, same_picture

ARGS = shlex.split(os.environ.get("EPD_DASHBOARD_PICTURE_ARGS", "--interval 0"))
UPDATES = 12


def test_the_dashboard_runs_to_its_end_and_its_picture_is_current(tmp_path):
    output = tmp_path / "emulator-output"
    defaults = {name: value for name, value in os.environ.items() if not name.startswith("EPD_EMU_")}
    run = subprocess.run(
        [sys.executable, str(SOURCE_DIR / "examples" / "dashboard" / "dashboard.py"), *ARGS],
        env=dict(defaults, EPD_EMU_OUTPUT=str(output), EPD_EMU_PACING="instant"),
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert run.returncode == 0, run.stderr
    assert "panel care" not in run.stderr
    readings = run.stdout.splitlines()
    assert len(readings) == UPDATES and all(line.endswith(" °C") for line in readings), run.stdout
    log = (output / "protocol.log").read_text().splitlines()
    # Deep sleep is the last command; the run's energy estimate follows it.
    assert "deep sleep" in log[-2].lower() and "energy estimate" in log[-1], log[-3:]

    pictures = sorted(output.glob("glass-*.png"))
    kinds = [picture.stem.split("-")[-1] for picture in pictures]
    assert kinds == ["full"] + (["partial"] * 5 + ["full"]) * 2
    assert same_picture(
        Image.open(pictures[-1]), Image.open(SOURCE_DIR / "docs" / "dashboard.png"), "dashboard"
    ), "cmake --preset default && cmake --build --preset default --target dashboard_picture redraws docs/dashboard.png"
