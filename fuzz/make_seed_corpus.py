#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (fuzz/corpus/<target>/) from
the documented edge cases of the number reading, the command line and the
confinement rule. Run it again after changing a case; the files are kept in
the repository so that a fuzz run starts from them without Python."""

import pathlib
import shutil
import struct

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"

NUMBER_TEXTS = [
    # Rounding and the decimal form.
    "1.5", "2.5", "3.5", "-0.5", "-1.5", "1920.7", "-1920.5", "9.5e0",
    "+5", "-0", ".5", "5.", "000012.5", "0.0012e3",
    "1e3", "1E-3", "2d2", "1e", "1e+",
    "1920px", "1,5", "0x10", "--5", "-&H10", "abc", "-", ".",
    "\t7", "\r7", "\n7", " \t\r\n-7.5",
    # Radix forms.
    "&H780", "&h780", "&B11110000000", "&O3600", "&Q3600", "&3600",
    "&HFFFF", "&H0FFFF", "&HFFFF&", "&HFFFF%", "&HFFFF?", "&H8000", "&H10000",
    "&HFFFFFFFF", "&HFFFFFFFF&", "&H80000000", "&H0FFFFFFFF", "&HFFFFFFFF&&",
    "&", "&H", "&8", "&HG", "&H1G", "&B102",
    "&HFFFFFFFFFFFFFFFF", "&HFFFFFFFFFFFFFFFF?", "&H10000000000000000",
    "&HFFFF??", "&HFFFF???", "&o777&&",
    # The ends of the 32-bit range and beyond.
    "2147483647", "2147483647.4", "2147483647.5", "3000000000", "-3000000000",
    "-2147483648", "-2147483648.5", "1e4932", "1e-99999", "1e65536",
    "1e4933", "-1e4933", "1e-4934", "0.1",
    # Eighteen significant digits and what lies after them.
    "0.50000000000000000001", "2.50000000000000001", "3.49999999999999999",
    "123456789012345678901234567890", "0.000000000000000000000000001234e20",
    # A power of ten at the edge of the exact range, and a tie to even.
    "1e27", "3e27", "1e28", "999999999999999999e10", "1e-27", "5e-28",
]

COMMAND_LINES = {
    "quoted-path-with-blanks": '"C:\\Program Files\\Tethra\\tethra.exe" 0 0 1920 1080',
    "quoted-path-no-blank-after": '"C:\\Program Files\\Tethra\\tethra.exe"0 0 1920 1080',
    "unquoted-path-with-blank": "C:\\Program Files\\tethra.exe 0 0 1920 1080",
    "name-then-tab": "tethra.exe\t0 0 1920 1080",
    "leading-blank": " 0 0 1920 1080",
    "empty": "",
    "name-only": "tethra.exe",
    "name-then-blanks": "tethra.exe   ",
    "trailing-blank": "tethra.exe 0 0 1920 ",
    "double-blank": "tethra.exe 0  0 1920",
    "five-with-trailing-blank": "tethra.exe 0 0 1920 1080 ",
    "six": "tethra.exe 1 2 3 4 5 6",
    "tabs-between": "tethra.exe 0\t0\t1920\t1080",
    "quoted-pair": 'tethra.exe "0 0" 1920 1080',
    "empty-quotes-first": 'tethra.exe "" 1 2 3 4',
    "quote-then-digits": 'tethra.exe "12"34 5 6',
    "unclosed-parameter-quote": 'tethra.exe "5 1 1 1',
    "letters": "tethra.exe a b c d",
    "unclosed-name-quote": '"C:\\tethra.exe 0 0 1920 1080',
    "lone-quote": '"',
    "radix-and-exponents": "tethra.exe &H780 1e3 -2.5 &HFFFF?",
    "non-ascii-digits": "tethra.exe \uff15 \u0661 1 2",
    "many-blanks": "tethra.exe" + " " * 1500 + "1 2 3 4",
}
# Units that no str can carry as UTF-16: unpaired surrogates.
RAW_COMMAND_LINES = {
    "unpaired-high-surrogate": "tethra.exe ".encode("utf-16-le") + b"\x00\xd8" + " 1 2 3".encode("utf-16-le"),
    "unpaired-low-surrogate": "tethra.exe 1".encode("utf-16-le") + b"\x00\xdc" + " 2 3 4".encode("utf-16-le"),
    "odd-length": "tethra.exe 1 2 3 4".encode("utf-16-le") + b"\x35",
}

INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1
# (X, Y, WIDTH, HEIGHT, x, y): the worked example and the extreme values.
CONFINEMENT_CASES = [
    (100, 50, 200, 100, 150, 100), (100, 50, 200, 100, 100, 50), (100, 50, 200, 100, 300, 150),
    (100, 50, 200, 100, 0, 0), (100, 50, 200, 100, 400, 200), (100, 50, 200, 100, 99, 49),
    (100, 50, 200, 100, 301, 151),
    (100, 100, 2, 1, 103, 99), (100, 100, 0, 0, 101, 99), (100, 100, -10, -10, 91, 90),
    (0, 0, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX), (1, 1, INT32_MAX, INT32_MAX, INT32_MIN, 5),
    (INT32_MAX, INT32_MAX, 1, 1, INT32_MAX, INT32_MIN), (INT32_MIN, INT32_MIN, -1, -1, 7, INT32_MAX),
]


def slug(text):
    names = {".": "pt", "-": "neg", "+": "plus", "&": "amp", "?": "qm", "%": "pct", "\t": "tab", "\r": "cr", "\n": "lf", " ": "_", ",": "comma"}
    name = "".join(c if c.isalnum() else names.get(c, "_") for c in text)
    return (name or "empty")[:48]


def fresh(target):
    directory = ROOT / target
    shutil.rmtree(directory, ignore_errors=True)
    directory.mkdir(parents=True)
    return directory


def main():
    directory = fresh("number_reading")
    for text in NUMBER_TEXTS:
        (directory / slug(text)).write_bytes(text.encode("ascii"))

    directory = fresh("command_line")
    for name, line in COMMAND_LINES.items():
        (directory / name).write_bytes(line.encode("utf-16-le"))
    for name, data in RAW_COMMAND_LINES.items():
        (directory / name).write_bytes(data)

    directory = fresh("confinement")
    # Each seed holds two cases; the target mixes their axes.
    for i, case in enumerate(CONFINEMENT_CASES):
        other = CONFINEMENT_CASES[(i + 1) % len(CONFINEMENT_CASES)]
        (directory / f"case-{i:02d}").write_bytes(struct.pack("<12i", *case, *other))


if __name__ == "__main__":
    main()
