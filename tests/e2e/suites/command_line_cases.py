"""Command lines and the rectangles the program must read from them, for
tethra.exe and the native tethra alike. Each row is keyed by the argument
text: what follows "tethra.exe " on Windows, and argv[1..] joined with single
blanks natively. Every rectangle lies well inside the 1280 x 1024 test
screen, away from its borders, so that each side can be crossed and the
values read back through the pointer. The shared rows are ASCII: beyond it
the two programs decode the line differently."""

from collections import namedtuple

Row = namedtuple("Row", "text area why")

# Checked on every side and corner, not only at the two corners.
EVERY_SIDE = [
    Row("100 50 200 100", (100, 50, 200, 100), "plain decimals"),
    Row("100.5 &H32 2e2 100px", (100, 50, 200, 100), "a half to even, hexadecimal, exponent, text after"),
    Row("&H64 49.5 &O620 &B11001000 7", (100, 50, 400, 200),
        "hexadecimal, a half up to even, octal, binary; a fifth parameter ignored"),
    Row("640 &h1F4 5.5e1 0.0012e5 x", (640, 500, 55, 120), "exponents; lower-case radix letter"),
]

MORE_FORMS = [
    Row("1.92e2 1e2 5E2 2.5D2", (192, 100, 500, 250), "exponents with e, E and D"),
    Row("1500e-1 12e+1 6000E-1 4d2", (150, 120, 600, 400), "signed exponents"),
    Row("&O144 &144 &Q620 &B100101100", (100, 100, 400, 300), "octal with O, with no letter and with Q; binary"),
    Row("&H64& &H0C8 &H190&& 300?", (100, 200, 400, 300), "hexadecimal suffixes and a leading zero; text after"),
    Row("&hff &h78 &h258 &h190", (255, 120, 600, 400), "lower-case hexadecimal digits"),
    Row("+150 +120 +600 +400", (150, 120, 600, 400), "a plus sign"),
    Row("100.5 101.5 400.49 299.51", (100, 102, 400, 300), "halves to the even neighbour, nearest otherwise"),
    Row("150.7 120.2 600.5 399.5", (151, 120, 600, 400), "fractions rounded"),
    Row("000150 0120 0600.0 00400", (150, 120, 600, 400), "leading zeros"),
    Row('"150" "120" 600 "400"', (150, 120, 600, 400), "quoted parameters"),
    Row("150px 120.0e0abc 600xyz 4e2;", (150, 120, 600, 400), "text after each number"),
    Row("150 120 600 400 9999 -5", (150, 120, 600, 400), "parameters after the fourth ignored"),
]

SHARED = EVERY_SIDE + MORE_FORMS

# The native program only: argv split otherwise than at the blanks of a
# shared row's text (it reads the same joined text), and UTF-8 beyond ASCII,
# which never belongs to a number. Each: argv[1..], the rectangle, why.
NATIVE_ONLY = [
    (["100 50", "200", "100"], (100, 50, 200, 100), "two parameters in one argument"),
    (["100 50 200 100"], (100, 50, 200, 100), "all four in one argument"),
    (["150\u00e9", "120\u20ac", "600\U0001F600", "400\u00a0"], (150, 120, 600, 400),
     "characters beyond ASCII after each number"),
    (["15\uff10", "120", "600", "400"], (15, 120, 600, 400), "a fullwidth digit is no digit"),
]
