"""Checks that every function of a Windows x64 program that the unwinder
cannot pass without unwind data has it.

The x64 calling convention lets a function go without a .pdata entry only
if it is a leaf that leaves the stack pointer alone: the unwinder then takes
the return address from the top of the stack. So code in .text that no
function table entry covers may not call, push, or move the stack pointer.
A function with unwind data may move it only in its prologue and epilogue,
which push registers, never constants: a constant pushed and popped to
load a register (what GCC's -Oz does) leaves the unwinder 8 bytes off.
Usage: check_unwind_coverage.py OBJDUMP PROGRAM
"""

import re
import subprocess
import sys

# Instructions that make a function more than such a leaf.
FRAME_USE = re.compile(r"^(call|push|enter|leave|pop)\b|%rsp\s*$|%rsp,")


def run(objdump, *arguments):
    return subprocess.run([objdump, *arguments], check=True, capture_output=True, text=True).stdout


def main():
    objdump, program = sys.argv[1], sys.argv[2]
    table = run(objdump, "-p", program)
    ranges = sorted(
        (int(begin, 16), int(end, 16))
        for begin, end in re.findall(r"^ [0-9a-f]+:\t([0-9a-f]+) ([0-9a-f]+) [0-9a-f]+$", table, re.M)
    )
    if not ranges:
        sys.exit(f"{program}: no function table entries")

    # The code runs from the start of .text to the end of the last covered
    # function; read-only data follows it in the same section.
    text = re.search(r"^ *\d+ \.text +([0-9a-f]+) +([0-9a-f]+)", run(objdump, "-h", program), re.M)
    start = int(text.group(2), 16)
    end = ranges[-1][1]

    problems = []
    for line in run(objdump, "-d", "-j", ".text", "--no-show-raw-insn", program).splitlines():
        match = re.match(r"^ *([0-9a-f]+):\t(.*)$", line)
        if not match:
            continue
        address, instruction = int(match.group(1), 16), match.group(2).strip()
        if address < start or address >= end:
            continue
        if any(begin <= address < finish for begin, finish in ranges):
            if re.match(r"^push +\$", instruction):
                problems.append(f"{address:x}: {instruction} (in a function body)")
            continue
        if FRAME_USE.search(instruction):
            problems.append(f"{address:x}: {instruction}")
    if problems:
        sys.exit(f"{program}: code without unwind data uses the stack:\n" + "\n".join(problems))
    print(f"{program}: {len(ranges)} functions with unwind data; the code outside them is leaf code")


if __name__ == "__main__":
    main()
