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
from command_line_cases import NATIVE_ONLY, SHARED
from pointer import correction_seconds, expect_alternation, expect_left_alone, expect_rectangle, place, settle_time
from tethra_native import is_stop_window
from waiting import hold
from x_record import WarpWatch

MOVES = ("motion", "warp")
AREA = (200, 150, 500, 400)
# How far beyond an edge each push goes: the next column or row, and far off.
DISTANCES = [1, 60]
# A window of another program, well outside AREA.
FOREIGN_PLACE = (850, 700)
# Context switches are counted over this long, with the pointer at rest.
REST_SPAN = 3.0
REST_LIMIT_PER_SECOND = 60


def coordinate_beyond(low, extent, side, distance):
    return {-1: low - distance, 0: low + extent // 2, 1: low + extent + distance}[side]


def coordinate_target(low, extent, side):
    return {-1: low + 1, 0: low + extent // 2, 1: low + extent - 1}[side]


def escapes(area):
    """Every side and every corner, each push with its put-back point."""
    x, y, width, height = area
    for side_x in (-1, 0, 1):
        for side_y in (-1, 0, 1):
            if side_x or side_y:
                for distance in DISTANCES:
                    yield ((coordinate_beyond(x, width, side_x, distance), coordinate_beyond(y, height, side_y, distance)),
                           (coordinate_target(x, width, side_x), coordinate_target(y, height, side_y)))


def resting_points(area):
    """Inside, the four corners and a point on each edge: both edges belong
    to the rectangle."""
    x, y, width, height = area
    middle = (x + width // 2, y + height // 2)
    return [middle, (x + 1, y + 1), (x, y), (x + width, y), (x, y + height), (x + width, y + height),
            (x, middle[1]), (x + width, middle[1]), (middle[0], y), (middle[0], y + height)]


def trap_argv(x11, arguments):
    return [x11.program, *arguments]


def voluntary_switches(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise AssertionError(f"/proc/{pid}/status has no voluntary_ctxt_switches")


class TrapTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def start_trap(self, arguments):
        run = self.x11.start(trap_argv(self.x11, arguments))
        self.addCleanup(run.end)
        return run, run.window(is_stop_window, "the stop window")

    def close(self, run, window):
        self.x11.windows.delete(window)
        self.assertEqual(run.exit_status(), 0)

    def test_command_line_values_are_the_put_back_points(self):
        rows = [(row.text.split(" "), row.area, row.why) for row in SHARED] + NATIVE_ONLY
        for arguments, area, why in rows:
            with self.subTest(why, argv=arguments):
                run, window = self.start_trap(arguments)
                for by in MOVES:
                    with self.subTest(by=by):
                        expect_rectangle(self.x11, area, by=by)
                self.close(run, window)

    def test_pointer_beyond_each_edge_and_corner_comes_back_exactly(self):
        x, y, width, height = AREA
        run, window = self.start_trap([str(v) for v in AREA])
        inside = (x + width // 3, y + height // 3)
        for by in MOVES:
            for escape, target in escapes(AREA):
                with self.subTest(by=by, escape=escape):
                    correction_seconds(self.x11, inside, escape, target, by=by)
        self.close(run, window)

    def test_a_pointer_resting_inside_or_on_an_edge_is_neither_moved_nor_warped(self):
        run, window = self.start_trap([str(v) for v in AREA])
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
        self.close(run, window)

    def test_zero_width_or_height_pushes_the_pointer_to_and_fro(self):
        cases = [
            # argv, axis (0 = x), pushed to, the two targets, the other coordinate, the one place left alone
            (["500", "300", "0", "200"], 0, (600, 400), {499, 501}, 400, (500, 400)),
            (["500", "300", "200", "0"], 1, (600, 250), {299, 301}, 600, (600, 300)),
        ]
        for arguments, axis, escape, targets, other, alone in cases:
            with self.subTest(argv=arguments):
                run, window = self.start_trap(arguments)
                for by in MOVES:
                    with self.subTest(by=by):
                        expect_alternation(self.x11, escape, axis, targets, other, by=by)
                        expect_left_alone(self.x11, alone, by=by)
                self.close(run, window)

    def test_pointer_over_a_native_window_outside_is_put_back(self):
        foreign = self.x11.start(["xmessage", "-name", "foreign", "-geometry", "+%d+%d" % FOREIGN_PLACE,
                                  "a native window outside the rectangle"])
        self.addCleanup(foreign.end)
        other = foreign.first_window()
        x, y, width, height = AREA
        run, window = self.start_trap([str(v) for v in AREA])
        ox, oy, owidth, oheight = other["rect"]
        over = (ox + owidth // 2, oy + oheight // 2)
        self.assertTrue(over[0] > x + width and over[1] > y + height)
        for by in MOVES:
            with self.subTest(by=by):
                correction_seconds(self.x11, (x + 10, y + 10), over, (x + width - 1, y + height - 1), by=by)
        self.close(run, window)

    def test_at_rest_it_wakes_at_most_sixty_times_a_second(self):
        run, window = self.start_trap([str(v) for v in AREA])
        x, y, width, height = AREA
        # Raw motion keeps the program busy for a while: wait it out.
        place(self.x11, (x + 10, y + 10), by="warp")
        hold(run.ended, lambda ended: not ended, settle_time(self.x11), "tethra running")
        before, started = voluntary_switches(run.pid), time.monotonic()
        hold(lambda: self.x11.x.pointer(), lambda p: p == (x + 10, y + 10), REST_SPAN, "pointer at rest")
        rate = (voluntary_switches(run.pid) - before) / (time.monotonic() - started)
        self.assertLessEqual(rate, REST_LIMIT_PER_SECOND, f"{rate:.1f} voluntary context switches a second at rest")
        self.close(run, window)


if __name__ == "__main__":
    unittest.main()
