"""A web page on the panel: headless Chromium renders it at the glass's size,
one CSS pixel a pixel of the glass (device scale 1, so thin text and lines
are not scaled into greys), and the panel shows the picture as it shows any
other. Headless Chromium lays a page out whole only in a window at least 144
rows tall: on a shorter glass (the 2.13-inch panel's 122 rows) the page is
laid out that tall and its top rows taken, so a page sized in pixels lands as
laid out."""

import os
import pathlib
import shutil
import subprocess
import tempfile

from . import _epaper

CHROMIUM_NAMES = ("chromium", "chromium-browser")
CHROMIUM_PACKAGE = "chromium"
DEFAULT_WAIT_MS = 500
SHORTEST_WHOLE_WINDOW = 144
_MILLISECONDS_PER_SECOND = 1000


def find_chromium():
    """The path of chromium or chromium-browser on the PATH; FileNotFoundError
    naming the package to install when there is neither."""
    for name in CHROMIUM_NAMES:
        found = shutil.which(name)
        if found:
            return found
    raise FileNotFoundError(
        "no chromium or chromium-browser on the PATH to render the page; install the package "
        f"{CHROMIUM_PACKAGE} (sudo apt install {CHROMIUM_PACKAGE})"
    )


def page_url(page):
    """A URL as it is; a path of a file as its file URL."""
    text = os.fspath(page)
    if ":" not in text and pathlib.Path(text).is_file():
        return pathlib.Path(text).resolve().as_uri()
    return text


def render_page(url, size, wait_ms=DEFAULT_WAIT_MS):
    """The page at size = (width, height) CSS pixels, as a Pillow image in
    grey. wait_ms is the time given to the page's scripts and fonts after it
    loads (Chromium's virtual time). RuntimeError when Chromium renders
    nothing."""
    chromium = find_chromium()
    width, height = size
    with tempfile.TemporaryDirectory(prefix="epd-page-") as folder:
        shot = os.path.join(folder, "page.png")
        words = [
            chromium,
            "--headless",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--hide-scrollbars",
            "--force-device-scale-factor=1",
            f"--user-data-dir={os.path.join(folder, 'profile')}",
            f"--window-size={width},{max(height, SHORTEST_WHOLE_WINDOW)}",
            f"--virtual-time-budget={int(wait_ms)}",
            f"--screenshot={shot}",
        ]
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            words.append("--no-sandbox")
        words.append(page_url(url))
        done = subprocess.run(words, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if done.returncode != 0 or not os.path.isfile(shot):
            raise RuntimeError(f"{chromium} could not render {url} (exit status {done.returncode})")
        from PIL import Image  # only here: Panel takes this module without Pillow

        with Image.open(shot) as picture:
            return picture.convert("L").crop((0, 0, width, height))


def show_url(panel, url, wait_ms=DEFAULT_WAIT_MS, every=None, dither=None, renders=None):
    """Shows the page on the panel's whole glass (panel.resolution is the
    size it is rendered at). With every (seconds), renders it again after each
    wait (the board's delay, so the emulator's clock sees it) and sends it as
    an update of the whole glass, the panel's own full refreshes among them;
    renders, when given, ends after that many renders. dither is the panel's
    default unless given."""
    options = {} if dither is None else {"dither": dither}
    panel.show(render_page(url, panel.resolution, wait_ms), **options)
    done = 1
    while every is not None and (renders is None or done < renders):
        # Asleep between renders, as the panel makers advise after an update.
        panel.sleep()
        _epaper.driver.delay(int(every * _MILLISECONDS_PER_SECOND))
        panel.update(render_page(url, panel.resolution, wait_ms), **options)
        done += 1
