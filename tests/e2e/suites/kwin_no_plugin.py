"""tethra on KDE Plasma under Wayland where tethra's KWin plugin is not
loaded: one line saying what to install, status 1 and no window, for every
form of the command line, and the same from Xwayland with only DISPLAY
set."""

import unittest

import session

FORMS = (["0", "0", "100", "100"], ["--list-monitors"], ["--monitor", "Virtual-0"])
DISPLAY_ONLY = {"WAYLAND_DISPLAY": None, "XDG_SESSION_TYPE": None}
NOT_LOADED_LINE = (
    "tethra: KDE Plasma on Wayland lets only KWin confine the pointer, through tethra's KWin plugin, which KWin "
    "has not loaded: install the tethra-kwin package made for this KWin version, then log out and in again\n")


class NoPluginTest(unittest.TestCase):
    def test_each_form_gets_the_one_line_and_status_1(self):
        kwin = session.current()
        self.assertIsNone(kwin.bus.owner("org.tethra.Tethra"), "the plugin is not loaded")
        for env in (None, DISPLAY_ONLY):
            for arguments in FORMS:
                with self.subTest(arguments=arguments, env=env), kwin.start_tethra(arguments, env=env) as run:
                    self.assertEqual(run.exit_status(), 1)
                    self.assertEqual(run.output(), ("", NOT_LOADED_LINE))
                    self.assertEqual(run.windows(), [])


if __name__ == "__main__":
    unittest.main()
