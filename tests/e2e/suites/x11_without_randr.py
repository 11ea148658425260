"""The native tethra on a server without RandR (Xvfb -extension RANDR): it
says so in one line, takes the root window's top-left corner for 0 0, traps
the pointer there and centres its stop window in the work area."""

import unittest

import session
from native_run import close_trap
from pointer import MOVES, correction_seconds

AREA = (150, 120, 600, 400)
ESCAPES = [((100, 100), (151, 121)), ((800, 600), (749, 519)), ((400, 50), (400, 121)), ((50, 300), (151, 300))]


class WithoutRandrTest(unittest.TestCase):
    def test_one_line_says_so_and_the_root_origin_is_0_0(self):
        x11 = session.current()
        self.assertFalse(x11.x.connection.has_extension("RANDR"))
        with x11.start_tethra([str(v) for v in AREA]) as run:
            window = run.stop_window()
            _, errors = run.output()
            self.assertRegex(errors, r"^tethra: .*no RandR.*\n$")
            x, y, width, height = AREA
            for by in MOVES:
                for escape, target in ESCAPES:
                    with self.subTest(by=by, escape=escape):
                        correction_seconds(x11, (x + 10, y + 10), escape, target, by=by)
            # The whole screen is the one monitor.
            screen_width, screen_height = x11.screen_size
            workarea = x11.windows.properties(window["id"])["workarea"] or (0, 0, screen_width, screen_height)
            run.centred(window, workarea)
            close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
