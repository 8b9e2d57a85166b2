"""The preview: what it draws is the emulated glass as the panel is mounted,
new after each refresh; without a display it says so and opens nothing."""

import os

import pytest
from PIL import Image

import epaper
from conftest import GLASS, landmarks, same_picture
from epaper.preview import GlassWatch
from epaper.rotation import Mounting


@pytest.mark.parametrize("rotation", [0, 90])
def test_the_watch_gives_the_mounted_glass_after_each_refresh(fresh_emulator, rotation):
    watch = GlassWatch(Mounting(rotation))
    with epaper.Panel(rotation=rotation, full_refresh_every=None) as panel:
        first = landmarks(panel.resolution)
        panel.show(first)
        assert same_picture(watch.changed(), first, f"watch-first-{rotation}")
        assert watch.changed() is None
        second = first.copy()
        second.paste(0, (5, 40, 45, 60))
        panel.update(second)
        assert same_picture(watch.changed(), second, f"watch-second-{rotation}")
        # The same picture again with its box given is a refresh too: the
        # window follows the panel, not the picture.
        panel.update(second, box=(0, 0, 8, 8))
        assert watch.changed() is not None
        assert watch.changed() is None


def test_without_a_display_there_is_no_window_and_one_line_says_why(fresh_emulator, monkeypatch, capsys):
    monkeypatch.delenv("DISPLAY", raising=False)
    monkeypatch.delenv("WAYLAND_DISPLAY", raising=False)
    with epaper.Panel() as panel:
        assert panel.preview() is None
    assert capsys.readouterr().err == "epaper: no preview window: there is no display (DISPLAY is not set)\n"


def test_a_scale_is_a_whole_number(fresh_emulator):
    with epaper.Panel() as panel:
        with pytest.raises(ValueError, match="scale must be a whole number"):
            panel.preview(scale=0)


@pytest.mark.skipif(not os.environ.get("DISPLAY"), reason="no display to open a window on")
def test_the_window_opens_with_the_glass_and_closes(fresh_emulator):
    with epaper.Panel() as panel:
        panel.show(landmarks(GLASS))
        window = panel.preview(scale=1)
        assert window is not None and window.is_open
        try:
            drawn = window.refreshes_drawn
            panel.show(Image.new("L", GLASS, 0))
            # The bound only ends the wait for a window that never draws.
            window.wait_drawn(drawn, timeout=60)
            assert window.refreshes_drawn > drawn
        finally:
            window.close()
        assert not window.is_open
