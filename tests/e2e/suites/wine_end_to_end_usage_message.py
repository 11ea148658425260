"""Usage mode: fewer than four parameters, counted as blanks plus one."""

import unittest

import session
from pointer import expect_left_alone
from tethra_windows import TITLE_TEXT, USAGE_TEXT, buttons, message_text
from wine_probe import HTCLOSE, centre, child


def click_ok(wine, run, box):
    button = child(box, "Button", 1)
    x, y = centre(button["rect"])
    wine.x.click((box["client"][0] + x, box["client"][1] + y))


def press(key):
    def close(wine, run, box):
        run.foreground(box)
        wine.x.keys(key)
    return close


def click_close_box(wine, run, box):
    point = wine.probe.hit_point(box, HTCLOSE)
    wine.x.click((point["x"], point["y"]))


CLOSINGS = {
    "OK button": click_ok,
    "Enter": press("Return"),
    "Esc": press("Escape"),
    "close box": click_close_box,
}

# The exact command lines: the program counts the blanks in what it is given,
# quoted or not.
CASES = [
    # command line, how the box is closed, why
    ("tethra.exe", "OK button", "no parameter at all"),
    ('tethra.exe ""', "Enter", "one empty parameter"),
    ("tethra.exe 7", "Esc", "one parameter"),
    ("tethra.exe 1 2", "close box", "two parameters"),
    ("tethra.exe 1 2 3", "OK button", "three parameters"),
    ('tethra.exe "1 2 3"', "Enter", "two blanks inside quotation marks still count"),
    ('tethra.exe "0\t0\t1920\t1080"', "Esc", "tabs are not blanks: one parameter"),
    # tethra.exe knows no options: what the native program refuses as one
    # is a parameter here, counted as any other.
    ("tethra.exe --monitors", "close box", "an option no form has: one parameter"),
    ("tethra.exe -l 1 2", "OK button", "a letter after the minus sign: three parameters"),
]


class UsageMessageTest(unittest.TestCase):
    def test_usage_box_shows_the_usage_text_and_its_closing_ends_with_0(self):
        wine = session.current()
        for line, closing, why in CASES:
            with self.subTest(why, line=line, closed_by=closing):
                with wine.start(line) as run:
                    box = run.message_box()
                    self.assertEqual(box["caption"], TITLE_TEXT)
                    self.assertEqual(message_text(box), USAGE_TEXT)
                    self.assertEqual(buttons(box), ["OK"])
                    # No worker in usage mode: the pointer goes where it is put.
                    expect_left_alone(wine, (1200, 40))
                    CLOSINGS[closing](wine, run, box)
                    self.assertEqual(run.exit_code(), 0)
                    self.assertEqual(run.windows(), [])


if __name__ == "__main__":
    unittest.main()
