"""Start-up refuses a platform outside the NT family: Wine reports Windows 98
to a program whose AppDefaults say so."""

import unittest

import session
from tethra_windows import DIALOG_CLASS, TITLE_TEXT, buttons, message_text

PROGRAM_NAME = "tethra-win98.exe"
APP_DEFAULTS = r"HKCU\Software\Wine\AppDefaults" + "\\" + PROGRAM_NAME


class PlatformRefusalTest(unittest.TestCase):
    def test_win98_shows_no_support_box_with_default_caption_and_ends_with_255(self):
        wine = session.current()
        # A copy under a name of its own, so the setting touches no other run.
        program = wine.copy_of_program(PROGRAM_NAME)
        wine.prefix.set_value(APP_DEFAULTS, "Version", "win98")
        self.addCleanup(wine.prefix.delete_value, APP_DEFAULTS, "Version")
        # Four parameters: had start-up gone on, the stop window would show.
        with wine.start(f"{PROGRAM_NAME} 0 0 1279 1023", program=program) as run:
            box = run.first_window()
            self.assertEqual(box["class"], DIALOG_CLASS)
            self.assertEqual(message_text(box), "Win98 No Support")
            # A null caption: the system's own, "Error" in Wine.
            self.assertEqual(box["caption"], "Error")
            self.assertEqual(buttons(box), ["OK"])
            self.assertEqual([w for w in run.windows() if w["caption"] == TITLE_TEXT], [])
            run.foreground(box)
            wine.x.keys("Return")
            self.assertEqual(run.exit_code(), 255)


if __name__ == "__main__":
    unittest.main()
