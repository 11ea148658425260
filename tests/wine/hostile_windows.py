"""The windows of a program started through the launcher, told apart by its
process id, which the launcher reports before the program runs."""

from probe import SC_CLOSE, WM_SYSCOMMAND
from tethra import WINDOW_TIMEOUT, is_message_box, is_stop_window
from waiting import wait_for

WM_COMMAND = 0x0111
IDOK = 1


def windows_of(session, run):
    return [w for w in session.probe.windows() if w["pid"] == run.pid]


def window_of(session, run, accept, what, timeout=WINDOW_TIMEOUT):
    """Waits for the program's window; a program that ends before showing it
    fails at once, with its exit code. The launcher tells when the first
    window is up, so the probe is mostly asked once."""
    run.shown_window(timeout)

    def observe():
        if run.ended():
            raise AssertionError(f"the program ended with exit code {run.code:#x} before showing {what}")
        return [w for w in windows_of(session, run) if accept(w)]
    return wait_for(observe, bool, timeout, what)[0]


def stop_window(session, run):
    return window_of(session, run, is_stop_window, "the stop window")


def message_box(session, run):
    return window_of(session, run, is_message_box, "the usage message box")


def still_open(session, run, window):
    """The window as it is now, or None once it is gone."""
    return next((w for w in windows_of(session, run) if w["hwnd"] == window["hwnd"]), None)


def close_stop_window(session, window):
    """The close command, as the title bar's close button gives it."""
    session.probe.post(window, WM_SYSCOMMAND, SC_CLOSE)


def close_message_box(session, box):
    """The box's OK button, pressed from outside."""
    session.probe.post(box, WM_COMMAND, IDOK)
