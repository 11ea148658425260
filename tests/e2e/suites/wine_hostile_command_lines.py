"""Hostile command lines given to the real tethra.exe exactly, unit for unit:
the longest line Windows allows, quotation marks never closed, unpaired
surrogates, characters outside the ANSI code page, thousands of blanks and
control characters. Each must end in the usage box or in trap mode with the
rectangle that the core reads from the same line on the same system, and
never in a crash."""

import unittest

import session
from pointer import expect_rectangle
from tethra_windows import TITLE_TEXT, USAGE_TEXT, message_text
from wine_run import LONGEST_COMMAND_LINE, core_reading, describe, utf16_units

CONTROL_UNITS = "".join(chr(code) for code in range(1, 32))


def longest(head, filler, tail):
    """head, then filler repeated, then tail: exactly the longest command
    line, in UTF-16 units, that CreateProcessW takes."""
    room = LONGEST_COMMAND_LINE - len(utf16_units(head)) - len(utf16_units(tail))
    filler_units = len(utf16_units(filler))
    if room % filler_units != 0:
        raise ValueError("the filler does not fit the longest line exactly")
    return head + filler * (room // filler_units) + tail


# why, the mode the case is meant to reach, the command line (program name
# included). Where a value is at stake, the hostile units follow its digits
# or stand in the name or in ignored parameters, so that the rectangle the
# core reads lies on the test screen and can be read back through the pointer.
CASES = [
    ("longest line: one parameter of 32,000 leading zeros", "trap",
     longest("tethra.exe 100 150 600 ", "0", "500")),
    ("longest line: an exponent of 32,000 digits, nearly all leading zeros", "trap",
     longest("tethra.exe 100 150 600 5e", "0", "2")),
    ("longest line: a hexadecimal form with 32,000 leading zeros", "trap",
     longest("tethra.exe 100 150 600 &H", "0", "1F4")),
    ("longest line: tens of thousands of blanks between the parameters", "trap",
     longest("tethra.exe 200", " ", "100 400 300")),
    ("longest line: a quoted program name", "trap",
     longest('"C:\\', "x", '\\tethra.exe" 120 130 500 400')),
    ("longest line: a program name whose quotation mark never closes", "usage",
     longest('"C:\\', "x", "\\tethra.exe 120 130 500 400")),
    ("longest line: the name and nothing but blanks", "usage",
     longest("tethra.exe", " ", "")),
    ("longest line: a fifth parameter of lone low surrogates", "trap",
     longest("tethra.exe 300 200 400 500 ", "\udc00", "")),
    ("longest line: control units after the first number", "trap",
     longest("tethra.exe 150", "\x01", " 250 600 400")),
    ("longest line: characters the ANSI code page lacks after the last number", "trap",
     longest("tethra.exe 150 250 600 400", "\u6f22", "")),

    ("a quotation mark opens the line and never closes", "usage", '"tethra.exe 100 100 500 500'),
    ("the line is one quotation mark", "usage", '"'),
    ("the fourth parameter's quotation mark never closes and runs to the end", "trap",
     'tethra.exe 150 160 700 "500 1 1 1'),
    ("a quoted program name holding every control unit", "trap",
     '"tethra' + CONTROL_UNITS + '.exe" 120 130 700 500'),

    ("lone surrogates in the name and after every number", "trap",
     "teth\ud800ra.exe 150\udc00 160\ud800 700\udbff 500\udfff"),
    ("a reversed surrogate pair as a fifth parameter", "trap", "tethra.exe 150 160 700 500 \udc00\ud800"),
    ("a lone surrogate as the whole program name, three parameters", "usage", "\ud800 1 2 3"),
    ("a lone surrogate as the last of three parameters", "usage", "tethra.exe 1 2 \udfff"),

    ("fullwidth digits, which best-fit mapping may make digits", "trap",
     "tethra.exe 1\uff150 1\uff160 7\uff100 5\uff100"),
    ("CJK, an astral character, Greek and the euro sign after the numbers", "trap",
     "tethra.exe 200\u6f22\u5b57 250\U0001F600 600\u03a9 400\u20ac"),
    ("a no-break space, which is no blank, inside a parameter", "trap",
     "tethra.exe 200\u00a0999 250 600 400 \u3000"),
    ("C1 controls, the replacement character and noncharacters after the numbers", "trap",
     "tethra.exe 150\u0080\u0081\u009f 160\ufffd 700\ufeff 500\uffff"),

    ("thousands of blanks after the name, then three parameters", "usage", "tethra.exe" + " " * 5000 + "1 2 3"),
    ("thousands of blanks between the parameters", "trap",
     "tethra.exe 150" + " " * 3000 + "160" + " " * 3000 + "700 500"),
    ("thousands of blanks at the end", "trap", "tethra.exe 300 200 400 500" + " " * 5000),
    ("thousands of blanks open the line, so the name is empty", "trap", " " * 4000 + "150 160 700 500"),

    ("a tab after the name opens the parameters", "trap", "tethra.exe\t150 160 700 500"),
    ("a carriage return and a line feed after the name", "trap", "tethra.exe\r\n150 160 700 500"),
    ("tabs, a carriage return and a line feed in place of blanks", "usage", "tethra.exe 150\t160\r700\n500"),
    ("tabs, carriage returns and line feeds before the numbers", "trap", "tethra.exe \r\n\t150 \t160 \n700 \r500"),
    ("bell, backspace, escape sequences and DEL after the numbers", "trap",
     "tethra.exe 150\x07\x08\x0b\x0c 160\x1b[2J 700\x7f 500\x01\x02\x03"),
    ("every control unit ends the name and opens three parameters", "usage", "tethra.exe" + CONTROL_UNITS + " 1 2"),
]


class HostileCommandLineTest(unittest.TestCase):
    def test_each_ends_in_the_usage_box_or_traps_the_core_rectangle(self):
        wine = session.current()
        for why, meant, text in CASES:
            units = utf16_units(text)
            with self.subTest(why, line=describe(units)):
                reading = core_reading(wine, text)
                mode = "trap" if reading.count >= 4 else "usage"
                self.assertEqual(mode, meant, f"the core counts {reading.count}: the case no longer reads as meant")
                run = wine.start(text)
                self.addCleanup(run.end)
                if mode == "usage":
                    box = run.message_box()
                    self.assertEqual((box["caption"], message_text(box)), (TITLE_TEXT, USAGE_TEXT))
                    run.close_message_box(box)
                else:
                    window = run.stop_window()
                    expect_rectangle(wine, reading.area)
                    run.close_stop_window(window)
                self.assertEqual(run.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
