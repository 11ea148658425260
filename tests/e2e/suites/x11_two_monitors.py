"""The native tethra on two monitors (Xorg with the dummy driver): with a
second monitor left of the primary one, negative coordinates keep the
pointer on it, as on Windows (the put-back points are root coordinates less
the primary monitor's origin); the stop window is centred on the primary
monitor; and a change of the layout while it runs is followed."""

import unittest

import session
import x_server
from native_run import WINDOW_TIMEOUT
from pointer import MOVES, correction_seconds, expect_left_alone
from waiting import wait_for
from x_windows import intersection


def primary_origin(monitors):
    return monitors[0][:2]


def to_root(point, origin):
    return (point[0] + origin[0], point[1] + origin[1])


class TwoMonitorsTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()
        self.arrange(x_server.XORG_DUMMY_LEFT_OF_PRIMARY)

    def arrange(self, monitors):
        x_server.arrange_monitors(self.x11.server, monitors)
        expected = tuple(monitors[0])
        wait_for(self.x11.windows.primary_monitor, lambda primary: primary == expected, WINDOW_TIMEOUT,
                 f"the primary monitor at {expected}")

    def expect_corrections(self, origin, inside, cases):
        """cases: (escape, target) in Windows coordinates, made with each move."""
        for by in MOVES:
            for escape, target in cases:
                with self.subTest(by=by, escape=escape):
                    correction_seconds(self.x11, to_root(inside, origin), to_root(escape, origin),
                                       to_root(target, origin), by=by)

    def test_the_whole_left_monitor_keeps_the_pointer(self):
        origin = primary_origin(x_server.XORG_DUMMY_LEFT_OF_PRIMARY)
        with self.x11.start_tethra(["-1024", "0", "1023", "767"]) as run:
            window = run.stop_window()
            # Off the left monitor is the primary one, to its right: the pointer
            # comes back one pixel inside the right edge, and inside the bottom
            # edge from the primary monitor's lower part.
            self.expect_corrections(origin, (-500, 300), [
                ((100, 300), (-2, 300)), ((0, 10), (-2, 10)), ((600, 900), (-2, 766)), ((1, 767), (-2, 767))])
            # Its outer edges are the rectangle's and the screen's: there it rests.
            for by in MOVES:
                for point in [(-1024, 300), (-500, 0), (-1024, 0), (-1024, 767), (-500, 767), (-1, 767)]:
                    with self.subTest(by=by, resting=point):
                        expect_left_alone(self.x11, to_root(point, origin), by=by)
            run.close_stop_window(window)
            self.assertEqual(run.exit_status(), 0)

    def test_a_rectangle_inside_the_left_monitor_on_every_side(self):
        origin = primary_origin(x_server.XORG_DUMMY_LEFT_OF_PRIMARY)
        with self.x11.start_tethra(["-900", "100", "500", "400"]) as run:
            window = run.stop_window()
            self.expect_corrections(origin, (-600, 300), [
                ((-950, 50), (-899, 101)), ((-600, 50), (-600, 101)), ((-300, 50), (-401, 101)),
                ((-300, 300), (-401, 300)), ((-300, 600), (-401, 499)), ((-600, 600), (-600, 499)),
                ((-950, 600), (-899, 499)), ((-950, 300), (-899, 300)), ((200, 300), (-401, 300))])
            run.close_stop_window(window)
            self.assertEqual(run.exit_status(), 0)

    def test_the_stop_window_is_centred_on_the_primary_monitor(self):
        with self.x11.start_tethra(["-1024", "0", "1023", "767"]) as run:
            window = run.stop_window()
            primary = tuple(x_server.XORG_DUMMY_LEFT_OF_PRIMARY[0])
            workarea = self.x11.windows.properties(window["id"])["workarea"] or primary
            run.centred(window, intersection(primary, workarea))
            run.close_stop_window(window)
            self.assertEqual(run.exit_status(), 0)

    def test_a_layout_change_while_it_runs_is_followed(self):
        with self.x11.start_tethra(["100", "100", "600", "400"]) as run:
            window = run.stop_window()
            cases = [((50, 300), (101, 300)), ((800, 600), (699, 499))]
            for monitors in (x_server.XORG_DUMMY_LEFT_OF_PRIMARY, x_server.XORG_DUMMY_MONITORS,
                             x_server.XORG_DUMMY_LEFT_OF_PRIMARY):
                with self.subTest(primary=monitors[0]):
                    self.arrange(monitors)
                    self.expect_corrections(primary_origin(monitors), (300, 300), cases)
            run.close_stop_window(window)
            self.assertEqual(run.exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
