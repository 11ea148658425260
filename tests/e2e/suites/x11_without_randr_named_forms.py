"""The native tethra's named forms on a server without RandR (Xvfb
-extension RANDR): --list-monitors gives the whole screen as the one
monitor, "screen", and --monitor screen keeps the pointer on it, with the
warning that on a desktop of one monitor this keeps nothing out."""

import unittest

import session
from native_run import close_trap
from pointer import MOVES, expect_left_alone

NO_RANDR = ("tethra: the X server has no RandR; 0 0 is the root window's top-left corner, and the stop window is "
            "centred on the whole screen\n")


class NamedFormsWithoutRandrTest(unittest.TestCase):
    def test_the_screen_is_the_one_monitor(self):
        x11 = session.current()
        self.assertFalse(x11.x.connection.has_extension("RANDR"))
        width, height = x11.screen_size
        with x11.start_tethra(["--list-monitors"]) as run:
            self.assertEqual(run.exit_status(), 0)
            self.assertEqual(run.output(), (f"screen {width}x{height}: tethra 0 0 {width - 1} {height - 1}\n",
                                            NO_RANDR))
        with x11.start_tethra(["--monitor", "DP-1"]) as run:
            self.assertEqual(run.exit_status(), 2)
            self.assertEqual(run.output(), ("", NO_RANDR + 'tethra: no monitor is named "DP-1"; the monitors are '
                                                '"screen"\n'))
        with x11.start_tethra(["--monitor", "screen"]) as run:
            window = run.stop_window()
            # The one monitor's rectangle keeps nothing out, and says so.
            self.assertEqual(run.output(), ("", NO_RANDR + f"tethra: warning: the rectangle 0 0 {width - 1} "
                                                f"{height - 1} holds every pixel of every monitor; the pointer is "
                                                "free to go anywhere\n"))
            # The edges are the screen's own: every edge pixel is reachable.
            for by in MOVES:
                for point in [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]:
                    with self.subTest(by=by, resting=point):
                        expect_left_alone(x11, point, by=by)
            close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
