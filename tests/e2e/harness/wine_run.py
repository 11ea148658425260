"""Programs under Wine started through launcher.exe with an exact UTF-16
command line: their process, their windows (through the probe, told apart by
the process id the launcher reports before the program runs) and their exit
code; and what the core itself (core_reading.exe) reads from such a line.

The launcher prints "started PID" before the program runs, "window HWND"
when the program first shows a top-level window, and "exited CODE" once it
has ended; whatever a console program prints comes in between. The output is
read line by line with a bounded wait for each line, never to its end:
Wine's desktop process may inherit the pipe and hold it open."""

import itertools
import os
import select
import subprocess
import tempfile
import time

import processes
from core_reading import parse
from tethra_windows import is_message_box, is_stop_window
from waiting import wait_for, wait_for_window
from wine_prefix import failed_silently, retry_silent_failure
from wine_probe import IDOK, SC_CLOSE, WM_COMMAND, WM_SYSCOMMAND

# Starting a program takes tens of milliseconds with the persistent
# wineserver; the first one of a run also brings up Wine's desktop.
START_TIMEOUT = 20
WINDOW_TIMEOUT = 20
EXIT_TIMEOUT = 10
# The longest command line CreateProcessW takes: 32,767 units with the
# terminator.
LONGEST_COMMAND_LINE = 32766

_file_numbers = itertools.count()


