"""Native X11 programs started with an exact argv on the suite's display:
their process and exit status, and their windows found by _NET_WM_PID among
those the window manager lists; for the native tethra, its stop window
found and closed; and what the core itself (native_core_reading) reads from
such an argv."""

import itertools
import os
import subprocess

import processes
from core_reading import parse
from tethra_native import is_stop_window
from waiting import wait_for, wait_for_window
from x_windows import centred_in, frame_rect

WINDOW_TIMEOUT = 10
EXIT_TIMEOUT = 10
# An end "at once": far longer than any end takes, far shorter than a hang.
PROMPT_EXIT_TIMEOUT = 3

_numbers = itertools.count()


class NativeRun:
    """One start of argv (argv[0] the program's path), its output kept in
    files of the session's directory. As a context manager it makes sure the
    program has ended when the block is left."""

    def __init__(self, session, argv, env=None, windows=None):
        """env: variables to set over the test's own environment, a value of
        None unsetting one; DISPLAY is the suite's display unless env says
        otherwise. windows: the x_windows.Windows of the display the program
        runs on, when that is not the suite's."""
        self.session = session
        self.display_windows = windows or session.windows
        self.argv = list(argv)
        number = next(_numbers)
        self.output_path = os.path.join(session.directory, f"run-{number}.out")
        self.errors_path = os.path.join(session.directory, f"run-{number}.err")
        environment = dict(os.environ, DISPLAY=session.display)
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        with open(self.output_path, "wb") as output, open(self.errors_path, "wb") as errors:
            self.process = subprocess.Popen(self.argv, env=environment, stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=errors)
        self.pid = self.process.pid

    def output_bytes(self):
        """Standard output as the program wrote it, byte for byte."""
        with open(self.output_path, "rb") as output:
            return output.read()

    def errors_bytes(self):
        """Standard error as the program wrote it, byte for byte."""
        with open(self.errors_path, "rb") as errors:
            return errors.read()

    def output(self):
        """What the program has printed so far: (standard output, error output)."""
        with open(self.output_path, encoding="utf-8", errors="replace") as output, \
                open(self.errors_path, encoding="utf-8", errors="replace") as errors:
            return output.read(), errors.read()

    def ended(self):
        return self.process.poll() is not None

    def windows(self):
        """The program's managed top-level windows (see x_windows.describe)."""
        return self.display_windows.of_pid(self.pid)

    def window(self, accept, what, timeout=WINDOW_TIMEOUT):
        """Waits for the program's window that accept() takes; a program that
        ends before showing it fails at once, with its status and output."""
        return wait_for_window(self, accept, what, timeout)

    def how_it_ended(self):
        return f"{self.argv!r} ended with status {self.process.returncode}, output {self.output()!r},"

    def first_window(self):
        return self.window(lambda w: True, "a window")

    def stop_window(self, timeout=WINDOW_TIMEOUT):
        """The native tethra's stop window, once it shows."""
        return self.window(is_stop_window, "the stop window", timeout)

    def close_stop_window(self, window):
        """WM_DELETE_WINDOW sent to the window, as a window manager's close
        button asks; the exit status then tells how the program took it."""
        self.display_windows.delete(window)

    def focused(self, window, what="the window focused", timeout=WINDOW_TIMEOUT):
        """Waits until the window is the active one (_NET_ACTIVE_WINDOW)."""
        wait_for(self.display_windows.active, lambda active: active == window["id"], timeout, what)

    def centred(self, window, area, timeout=WINDOW_TIMEOUT):
        """Waits until the window's frame is centred in area (x, y, width,
        height; see x_windows.centred_in), for a window manager may place a
        window after it was first seen; returns the window as it is then."""
        return wait_for(lambda: self.still_open(window), lambda w: w is not None and centred_in(frame_rect(w), area),
                        timeout, f"the frame centred in {area}")

    def still_open(self, window):
        """The window as it is now, or None once it is gone."""
        return self.display_windows.describe(window["id"]) if window["id"] in self.display_windows.top_levels() \
            else None

    def exit_status(self, timeout=EXIT_TIMEOUT):
        """The exit status once the program has ended (a signal as its
        negative number, as subprocess gives it)."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{self.argv!r} still running {timeout:g} s later") from None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.end()
        return False

    def end(self):
        """Cleanup: a program a failed test left running is killed (it is this
        test's own), and waited for. Safe to call twice."""
        processes.kill(self.process, EXIT_TIMEOUT)


def core_reading(session, arguments):
    """What the core makes of these arguments (argv[1..], str or bytes), as
    a core_reading.CoreReading: native_core_reading, given the same argv,
    reads it as tethra does."""
    with NativeRun(session, [session.tool("core_reading"), *arguments]) as run:
        status = run.exit_status()
        output, errors = run.output()
    if status != 0 or output.count("\n") != 1:
        raise AssertionError(f"native_core_reading ended with {status} and printed {output!r}, {errors!r}")
    return parse(output)[0]


def start_trap(test, session, arguments):
    """tethra started with arguments, ended when the test ends however it
    ends, and its stop window."""
    run = session.start_tethra(arguments)
    test.addCleanup(run.end)
    return run, run.stop_window()


def close_trap(test, run, window):
    """Closes the stop window as a window manager does, and expects the
    program to end with 0."""
    run.close_stop_window(window)
    test.assertEqual(run.exit_status(), 0, run.output())
