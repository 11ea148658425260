"""The native tethra on two monitors (Xorg with the dummy driver): with a
second monitor left of the primary one, negative coordinates keep the
pointer on it, as on Windows (the put-back points are root coordinates less
the primary monitor's origin); the stop window is centred on the primary
monitor, and again on the new one when the layout changes, even after it
was moved by hand; and a change of the layout while it runs is followed."""

import unittest

import session
import x_server
from native_run import WINDOW_TIMEOUT, close_trap
from pointer import MOVES, correction_seconds, expect_left_alone
from waiting import hold, wait_for
from x_placement import FOLLOW_SPELL, centred, move_as_user, placement_area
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
            close_trap(self, run, window)

    def test_a_rectangle_inside_the_left_monitor_on_every_side(self):
        origin = primary_origin(x_server.XORG_DUMMY_LEFT_OF_PRIMARY)
        with self.x11.start_tethra(["-900", "100", "500", "400"]) as run:
            window = run.stop_window()
            self.expect_corrections(origin, (-600, 300), [
                ((-950, 50), (-899, 101)), ((-600, 50), (-600, 101)), ((-300, 50), (-401, 101)),
                ((-300, 300), (-401, 300)), ((-300, 600), (-401, 499)), ((-600, 600), (-600, 499)),
                ((-950, 600), (-899, 499)), ((-950, 300), (-899, 300)), ((200, 300), (-401, 300))])
            close_trap(self, run, window)

    def test_the_stop_window_is_centred_on_the_primary_monitor(self):
        with self.x11.start_tethra(["-1024", "0", "1023", "767"]) as run:
            window = run.stop_window()
            primary = tuple(x_server.XORG_DUMMY_LEFT_OF_PRIMARY[0])
            workarea = self.x11.windows.properties(window["id"])["workarea"] or primary
            run.centred(window, intersection(primary, workarea))
            close_trap(self, run, window)

    def test_the_stop_window_is_centred_again_when_the_layout_changes_even_after_a_move_by_hand(self):
        # Over every monitor, wherever the primary one is: the pointer is
        # never put back.
        with self.x11.start_tethra(["-5000", "-5000", "10000", "10000"]) as run:
            window = run.stop_window()

            def centred_on(monitor, why):
                expected = tuple(monitor)
                wait_for(self.x11.windows.primary_monitor, lambda primary: primary == expected, WINDOW_TIMEOUT,
                         f"the primary monitor at {expected}")
                # The window manager may publish the new work area a moment
                # after the layout has changed: both are read afresh each time.
                def seen():
                    return run.still_open(window), placement_area(self.x11.windows, window["id"])
                _, area = wait_for(seen, lambda w_area: centred(*w_area), WINDOW_TIMEOUT,
                                   f"the frame centred in the work area on the primary monitor {why}")
                hold(seen, lambda w_area: centred(*w_area), FOLLOW_SPELL, "the frame centred")
                # By hand to the other monitor's middle part, or near it.
                move_as_user(self.x11.windows, window, (100, 100) if area[0] > 0 else (1400, 100))
                wait_for(lambda: run.still_open(window), lambda w: not centred(w, area), WINDOW_TIMEOUT,
                         "the frame moved by hand")
            left_of_primary = x_server.XORG_DUMMY_LEFT_OF_PRIMARY
            centred_on(left_of_primary[0], "at the start")
            # The monitor it was moved to unplugged, the primary one taking its
            # corner, and then plugged in again.
            x_server._xrandr(self.x11.server, "--output", "DUMMY1", "--off", "--output", "DUMMY0", "--pos", "0x0")
            centred_on((0, 0) + tuple(left_of_primary[0][2:]), "once DUMMY1 is off")
            self.arrange(left_of_primary)
            centred_on(left_of_primary[0], "once DUMMY1 is back")
            # The other monitor made the primary one.
            x_server._xrandr(self.x11.server, "--output", "DUMMY1", "--primary")
            centred_on(left_of_primary[1], "once DUMMY1 is the primary monitor")
            # Both moved, and DUMMY0 the primary one again.
            self.arrange(x_server.XORG_DUMMY_MONITORS)
            centred_on(x_server.XORG_DUMMY_MONITORS[0], "once the monitors are moved")
            close_trap(self, run, window)

    def test_a_layout_change_while_it_runs_is_followed(self):
        with self.x11.start_tethra(["100", "100", "600", "400"]) as run:
            window = run.stop_window()
            cases = [((50, 300), (101, 300)), ((800, 600), (699, 499))]
            for monitors in (x_server.XORG_DUMMY_LEFT_OF_PRIMARY, x_server.XORG_DUMMY_MONITORS,
                             x_server.XORG_DUMMY_LEFT_OF_PRIMARY):
                with self.subTest(primary=monitors[0]):
                    self.arrange(monitors)
                    self.expect_corrections(primary_origin(monitors), (300, 300), cases)
            close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
