"""Hostile command lines given to the real native tethra, byte for byte:
invalid and overlong UTF-8, control characters, the longest argument Linux
passes and a hundred thousand arguments. Each must end, before any display
is opened, in the usage text (nothing but blanks: status 0) or in one line
and the usage text on standard error (one to three parameters: status 2),
or in trap mode with the rectangle that the core reads from the same argv,
and never in a crash. Whatever tethra echoes of them is escaped and cut:
each line on standard error well-formed UTF-8 without a control character
or a replacement character, and short. The sanitizer configuration runs
this suite on its own build of tethra."""

import unittest

import session
from native_run import close_trap, core_reading
from pointer import expect_rectangle
from tethra_native import USAGE_TEXT, too_few

# MAX_ARG_STRLEN is 131,072 bytes with the terminating NUL.
LONGEST_ARGUMENT = 131071
MANY_ARGUMENTS = 100000
CONTROL_BYTES = bytes(range(1, 32)) + b"\x7f"
# A line's length at most: the longest line with its words of 64 characters,
# each escaped to at most 4 bytes, and room to spare.
LONGEST_LINE = 1500


def longest(head, filler, tail):
    """head, filler repeated, tail: one argument of exactly LONGEST_ARGUMENT bytes."""
    room = LONGEST_ARGUMENT - len(head) - len(tail)
    if room % len(filler) != 0:
        raise ValueError("the filler does not fit the longest argument exactly")
    return head + filler * (room // len(filler)) + tail


# why, the mode the case is meant to reach, argv[1..] as bytes. Where a value
# is at stake the hostile bytes follow its digits, so that the rectangle lies
# on the test screen and can be read back through the pointer.
CASES = [
    ("an overlong zero after a digit is no digit", "trap", [b"15\xc0\xb0", b"120", b"600", b"400"]),
    ("overlong zeros of three and four bytes", "trap", [b"150", b"12\xe0\x80\xb0", b"6\xf0\x80\x80\xb0", b"400"]),
    ("an overlong blank is no separator", "too few", [b"150\xc0\xa0120", b"600", b"400"]),
    ("an overlong NUL ends nothing", "trap", [b"150\xc0\x80999", b"120", b"600", b"400"]),
    ("an overlong ampersand starts no hexadecimal form", "trap", [b"1\xc0\xa6H96", b"120", b"600", b"400"]),
    ("surrogate codes, values past U+10FFFF, FE and FF bytes", "trap",
     [b"150\xed\xa0\x80", b"120\xed\xbf\xbf", b"600\xf4\x90\x80\x80", b"400\xfe\xff"]),
    ("stray continuation bytes and sequences cut off before a blank", "trap",
     [b"150\x80\xbf", b"120\xe2\x82", b"600\xf0\x9f\x98", b"400\xc3"]),
    ("a lead byte that would swallow the joining blank", "trap", [b"150\xe2", b"120\xf0", b"600\xc3", b"400"]),
    ("invalid bytes as the only argument", "too few", [b"\xff\xfe\xc0\xaf\xe0\x80\xaf"]),
    ("three invalid arguments", "too few", [b"\xc0\xaf", b"\xed\xa0\x80", b"\xf8\x88\x80\x80\x80"]),
    ("valid UTF-8 beyond ASCII after the numbers", "trap",
     [b"150\xe6\xbc\xa2", b"120\xf0\x9f\x98\x80", b"600\xce\xa9", b"400\xe2\x82\xac"]),

    ("tab, carriage return and line feed after the numbers", "trap", [b"150\t", b"120\r", b"600\n", b"400\x1b[2J"]),
    ("a tab inside an argument is no blank", "too few", [b"150\t120", b"600", b"400"]),
    ("line feeds in place of blanks, in one argument", "too few", [b"150\n120\n600\n400"]),
    ("every control byte after the numbers", "trap", [b"150" + CONTROL_BYTES, b"120", b"600", b"400" + CONTROL_BYTES]),
    ("the numbers, then every control byte as an argument of its own", "trap",
     [b"150", b"120", b"600", b"400"] + [bytes([c]) for c in CONTROL_BYTES]),
    ("empty arguments", "usage", [b"", b"", b""]),

    ("longest argument: 131,068 leading zeros", "trap", [b"100", b"150", b"600", longest(b"", b"0", b"500")]),
    ("longest argument: an exponent of 131,068 digits", "trap", [b"100", b"150", b"600", longest(b"5e", b"0", b"2")]),
    ("longest argument: a hexadecimal form with 131,066 leading zeros", "trap",
     [b"100", b"150", b"600", longest(b"&H", b"0", b"1F4")]),
    ("longest argument: a decimal fraction of 131,067 digits", "trap",
     [b"100", b"150", b"600", longest(b"500.", b"4", b"")]),
    ("longest argument: digits far past the 32-bit range as a fifth parameter", "trap",
     [b"150", b"160", b"700", b"500", longest(b"", b"9", b"")]),
    ("longest argument: invalid bytes as a fifth parameter", "trap",
     [b"150", b"160", b"700", b"500", longest(b"", b"\xff", b"")]),
    ("longest argument: two-byte characters after the last number", "trap",
     [b"150", b"160", b"700", longest(b"500", b"\xc3\xa9", b"")]),
    ("longest argument: blanks after the name and three parameters", "too few",
     [longest(b"", b" ", b"1"), b"2", b"3"]),
    ("longest argument: blanks between the numbers", "trap",
     [longest(b"150", b" ", b"160"), b"700", b"500"]),

    ("a hundred thousand arguments after the four numbers", "trap",
     [b"150", b"160", b"700", b"500"] + [b"x"] * (MANY_ARGUMENTS - 4)),
    ("a hundred thousand empty arguments, then the four numbers", "trap",
     [b""] * MANY_ARGUMENTS + [b"150", b"160", b"700", b"500"]),
    ("a hundred thousand empty arguments", "usage", [b""] * MANY_ARGUMENTS),
]


def unsafe_lines(errors):
    """The lines of standard error (bytes) that are not tethra's, not UTF-8,
    too long, or hold a control character or U+FFFD, which would stand for
    bytes the echo shows as they are."""
    found = []
    for line in errors.split(b"\n")[:-1]:
        try:
            text = line.decode("utf-8")
        except UnicodeDecodeError:
            found.append(line[:200])
            continue
        if (not text.startswith("tethra: ") or len(line) > LONGEST_LINE or "\ufffd" in text
                or any(ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0 for c in text)):
            found.append(line[:200])
    if not errors.endswith(b"\n") and errors:
        found.append(errors.rsplit(b"\n", 1)[-1][:200])
    return found


class HostileCommandLineTest(unittest.TestCase):
    def test_each_ends_in_the_usage_text_or_traps_the_core_rectangle(self):
        x11 = session.current()
        for why, meant, arguments in CASES:
            with self.subTest(why):
                reading = core_reading(x11, arguments)
                # Arguments of blanks alone join into nothing at all.
                blanks = all(argument.strip(b" ") == b"" for argument in arguments)
                mode = "trap" if reading.count >= 4 else "usage" if blanks else "too few"
                self.assertEqual(mode, meant, f"the core counts {reading.count}: the case no longer reads as meant")
                if mode != "trap":
                    # Without a display: both come before any is opened.
                    status, output = 0, (USAGE_TEXT, "")
                    if mode == "too few":
                        status, output = 2, ("", too_few(reading.count) + "\n" + USAGE_TEXT)
                    with x11.start_tethra(arguments, env={"DISPLAY": None}) as run:
                        self.assertEqual(run.exit_status(), status, run.output())
                        self.assertEqual(run.output(), output)
                else:
                    with x11.start_tethra(arguments) as run:
                        window = run.stop_window()
                        expect_rectangle(x11, reading.area, by="motion")
                        expect_rectangle(x11, reading.area, by="warp")
                        close_trap(self, run, window)
                        self.assertEqual(unsafe_lines(run.errors_bytes()), [])


if __name__ == "__main__":
    unittest.main()
