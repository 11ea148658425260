"""Runs of the real tethra.exe under Wine: start it, find its windows, close
them, and take its exit code only after its window has been seen."""

import subprocess

from probe import SC_CLOSE, WM_SYSCOMMAND, child
from waiting import wait_for

TITLE_TEXT = "Tethra - by the Tethra team"
USAGE_TEXT = ("Please start with 'X Y WIDTH HEIGHT' as parameter" "\r"
              "- 'X'/'Y' equals StartCoordinate" "\r"
              "- WIDTH/HEIGHT for width and height of Window to trap mouse into" "\r\r"
              "example: tethra.exe 0 0 1920 1080")
LABEL_TEXT = "close this Window to stop!"
LABEL_ID = 100
# The message box's text control, in Windows and in Wine alike.
MESSAGE_BOX_TEXT_ID = 0xFFFF
DIALOG_CLASS = "#32770"
MENU_CLASS = "#32768"

# The first program of a run also brings up Wine's desktop.
WINDOW_TIMEOUT = 20
EXIT_TIMEOUT = 10


def is_message_box(window):
    return window["class"] == DIALOG_CLASS and any(c["id"] == MESSAGE_BOX_TEXT_ID for c in window["children"])


def is_stop_window(window):
    """The usage box has the same caption; only the stop window lacks its text control."""
    return window["class"] == DIALOG_CLASS and window["caption"] == TITLE_TEXT and not is_message_box(window)


class TethraRun:
    """One start of tethra.exe; as a context manager it makes sure the
    process has ended when the block is left."""

    def __init__(self, session, arguments, program=None):
        self.session = session
        self.arguments = list(arguments)
        earlier = session.probe.windows()
        leftovers = [w for w in earlier if w["caption"] == TITLE_TEXT]
        if leftovers:
            raise AssertionError(f"a window of an earlier run is still open: {leftovers!r}")
        self.baseline = {w["hwnd"] for w in earlier}
        self.pid = None
        self.process = session.prefix.start(program or session.tethra, *self.arguments)

    def windows(self):
        """This run's visible top-level windows: those that were not there
        before it started, and once one is seen, those of its process."""
        found = [w for w in self.session.probe.windows() if w["hwnd"] not in self.baseline]
        if self.pid is not None:
            found = [w for w in found if w["pid"] == self.pid]
        return found

    def window(self, accept, what):
        def observe():
            if self.process.poll() is not None:
                raise AssertionError(f"tethra.exe {self.arguments!r} ended with exit code "
                                     f"{self.process.returncode} before showing {what}")
            return [w for w in self.windows() if accept(w)]
        found = wait_for(observe, bool, WINDOW_TIMEOUT, what)[0]
        self.pid = found["pid"]
        return found

    def first_window(self):
        return self.window(lambda w: True, "a window")

    def stop_window(self):
        return self.window(is_stop_window, "the stop window")

    def message_box(self):
        return self.window(is_message_box, "a message box")

    def refreshed(self, window):
        """The window as it is now, or None once it is gone."""
        return next((w for w in self.windows() if w["hwnd"] == window["hwnd"]), None)

    def foreground(self, window):
        return wait_for(lambda: self.refreshed(window), lambda w: w is not None and w["foreground"],
                        WINDOW_TIMEOUT, "the window in the foreground")

    def running(self):
        return self.process.poll() is None

    def exit_code(self):
        """Waits for the process to end; a window must have been seen first,
        for without a display Wine ends a message box at once with 0."""
        if self.pid is None:
            raise AssertionError("an exit code is only believed after the program's window was seen")
        try:
            code = self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"tethra.exe {self.arguments!r} still running {EXIT_TIMEOUT} s after it was closed")
        # The 8 bits a Unix exit status keeps: ExitProcess(255) arrives as 255.
        return code

    def close_stop_window(self, window):
        """The close command from outside, for runs that test something else."""
        self.session.probe.post(window, WM_SYSCOMMAND, SC_CLOSE)
        return self.exit_code()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.end()
        return False

    def end(self):
        """Cleanup: a run a failed test left open is killed (it is this
        test's own process), and waited for."""
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=EXIT_TIMEOUT)


def label(window):
    return child(window, "Static", LABEL_ID)


def message_text(box):
    return child(box, "Static", MESSAGE_BOX_TEXT_ID)["text"]


def buttons(box):
    return [c["text"] for c in box["children"] if c["class"].lower() == "button"]