def windows_path(path):
    """Wine's drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def utf16_units(text):
    """The UTF-16 units of a Python string; lone surrogates in it stay
    single units, as they are on the command line."""
    units = []
    for character in text:
        code = ord(character)
        if code > 0xFFFF:
            code -= 0x10000
            units += [0xD800 | (code >> 10), 0xDC00 | (code & 0x3FF)]
        else:
            units.append(code)
    return units


def hex_units(units):
    return "".join(f"{unit:04x}" for unit in units)


def describe(units, limit=60):
    """A short, printable account of a command line for failure messages."""
    text = "".join(chr(u) if 0x20 <= u < 0x7F else f"\\u{u:04x}" for u in units[:limit])
    return f"{text}{'...' if len(units) > limit else ''} ({len(units)} units)"


class WineRun:
    """One program started by the launcher with exactly the command line
    text (program name included). As a context manager it makes sure the
    program has ended when the block is left.

    Its windows are told from any other program's by the process id the
    launcher reports, so no window of an earlier run is taken for its own.
    windowless: the program shows no window (core_reading.exe); otherwise its
    exit code is only believed after a window was seen, for without a display
    Wine ends a message box at once with 0."""

    def __init__(self, session, text, program=None, windowless=False):
        self.session = session
        self.program = program or session.program
        self.units = utf16_units(text)
        self.windowless = windowless
        # A file rather than the launcher's own command line, which could not
        # hold the hexadecimal form of the longest line.
        line_file = os.path.join(session.directory, f"command-line-{next(_file_numbers)}.hex")
        with open(line_file, "w", encoding="ascii") as out:
            out.write(hex_units(self.units))
        first = retry_silent_failure("launcher.exe", lambda: self._start(line_file))
        self.pid = int(first.split()[1])

    def _start(self, line_file):
        """One start of the launcher: its first line, or None when wine64
        failed silently before it ran."""
        # Wine's own complaints, for the failure message should the launcher
        # end without a word.
        self._errors = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            [self.session.prefix.wine, self.session.tool("launcher"), "run", windows_path(self.program),
             "@" + windows_path(line_file)],
            env=self.session.prefix.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self._errors)
        self._buffer = b""
        self._closed = False
        self.output = []
        self.code = None
        self.window_handle = None
        try:
            first = self._line(START_TIMEOUT, "the launcher's report of the start")
            if not first.startswith("started "):
                raise AssertionError(f"launcher could not start {self.program} with {describe(self.units)}: {first}")
            return first
        except AssertionError:
            silent = self._closed and not self._buffer and failed_silently(self.process.wait(), "",
                                                                           self._error_output())
            self._abandon()
            if silent:
                return None
            raise

    def _abandon(self):
        processes.kill(self.process)
        self.process.stdout.close()
        self._errors.close()

    def _error_output(self):
        self._errors.seek(0)
        return self._errors.read()

    def _line(self, timeout, what):
        """The next line of the launcher's output, waiting at most timeout
        seconds for it."""
        fd = self.process.stdout.fileno()
        deadline = time.monotonic() + timeout
        while b"\n" not in self._buffer:
            if self._closed:
                raise AssertionError(f"launcher's output ended before {what}: {self._last_words()}")
            ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
            chunk = os.read(fd, 65536)
            self._closed = not chunk
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode("ascii", errors="replace").rstrip("\r")

    def _last_words(self):
        try:
            status = self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            status = "still running"
        return f"launcher exit status {status}, error output {self._error_output().strip()[-2000:]!r}"

    def _take(self, timeout, what):
        line = self._line(timeout, what)
        word, _, value = line.partition(" ")
        if word == "exited":
            self.code = int(value)
        elif word == "window":
            self.window_handle = int(value)
        else:
            self.output.append(line)

    def _collect(self, timeout, what):
        while self.code is None:
            self._take(timeout, what)

    def _await(self, reported, timeout, what):
        """Reads the launcher's report until reported() holds; fails at once
        if the program ends first. Each line is waited for at most timeout
        seconds, and the lines before it are few."""
        while not reported():
            if self.code is not None:
                raise AssertionError(f"the program started with {describe(self.units)} ended with exit code "
                                     f"{self.code:#x} before the report of {what}")
            self._take(timeout, what)

    def shown_window(self, timeout=START_TIMEOUT):
        """The handle of the program's first visible top-level window, as the
        launcher reports it (cheaper than the probe's closer look)."""
        self._await(lambda: self.window_handle is not None, timeout, "its first window")
        return self.window_handle

    def windows(self):
        """The program's visible top-level windows, each as the probe sees it."""
        return [w for w in self.session.probe.windows() if w["pid"] == self.pid]

    def window(self, accept, what, timeout=WINDOW_TIMEOUT):
        """Waits for the program's window that accept() takes; a program that
        ends before showing it fails at once, with its exit code. The launcher
        tells when the first window is up, so the probe is mostly asked once."""
        self.shown_window(timeout)
        return wait_for_window(self, accept, what, timeout)

    def how_it_ended(self):
        return f"the program started with {describe(self.units)} ended with exit code {self.code:#x}"

    def first_window(self):
        return self.window(lambda w: True, "a window")

    def stop_window(self, timeout=WINDOW_TIMEOUT):
        """tethra.exe's stop window, once it shows."""
        return self.window(is_stop_window, "the stop window", timeout)

    def message_box(self):
        return self.window(is_message_box, "a message box")

    def still_open(self, window):
        """The window as it is now, or None once it is gone."""
        return next((w for w in self.windows() if w["hwnd"] == window["hwnd"]), None)

    def foreground(self, window):
        return wait_for(lambda: self.still_open(window), lambda w: w is not None and w["foreground"],
                        WINDOW_TIMEOUT, "the window in the foreground")

    def close_stop_window(self, window):
        """The close command, as the title bar's close button gives it."""
        self.session.probe.post(window, WM_SYSCOMMAND, SC_CLOSE)

    def close_message_box(self, box):
        """The box's OK button, pressed from outside."""
        self.session.probe.post(box, WM_COMMAND, IDOK)

    def ended(self):
        """Whether the program has ended, without waiting."""
        if self.code is None:
            try:
                self._collect(0, "the report of the program's end")
            except AssertionError:
                return False
        return True

    def exit_code(self, timeout=EXIT_TIMEOUT):
        """The program's exit code, as GetExitCodeProcess gives it, once it
        has ended; then the launcher is waited for."""
        if self.window_handle is None and not self.windowless:
            raise AssertionError("an exit code is only believed after the program's window was seen")
        self._collect(timeout, f"the end of the program started with {describe(self.units)}")
        self.process.wait(timeout=EXIT_TIMEOUT)
        return self.code

    def terminate(self, code):
        """TerminateProcess from another process, as a task manager would."""
        status, output, errors = self.session.prefix.run(self.session.tool("launcher"), "terminate", str(self.pid),
                                                         str(code))
        if status != 0:
            raise AssertionError(f"launcher terminate {self.pid}: {output.strip()} {errors.strip()}")

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.end()
        return False

    def end(self):
        """Cleanup: a program a failed test left running is terminated (it is
        this test's own), and the launcher is waited for. Safe to call twice."""
        if self.process.stdout.closed:
            return
        try:
            if self.code is None and not self.ended():
                self.terminate(1)
                self._collect(EXIT_TIMEOUT, "the end of the terminated program")
        finally:
            try:
                self.process.wait(timeout=EXIT_TIMEOUT)
            except subprocess.TimeoutExpired:
                processes.kill(self.process)
            self.process.stdout.close()
            self._errors.close()


def core_reading(session, text):
    """What the core makes of this command line, as a
    core_reading.CoreReading: started through the same launcher with the
    same units, core_reading.exe reads its own."""
    with WineRun(session, text, program=session.tool("core_reading"), windowless=True) as run:
        code = run.exit_code()
    if code != 0 or len(run.output) != 1:
        raise AssertionError(f"core_reading.exe ended with {code} and printed {run.output!r}")
    reading, fields = parse(run.output[0])
    if fields["line"] != hex_units(run.units):
        received = [int(fields["line"][i:i + 4], 16) for i in range(0, len(fields["line"]), 4)]
        raise AssertionError(f"Wine did not pass {describe(run.units)} on exactly; the program received "
                             f"{describe(received)}")
    return reading
