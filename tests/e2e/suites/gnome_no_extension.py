"""tethra on GNOME Shell under Wayland where its extension does not run: one
line for each cause, as the shell reports the extension and its folders on
disk show it, and status 1 with no window: not installed; installed during
the session; installed and disabled (enabling it is then enough, at once);
enabled but out of date, or in error, with the shell's version and its own
error text. The same from Xwayland with only DISPLAY set (ssh -X, sudo, a
launcher), through the session bus; and where the bus reached is not
GNOME's, or there is none, one line: a Wayland desktop that cannot be
confined, or this Xwayland reached from outside its desktop."""

import os
import re
import shutil
import subprocess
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
ERROR_LINE = re.compile(r"^tethra: tethra's GNOME Shell extension tethra@tethra failed in GNOME Shell "
                        r"(?P<version>\S+): (?P<error>.*tethra test: enable failed on purpose.*)\n$")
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
        """Each form ends with status 1, line alone on standard error (a
        string, or a pattern it matches) and no window; the last output."""
        for arguments in FORMS:
            with self.subTest(arguments=arguments, env=env), self.gnome.start_tethra(arguments, env=env) as run:
                self.assertEqual(run.exit_status(), 1)
                output, errors = run.output()
                self.assertEqual(output, "")
                if isinstance(line, str):
                    self.assertEqual(errors, line)
                else:
                    self.assertRegex(errors, line)
                self.assertEqual(run.windows(), [])
        return errors


class NotInstalledTest(CauseCase):
    def test_not_installed_each_form_says_how_to_install_it(self):
        self.assert_refused(NOT_INSTALLED_LINE)

    def test_not_installed_from_display_only_through_the_session_bus(self):
        self.assert_refused(NOT_INSTALLED_LINE, env=DISPLAY_ONLY)

    def test_installed_during_the_session_says_to_log_out_and_in(self):
        # The shell reads the extension folders only as it starts: one copied
        # in now stays unknown to it, as after apt install in a session.
        folder = os.path.join(os.environ["HOME"], ".local", "share", "gnome-shell", "extensions", UUID)
        shutil.copytree(gnome_session.TETHRA_EXTENSION, folder)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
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
        errors = self.assert_refused(ERROR_LINE)
        self.assertEqual(ERROR_LINE.match(errors)["version"], shell_version())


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


if __name__ == "__main__":
    unittest.main()
