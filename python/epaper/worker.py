"""Updates sent by a thread of their own while the program goes on.

A refresh holds the panel for up to a few seconds; updates that come in the
meantime wait, and the thread sends everything that waited as one update:
the newest picture wins where boxes overlap, and the boxes unite. A burst
therefore costs at most two refreshes: the one under way and one more.
"""

import threading


def merged(shown, layers, paste, whole_box):
    """One (frame, box) for the (frame, box) layers, oldest first, over the
    frame shown (None when nothing is): the box None is the whole glass."""
    if len(layers) == 1:
        return layers[0]
    boxes = [box for _, box in layers]
    if any(box is None for box in boxes):
        union = None
    else:
        union = (
            min(box[0] for box in boxes),
            min(box[1] for box in boxes),
            max(box[2] for box in boxes),
            max(box[3] for box in boxes),
        )
    # Before anything is shown, an update shows its whole picture.
    frame = shown if shown is not None else layers[0][0]
    for layer, box in layers:
        frame = paste(frame, layer, whole_box if box is None else box)
    return frame, union


class BackgroundUpdates:
    """The queue of one panel's updates and the thread that sends them through
    send(layers); the thread runs while there is something to send."""

    def __init__(self, send):
        self._send = send
        self._condition = threading.Condition()
        self._pending = []
        self._sending = False
        self._thread = None
        self._error = None
        self._queued = 0  # updates given so far
        self._done = 0  # of them, those sent (or dropped after a failure)

    @property
    def busy(self):
        with self._condition:
            return self._sending or bool(self._pending)

    def add(self, frame, box):
        """Queues the update and returns its number for wait(); raises the
        error of an earlier update instead, queueing nothing."""
        with self._condition:
            self._raise_error()
            self._pending.append((frame, box))
            self._queued += 1
            if self._thread is None:
                # Not a daemon: the program's end waits for what is queued.
                self._thread = threading.Thread(target=self._run, name="epaper updates")
                self._thread.start()
            return self._queued

    def wait(self, number=None):
        """Returns once update number (by default every update queued) went
        out; raises the error of any update that failed since the last one
        raised."""
        with self._condition:
            number = self._queued if number is None else number
            while self._done < number:
                self._condition.wait()
            self._raise_error()

    def _raise_error(self):
        error, self._error = self._error, None
        if error is not None:
            raise error

    def _run(self):
        while True:
            with self._condition:
                if not self._pending:
                    self._thread = None
                    return
                layers, self._pending = self._pending, []
                last = self._queued
                self._sending = True
            try:
                self._send(layers)
            except BaseException as error:  # noqa: B036 - handed to the caller, who raises it
                with self._condition:
                    self._error = error
                    # What the glass shows is not known: updates over it would
                    # paste onto a guess.
                    self._pending = []
                    last = self._queued
            finally:
                with self._condition:
                    self._sending = False
                    self._done = last
                    self._condition.notify_all()
