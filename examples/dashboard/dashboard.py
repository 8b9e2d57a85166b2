"""A sensor screen on the panel: a title, the temperature large with its unit,
a small trend graph and the time of the reading. Every half minute the new
reading goes out as a partial update of the part below the title, and the
panel sleeps until the next; every sixth update is a full refresh.

    ./scripts/demo dashboard [--updates N] [--interval SECONDS] [--start YYYY-MM-DDTHH:MM:SS]

The cadence keeps the panel makers' advice, which the emulator checks: deep
sleep after each update, at most five partial refreshes in a row, and full
refreshes at least three minutes apart, so readings at least 30 s apart. It
waits on the board's clock (epaper.driver.delay): on the emulator its virtual
time passes too, where time.sleep would leave the emulated panel none.

The readings are made up: a slow swing around 21.5 degrees.
"""

import argparse
import datetime
import math
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

import epaper

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
WIDTH, HEIGHT = 250, 122
TITLE_BAR = 22
# Everything below the title bar changes with a reading.
READING_BOX = (0, TITLE_BAR, WIDTH, HEIGHT)
GRAPH = (156, 34, 242, 92)  # left, top, right, bottom
GRAPH_READINGS = 16
GRAPH_RANGE = (19.0, 24.0)  # degrees at the bottom and the top of the graph
# What the panel makers advise between full refreshes; with the Panel's full
# refresh after every five partial ones, the readings' shortest interval.
ADVISED_FULL_REFRESH_GAP_S = 180
UPDATES_PER_FULL_REFRESH = epaper.PARTIAL_UPDATES_PER_FULL_REFRESH + 1
SHORTEST_ADVISED_INTERVAL_S = ADVISED_FULL_REFRESH_GAP_S / UPDATES_PER_FULL_REFRESH
MS_PER_S = 1000


def font(name, size):
    path = FONT_DIR / name
    if not path.exists():
        sys.exit(f"dashboard: {path} is missing; ./scripts/setup fonts-dejavu-core installs it")
    return ImageFont.truetype(str(path), size)


def reading(n):
    """Degrees Celsius of the n-th reading, to a tenth."""
    return round(21.5 + 1.6 * math.sin(n / 2.5) + 0.3 * math.sin(n * 1.7), 1)


class Screen:
    def __init__(self):
        self.title = font("DejaVuSans-Bold.ttf", 15)
        self.value = font("DejaVuSans-Bold.ttf", 38)
        self.unit = font("DejaVuSans.ttf", 20)
        self.small = font("DejaVuSans.ttf", 12)

    def draw(self, readings, at):
        image = Image.new("L", (WIDTH, HEIGHT), 255)
        draw = ImageDraw.Draw(image)
        draw.rectangle((0, 0, WIDTH - 1, TITLE_BAR - 1), fill=0)
        draw.text((6, 2), "Greenhouse", font=self.title, fill=255)
        draw.text((WIDTH - 6, 4), "sensor 1", font=self.small, fill=255, anchor="ra")

        value = f"{readings[-1]:.1f}"
        draw.text((6, 32), value, font=self.value, fill=0)
        right = 6 + draw.textlength(value, font=self.value)
        draw.text((right + 4, 36), "°C", font=self.unit, fill=0)
        self._trend(draw, readings[-GRAPH_READINGS:])
        draw.text((6, 100), f"updated {at:%H:%M:%S}", font=self.small, fill=0)
        low, high = min(readings), max(readings)
        draw.text((GRAPH[0], 100), f"{low:.1f} – {high:.1f}", font=self.small, fill=0)
        return image

    def _trend(self, draw, readings):
        left, top, right, bottom = GRAPH
        draw.rectangle(GRAPH, outline=0)
        lowest, highest = GRAPH_RANGE
        step = (right - left - 4) / (GRAPH_READINGS - 1)
        scale = (bottom - top - 4) / (highest - lowest)
        points = [
            (left + 2 + i * step, bottom - 2 - (value - lowest) * scale)
            for i, value in enumerate(readings)
        ]
        if len(points) > 1:
            draw.line(points, fill=0, width=2)
        x, y = points[-1]
        draw.ellipse((x - 3, y - 3, x + 3, y + 3), fill=0)


def main():
    options = argparse.ArgumentParser(description="A sensor screen with partial updates.")
    options.add_argument("--updates", type=int, default=12, help="readings after the first (12)")
    options.add_argument(
        "--interval",
        type=float,
        default=SHORTEST_ADVISED_INTERVAL_S,
        help=f"seconds between readings ({SHORTEST_ADVISED_INTERVAL_S:g}; shorter ones refresh in "
        "full more often than the panel makers advise)",
    )
    options.add_argument(
        "--start", type=datetime.datetime.fromisoformat, help="time of the first reading (now)"
    )
    args = options.parse_args()
    start = args.start or datetime.datetime.now().replace(microsecond=0)

    screen = Screen()
    readings = [reading(0)]
    with epaper.Panel() as panel:
        panel.show(screen.draw(readings, start), dither="threshold")
        panel.sleep()
        for n in range(1, args.updates + 1):
            epaper.driver.delay(round(args.interval * MS_PER_S))
            readings.append(reading(n))
            at = start + datetime.timedelta(seconds=n * args.interval)
            panel.update(screen.draw(readings, at), READING_BOX, dither="threshold")
            panel.sleep()
            print(f"{at:%H:%M:%S} {readings[-1]:.1f} °C", flush=True)


if __name__ == "__main__":
    main()
