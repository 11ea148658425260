"""tethra's Debian package (scripts/package-deb.sh, --tool deb=PATH) on the
GNOME Shell of the Debian release it is made for, in a root filesystem of
that release that has GNOME but not tethra (run_suite.py --root-filesystem
SUITE --writable-root), installed the way a user installs it: apt install of
the package file, then gnome-extensions enable tethra@tethra. Installed during
a session, the extension is not seen until the next login, and tethra says
so in one line; after it, tethra keeps the pointer in. Installed before a
session, the extension is turned on at once by gnome-extensions enable."""

import subprocess
import unittest

import processes
import session
from gnome_no_extension import DISABLED_LINE, DURING_SESSION_LINE
from gnome_tethra import EXTENSION_NAME, EXTENSION_TIMEOUT, UUID, GnomeCase, primary_origin
from native_run import close_trap

PROGRAM = "/usr/bin/tethra"
RECTANGLE = (200, 150, 400, 300)
# apt installs the one package from its file, with everything it needs
# already there: seconds; the bound is for a loaded machine.
APT_TIMEOUT = 120


class PackageTest(GnomeCase):
    def setUp(self):
        self.gnome = session.current()
        self.probe = self.gnome.probe
        self.bus = self.gnome.bus

    def extensions_tool(self, command):
        subprocess.run(["gnome-extensions", command, UUID], check=True, timeout=EXTENSION_TIMEOUT)

    def assert_says_what_to_do(self, line):
        """The extension not running: tethra ends with 1 and the line for the
        cause, and shows no window."""
        self.assertIsNone(self.bus.owner(EXTENSION_NAME))
        with self.gnome.start([PROGRAM, *map(str, RECTANGLE)]) as run:
            self.assertEqual(run.exit_status(), 1)
            self.assertEqual(run.output(), ("", line))
            self.assertEqual(run.windows(), [])

    def assert_confines(self):
        """The packaged tethra keeps every push on the rectangle's edges."""
        self.bus.wait_for_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)
        self.origin = primary_origin()
        x, y, width, height = RECTANGLE
        self.probe.warp(*self.stage((x + width // 2, y + height // 2)))
        run = self.gnome.start([PROGRAM, *map(str, RECTANGLE)])
        self.addCleanup(run.end)
        window = run.stop_window()
        self.assert_kept_in(RECTANGLE)
        close_trap(self, run, window)

    def test_installed_during_a_session_after_the_next_login_and_before_one_at_once(self):
        processes.run_to_end(["apt-get", "install", "--yes", self.gnome.tool("deb")], APT_TIMEOUT)
        self.extensions_tool("enable")
        with self.subTest("installed during the session"):
            self.assert_says_what_to_do(DURING_SESSION_LINE)
        self.gnome.restart_gnome_shell()
        with self.subTest("after the next login"):
            self.assert_confines()
        # Now installed before the session: off at its start, on at once
        # when enabled.
        self.extensions_tool("disable")
        self.gnome.restart_gnome_shell()
        with self.subTest("installed before the session, not enabled"):
            self.assert_says_what_to_do(DISABLED_LINE)
        self.extensions_tool("enable")
        with self.subTest("installed before the session, enabled"):
            self.assert_confines()


if __name__ == "__main__":
    unittest.main()
