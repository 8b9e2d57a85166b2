"""Draws dashboard.png for the panel: the time and a reading, black on white,
250 x 122, as a script run by cron or a systemd timer draws it before
`epd update dashboard.png` sends what changed.

    python3 render_dashboard.py [PICTURE] [--time SECONDS-SINCE-1970]

The reading is the machine's load average (/proc/loadavg); --time draws
another time than now (on the emulator, the time its clock stands at).
"""

import argparse
import datetime
import pathlib

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
WIDTH, HEIGHT = 250, 122


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    try:
        return ImageFont.truetype(str(FONT_DIR / name), size)
    except OSError:
        return ImageFont.load_default()


def load_average():
    try:
        return pathlib.Path("/proc/loadavg").read_text().split()[0]
    except OSError:
        return "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("picture", nargs="?", default="dashboard.png")
    parser.add_argument("--time", type=int, help="seconds since 1970 to draw (now)")
    args = parser.parse_args()
    when = datetime.datetime.fromtimestamp(args.time, datetime.timezone.utc) if args.time else datetime.datetime.now()
    image = Image.new("L", (WIDTH, HEIGHT), 255)
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, WIDTH - 1, 21), fill=0)
    draw.text((6, 3), "Dashboard", font=font(14, bold=True), fill=255)
    draw.text((8, 30), when.strftime("%H:%M"), font=font(44, bold=True), fill=0)
    draw.text((8, 92), when.strftime("%A %d %B"), font=font(14), fill=0)
    draw.text((170, 40), "load", font=font(14), fill=0)
    draw.text((170, 58), load_average(), font=font(22, bold=True), fill=0)
    image.save(args.picture)


if __name__ == "__main__":
    main()
