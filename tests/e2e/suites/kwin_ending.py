"""tethra on KDE Plasma under Wayland when KWin itself ends: by SIGTERM, as
a logout ends it, or by SIGKILL, as a crash does, tethra says so in one line
and ends with status 1, never 0. KWin ends with its session: each CTest
test runs one case in a session of its own."""

import os
import signal
import unittest

import session

ENDED_LINE = "tethra: KWin has ended; the pointer is free\n"
PLUGIN_NAME = "org.tethra.Tethra"
# KWin loads its plugins within a second; the bound is for a loaded machine.
PLUGIN_TIMEOUT = 30


class KWinEndingTest(unittest.TestCase):
    def end_kwin(self, number):
        kwin = session.current()
        kwin.bus.wait_for_owner(PLUGIN_NAME, PLUGIN_TIMEOUT)
        compositor = kwin.bus.process_of(kwin.bus.owner("org.kde.KWin"))
        run = kwin.start_tethra(["100", "100", "300", "200"])
        self.addCleanup(run.end)
        run.stop_window()
        os.kill(compositor, number)
        self.assertEqual(run.exit_status(), 1)
        self.assertEqual(run.output(), ("", ENDED_LINE))

    def test_kwin_ending_by_sigterm_is_told_with_status_1(self):
        self.end_kwin(signal.SIGTERM)

    def test_kwin_ending_by_sigkill_is_told_with_status_1(self):
        self.end_kwin(signal.SIGKILL)


if __name__ == "__main__":
    unittest.main()
