"""A window that shows the emulated glass as the panel is mounted, redrawn
after each refresh: a screen designed on a PC, seen as it will look.

The window is Tk's (Debian's python3-tk), run by a thread of its own so that
the program draws and sends as it would without it. Without a display, Tk or
the emulator board there is no window: one line on standard error says why.
"""

import base64
import gc
import io
import os
import sys
import threading

from . import emulator

# How often the window looks for a new refresh: often enough that it seems
# at once next to a refresh's own second or more.
LOOK_EVERY_MS = 100
DEFAULT_SCALE = 2


class GlassWatch:
    """The emulated glass as the viewer of a panel mounted so sees it, looked
    at again after each refresh."""

    def __init__(self, mounting):
        self._mounting = mounting
        self._seen = None

    def changed(self):
        """The glass as a Pillow image when it was refreshed since the last
        look (the first look always gives it), otherwise None."""
        glass = emulator.glass()
        seen = (emulator.refresh_number(), glass.tobytes())
        if seen == self._seen:
            return None
        self._seen = seen
        return self._mounting.from_glass(glass)


def why_no_window():
    """Why a window cannot open here, or None when it can be tried."""
    if not emulator.AVAILABLE:
        return "it shows the emulated glass, and this module was built for another board"
    if not (os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY")):
        return "there is no display (DISPLAY is not set)"
    try:
        import tkinter  # noqa: F401
    except ImportError:
        return "Tk is not installed (Debian's python3-tk)"
    return None


def open_preview(mounting, scale=DEFAULT_SCALE, title="epaper"):
    """A Preview window, or None (and one line on standard error) when none
    can open."""
    if isinstance(scale, bool) or not isinstance(scale, int) or scale < 1:
        raise ValueError(f"scale must be a whole number, 1 or more, not {scale!r}")
    reason = why_no_window()
    if reason is None:
        preview = Preview(GlassWatch(mounting), scale, title)
        reason = preview.failure
        if reason is None:
            return preview
    print(f"epaper: no preview window: {reason}", file=sys.stderr)
    return None


class Preview:
    """The window; close() (or closing it) ends it."""

    def __init__(self, watch, scale, title):
        self._watch = watch
        self._scale = scale
        self._title = title
        self._closing = threading.Event()
        self._started = threading.Event()
        self.failure = None
        self.refreshes_drawn = 0
        self._drawn = threading.Condition()
        self._thread = threading.Thread(target=self._run, name="epaper preview", daemon=True)
        self._thread.start()
        self._started.wait()

    @property
    def is_open(self):
        return self._thread.is_alive()

    def wait_drawn(self, more_than, timeout=None):
        """Waits until the window has drawn more than more_than refreshes, or
        timeout seconds passed; True when it has."""
        with self._drawn:
            return self._drawn.wait_for(lambda: self.refreshes_drawn > more_than, timeout)

    def close(self):
        self._closing.set()
        if threading.current_thread() is not self._thread:
            self._thread.join()

    def _run(self):
        import tkinter

        try:
            root = tkinter.Tk()
        except tkinter.TclError as error:
            self.failure = f"Tk cannot open a window ({error})"
            self._started.set()
            return
        root.title(self._title)
        root.protocol("WM_DELETE_WINDOW", self._closing.set)
        label = tkinter.Label(root, borderwidth=0)
        label.pack()
        self._started.set()
        self._look(root, label)
        root.mainloop()
        # Tk's objects must go in the thread that made them, not whenever
        # another thread's collection finds their cycles.
        del root, label
        gc.collect()

    def _look(self, root, label):
        import tkinter

        if self._closing.is_set():
            root.destroy()
            return
        picture = self._watch.changed()
        if picture is not None:
            photo = tkinter.PhotoImage(master=root, data=_png_base64(picture, self._scale))
            label.configure(image=photo)
            label.image = photo  # Tk drops an image nothing in Python holds
            with self._drawn:
                self.refreshes_drawn += 1
                self._drawn.notify_all()
        root.after(LOOK_EVERY_MS, self._look, root, label)


def _png_base64(picture, scale):
    from PIL import Image

    scaled = picture.convert("L").resize(
        (picture.width * scale, picture.height * scale), Image.Resampling.NEAREST
    )
    data = io.BytesIO()
    scaled.save(data, "PNG")
    return base64.b64encode(data.getvalue())
