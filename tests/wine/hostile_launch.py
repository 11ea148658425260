"""Programs started through launcher.exe with an exact UTF-16 command line,
and what the core itself (core_reading.exe) reads from such a line.

The launcher prints "started PID" before the program runs, "window HWND"
when the program first shows a top-level window, and "exited CODE" once it
has ended; whatever a console program prints comes in between. The output is
read line by line with a bounded wait for each line, never to its end:
Wine's desktop process may inherit the pipe and hold it open."""

import itertools
import json
import os
import select
import subprocess
import tempfile
import time
from dataclasses import dataclass

from tethra import EXIT_TIMEOUT

# Starting a program takes tens of milliseconds with the persistent
# wineserver; the first one of a run also brings up Wine's desktop.
START_TIMEOUT = 20
# The longest command line CreateProcessW takes: 32,767 units with the
# terminator.
LONGEST_COMMAND_LINE = 32766
START_ATTEMPTS = 3


@dataclass
class Tools:
    launcher: str
    core_reading: str


_tools = None
_file_numbers = itertools.count()


def configure(launcher, core_reading):
    global _tools
    for program in (launcher, core_reading):
        if not os.path.isfile(program):
            raise RuntimeError(f"{program} does not exist; build the MinGW configuration first")
    _tools = Tools(os.path.abspath(launcher), os.path.abspath(core_reading))


def tools():
    if _tools is None:
        raise RuntimeError("launcher.exe and core_reading.exe unknown: run the tests through hostile_run_tests.py")
    return _tools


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


class Launch:
    """One program started by the launcher with the command line units."""

    def __init__(self, session, program, units):
        self.session = session
        self.units = list(units)
        # A file rather than the launcher's own command line, which could not
        # hold the hexadecimal form of the longest line.
        line_file = os.path.join(session.directory, f"command-line-{next(_file_numbers)}.hex")
        with open(line_file, "w", encoding="ascii") as out:
            out.write(hex_units(self.units))
        for attempt in range(1, START_ATTEMPTS + 1):
            self._spawn(session, program, line_file)
            try:
                first = self._line(START_TIMEOUT, "the launcher's report of the start")
                if not first.startswith("started "):
                    raise AssertionError(f"launcher could not start {program} with {describe(self.units)}: {first}")
                break
            except AssertionError:
                # Now and then wine64 itself fails (status 1, not a word
                # printed) before the launcher runs; the program under test
                # was never started then, so starting again hides nothing.
                silent_wine_failure = self._closed and not self._buffer and self.process.wait() == 1
                self.process.kill()
                self.process.wait()
                self.process.stdout.close()
                self._errors.close()
                if not silent_wine_failure or attempt == START_ATTEMPTS:
                    raise
        self.pid = int(first.split()[1])

    def _spawn(self, session, program, line_file):
        # Wine's own complaints, for the failure message should the launcher
        # end without a word.
        self._errors = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            [session.prefix.wine, tools().launcher, "run", windows_path(program), "@" + windows_path(line_file)],
            env=session.prefix.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self._errors)
        self._buffer = b""
        self._closed = False
        self.output = []
        self.code = None
        self.pid = None
        self.window = None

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
        self._errors.seek(0)
        errors = self._errors.read().strip()[-2000:]
        return f"launcher exit status {status}, error output {errors!r}"

    def _take(self, timeout, what):
        line = self._line(timeout, what)
        word, _, value = line.partition(" ")
        if word == "exited":
            self.code = int(value)
        elif word == "window":
            self.window = int(value)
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
        """The handle of the program's first visible top-level window."""
        self._await(lambda: self.window is not None, timeout, "its first window")
        return self.window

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
        self._collect(timeout, f"the end of the program started with {describe(self.units)}")
        self.process.wait(timeout=EXIT_TIMEOUT)
        return self.code

    def terminate(self, code):
        """TerminateProcess from another process, as a task manager would."""
        prefix = self.session.prefix
        # A file, not a pipe, for the same reason as in WinePrefix.run.
        with tempfile.TemporaryFile(mode="w+") as output:
            done = subprocess.run([prefix.wine, tools().launcher, "terminate", str(self.pid), str(code)],
                                  env=prefix.env, stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                  timeout=EXIT_TIMEOUT * 2)
            output.seek(0)
            if done.returncode != 0:
                raise AssertionError(f"launcher terminate {self.pid}: {output.read().strip()}")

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
            if self.process.poll() is None:
                try:
                    self.process.wait(timeout=EXIT_TIMEOUT)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            self.process.stdout.close()
            self._errors.close()


@dataclass(frozen=True)
class CoreReading:
    count: int
    area: tuple  # X, Y, WIDTH, HEIGHT


def core_reading(session, units):
    """What the core makes of this command line: started through the same
    launcher with the same units, core_reading.exe reads its own."""
    run = Launch(session, tools().core_reading, units)
    try:
        code = run.exit_code()
    finally:
        run.end()
    if code != 0 or len(run.output) != 1:
        raise AssertionError(f"core_reading.exe ended with {code} and printed {run.output!r}")
    reading = json.loads(run.output[0])
    if reading["line"] != hex_units(units):
        received = [int(reading["line"][i:i + 4], 16) for i in range(0, len(reading["line"]), 4)]
        raise AssertionError(f"Wine did not pass {describe(units)} on exactly; the program received "
                             f"{describe(received)}")
    return CoreReading(reading["count"], tuple(reading["area"]))
