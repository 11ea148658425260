"""tethra on GNOME Shell under Wayland, through its extension tethra@tethra,
in a session of two virtual monitors: the rectangle and --monitor NAME keep
a pointer pushed by relative and absolute motion on the edge's own pixel,
and the probe never sees it outside; an axis with no rest goes to and fro;
every ending (SIGKILL, SIGTERM, Ctrl+C, the stop window closed through the
shell, the extension's key combination) ends it with its status and frees
the pointer at once; a second tethra is refused naming the first; the
extension disabled and enabled again mid-run; --list-monitors's commands."""

import re
import signal
import subprocess
import unittest

import session
from waiting import hold, wait_for

EXTENSION_NAME = "org.tethra.Tethra"
EXTENSION_PATH = "/org/tethra/Tethra"
EXTENSION_INTERFACE = "org.tethra.Tethra1"
UUID = "tethra@tethra"
# The extension's key combination that ends every confinement, as Clutter
# names the keys.
RELEASE_KEYS = ("Control_L", "Alt_L", "Shift_L", "Escape")
# Far past any edge of the desktop: one push crosses the rectangle's edge.
PUSH = 3000
# The extension tells of a gone caller at once; the bound is for a loaded machine.
FREE_TIMEOUT = 5
# gnome-extensions and the shell's enabling of an extension, under load.
EXTENSION_TIMEOUT = 30
# A pointer pushed to and fro is seen at both ends within milliseconds.
TO_AND_FRO_TIMEOUT = 5

BUSY_LINE = "tethra: another tethra (process {pid}) already keeps the pointer in; on GNOME only one can\n"
GONE_LINE = ("tethra: the GNOME Shell extension has gone (the screen locked or the extension disabled); the "
             "pointer is free until it is back\n")
MONITOR_LINE = re.compile(r"(?P<name>\S+) (?P<width>\d+)x(?P<height>\d+)(?P<primary> primary)?: tethra "
                          r"(?P<x>-?\d+) (?P<y>-?\d+) (?P<w>-?\d+) (?P<h>-?\d+)")


def shell_monitors():
    """GetMonitors as the extension answers: [(name, x, y, width, height, primary)], (x, y, width, height)."""
    monitors, work_area = session.current().bus.call(EXTENSION_NAME, EXTENSION_PATH, EXTENSION_INTERFACE,
                                                     "GetMonitors")
    return [tuple(m) for m in monitors], tuple(work_area)


def primary_origin():
    monitors, _ = shell_monitors()
    primary = [m for m in monitors if m[5]]
    return (primary[0][1], primary[0][2]) if primary else (0, 0)


def edge_stops(x, y, width, height):
    """From the middle of the rectangle (trap coordinates), each push and the
    pixel it must stop on: the edges' own columns and rows, and the corners."""
    right, bottom = x + width, y + height
    middle = (x + width // 2, y + height // 2)
    return middle, [
        ((PUSH, 0), (right, middle[1])), ((-PUSH, 0), (x, middle[1])),
        ((0, PUSH), (middle[0], bottom)), ((0, -PUSH), (middle[0], y)),
        ((PUSH, PUSH), (right, bottom)), ((-PUSH, -PUSH), (x, y)),
        ((PUSH, -PUSH), (right, y)), ((-PUSH, PUSH), (x, bottom)),
    ]


class GnomeCase(unittest.TestCase):
    def setUp(self):
        self.gnome = session.current()
        self.probe = self.gnome.probe
        self.bus = self.gnome.bus
        self.bus.wait_for_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)
        self.origin = primary_origin()

    def stage(self, point):
        return point[0] + self.origin[0], point[1] + self.origin[1]

    def start(self, arguments, **options):
        """tethra started, ended when the test ends, and its stop window once
        it shows (the rectangle is sent before the window is made)."""
        run = self.gnome.start_tethra(arguments, **options)
        self.addCleanup(run.end)
        return run, run.stop_window()

    def warp_inside(self, point):
        self.probe.warp(*self.stage(point))
        self.probe.wait_at_rest(self.stage(point), f"the pointer warped to {point}")

    def assert_kept_in(self, rectangle, absolute=False):
        """Every push from the middle stops on its edge pixel; the probe saw
        no position outside."""
        x, y, width, height = rectangle
        middle, stops = edge_stops(*rectangle)
        self.warp_inside(middle)
        self.probe.clear_record()
        for push, stop in stops:
            if absolute and push[0] and push[1]:
                continue  # an absolute motion's line meets a corner only by chance
            self.warp_inside(middle)
            if absolute:
                self.probe.move_absolute(*self.stage((middle[0] + push[0], middle[1] + push[1])))
            else:
                self.probe.move_relative(*push)
            self.probe.wait_at_rest(self.stage(stop), f"the push {push} stopped on {stop}")
        left, top = self.stage((x, y))
        outside, seen, first = self.probe.seen_outside(left, top, left + width, top + height)
        self.assertGreater(seen, 0)
        self.assertEqual(outside, 0, f"seen outside, first at {first}")

    def assert_free(self, inside):
        """A push right from inside crosses the old edge at once."""
        self.warp_inside(inside)
        self.probe.move_relative(400, 0)
        self.probe.wait_at_rest(self.stage((inside[0] + 400, inside[1])), "the pointer free")


