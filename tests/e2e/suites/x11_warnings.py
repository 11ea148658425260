"""The native tethra's warnings on a real display: a command line that
probably does not do what was meant gets one line each on standard error,
starting "tethra: warning: ", and then runs exactly as it would without it
(the rectangle the core reads is the one trapped); a sound command line, a
fifth parameter included, gets none. On this one-monitor screen the
monitor's own rectangle, by --monitor or the command --list-monitors
prints, keeps nothing out, and is told so. Every later tethra on the same
display names the process id of each earlier one that still runs (and,
while the first holds Ctrl+Alt+Shift+Backspace, says that it does not), and
one that was killed leaves nothing behind. On two monitors (Xorg's dummy layout, the
_two_monitors cases), a monitor's rectangle written with its size for WIDTH
or HEIGHT is told, with the monitor's own command, where the pixel past its
edge lies on the other monitor; it runs as written."""

import signal
import unittest

import session
import x_server
from native_run import WINDOW_TIMEOUT, close_trap, core_reading, start_trap
from pointer import MOVES, checkable, correction_seconds, expect_left_alone, expect_rectangle
from tethra_native import KEY_COMBINATION_HELD as HELD
from waiting import wait_for

W = "tethra: warning: "
PUSHED = "; it will be pushed to and fro"
OFF = " covers no pixel of any monitor; the pointer will be held at the screen's edge"
WHOLE = " holds every pixel of every monitor; the pointer is free to go anywhere"


def outside(parameter, text):
    return f'{W}{parameter} "{text}" is outside the 32-bit range; it reads as -2147483648'


def no_number(parameter, text):
    return f'{W}{parameter} "{text}" holds no number; it reads as 0'


def part_number(parameter, text, number, value):
    return f'{W}{parameter} "{text}" is not wholly a number; only "{number}" is read, as {value}'


def one_past(area, pixels, name, command):
    return (f'{W}the rectangle {area} reaches one {pixels} past the monitor "{name}", onto another; WIDTH and HEIGHT '
            f"are the last pixel's offset, so the monitor alone is tethra {command}")


def other(pid):
    return (f"{W}another tethra (process {pid}) already keeps the pointer in on this display; the two will pull it "
            "between their rectangles")


# argv[1..] and the lines expected on standard error, in order.
CASES = [
    (["100", "100", "600", ""],
     [no_number("HEIGHT", ""), f"{W}Y 100 and HEIGHT 0 leave no row where the pointer can rest" + PUSHED]),
    (["abc", "100", "600", "400"], [no_number("X", "abc")]),
    # An empty argument inside the line counts as one more parameter at its end.
    (["0", "", "100", "100"], [no_number("HEIGHT", ""), f"{W}Y 100 and HEIGHT 0 leave no row where the pointer can "
                               "rest" + PUSHED]),
    (["100", "-", "600", "400"], [no_number("Y", "-")]),
    (["100", "100", "&H", "400"], [no_number("WIDTH", "&H"),
                                   f"{W}X 100 and WIDTH 0 leave no column where the pointer can rest" + PUSHED]),
    (["0x780", "100", "600", "400"], [part_number("X", "0x780", "0", 0)]),
    (["100", "100", "1920px", "400"], [part_number("WIDTH", "1920px", "1920", 1920)]),
    (["100", "100", "600", "12,5"], [part_number("HEIGHT", "12,5", "12", 12)]),
    (["100", "100", "-50", "300"], [f"{W}X 100 and WIDTH -50 leave no column where the pointer can rest" + PUSHED]),
    (["100", "100", "2147483647", "300"],
     [f"{W}X 100 and WIDTH 2147483647 leave no column where the pointer can rest" + PUSHED]),
    (["5000", "100", "100", "100"], [f"{W}the rectangle 5000 100 100 100" + OFF]),
    (["100", "-300", "600", "250"], [f"{W}the rectangle 100 -300 600 250" + OFF]),
    # The screen is one 1280 x 1024 monitor: all of it, or more, keeps
    # nothing out.
    (["0", "0", "1279", "1023"], [f"{W}the rectangle 0 0 1279 1023" + WHOLE]),
    (["-10", "-10", "5000", "5000"], [f"{W}the rectangle -10 -10 5000 5000" + WHOLE]),
    (["3000000000", "0", "100", "100"], [outside("X", "3000000000"), f"{W}the rectangle -2147483648 0 100 100" + OFF]),
    (["0", "0", "1e10", "1023"], [outside("WIDTH", "1e10"), f"{W}X 0 and WIDTH -2147483648 leave no column where the "
                                  "pointer can rest" + PUSHED]),
    # Bytes that are not UTF-8, and a terminal's escape, shown as C escapes,
    # as a monitor's name is; a long one cut to 64 characters.
    ([b"1\xff", b"100", b"600", b"400"], [part_number("X", r"1\xff", "1", 1)]),
    ([b"100", b"\xe2\x82", b"600", b"400"], [no_number("Y", r"\xe2\x82")]),
    ([b"100", b"100", b"600\x1b[2J" + b"\xc0\xb1" * 40, b"400"],
     [f'{W}WIDTH "600\\x1b[2J' + "\\xc0\\xb1" * 28 + '\\xc0"... is not wholly a number; only "600" is read, as 600']),
    # Sound: no line at all.
    (["100", "100", "600", "400"], []),
    (["-100", "100", "600", "400"], []),
    ([".4", "100", "1920.7", "400"], []),
    (["100", "100", "1.92e3", "&H780"], []),
    (["100", "100", "&HFFFF&", "400"], []),
    (["0", "0", "1278", "1023"], []),
    (["100", "100", "600", "400", "x"], []),
    (["100", "100", "600", "400", "0x780", "abc"], []),
]


class WarningsTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def errors(self, run):
        return run.output()[1].splitlines()

    def test_each_command_line_gets_its_warnings_and_runs_as_before(self):
        for arguments, lines in CASES:
            with self.subTest(argv=arguments), self.x11.start_tethra(arguments) as run:
                window = run.stop_window()
                # Written before the stop window is made.
                self.assertEqual(self.errors(run), lines)
                area = core_reading(self.x11, arguments).area
                if checkable(self.x11, area):
                    expect_rectangle(self.x11, area, by="motion")
                    expect_rectangle(self.x11, area, by="warp")
                close_trap(self, run, window)

    def test_every_later_tethra_names_each_earlier_one_that_still_runs(self):
        first, first_window = start_trap(self, self.x11, ["100", "100", "600", "400"])
        self.assertEqual(self.errors(first), [])
        second, second_window = start_trap(self, self.x11, ["150", "150", "500", "300"])
        self.assertEqual(self.errors(second), [other(first.pid), HELD])
        third, third_window = start_trap(self, self.x11, ["200", "200", "400", "200"])
        self.assertEqual(self.errors(third), [other(first.pid), other(second.pid), HELD])

        # The first one ends: it is named no more, the others still are, and
        # the key combination is free again.
        close_trap(self, first, first_window)
        fourth, fourth_window = start_trap(self, self.x11, ["100", "100", "600", "400"])
        self.assertEqual(sorted(self.errors(fourth)), sorted([other(second.pid), other(third.pid)]))

        # Killed, as by a crash: nothing is left behind.
        second.process.send_signal(signal.SIGKILL)
        self.assertEqual(second.exit_status(), -signal.SIGKILL)
        close_trap(self, third, third_window)
        close_trap(self, fourth, fourth_window)
        last, last_window = start_trap(self, self.x11, ["100", "100", "600", "400"])
        self.assertEqual(self.errors(last), [])
        expect_rectangle(self.x11, (100, 100, 600, 400), by="warp")
        close_trap(self, last, last_window)

    def test_the_named_monitor_form_also_names_an_earlier_tethra(self):
        first, first_window = start_trap(self, self.x11, ["100", "100", "600", "400"])
        with self.x11.start_tethra(["--list-monitors"]) as listing:
            self.assertEqual(listing.exit_status(), 0)
            output, errors = listing.output()
        # Listing keeps no pointer in, so it neither warns nor counts.
        self.assertEqual(errors, "")
        name, command = output.rstrip("\n").split(": tethra ")
        name = name.split(" ", 1)[0]
        # The screen's one monitor: by its name and by its listed command the
        # rectangle holds every pixel, which is told first.
        whole = f"{W}the rectangle {command}" + WHOLE
        for arguments in (["--monitor", name], command.split()):
            with self.subTest(arguments=arguments):
                second, second_window = start_trap(self, self.x11, arguments)
                self.assertEqual(self.errors(second), [whole, other(first.pid), HELD])
                close_trap(self, second, second_window)
        close_trap(self, first, first_window)

    def test_a_monitors_size_for_width_or_height_is_told_where_the_pixel_past_it_is_on_another_two_monitors(self):
        # DUMMY1, 1024 x 768, left of the 1280 x 1024 primary DUMMY0, whose
        # corner is the root's 1024 0.
        layout = x_server.XORG_DUMMY_LEFT_OF_PRIMARY
        x_server.arrange_monitors(self.x11.server, layout)
        wait_for(self.x11.windows.primary_monitor, lambda primary: primary == tuple(layout[0]), WINDOW_TIMEOUT,
                 "the primary monitor on the right")
        exact = "-1024 0 1023 767"
        cases = [
            (["-1024", "0", "1024", "767"], [one_past("-1024 0 1024 767", "column", "DUMMY1", exact)]),
            (["-1024", "0", "1024", "768"], [one_past("-1024 0 1024 768", "column and one row", "DUMMY1", exact)]),
            # Below DUMMY1 and right of DUMMY0 there is no monitor.
            (["-1024", "0", "1023", "768"], []),
            (["0", "0", "1280", "1024"], []),
            (exact.split(), []),
        ]
        for arguments, lines in cases:
            with self.subTest(argv=arguments):
                run, window = start_trap(self, self.x11, arguments)
                self.assertEqual(self.errors(run), lines)
                close_trap(self, run, window)
        # As written: the primary monitor's first column, root 1024, belongs
        # to the rectangle, and the pointer rests there; past it, it comes back
        # to the column before, root 1023.
        run, window = start_trap(self, self.x11, ["-1024", "0", "1024", "767"])
        for by in MOVES:
            with self.subTest(by=by):
                expect_left_alone(self.x11, (1024, 300), by=by)
                correction_seconds(self.x11, (500, 300), (1100, 300), (1023, 300), by=by)
        close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
