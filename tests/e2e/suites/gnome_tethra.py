"""tethra on GNOME Shell under Wayland, through its extension tethra@tethra,
in a session of two virtual monitors: the rectangle and --monitor NAME keep
a pointer pushed by relative and absolute motion on the edge's own pixel,
and the probe never sees it outside; an axis with no rest goes to and fro;
the same from Xwayland with only DISPLAY set; every ending (SIGKILL,
SIGTERM, Ctrl+C, the stop window closed through the shell, the extension's
key combination) ends it with its status and frees the pointer at once; a
second tethra is refused naming the first; the extension disabled and
enabled again mid-run; --list-monitors's commands; the one-pixel warning
and the command line's mistakes, as on X11."""

import re
import signal
import subprocess
import unittest

import gnome_monitors
import session
import shell_extension
from native_run import close_trap
from shell_extension import REPLACE_EXISTING, FakeExtension
from tethra_native import USAGE_TEXT, too_few, unknown_option
from waiting import hold, wait_for

EXTENSION_NAME = "org.tethra.Tethra"
EXTENSION_PATH = "/org/tethra/Tethra"
EXTENSION_INTERFACE = "org.tethra.Tethra1"
UUID = "tethra@tethra"
# The extension's key combination that ends every confinement, as Clutter
# names the keys.
RELEASE_KEYS = ("Control_L", "Alt_L", "Shift_L", "BackSpace")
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
GONE_MONITOR_LINE = ("tethra: warning: the monitor \"{name}\" is gone; the pointer stays in its last rectangle, "
                     "{x} {y} {w} {h}\n")
TAKEN_LINE = ("tethra: org.tethra.Tethra on the session bus is held by process {pid}, not by GNOME Shell; tethra "
              "does not use it\n")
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

    def start(self, arguments, at=None, env=None):
        """tethra started with the pointer at (trap coordinates) at, ended
        when the test ends, and its stop window once it shows (the rectangle
        is sent before the window is made). env: as the harness's start."""
        if at is not None:
            # Barriers stop warps too: the pointer is placed before there are
            # any, warped again until the last test's tethra has let it go.
            def warped():
                self.probe.warp(*self.stage(at))
                return self.probe.pointer()
            wait_for(warped, lambda p: p == self.stage(at), FREE_TIMEOUT, f"the pointer warped to {at}")
            self.probe.wait_at_rest(self.stage(at), f"the pointer warped to {at}")
        run = self.gnome.start_tethra(arguments, env=env)
        self.addCleanup(run.end)
        return run, run.stop_window()

    def move_back(self, stop, point):
        """From stop, on an edge, inwards to point, which no barrier stops."""
        self.probe.move_relative(point[0] - stop[0], point[1] - stop[1])
        self.probe.wait_at_rest(self.stage(point), f"the pointer back at {point}")

    def assert_kept_in(self, rectangle, absolute=False, corners=True):
        """Every push from the middle stops on its edge pixel; the probe saw
        no position outside. corners: also the pushes into the corners."""
        x, y, width, height = rectangle
        middle, stops = edge_stops(*rectangle)
        self.probe.wait_at_rest(self.stage(middle), "the pointer in the middle")
        self.probe.clear_record()
        for push, stop in stops:
            if push[0] and push[1] and (absolute or not corners):
                continue  # an absolute motion's line meets a corner only by chance
            if absolute:
                self.probe.move_absolute(*self.stage((middle[0] + push[0], middle[1] + push[1])))
            else:
                self.probe.move_relative(*push)
            self.probe.wait_at_rest(self.stage(stop), f"the push {push} stopped on {stop}")
            self.move_back(stop, middle)
        left, top = self.stage((x, y))
        outside, seen, first = self.probe.seen_outside(left, top, left + width, top + height)
        self.assertGreater(seen, 0)
        self.assertEqual(outside, 0, f"seen outside, first at {first}")

    def assert_free(self, stop):
        """A push right from where the pointer stopped on the old edge crosses it at once."""
        self.probe.move_relative(200, 0)
        self.probe.wait_at_rest(self.stage((stop[0] + 200, stop[1])), "the pointer free")


