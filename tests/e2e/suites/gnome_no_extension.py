"""tethra on GNOME Shell under Wayland without its extension (not installed,
not enabled, or the shell not restarted since): one line says the two
commands that make it work, and it ends with status 1, showing no window;
and where it reaches only Xwayland, as on a Wayland desktop other than
GNOME, one line says that the desktop cannot be confined; a session bus
that takes the connection but never answers is told in one line, and
tethra ends with status 1."""

import os
import socket
import tempfile
import unittest

import session

LINE = ("tethra: GNOME on Wayland lets only the shell confine the pointer, through tethra's extension: run "
        "gnome-extensions enable tethra@tethra, then log out and in again\n")
SILENT_LINE = "tethra: the session bus did not answer\n"
CANNOT_LINE = ("tethra: this Wayland desktop cannot be confined: it lets no program hold the pointer, and Xwayland "
               "moves only its own; tethra works on X11 and on GNOME with its extension\n")


class WithoutExtensionTest(unittest.TestCase):
    def test_each_form_says_what_to_do_and_ends_with_1(self):
        gnome = session.current()
        self.assertIsNone(gnome.bus.owner("org.tethra.Tethra"))
        self.assertIsNotNone(gnome.bus.owner("org.gnome.Shell"))
        for arguments in (["0", "0", "100", "100"], ["--list-monitors"], ["--monitor", "Meta-0"]):
            with self.subTest(arguments=arguments), gnome.start_tethra(arguments) as run:
                self.assertEqual(run.exit_status(), 1)
                self.assertEqual(run.output(), ("", LINE))
                self.assertEqual(run.windows(), [])


class RefusalTest(unittest.TestCase):
    def test_a_desktop_reached_only_through_xwayland_is_refused_in_one_line(self):
        # Without the session bus tethra sees only Xwayland, as on a Wayland
        # desktop other than GNOME.
        gnome = session.current()
        env = {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": None}
        for arguments in (["0", "0", "100", "100"], ["--list-monitors"], ["--monitor", "Meta-0"]):
            with self.subTest(arguments=arguments), gnome.start_tethra(arguments, env=env) as run:
                self.assertEqual(run.exit_status(), 1)
                self.assertEqual(run.output(), ("", CANNOT_LINE))
                self.assertEqual(run.windows(), [])


class SilentBusTest(unittest.TestCase):
    def test_a_bus_that_never_answers_is_told_in_one_line(self):
        gnome = session.current()
        # The kernel takes connections on a listening socket nobody reads.
        with tempfile.TemporaryDirectory() as folder, socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as silent:
            path = os.path.join(folder, "bus")
            silent.bind(path)
            silent.listen(16)
            env = {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={path}"}
            for arguments in (["0", "0", "100", "100"], ["--list-monitors"]):
                with self.subTest(arguments=arguments), gnome.start_tethra(arguments, env=env) as run:
                    self.assertEqual(run.exit_status(), 1)
                    self.assertEqual(run.output(), ("", SILENT_LINE))
                    self.assertEqual(run.windows(), [])


if __name__ == "__main__":
    unittest.main()
