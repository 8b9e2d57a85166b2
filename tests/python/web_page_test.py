"""A web page on the panel: rendered at the glass's size by headless Chromium
and shown as the same picture taken once by the test would be."""

import os
import shlex
import shutil
import subprocess

import pytest
from PIL import Image

import epaper
from epaper import web_page

PAGE = """<!DOCTYPE html>
<html><head><style>
html, body { margin: 0; background: #fff; overflow: hidden; }
#bar { position: absolute; left: 0; top: 0; width: 100%; height: 1px; background: #000; }
#grey { position: absolute; left: 20px; top: 30px; width: 50px; height: 40px; background: #888; }
#block { position: absolute; left: 227px; top: 109px; width: 17px; height: 9px; background: #000; }
p { position: absolute; left: 10px; top: 4px; margin: 0; font: 14px monospace; }
</style></head><body>
<div id="bar"></div><div id="grey"></div><div id="block"></div><p>21:47 19.5 C</p>
</body></html>
"""


@pytest.fixture(autouse=True)
def chromium_without_the_preload(tmp_path, monkeypatch):
    """Under the sanitizers the tests' Python preloads their runtime, which
    Chromium, a program of its own, must not take (it hangs with it): a
    chromium first on the PATH that starts the real one without it."""
    found = shutil.which("chromium") or shutil.which("chromium-browser")
    if not os.environ.get("LD_PRELOAD") or not found:
        return
    wrappers = tmp_path / "without-preload"
    wrappers.mkdir()
    wrapper = wrappers / "chromium"
    wrapper.write_text(f'#!/bin/sh\nunset LD_PRELOAD\nexec {shlex.quote(found)} "$@"\n')
    wrapper.chmod(0o755)
    monkeypatch.setenv("PATH", f"{wrappers}{os.pathsep}{os.environ['PATH']}")


def chromium_or_skip():
    found = shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        if os.environ.get("EPD_REQUIRE_TOOLS") == "1":
            pytest.fail("chromium not found on PATH, and EPD_REQUIRE_TOOLS=1 asks for this check")
        pytest.skip("chromium not found on PATH")
    return found


def rendered_by_the_test(chromium, page, size, folder):
    """The page taken by the test's own Chromium run, one CSS pixel a pixel:
    Chromium lays a page out whole only in a window of at least 144 rows, so a
    shorter glass's page is laid out that tall and its top rows taken."""
    width, height = size
    shot = folder / "shot.png"
    words = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--force-device-scale-factor=1", "--virtual-time-budget=500",
             f"--user-data-dir={folder / 'profile'}", f"--window-size={width},{max(height, 144)}",
             f"--screenshot={shot}"]
    if os.geteuid() == 0:
        words.append("--no-sandbox")
    subprocess.run(words + [page.as_uri()], check=True, capture_output=True)
    return Image.open(shot).convert("L").crop((0, 0, width, height))


def test_a_page_is_shown_as_the_same_picture_rendered_once(panel, tmp_path):
    chromium = chromium_or_skip()
    page = tmp_path / "reading.html"
    page.write_text(PAGE)
    panel.show_url(str(page))
    from_page = epaper.emulator.glass()
    picture = rendered_by_the_test(chromium, page, panel.resolution, tmp_path)
    assert picture.size == panel.resolution
    panel.show(picture)
    assert list(epaper.emulator.glass().getdata()) == list(from_page.getdata())
    assert from_page.getextrema() == (0, 255), "the page drew no ink"


def test_every_render_after_the_first_is_an_update_of_what_changed(panel, tmp_path, monkeypatch):
    chromium_or_skip()
    page = tmp_path / "reading.html"
    page.write_text(PAGE)
    # Each render after the first gains a mark of its own, as a page whose
    # reading changes would.
    real_render = web_page.render_page
    renders = []

    def changing_render(url, size, wait_ms):
        picture = real_render(url, size, wait_ms)
        if renders:
            picture.paste(0, (8 * len(renders), 0, 8 * len(renders) + 6, 6))
        renders.append(picture)
        return picture

    monkeypatch.setattr(web_page, "render_page", changing_render)
    web_page.show_url(panel, page.as_uri(), every=60, renders=3)
    assert panel.partial_updates == 2
    last_mark = (8 * (len(renders) - 1), 0, 8 * (len(renders) - 1) + 6, 6)
    assert epaper.emulator.glass().crop(last_mark).getextrema() == (0, 0)


def test_a_page_that_did_not_change_sends_nothing(panel, tmp_path):
    chromium_or_skip()
    page = tmp_path / "reading.html"
    page.write_text(PAGE)
    web_page.show_url(panel, page.as_uri(), every=60, renders=3)
    assert panel.partial_updates == 0
    assert epaper.emulator.refresh_number() == 1


def test_without_chromium_the_error_names_the_package(panel, tmp_path, monkeypatch):
    monkeypatch.setenv("PATH", str(tmp_path))
    page = tmp_path / "reading.html"
    page.write_text(PAGE)
    with pytest.raises(FileNotFoundError, match=r"install the package chromium \(sudo apt install chromium\)"):
        panel.show_url(str(page))
