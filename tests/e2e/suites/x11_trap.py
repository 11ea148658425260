"""The native tethra's trap on an X display with a window manager: the
values of its command line are the put-back points; a pointer beyond any
edge or corner comes back one pixel inside, exactly; a pointer resting inside
or on an edge is neither moved nor warped to where it is; a WIDTH or HEIGHT
of 0 pushes it to and fro; a native window outside the rectangle changes
nothing; and at rest the program wakes rarely. Every correction is checked
for both moves: an XTest motion, which makes raw motion, and a warp, which
makes none."""

import time
import unittest

import session
from processes import voluntary_switches
from command_line_cases import NATIVE_ONLY, SHARED
from native_run import close_trap
from pointer import (MOVES, correction_seconds, expect_alternation, expect_left_alone, expect_rectangle, place,
                     settle_time)
from trap_cases import ZERO_EXTENTS, edge_points, escapes
from waiting import hold
from x_record import WarpWatch

AREA = (200, 150, 500, 400)
AREA_ARGUMENTS = [str(v) for v in AREA]
# How far beyond an edge each push goes: the next column or row, and far off.
DISTANCES = [1, 60]
# A window of another program, well outside AREA.
FOREIGN_PLACE = (850, 700)
# Context switches are counted over this long, with the pointer at rest.
REST_SPAN = 3.0
REST_LIMIT_PER_SECOND = 60


def resting_points(area):
    """Inside, and on the edges."""
    x, y, width, height = area
    return [(x + width // 2, y + height // 2), (x + 1, y + 1)] + edge_points(area)


class TrapTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def test_command_line_values_are_the_put_back_points(self):
        rows = [(row.text.split(" "), row.area, row.why) for row in SHARED] + NATIVE_ONLY
        for arguments, area, why in rows:
            with self.subTest(why, argv=arguments), self.x11.start_tethra(arguments) as run:
                window = run.stop_window()
                for by in MOVES:
                    with self.subTest(by=by):
                        expect_rectangle(self.x11, area, by=by)
                close_trap(self, run, window)

    def test_pointer_beyond_each_edge_and_corner_comes_back_exactly(self):
        x, y, width, height = AREA
        with self.x11.start_tethra(AREA_ARGUMENTS) as run:
            window = run.stop_window()
            inside = (x + width // 3, y + height // 3)
            for by in MOVES:
                for escape, target in escapes(AREA, DISTANCES):
                    with self.subTest(by=by, escape=escape):
                        correction_seconds(self.x11, inside, escape, target, by=by)
            close_trap(self, run, window)

    def test_a_pointer_resting_inside_or_on_an_edge_is_neither_moved_nor_warped(self):
        with self.x11.start_tethra(AREA_ARGUMENTS) as run:
            window = run.stop_window()
            with WarpWatch(self.x11.display, window["id"]) as warps:
                for by in MOVES:
                    for point in resting_points(AREA):
                        with self.subTest(by=by, point=point):
                            expect_left_alone(self.x11, point, by=by)
                            self.assertEqual(warps.count(), 0, "a warp while the pointer rested")
                # The watch itself sees the program's warps.
                x, y, width, height = AREA
                correction_seconds(self.x11, (x + 5, y + 5), (x - 10, y + 5), (x + 1, y + 5), by="motion")
                self.assertGreater(warps.count(), 0)
            close_trap(self, run, window)

    def test_zero_width_or_height_pushes_the_pointer_to_and_fro(self):
        for case in ZERO_EXTENTS:
            arguments = case.text.split(" ")
            with self.subTest(argv=arguments), self.x11.start_tethra(arguments) as run:
                window = run.stop_window()
                for by in MOVES:
                    with self.subTest(by=by):
                        expect_alternation(self.x11, case.escape, case.axis, case.targets, case.other, by=by)
                        expect_left_alone(self.x11, case.alone, by=by)
                close_trap(self, run, window)

    def test_pointer_over_a_native_window_outside_is_put_back(self):
        foreign = self.x11.start(["xmessage", "-name", "foreign", "-geometry", "+%d+%d" % FOREIGN_PLACE,
                                  "a native window outside the rectangle"])
        self.addCleanup(foreign.end)
        other = foreign.first_window()
        x, y, width, height = AREA
        with self.x11.start_tethra(AREA_ARGUMENTS) as run:
            window = run.stop_window()
            ox, oy, owidth, oheight = other["rect"]
            over = (ox + owidth // 2, oy + oheight // 2)
            self.assertTrue(over[0] > x + width and over[1] > y + height)
            for by in MOVES:
                with self.subTest(by=by):
                    correction_seconds(self.x11, (x + 10, y + 10), over, (x + width - 1, y + height - 1), by=by)
            close_trap(self, run, window)

    def test_at_rest_it_wakes_at_most_sixty_times_a_second(self):
        x, y, width, height = AREA
        with self.x11.start_tethra(AREA_ARGUMENTS) as run:
            window = run.stop_window()
            # Raw motion keeps the program busy for a while: wait it out.
            place(self.x11, (x + 10, y + 10), by="warp")
            hold(run.ended, lambda ended: not ended, settle_time(self.x11), "tethra running")
            before, started = voluntary_switches(run.pid), time.monotonic()
            hold(lambda: self.x11.x.pointer(), lambda p: p == (x + 10, y + 10), REST_SPAN, "pointer at rest")
            rate = (voluntary_switches(run.pid) - before) / (time.monotonic() - started)
            self.assertLessEqual(rate, REST_LIMIT_PER_SECOND, f"{rate:.1f} voluntary context switches a second at rest")
            close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
