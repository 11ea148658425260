"""How the native tethra fails: one clear line on standard error and the
status the program promises, at once, never a hang. No display, a display
that cannot be opened, the X server ending under it, its client killed as
xkill does; a SIGKILL frees the pointer at once; a SIGINT ignored from the
start stays ignored, while SIGTERM still ends it; no parameter (the usage
text) and one to three (a line and the usage text, status 2) need no
display at all."""

import os
import re
import signal
import unittest

import session
import x_server
from native_run import PROMPT_EXIT_TIMEOUT
from pointer import MOVES, correction_seconds, expect_free_at_once
from tethra_native import USAGE_TEXT, too_few
from x_windows import Windows

AREA = ("100", "100", "600", "400")
INSIDE, ESCAPE, TARGET = (300, 300), (900, 300), (699, 300)
OUTSIDE = (1000, 800)
# Every variable by which a program may believe it runs under Wayland.
NO_WAYLAND = {"WAYLAND_DISPLAY": None, "XDG_SESSION_TYPE": None}
CONNECTION_LOST = re.compile(r"tethra: .*connection.*X display.*\n")


def unused_display():
    """A display name no server answers on: no socket, no lock file."""
    number = 64000 + os.getpid() % 1000
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


class FailureTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def expect_failure(self, run, line):
        """Status 1 at once, and nothing on standard error but one line that line matches."""
        self.assertEqual(run.exit_status(PROMPT_EXIT_TIMEOUT), 1, run.output())
        output, errors = run.output()
        self.assertEqual(output, "")
        self.assertEqual(errors.count("\n"), 1, errors)
        self.assertRegex(errors, line)

    def test_no_display_or_one_that_cannot_be_opened(self):
        unused = unused_display()
        cases = [
            ("no DISPLAY", {"DISPLAY": None, **NO_WAYLAND}, r"^tethra: .*DISPLAY.*\n$"),
            ("DISPLAY empty", {"DISPLAY": "", **NO_WAYLAND}, r"^tethra: .*DISPLAY.*\n$"),
            ("no DISPLAY in a Wayland session", {"DISPLAY": None, "WAYLAND_DISPLAY": "wayland-0",
                                                "XDG_SESSION_TYPE": None},
             r"^tethra: .*DISPLAY.*Wayland compositors do not let programs move the pointer\n$"),
            ("a display that cannot be opened", {"DISPLAY": unused, **NO_WAYLAND},
             r"^tethra: cannot open the X display \"" + re.escape(unused) + r"\"\n$"),
            ("a display that cannot be opened in a Wayland session",
             {"DISPLAY": unused, "WAYLAND_DISPLAY": None, "XDG_SESSION_TYPE": "wayland"},
             r"^tethra: cannot open .*Wayland compositors do not let programs move the pointer\n$"),
        ]
        for what, env, line in cases:
            with self.subTest(what), self.x11.start_tethra(AREA, env=env) as run:
                self.expect_failure(run, line)

    def test_fewer_than_four_parameters_print_the_usage_without_a_display(self):
        # An empty first argument only adds a blank after the program's name,
        # which counts for nothing: three parameters.
        cases = [([], 0, (USAGE_TEXT, "")), ([""], 0, (USAGE_TEXT, ""))]
        for arguments, count in ((["1"], 1), (["1", "2", "3"], 3), (["1 2 3"], 3), (["", "0", "100", "100"], 3)):
            cases.append((arguments, 2, ("", too_few(count) + "\n" + USAGE_TEXT)))
        for arguments, status, output in cases:
            with self.subTest(argv=arguments), \
                    self.x11.start_tethra(arguments, env={"DISPLAY": None}) as run:
                self.assertEqual(run.exit_status(), status)
                self.assertEqual(run.output(), output)

    def test_the_server_ending_ends_it_with_status_1(self):
        server = x_server.start_xvfb()
        self.addCleanup(x_server.stop, server)
        windows = Windows(server.name, managed=False)
        with self.x11.start_tethra(AREA, env={"DISPLAY": server.name}, windows=windows) as run:
            try:
                run.stop_window()
            finally:
                windows.close()
            x_server.stop(server)
            self.expect_failure(run, CONNECTION_LOST)

    def test_its_client_killed_as_xkill_does_ends_it_with_status_1(self):
        with self.x11.start_tethra(AREA) as run:
            window = run.stop_window()
            for by in MOVES:
                correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
            self.x11.windows.kill_client(window)
            self.expect_failure(run, CONNECTION_LOST)
            expect_free_at_once(self.x11, OUTSIDE, by="warp")

    def test_sigkill_frees_the_pointer_at_once(self):
        with self.x11.start_tethra(AREA) as run:
            run.stop_window()
            for by in MOVES:
                correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
            run.process.send_signal(signal.SIGKILL)
            self.assertEqual(run.exit_status(PROMPT_EXIT_TIMEOUT), -signal.SIGKILL)
            expect_free_at_once(self.x11, OUTSIDE, by="warp")

    def test_sigint_ignored_when_it_starts_stays_ignored_and_sigterm_still_ends_it(self):
        # As a command started with & from a script inherits it.
        command = ["/bin/sh", "-c", 'trap "" INT; exec "$0" "$@"', self.x11.program, *AREA]
        with self.x11.start(command) as run:
            run.stop_window()
            run.process.send_signal(signal.SIGINT)
            for by in MOVES:
                correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
            self.assertIsNone(run.process.poll())
            run.process.send_signal(signal.SIGTERM)
            self.assertEqual(run.exit_status(PROMPT_EXIT_TIMEOUT), -signal.SIGTERM)
            expect_free_at_once(self.x11, OUTSIDE, by="warp")


if __name__ == "__main__":
    unittest.main()