class KeptInTest(GnomeCase):
    RECTANGLE = (200, 150, 400, 300)

    def test_relative_motion_stops_on_each_edge_pixel_and_never_outside(self):
        run, window = self.start([str(n) for n in self.RECTANGLE])
        self.assert_kept_in(self.RECTANGLE)
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)

    def test_absolute_motion_stops_on_each_edge_pixel_and_never_outside(self):
        run, window = self.start([str(n) for n in self.RECTANGLE])
        self.assert_kept_in(self.RECTANGLE, absolute=True)
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)

    def test_the_stop_window_is_centred_on_the_primary_monitors_work_area(self):
        run, window = self.start([str(n) for n in self.RECTANGLE])
        _, work_area = shell_monitors()
        run.centred(window, work_area)
        self.assertEqual(run.output(), ("", ""))

    def test_an_axis_with_no_rest_goes_to_and_fro(self):
        x, y, height = 300, 200, 200
        self.start([str(x), str(y), "0", str(height)])
        # The pointer never rests on this axis, so it is not warped and waited for.
        self.probe.clear_record()
        columns = wait_for(lambda: {p[0] for p in self.probe.positions(64)},
                           lambda seen: {self.stage((x - 1, 0))[0], self.stage((x + 1, 0))[0]} <= seen,
                           TO_AND_FRO_TIMEOUT, "the pointer at both put-back columns")
        left = self.stage((x - 1, 0))[0]
        self.assertLessEqual(columns, {left, left + 1, left + 2}, "the pointer strayed from the axis's three columns")

    def test_the_monitor_named_keeps_the_pointer_on_it_and_its_moves_are_followed(self):
        monitors, _ = shell_monitors()
        primary = [m for m in monitors if m[5]][0]
        name, mx, my, width, height, _ = primary
        run, window = self.start(["--monitor", name])
        self.assert_kept_in((mx - self.origin[0], my - self.origin[1], width - 1, height - 1))
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)
        self.assertEqual(run.output(), ("", ""))

    def test_the_listed_commands_keep_the_pointer_on_each_monitor(self):
        with self.gnome.start_tethra(["--list-monitors"]) as listing:
            self.assertEqual(listing.exit_status(), 0)
            output, errors = listing.output()
        self.assertEqual(errors, "")
        monitors, _ = shell_monitors()
        lines = [MONITOR_LINE.fullmatch(line) for line in output.splitlines()]
        self.assertEqual([(m["name"], int(m["width"]), int(m["height"]), bool(m["primary"])) for m in lines],
                         [(m[0], m[3], m[4], m[5]) for m in monitors])
        self.assertEqual(sorted((m["width"], m["height"]) for m in lines),
                         sorted((str(w), str(h)) for w, h in self.gnome.monitor_sizes))
        for line in lines:
            rectangle = tuple(int(line[k]) for k in ("x", "y", "w", "h"))
            with self.subTest(monitor=line["name"]):
                run, window = self.start([str(n) for n in rectangle])
                self.assert_kept_in(rectangle)
                run.close_stop_window(window)
                self.assertEqual(run.exit_status(), 0)


class EndingTest(GnomeCase):
    RECTANGLE = (100, 100, 300, 200)
    INSIDE = (250, 200)

    def started(self):
        run, window = self.start([str(n) for n in self.RECTANGLE])
        self.warp_inside(self.INSIDE)
        self.probe.move_relative(PUSH, 0)
        self.probe.wait_at_rest(self.stage((400, 200)), "the pointer kept in before the ending")
        return run, window

    def test_each_signal_ends_it_by_its_default_action_and_frees_the_pointer(self):
        for number in (signal.SIGKILL, signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=number.name):
                run, _ = self.started()
                run.process.send_signal(number)
                self.assertEqual(run.exit_status(), -number)
                self.assert_free(self.INSIDE)

    def test_the_stop_window_closed_by_the_shell_ends_it_with_0(self):
        run, window = self.started()
        self.gnome.windows.request_close(window)
        self.assertEqual(run.exit_status(), 0)
        self.assert_free(self.INSIDE)
        self.assertEqual(run.output(), ("", ""))

    def test_the_key_combination_frees_the_pointer_and_ends_it_with_0(self):
        run, _ = self.started()
        self.probe.press_keys(RELEASE_KEYS)
        self.assertEqual(run.exit_status(), 0)
        self.assert_free(self.INSIDE)
        self.assertEqual(run.output(), ("", ""))

    def test_a_second_tethra_is_refused_naming_the_first(self):
        first, _ = self.started()
        with self.gnome.start_tethra(["0", "0", "100", "100"]) as second:
            self.assertEqual(second.exit_status(), 1)
            self.assertEqual(second.output(), ("", BUSY_LINE.format(pid=first.pid)))
        # The first still keeps the pointer in.
        self.warp_inside(self.INSIDE)
        self.probe.move_relative(PUSH, 0)
        self.probe.wait_at_rest(self.stage((400, 200)), "the first tethra's edge")

    def test_the_extension_disabled_and_enabled_again_mid_run(self):
        run, window = self.started()
        self.addCleanup(subprocess.run, ["gnome-extensions", "enable", UUID], check=False)
        subprocess.run(["gnome-extensions", "disable", UUID], check=True, timeout=EXTENSION_TIMEOUT)
        self.bus.wait_for_no_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)
        wait_for(run.output, lambda output: output == ("", GONE_LINE), EXTENSION_TIMEOUT, "the one line")
        self.assert_free(self.INSIDE)
        self.assertIsNotNone(run.still_open(window), "the stop window went with the extension")
        subprocess.run(["gnome-extensions", "enable", UUID], check=True, timeout=EXTENSION_TIMEOUT)
        self.bus.wait_for_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)

        def pushed_stop():
            self.warp_inside(self.INSIDE)
            self.probe.move_relative(PUSH, 0)
            return self.probe.pointer()
        wait_for(pushed_stop, lambda p: p == self.stage((400, 200)), EXTENSION_TIMEOUT, "the pointer kept in again")
        hold(run.output, lambda output: output == ("", GONE_LINE), 0.2, "one line only")
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
