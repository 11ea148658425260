"""tethra on GNOME Shell under Wayland where its extension does not run: one
line for each cause, as the shell reports the extension and its folders on
disk show it, and status 1 with no window: not installed; installed during
the session; installed and disabled (enabling it is then enough, at once);
enabled but out of date, or in error, with the shell's version and its own
error text. The same from Xwayland with only DISPLAY set (ssh -X, sudo, a
launcher), through the session bus; and where the bus reached is not
GNOME's, or there is none, one line: a Wayland desktop that cannot be
confined, or this Xwayland reached from outside its desktop. A session bus
that takes the connection but never answers is told in one line, and
tethra ends with status 1."""

import os
import shutil
import socket
import subprocess
import tempfile
import unittest

import gnome_session
import session
from native_run import close_trap

UUID = "tethra@tethra"
EXTENSION_NAME = "org.tethra.Tethra"
# The shell's enabling of an extension, under load.
EXTENSION_TIMEOUT = 30
FORMS = (["0", "0", "100", "100"], ["--list-monitors"], ["--monitor", "Meta-0"])
# Started from ssh -X, sudo or a launcher: Xwayland's DISPLAY alone.
DISPLAY_ONLY = {"WAYLAND_DISPLAY": None, "XDG_SESSION_TYPE": None}
NO_BUS = {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": None}

NOT_INSTALLED_LINE = (
    "tethra: GNOME on Wayland lets only the shell confine the pointer, through tethra's extension tethra@tethra, "
    "which is not installed: install the tethra package, log out and in again, then run gnome-extensions enable "
    "tethra@tethra\n")
DURING_SESSION_LINE = (
    "tethra: tethra's GNOME Shell extension tethra@tethra was installed after the shell started, and the shell "
    "loads new extensions only when it starts: log out and in again, then run gnome-extensions enable tethra@tethra\n")
DISABLED_LINE = ("tethra: tethra's GNOME Shell extension tethra@tethra is disabled: run gnome-extensions enable "
                 "tethra@tethra (it starts at once), then tethra again\n")
OUT_OF_DATE_LINE = ("tethra: tethra's GNOME Shell extension tethra@tethra is out of date: it does not support GNOME "
                    "Shell {version}; install the tethra package made for it\n")
ERROR_LINE = "tethra: tethra's GNOME Shell extension tethra@tethra failed in GNOME Shell {version}: {error}\n"
SILENT_LINE = "tethra: the session bus did not answer\n"
CANNOT_LINE = ("tethra: this Wayland desktop cannot be confined: it lets no program hold the pointer, and Xwayland "
               "moves only its own; tethra works on X11 and on GNOME with its extension\n")
OUTSIDE_LINE = ("tethra: this X display is Xwayland, where no program outside the Wayland desktop can keep the "
                "pointer in: run tethra in a terminal of that desktop, with its WAYLAND_DISPLAY and session bus\n")


def shell_version():
    """GNOME Shell's version as the program itself prints it ("GNOME Shell 43.9")."""
    text = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True, check=True).stdout
    return text.split()[-1]


class CauseCase(unittest.TestCase):
    def setUp(self):
        self.gnome = session.current()
        self.assertIsNone(self.gnome.bus.owner(EXTENSION_NAME))
        self.assertIsNotNone(self.gnome.bus.owner("org.gnome.Shell"))

    def assert_refused(self, line, env=None):
        """Each form ends with status 1, line alone on standard error and no
        window."""
        for arguments in FORMS:
            with self.subTest(arguments=arguments, env=env), self.gnome.start_tethra(arguments, env=env) as run:
                self.assertEqual(run.exit_status(), 1)
                self.assertEqual(run.output(), ("", line))
                self.assertEqual(run.windows(), [])


class NotInstalledTest(CauseCase):
    def test_not_installed_each_form_says_how_to_install_it(self):
        self.assert_refused(NOT_INSTALLED_LINE)

    def test_not_installed_from_display_only_through_the_session_bus(self):
        self.assert_refused(NOT_INSTALLED_LINE, env=DISPLAY_ONLY)

    def test_installed_during_the_session_says_to_log_out_and_in(self):
        # The shell reads the extension folders only as it starts: one
        # installed now stays unknown to it, as after apt install in a session.
        extensions = os.path.join(os.environ["HOME"], ".local", "share", "gnome-shell", "extensions")
        installed = gnome_session.install_extensions([gnome_session.TETHRA_EXTENSION], extensions,
                                                     gnome_session.shell_version())
        self.addCleanup(shutil.rmtree, installed[0], ignore_errors=True)
        self.assert_refused(DURING_SESSION_LINE)
        self.assert_refused(DURING_SESSION_LINE, env=DISPLAY_ONLY)


class DisabledTest(CauseCase):
    def test_disabled_says_to_enable_it_and_enabling_is_enough(self):
        self.assert_refused(DISABLED_LINE)
        self.assert_refused(DISABLED_LINE, env=DISPLAY_ONLY)
        subprocess.run(["gnome-extensions", "enable", UUID], check=True, timeout=EXTENSION_TIMEOUT)
        self.gnome.bus.wait_for_owner(EXTENSION_NAME, EXTENSION_TIMEOUT)
        with self.gnome.start_tethra(["100", "100", "300", "200"]) as run:
            close_trap(self, run, run.stop_window())
            self.assertEqual(run.output(), ("", ""))


class OutOfDateTest(CauseCase):
    def test_out_of_date_names_the_shells_version(self):
        self.assert_refused(OUT_OF_DATE_LINE.format(version=shell_version()))


class InErrorTest(CauseCase):
    def test_in_error_gives_the_shells_error_text_and_version(self):
        info, = self.gnome.bus.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Extensions",
                                    "GetExtensionInfo", "s", [UUID])
        self.assertEqual(info.get("state"), 3, "the faulty extension is in error")
        self.assertTrue(info.get("error"), "the shell gives its error text")
        self.assert_refused(ERROR_LINE.format(version=shell_version(), error=info["error"]))


class RefusalTest(unittest.TestCase):
    def test_a_desktop_reached_only_through_xwayland_is_refused_in_one_line(self):
        # Without the session bus tethra sees only Xwayland, as on a Wayland
        # desktop other than GNOME.
        gnome = session.current()
        for arguments in FORMS:
            with self.subTest(arguments=arguments), gnome.start_tethra(arguments, env=NO_BUS) as run:
                self.assertEqual(run.exit_status(), 1)
                self.assertEqual(run.output(), ("", CANNOT_LINE))
                self.assertEqual(run.windows(), [])

    def test_xwayland_from_outside_its_desktop_is_refused_in_one_line(self):
        # DISPLAY alone and no GNOME bus, as from sudo or ssh -X: Xwayland is
        # known by its outputs, whatever the environment says.
        gnome = session.current()
        for arguments in FORMS:
            with self.subTest(arguments=arguments), \
                    gnome.start_tethra(arguments, env={**DISPLAY_ONLY, **NO_BUS}) as run:
                self.assertEqual(run.exit_status(), 1)
                self.assertEqual(run.output(), ("", OUTSIDE_LINE))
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
