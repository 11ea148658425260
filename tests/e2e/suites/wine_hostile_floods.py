"""Floods of messages at a running tethra.exe: thousands of WM_QUIT posted to
each of its threads, of WM_CLOSE, WM_COMMAND with IDOK and with IDCANCEL and
WM_KEYDOWN with Return and Escape posted to the stop window, and of real
keystrokes. None may end the window or stop the worker, and the worker
keeps its pace: a pointer pushed out comes back about as fast while and
after the flood as before it, in the same run."""

import os
import subprocess
import sys
import unittest

import processes
import session
import x_input
from pointer import correction_seconds, typical
from wine_probe import IDOK, WM_CLOSE, WM_COMMAND, WM_QUIT
from wine_run import EXIT_TIMEOUT

FLOOD = 3000
IDCANCEL = 2
WM_KEYDOWN = 0x0100
VK_RETURN = 0x0D
VK_ESCAPE = 0x1B

AREA = (100, 100, 600, 500)
COMMAND_LINE = "tethra.exe " + " ".join(map(str, AREA))
INSIDE = (AREA[0] + AREA[2] // 2, AREA[1] + AREA[3] // 2)
ESCAPE = (AREA[0] + AREA[2] + 1, AREA[1] + AREA[3] + 1)
TARGET = (AREA[0] + AREA[2] - 1, AREA[1] + AREA[3] - 1)
# Generous: corrections are timed through X, whose own cost is
# most of what is measured, so even a worker slowed to a sixth of its pace
# shows only as a few times slower; the same run's corrections before the
# flood differ from those after it by less than half. A worker the flood
# stopped does not come back at all.
PACE_FACTOR = 4
# While a flood is being sent, the sender, X and the wineserver compete for
# the same cores as the measurement itself (on two cores, typed keys made
# corrections four times slower with a healthy worker), so the bound during
# the flood only tells a worker that still keeps up from one that stalled.
DURING_PACE_FACTOR = 10
SAMPLES = 5


def probe_flood(wine, *arguments):
    """The probe posting FLOOD messages in one start, in the background."""
    line = " ".join(["probe.exe", *map(str, arguments), str(FLOOD)])
    return wine.start(line, program=wine.probe.program, windowless=True)


class Typing:
    """Keys typed by a process of its own, so that typing does not wait on
    the measurement's connection; ended and ends as a run does."""

    def __init__(self, display, keys):
        self.process = subprocess.Popen([sys.executable, os.path.abspath(x_input.__file__), display, *keys],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def ended(self):
        return self.process.poll() is not None

    def exit_code(self, timeout):
        return self.process.wait(timeout=timeout)

    def end(self):
        processes.kill(self.process)


def posts(message, wparam=0):
    def flood(wine, run, window):
        return [probe_flood(wine, "post", window["hwnd"], message, wparam, 0)]
    return flood


def quits_to_every_thread(wine, run, window):
    threads = wine.probe.threads(run.pid)
    if len(threads) < 2:
        raise AssertionError(f"expected the main thread and the worker, found threads {threads}")
    return [probe_flood(wine, "postthread", tid, WM_QUIT, 0, 0) for tid in threads]


def keystrokes(wine, run, window):
    # Keys go to the foreground window: the stop window puts itself there.
    run.foreground(window)
    return [Typing(wine.display, ["Return", "Escape"] * (FLOOD // 2))]


FLOODS = [
    ("WM_QUIT to every thread of the process", quits_to_every_thread),
    ("WM_CLOSE to the stop window", posts(WM_CLOSE)),
    ("WM_COMMAND IDOK to the stop window", posts(WM_COMMAND, IDOK)),
    ("WM_COMMAND IDCANCEL to the stop window", posts(WM_COMMAND, IDCANCEL)),
    ("WM_KEYDOWN Return to the stop window", posts(WM_KEYDOWN, VK_RETURN)),
    ("WM_KEYDOWN Escape to the stop window", posts(WM_KEYDOWN, VK_ESCAPE)),
    ("Return and Escape typed on the keyboard", keystrokes),
]


def milliseconds(seconds):
    return [round(1000 * s) for s in seconds]


def timed_correction(wine, run):
    """The correction of a push beyond the high corner, with the program's
    end named when that is why the pointer stayed out."""
    try:
        return correction_seconds(wine, INSIDE, ESCAPE, TARGET)
    except AssertionError as failure:
        if run.ended():
            raise AssertionError(f"tethra.exe ended with exit code {run.code:#x}: {failure}") from None
        raise


def wait_all(senders):
    return [sender.exit_code(timeout=EXIT_TIMEOUT * 3) for sender in senders]


def end_all(senders):
    for sender in senders:
        sender.end()


class HostileFloodTest(unittest.TestCase):
    def test_floods_leave_the_window_open_and_the_worker_at_its_pace(self):
        wine = session.current()
        run = wine.start(COMMAND_LINE)
        self.addCleanup(run.end)
        window = run.stop_window()
        before = [timed_correction(wine, run) for _ in range(SAMPLES)]
        for what, start_flood in FLOODS:
            with self.subTest(what):
                floods = start_flood(wine, run, window)
                self.addCleanup(end_all, floods)
                during = [timed_correction(wine, run)]
                while not all(sender.ended() for sender in floods):
                    during.append(timed_correction(wine, run))
                self.assertEqual(wait_all(floods), [0] * len(floods), f"not every one of {FLOOD} messages was sent")
                after = [timed_correction(wine, run) for _ in range(SAMPLES)]
                now = run.still_open(window)
                self.assertIsNotNone(now, "the stop window is gone")
                self.assertFalse(now["iconic"], "the stop window was minimized")
                self.assertFalse(run.ended(), f"tethra.exe ended with exit code {run.code}")
                for when, seconds, factor in (("during", during, DURING_PACE_FACTOR), ("after", after, PACE_FACTOR)):
                    self.assertLessEqual(typical(seconds), factor * typical(before), f"corrections {when} the flood "
                                         f"took {milliseconds(seconds)} ms, before it {milliseconds(before)} ms")
        run.close_stop_window(window)
        self.assertEqual(run.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