class KeptInTest(GnomeCase):
    RECTANGLE = (200, 150, 400, 300)

    def kept_in(self, arguments, rectangle, absolute=False, corners=True, env=None):
        """Starts tethra, checks every push and closes it; its output."""
        run, window = self.start(arguments, at=edge_stops(*rectangle)[0], env=env)
        try:
            self.assert_kept_in(rectangle, absolute, corners)
            close_trap(self, run, window)
            return run.output()
        finally:
            # The next subtest's tethra would be refused while this one runs.
            run.end()

    def test_relative_motion_stops_on_each_edge_pixel_and_never_outside(self):
        self.kept_in([str(n) for n in self.RECTANGLE], self.RECTANGLE)

    def test_absolute_motion_stops_on_each_edge_pixel_and_never_outside(self):
        self.kept_in([str(n) for n in self.RECTANGLE], self.RECTANGLE, absolute=True)

    def test_display_only_confines_through_the_extension(self):
        # Started as from ssh -X, sudo or a launcher that drops WAYLAND_DISPLAY:
        # Xwayland is known by its outputs, and the session bus has the extension.
        display_only = {"WAYLAND_DISPLAY": None, "XDG_SESSION_TYPE": None}
        output = self.kept_in([str(n) for n in self.RECTANGLE], self.RECTANGLE, env=display_only)
        self.assertEqual(output, ("", ""))

    def test_the_stop_window_is_centred_on_the_primary_monitors_work_area(self):
        run, window = self.start([str(n) for n in self.RECTANGLE])
        _, work_area = shell_monitors()
        run.centred(window, work_area)
        self.assertEqual(run.output(), ("", ""))

    def test_an_axis_with_no_rest_goes_to_and_fro(self):
        x, y, height = 300, 200, 200
        # Off the one column the rule accepts, where the pointer would rest.
        run, _ = self.start([str(x), str(y), "0", str(height)], at=(x + 50, y + height // 2))
        self.probe.clear_record()
        left, right = self.stage((x - 1, 0))[0], self.stage((x + 1, 0))[0]
        wait_for(lambda: {p[0] for p in self.probe.positions(64)}, lambda seen: {left, right} <= seen,
                 TO_AND_FRO_TIMEOUT, "the pointer at both put-back columns")
        top, bottom = self.stage((0, y))[1], self.stage((0, y + height))[1]
        outside, _, first = self.probe.seen_outside(left, top, right, bottom)
        self.assertEqual(outside, 0, f"seen off the axis's columns, first at {first}")
        self.assertEqual(run.output()[1].count("\n"), 1, "one warning, of the column")

    def test_the_monitor_named_keeps_the_pointer_on_it(self):
        monitors, _ = shell_monitors()
        for name, mx, my, width, height, _ in monitors:
            with self.subTest(monitor=name):
                rectangle = (mx - self.origin[0], my - self.origin[1], width - 1, height - 1)
                # A monitor's corners lie on the desktop's edge, where mutter 43
                # itself, with no confinement, moves a pointer out of a corner
                # diagonally on one axis only: the corners are the rectangle's tests'.
                self.assertEqual(self.kept_in(["--monitor", name], rectangle, corners=False), ("", ""))

    def test_the_listed_commands_keep_the_pointer_on_each_monitor(self):
        with self.gnome.start_tethra(["--list-monitors"]) as listing:
            self.assertEqual(listing.exit_status(), 0)
            output, errors = listing.output()
        self.assertEqual(errors, "")
        monitors, _ = shell_monitors()
        lines = [MONITOR_LINE.fullmatch(line) for line in output.splitlines()]
        self.assertNotIn(None, lines, output)
        self.assertEqual([(m["name"], int(m["width"]), int(m["height"]), bool(m["primary"])) for m in lines],
                         [(m[0], m[3], m[4], m[5]) for m in monitors])
        self.assertEqual(sorted((int(m["width"]), int(m["height"])) for m in lines),
                         sorted(self.gnome.monitor_sizes))
        for line in lines:
            rectangle = tuple(int(line[k]) for k in ("x", "y", "w", "h"))
            with self.subTest(monitor=line["name"]):
                self.assertEqual(self.kept_in([str(n) for n in rectangle], rectangle, corners=False), ("", ""))

    def test_a_monitors_size_for_width_and_height_is_told_as_on_x11(self):
        monitors, _ = shell_monitors()
        primary = next(m for m in monitors if m[5])
        other = next(m for m in monitors if not m[5])
        # The session's layout: the second monitor right of the primary one,
        # so that the column past the primary lies on it, while nothing lies
        # past the second one or below either.
        self.assertEqual((other[1], other[2]), (primary[1] + primary[3], primary[2]))
        for (name, mx, my, width, height, _), told in ((primary, True), (other, False)):
            x, y = mx - self.origin[0], my - self.origin[1]
            line = (f'tethra: warning: the rectangle {x} {y} {width} {height} reaches one column and one row past the '
                    f'monitor "{name}", onto another; WIDTH and HEIGHT are the last pixel\'s offset, so the monitor '
                    f"alone is tethra {x} {y} {width - 1} {height - 1}\n")
            with self.subTest(monitor=name):
                run, window = self.start([str(x), str(y), str(width), str(height)])
                try:
                    self.assertEqual(run.output(), ("", line if told else ""))
                    close_trap(self, run, window)
                finally:
                    run.end()

    def test_the_command_lines_mistakes_end_with_one_line_and_the_usage_as_on_x11(self):
        for arguments, line in ((["--monitors"], unknown_option('"--monitors"')), (["1", "2", "3"], too_few(3))):
            with self.subTest(arguments=arguments), self.gnome.start_tethra(arguments) as run:
                self.assertEqual(run.exit_status(), 2)
                self.assertEqual(run.output(), ("", line + "\n" + USAGE_TEXT))


class MonitorFollowTest(GnomeCase):
    """--monitor NAME as the user rearranges the monitors in the display
    settings (org.gnome.Mutter.DisplayConfig)."""

    def arrange(self, placement):
        """The monitors placed, put back as they were when the test ends."""
        before = gnome_monitors.arrangement(self.bus)
        if not hasattr(self, "restored"):
            self.restored = before

            def restore():
                gnome_monitors.arrange(self.bus, self.restored)
                wait_for(lambda: gnome_monitors.arrangement(self.bus), lambda now: now == self.restored,
                         EXTENSION_TIMEOUT, "the monitors back as they were")
            self.addCleanup(restore)
        gnome_monitors.arrange(self.bus, placement)
        wait_for(lambda: gnome_monitors.arrangement(self.bus), lambda now: now == placement, EXTENSION_TIMEOUT,
                 f"the monitors arranged as {placement}")

    def second_monitor(self):
        monitors, _ = shell_monitors()
        self.assertEqual(len(monitors), 2, "run on two monitors")
        return [m for m in monitors if not m[5]][0]

    def test_the_monitor_named_is_followed_when_it_becomes_the_primary(self):
        name, _, _, width, height, _ = self.second_monitor()
        (primary,) = [m[0] for m in shell_monitors()[0] if m[5]]
        run, window = self.start(["--monitor", name], at=(self.origin[0] + 1400, 300))
        # The followed monitor becomes the primary, on the left: 0 0 is its corner now.
        self.arrange({name: (0, 0, True), primary: (width, 0, False)})
        wait_for(primary_origin, lambda origin: origin == (0, 0), EXTENSION_TIMEOUT, "the primary's corner at 0 0")
        self.origin = (0, 0)
        # The pointer, put back into the monitor where it is now, is moved to its middle.
        rectangle = (0, 0, width - 1, height - 1)
        wait_for(self.probe.pointer, lambda p: p[0] < width and p[1] < height, EXTENSION_TIMEOUT,
                 "the pointer put back onto the followed monitor")
        self.move_back(self.probe.pointer(), edge_stops(*rectangle)[0])
        self.assert_kept_in(rectangle, corners=False)
        _, work_area = shell_monitors()
        run.centred(window, work_area)
        self.assertEqual(run.output(), ("", ""))
        close_trap(self, run, window)

    def test_a_monitor_that_goes_leaves_its_last_rectangle_with_a_warning(self):
        name, x, y, width, height, _ = self.second_monitor()
        placement = gnome_monitors.arrangement(self.bus)
        run, window = self.start(["--monitor", name], at=(x + width // 2 - self.origin[0], 300))
        self.arrange({connector: place for connector, place in placement.items() if connector != name})
        last = (x - self.origin[0], y - self.origin[1], width - 1, height - 1)
        line = GONE_MONITOR_LINE.format(name=name, x=last[0], y=last[1], w=last[2], h=last[3])
        wait_for(run.output, lambda output: output == ("", line), EXTENSION_TIMEOUT, "the warning")
        self.assertIsNotNone(run.still_open(window), "the stop window went with the monitor")
        close_trap(self, run, window)


class EndingTest(GnomeCase):
    RECTANGLE = (100, 100, 300, 200)
    INSIDE = (250, 200)
    RIGHT_EDGE = (400, 200)
    # What a second tethra is told: the desktop's own words.
    BUSY_LINE = BUSY_LINE

    def started(self):
        run, window = self.start([str(n) for n in self.RECTANGLE], at=self.INSIDE)
        self.probe.move_relative(PUSH, 0)
        self.probe.wait_at_rest(self.stage(self.RIGHT_EDGE), "the pointer kept in before the ending")
        return run, window

    def test_each_signal_ends_it_by_its_default_action_and_frees_the_pointer(self):
        for number in (signal.SIGKILL, signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=number.name):
                run, _ = self.started()
                run.process.send_signal(number)
                self.assertEqual(run.exit_status(), -number)
                self.assert_free(self.RIGHT_EDGE)

    def test_the_stop_window_closed_by_the_shell_ends_it_with_0(self):
        run, window = self.started()
        self.gnome.windows.request_close(window)
        self.assertEqual(run.exit_status(), 0)
        self.assert_free(self.RIGHT_EDGE)
        self.assertEqual(run.output(), ("", ""))

    def test_the_key_combination_frees_the_pointer_and_ends_it_with_0(self):
        run, _ = self.started()
        self.probe.press_keys(RELEASE_KEYS)
        self.assertEqual(run.exit_status(), 0)
        self.assert_free(self.RIGHT_EDGE)
        self.assertEqual(run.output(), ("", ""))

    def test_a_second_tethra_is_refused_naming_the_first(self):
        first, _ = self.started()
        with self.gnome.start_tethra(["0", "0", "100", "100"]) as second:
            self.assertEqual(second.exit_status(), 1)
            self.assertEqual(second.output(), ("", self.BUSY_LINE.format(pid=first.pid)))
            self.assertEqual(second.windows(), [])
        # The first still keeps the pointer in.
        self.move_back(self.RIGHT_EDGE, self.INSIDE)
        self.probe.move_relative(PUSH, 0)
        self.probe.wait_at_rest(self.stage(self.RIGHT_EDGE), "the first tethra's edge")

    def test_the_extension_disabled_and_enabled_again_mid_run(self):
        run, window = self.started()
        self.addCleanup(subprocess.run, ["gnome-extensions", "enable", UUID], check=False)
        subprocess.run(["gnome-extensions", "disable", UUID], check=True, timeout=EXTENSION_TIMEOUT)
        self.bus.wait_for_no_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)
        wait_for(run.output, lambda output: output == ("", GONE_LINE), EXTENSION_TIMEOUT, "the one line")
        self.assert_free(self.RIGHT_EDGE)
        self.assertIsNotNone(run.still_open(window), "the stop window went with the extension")
        subprocess.run(["gnome-extensions", "enable", UUID], check=True, timeout=EXTENSION_TIMEOUT)
        self.bus.wait_for_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)

        # Confined again, the pointer is put back inside, and a push stops on the edge.
        def pushed():
            self.probe.move_relative(PUSH, 0)
            return self.probe.pointer()
        wait_for(pushed, lambda p: p == self.stage(self.RIGHT_EDGE), EXTENSION_TIMEOUT, "the pointer kept in again")
        hold(run.output, lambda output: output == ("", GONE_LINE), 0.2, "one line only")
        close_trap(self, run, window)



class TakenNameTest(GnomeCase):
    """Another program of the user that asked for the extension's name with
    replace-existing has it while the extension is disabled (as on a screen
    lock), and answers as the extension does."""

    def fake_holding_the_name(self):
        fake = FakeExtension(REPLACE_EXISTING)
        self.addCleanup(fake.close)
        self.assertEqual(fake.request, shell_extension.IN_QUEUE, "queued behind the shell")
        self.addCleanup(shell_extension.enable, self.bus, False)
        return fake

    def test_a_name_not_held_by_the_shell_is_refused_in_one_line(self):
        fake = self.fake_holding_the_name()
        shell_extension.disable(self.bus)
        self.assertEqual(self.bus.owner(EXTENSION_NAME), fake.unique_name)
        for arguments in (["100", "100", "300", "200"], ["--list-monitors"], ["--monitor", "Meta-0"]):
            with self.subTest(arguments=arguments), self.gnome.start_tethra(arguments) as run:
                self.assertEqual(run.exit_status(), 1)
                self.assertEqual(run.output(), ("", TAKEN_LINE.format(pid=fake.pid)))
                self.assertEqual(run.windows(), [])

    def test_the_name_taken_mid_run_is_refused_in_one_line(self):
        run, _ = self.start(["100", "100", "300", "200"], at=(250, 200))
        fake = self.fake_holding_the_name()
        shell_extension.disable(self.bus)
        self.assertEqual(run.exit_status(), 1)
        self.assertEqual(run.output(), ("", GONE_LINE + TAKEN_LINE.format(pid=fake.pid)))


if __name__ == "__main__":
    unittest.main()
