"""tethra on GNOME Shell under Wayland when the shell itself ends: by
SIGTERM, as a logout or a shutdown ends it, or by SIGKILL, as a crash does,
tethra says so in one line and ends with status 1, never 0, so that a
script tells the desktop's end from the user's choice. The shell ends with
its session: each CTest test runs one case in a session of its own."""

import os
import signal
import unittest

import session

ENDED_LINE = "tethra: GNOME Shell has ended; the pointer is free\n"
EXTENSION_NAME = "org.tethra.Tethra"
# The shell takes its name within about a second; the bound is for a loaded machine.
EXTENSION_TIMEOUT = 30


class ShellEndingTest(unittest.TestCase):
    def end_the_shell(self, number):
        gnome = session.current()
        gnome.bus.wait_for_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)
        shell = gnome.bus.process_of(gnome.bus.owner("org.gnome.Shell"))
        run = gnome.start_tethra(["100", "100", "300", "200"])
        self.addCleanup(run.end)
        run.stop_window()
        os.kill(shell, number)
        self.assertEqual(run.exit_status(), 1)
        self.assertEqual(run.output(), ("", ENDED_LINE))

    def test_the_shell_ending_by_sigterm_is_told_with_status_1(self):
        self.end_the_shell(signal.SIGTERM)

    def test_the_shell_ending_by_sigkill_is_told_with_status_1(self):
        self.end_the_shell(signal.SIGKILL)


if __name__ == "__main__":
    unittest.main()
