"""Usage mode: fewer than four parameters, counted as blanks plus one."""

import unittest

import session
from pointer import expect_left_alone
from probe import HTCLOSE, centre, child
from tethra import TITLE_TEXT, USAGE_TEXT, TethraRun, buttons, message_text


def click_ok(run, box):
    button = child(box, "Button", 1)
    x, y = centre(button["rect"])
    run.session.input.click((box["client"][0] + x, box["client"][1] + y))


def press(key):
    def close(run, box):
        run.foreground(box)
        run.session.input.keys(key)
    return close


def click_close_box(run, box):
    point = run.session.probe.hit_point(box, HTCLOSE)
    run.session.input.click((point["x"], point["y"]))


CLOSINGS = {
    "OK button": click_ok,
    "Enter": press("Return"),
    "Esc": press("Escape"),
    "close box": click_close_box,
}

# Wine joins the arguments with single blanks and puts quotation marks around
# one that holds a blank or a tab, or is empty: the program counts the blanks
# in what it is given.
CASES = [
    # arguments, how the box is closed, why
    ([], "OK button", "no parameter at all"),
    ([""], "Enter", "one empty parameter"),
    (["7"], "Esc", "one parameter"),
    (["1", "2"], "close box", "two parameters"),
    (["1", "2", "3"], "OK button", "three parameters"),
    (["1 2 3"], "Enter", "two blanks inside quotation marks still count"),
    (["0\t0\t1920\t1080"], "Esc", "tabs are not blanks: one parameter"),
]


class UsageMessageTest(unittest.TestCase):
    def test_usage_box_shows_the_usage_text_and_its_closing_ends_with_0(self):
        wine = session.current()
        for arguments, closing, why in CASES:
            with self.subTest(why, arguments=arguments, closed_by=closing):
                with TethraRun(wine, arguments) as run:
                    box = run.message_box()
                    self.assertEqual(box["caption"], TITLE_TEXT)
                    self.assertEqual(message_text(box), USAGE_TEXT)
                    self.assertEqual(buttons(box), ["OK"])
                    # No worker in usage mode: the pointer goes where it is put.
                    expect_left_alone(wine, (1200, 40))
                    CLOSINGS[closing](run, box)
                    self.assertEqual(run.exit_code(), 0)
                    self.assertEqual(run.windows(), [])


if __name__ == "__main__":
    unittest.main()
