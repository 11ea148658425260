"""The native tethra's named forms on two monitors (Xorg with the dummy
driver): every command that --list-monitors prints keeps the pointer on
exactly its monitor; --monitor NAME follows its monitor through layout
changes and keeps the last rectangle, with one warning, once it is gone;
the forms written wrong, an option no form has and one to three parameters
end with one line, the usage text and status 2; --help, --version and
--list-monitors without a display."""

import os
import re
import subprocess
import unittest

import session
from native_run import close_trap, start_trap
import x_server
from pointer import CORRECTION_TIMEOUT, MOVES, correction_seconds, expect_left_alone, move, place, settle_time
from tethra_native import USAGE_TEXT, too_few, unknown_option
from waiting import hold, wait_for

WINDOW_TIMEOUT = 10
SIDE_BY_SIDE = x_server.XORG_DUMMY_MONITORS
LEFT_OF_PRIMARY = x_server.XORG_DUMMY_LEFT_OF_PRIMARY
# DUMMY1 inside DUMMY0's pixels: when it is turned off, its last rectangle
# still lies on a monitor, where the pointer can be seen kept in it.
INSIDE_PRIMARY = [(0, 0, 1280, 1024), (128, 128, 1024, 768)]
NAMES = ("DUMMY0", "DUMMY1")
LIST_LINE = re.compile(r"^(\S+) (\d+)x(\d+)( primary)?: tethra (-?\d+) (-?\d+) (\d+) (\d+)$")
VERSION_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "VERSION")


def root_rect(monitors, name):
    return tuple(monitors[NAMES.index(name)])


class NamedFormsTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()
        self.arrange(SIDE_BY_SIDE)

    def arrange(self, monitors):
        x_server.arrange_monitors(self.x11.server, monitors)
        expected = tuple(monitors[0])
        wait_for(self.x11.windows.primary_monitor, lambda primary: primary == expected, WINDOW_TIMEOUT,
                 f"the primary monitor at {expected}")

    def finished(self, arguments, env=None):
        """Runs a form that ends by itself: (status, output, errors)."""
        with self.x11.start_tethra(arguments, env=env) as run:
            status = run.exit_status()
            output, errors = run.output()
        return status, output, errors

    def list_monitors(self):
        status, output, errors = self.finished(["--list-monitors"])
        self.assertEqual((status, errors), (0, ""), output)
        return output

    def expect_kept_on(self, rect):
        """rect: (x, y, width, height) in root pixels. Pushes past every
        edge, one pixel and far, and from every corner: the pointer ends on
        the monitor and stays there. Where the push lands on the screen (the
        other monitor) the pointer comes back one pixel short of the edge
        crossed, exactly; past the screen's own edge the server keeps it on
        the monitor anyway. Every edge pixel is a place it may rest."""
        x, y, width, height = rect
        right, bottom = x + width - 1, y + height - 1
        inside = (x + width // 2, y + height // 2)
        screen_width, screen_height = self.x11.screen_size

        def on_monitor(point):
            return x <= point[0] <= right and y <= point[1] <= bottom

        for by in MOVES:
            for distance in (1, 60):
                escapes = [(x - distance, inside[1]), (right + distance, inside[1]), (inside[0], y - distance),
                           (inside[0], bottom + distance), (x - distance, y - distance),
                           (right + distance, bottom + distance)]
                for escape in escapes:
                    with self.subTest(monitor=rect, by=by, escape=escape):
                        on_screen = 0 <= escape[0] < screen_width and 0 <= escape[1] < screen_height
                        beside = on_screen and any(
                            m[0] <= escape[0] < m[0] + m[2] and m[1] <= escape[1] < m[1] + m[3]
                            for m in self.monitors)
                        if beside:
                            target = (min(max(escape[0], x + 1), right - 1), min(max(escape[1], y + 1), bottom - 1))
                            correction_seconds(self.x11, inside, escape, target, by=by)
                        else:
                            place(self.x11, inside, by)
                            move(self.x11, escape, by)
                            wait_for(self.x11.x.pointer, on_monitor, CORRECTION_TIMEOUT,
                                     f"pointer pushed to {escape} back on {rect}")
                        hold(self.x11.x.pointer, on_monitor, settle_time(self.x11), f"pointer on {rect}")
            for point in [(x, y), (right, y), (x, bottom), (right, bottom), (x, inside[1]), (right, inside[1]),
                          (inside[0], y), (inside[0], bottom)]:
                with self.subTest(monitor=rect, by=by, resting=point):
                    expect_left_alone(self.x11, point, by=by)

    def test_every_listed_command_keeps_the_pointer_on_exactly_its_monitor_side_by_side(self):
        self.expect_each_listed_command_kept_on_its_monitor(SIDE_BY_SIDE)

    def test_every_listed_command_keeps_the_pointer_on_exactly_its_monitor_left_of_the_primary(self):
        self.expect_each_listed_command_kept_on_its_monitor(LEFT_OF_PRIMARY)

    def expect_each_listed_command_kept_on_its_monitor(self, monitors):
        self.arrange(monitors)
        self.monitors = monitors
        lines = self.list_monitors().splitlines()
        origin = monitors[0][:2]
        expected = []
        for index, (x, y, width, height) in enumerate(monitors):
            expected.append(f"{NAMES[index]} {width}x{height}{' primary' if index == 0 else ''}: "
                            f"tethra {x - origin[0]} {y - origin[1]} {width - 1} {height - 1}")
        self.assertEqual(lines, expected)
        for line in lines:
            match = LIST_LINE.match(line)
            self.assertIsNotNone(match, line)
            command = line.split(": ", 1)[1].split()
            self.assertEqual(command[0], "tethra")
            run, window = start_trap(self, self.x11, command[1:])
            self.assertEqual(run.output()[1], "", f"{line}: no warning")
            self.expect_kept_on(root_rect(monitors, match.group(1)))
            close_trap(self, run, window)

    def test_monitor_by_name_follows_it_and_keeps_its_last_rectangle_once_it_is_gone(self):
        self.monitors = SIDE_BY_SIDE
        run, window = start_trap(self, self.x11, ["--monitor", "DUMMY1"])
        steps = [
            # Each escape lands on a monitor, where nothing but tethra moves it.
            (SIDE_BY_SIDE, [((1000, 300), (1281, 300)), ((500, 900), (1281, 766))]),
            (LEFT_OF_PRIMARY, [((1100, 300), (1022, 300)), ((1500, 900), (1022, 766))]),
            (INSIDE_PRIMARY, [((50, 300), (129, 300)), ((1200, 950), (1150, 894))]),
        ]
        for monitors, cases in steps:
            with self.subTest(layout=monitors):
                self.arrange(monitors)
                x, y, width, height = root_rect(monitors, "DUMMY1")
                for by in MOVES:
                    for escape, target in cases:
                        correction_seconds(self.x11, (x + width // 2, y + height // 2), escape, target, by=by)
        self.assertEqual(run.output()[1], "")

        # Turned off: one line, and the rectangle stays where DUMMY1 was.
        done = subprocess.run(["xrandr", "--output", "DUMMY1", "--off"], env=dict(os.environ, DISPLAY=self.x11.display),
                              capture_output=True, text=True, timeout=WINDOW_TIMEOUT)
        self.assertEqual(done.returncode, 0, done.stderr)
        gone = ('tethra: warning: the monitor "DUMMY1" is gone; the pointer stays in its last rectangle, '
                "128 128 1023 767\n")
        wait_for(lambda: run.output()[1], lambda errors: errors != "", WINDOW_TIMEOUT, "the warning")
        for by in MOVES:
            correction_seconds(self.x11, (600, 500), (50, 300), (129, 300), by=by)
            correction_seconds(self.x11, (600, 500), (1200, 950), (1150, 894), by=by)
        self.assertEqual(run.output()[1], gone)

        # Back again: followed again.
        self.arrange(SIDE_BY_SIDE)
        for by in MOVES:
            correction_seconds(self.x11, (1800, 400), (1000, 300), (1281, 300), by=by)
        self.assertEqual(run.output()[1], gone)
        close_trap(self, run, window)

    def test_names_no_monitor_has(self):
        monitors = '; the monitors are "DUMMY0", "DUMMY1"\n'
        cases = [
            ("another case", [b"dummy1"], 'tethra: no monitor is named "dummy1"' + monitors),
            ("a part of a name", [b"DUMMY"], 'tethra: no monitor is named "DUMMY"' + monitors),
            ("empty", [b""], 'tethra: no monitor is named ""' + monitors),
            ("100,000 bytes", [b"D" * 100000], 'tethra: no monitor is named "' + "D" * 64 + '"...' + monitors),
            ("invalid UTF-8 and control bytes", [b"DUMMY1\xff\x1b[2J"],
             'tethra: no monitor is named "DUMMY1\\xff\\x1b[2J"' + monitors),
        ]
        for what, name, line in cases:
            for arguments in (["--monitor", *name], [b"--monitor=" + name[0]]):
                with self.subTest(what, joined=len(arguments) == 1):
                    status, output, errors = self.finished(arguments)
                    self.assertEqual((status, output, errors), (2, "", line))

    def test_forms_written_wrong_end_with_one_line_then_the_usage(self):
        cases = [
            (["--monitor"], "tethra: --monitor needs the name of a monitor (tethra --list-monitors lists them)"),
            (["--monitor", "DUMMY1", "DUMMY0"], 'tethra: unexpected "DUMMY0" after the name of the monitor'),
            (["--monitor", "DUMMY1", ""], 'tethra: unexpected "" after the name of the monitor'),
            (["--list-monitors", "0"], 'tethra: unexpected "0" after --list-monitors'),
            (["--help", "--help"], 'tethra: unexpected "--help" after --help'),
            (["-h", "0"], 'tethra: unexpected "0" after -h'),
            (["-V", "-V"], 'tethra: unexpected "-V" after -V'),
            (["--monitor=DUMMY1", "DUMMY0"], 'tethra: unexpected "DUMMY0" after the name of the monitor'),
            (["--version", "100", "100", "400", "300"], 'tethra: unexpected "100" after --version'),
        ]
        for arguments, line in cases:
            # Found wrong before any display is looked for.
            for env in ({}, {"DISPLAY": None}):
                with self.subTest(arguments=arguments, display="DISPLAY" not in env):
                    status, output, errors = self.finished(arguments, env=env)
                    self.assertEqual((status, output, errors), (2, "", line + "\n" + USAGE_TEXT))

    def test_lookalikes_of_the_forms_and_too_few_parameters_end_with_one_line_then_the_usage(self):
        cases = [
            (["--Monitor=DUMMY1"], unknown_option('"--Monitor=DUMMY1"')),
            (["--Monitor", "DUMMY1"], unknown_option('"--Monitor"')),
            (["--monitors"], unknown_option('"--monitors"')),
            (["-l"], unknown_option('"-l"')),
            (["-H"], unknown_option('"-H"')),
            (["-help"], unknown_option('"-help"')),
            (["-v"], unknown_option('"-v"')),
            # Wherever it stands, a fifth parameter too.
            (["0", "0", "100", "-l"], unknown_option('"-l"')),
            (["100", "100", "600", "400", "--verbose"], unknown_option('"--verbose"')),
            ([" --help"], too_few(1)),
            (["0", "--help"], too_few(2)),
            (["-100", "0", "50"], too_few(3)),
        ]
        for arguments, line in cases:
            # Found wrong before any display is looked for.
            for env in ({}, {"DISPLAY": None}):
                with self.subTest(arguments=arguments, display="DISPLAY" not in env):
                    self.assertEqual(self.finished(arguments, env=env), (2, "", line + "\n" + USAGE_TEXT))
        self.assertEqual(self.finished([], env={"DISPLAY": None}), (0, USAGE_TEXT, ""))

    def test_help_version_and_the_list_without_a_display(self):
        status, output, errors = self.finished(["--help"], env={"DISPLAY": None})
        self.assertEqual((status, errors), (0, ""))
        self.assertTrue(output.startswith(USAGE_TEXT), output)
        for needed in ("Alt+F4", "Ctrl+C", "-h is --help", "man tethra"):
            self.assertIn(needed, output[len(USAGE_TEXT):])
        self.assertEqual(self.finished(["-h"], env={"DISPLAY": None}), (0, output, ""))
        with open(VERSION_FILE, encoding="ascii") as version:
            expected = f"tethra {version.read().strip()}\n"
        for spelling in ("--version", "-V"):
            with self.subTest(spelling):
                self.assertEqual(self.finished([spelling], env={"DISPLAY": None}), (0, expected, ""))
        no_display = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "XDG_SESSION_TYPE": None}
        for arguments in (["--list-monitors"], ["--monitor", "DUMMY1"], ["--monitor=DUMMY1"]):
            with self.subTest(arguments=arguments):
                self.assertEqual(self.finished(arguments, env=no_display),
                                 (1, "", "tethra: no X display (DISPLAY is not set)\n"))


if __name__ == "__main__":
    unittest.main()
