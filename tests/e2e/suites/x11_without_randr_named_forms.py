"""The native tethra's named forms on a server without RandR (Xvfb
-extension RANDR): --list-monitors gives the whole screen as the one
monitor, "screen", and --monitor screen keeps the pointer on it."""

import unittest

import session
from pointer import expect_left_alone
from tethra_native import is_stop_window

NO_RANDR = ("tethra: the X server has no RandR; 0 0 is the root window's top-left corner, and the stop window is "
            "centred on the whole screen\n")


class NamedFormsWithoutRandrTest(unittest.TestCase):
    def test_the_screen_is_the_one_monitor(self):
        x11 = session.current()
        self.assertFalse(x11.x.connection.has_extension("RANDR"))
        width, height = x11.screen_size
        with x11.start([x11.program, "--list-monitors"]) as run:
            self.assertEqual(run.exit_status(), 0)
            self.assertEqual(run.output(), (f"screen {width}x{height}: tethra 0 0 {width - 1} {height - 1}\n",
                                            NO_RANDR))
        with x11.start([x11.program, "--monitor", "DP-1"]) as run:
            self.assertEqual(run.exit_status(), 2)
            self.assertEqual(run.output(), ("", NO_RANDR + 'tethra: no monitor is named "DP-1"; the monitors are '
                                                '"screen"\n'))
        with x11.start([x11.program, "--monitor", "screen"]) as run:
            window = run.window(is_stop_window, "the stop window")
            self.assertEqual(run.output(), ("", NO_RANDR))
            # The edges are the screen's own: every edge pixel is reachable.
            for by in ("motion", "warp"):
                for point in [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]:
                    with self.subTest(by=by, resting=point):
                        expect_left_alone(x11, point, by=by)
            x11.windows.delete(window)
            self.assertEqual(run.exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
