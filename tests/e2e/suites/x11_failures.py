"""How the native tethra fails: one clear line on standard error and the
status the program promises, at once, never a hang. No display, a display
that cannot be opened (its name escaped and cut as any word of the user's),
one that refuses the connection (the server's reason in tethra's line, no
library's line before it), the X server ending under it, its client killed as
xkill does; a SIGKILL frees the pointer at once; a SIGINT ignored from the
start stays ignored, while SIGTERM still ends it; no parameter (the usage
text) and one to three (a line and the usage text, status 2) need no
display at all."""

import contextlib
import os
import re
import signal
import socket
import struct
import tempfile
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


def write_authority(path, cookie):
    """An X authority file of one MIT-MAGIC-COOKIE-1 entry for this host's
    local connections to any display number, as xauth writes it."""
    def field(data):
        return struct.pack(">H", len(data)) + data
    family_local = 256
    with open(path, "wb") as out:
        out.write(struct.pack(">H", family_local) + field(socket.gethostname().encode()) + field(b"")
                  + field(b"MIT-MAGIC-COOKIE-1") + field(cookie))


@contextlib.contextmanager
def environment(name, value):
    before = os.environ.get(name)
    os.environ[name] = value
    try:
        yield
    finally:
        if before is None:
            del os.environ[name]
        else:
            os.environ[name] = before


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
            # A terminal's escape, a byte that is not UTF-8 and 100,000
            # characters: escaped, and cut to 64 characters.
            ("a name no terminal may take raw", {"DISPLAY": "\x1b[2J\udcff" + ":" * 100000, **NO_WAYLAND},
             r'^tethra: cannot open the X display "\\x1b\[2J\\xff' + ":" * 59 + r'"\.\.\.\n$'),
        ]
        for what, env, line in cases:
            with self.subTest(what), self.x11.start_tethra(AREA, env=env) as run:
                self.expect_failure(run, line)

    def test_a_display_that_refuses_the_connection_gives_the_servers_reason_in_tethras_line_alone(self):
        # A server that takes one cookie, and an authority file with another:
        # libxcb would write the server's reason to standard error first.
        directory = tempfile.mkdtemp(prefix="tethra-auth-")
        self.addCleanup(lambda: [os.remove(os.path.join(directory, f)) for f in os.listdir(directory)]
                        and os.rmdir(directory))
        taken, other = os.path.join(directory, "taken"), os.path.join(directory, "other")
        write_authority(taken, bytes(range(16)))
        write_authority(other, bytes(range(16, 32)))
        with environment("XAUTHORITY", taken):
            server = x_server.start_xvfb(["-auth", taken])
        self.addCleanup(x_server.stop, server)
        # In a Wayland session without GNOME's bus, tethra looks at the X
        # display before it chooses the X11 program, which opens it again.
        no_bus = "unix:path=" + os.path.join(directory, "no-bus")
        sessions = (("", NO_WAYLAND),
                    (" in a Wayland session", {"WAYLAND_DISPLAY": None, "XDG_SESSION_TYPE": "wayland"}),
                    (" beside a Wayland socket", {"WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": None,
                                                  "DBUS_SESSION_BUS_ADDRESS": no_bus}))
        for what, extra in sessions:
            env = {"DISPLAY": server.name, "XAUTHORITY": other, **extra}
            with self.subTest("refused" + what), self.x11.start_tethra(AREA, env=env) as run:
                self.expect_failure(run, r'^tethra: the X display "' + re.escape(server.name)
                                    + r'" refused the connection: "Invalid MIT-MAGIC-COOKIE-1 key"\n$')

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
