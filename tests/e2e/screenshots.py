"""Pictures of the real stop window and usage box, for the README: taken on
the harness's private display, each cropped to the window's rectangle as the
probe reports it.

    python3 tests/e2e/screenshots.py --program build/mingw/tethra.exe \\
        --tool probe=build/mingw/tests/e2e/tools/probe.exe \\
        --tool launcher=build/mingw/tests/e2e/tools/launcher.exe --out docs/images
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "harness"))

import session  # noqa: E402
from pointer import place  # noqa: E402
from waiting import wait_for  # noqa: E402

# Out of both windows' way, so no hover highlight shows.
POINTER_PARK = (1270, 1010)
PAINT_TIMEOUT = 10


def grab(wine, rect, path):
    left, top, right, bottom = rect
    subprocess.run(["import", "-display", wine.display, "-window", "root",
                    "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                    "-strip", path], check=True, timeout=30)
    with open(path, "rb") as picture:
        return picture.read()


def picture_of(wine, window, path):
    """Grabs until two pictures in a row agree: the window has been painted."""
    with tempfile.TemporaryDirectory() as scratch:
        trial = os.path.join(scratch, "trial.png")
        previous = [None]

        def settled():
            current = grab(wine, window["window"], trial)
            same = current == previous[0]
            previous[0] = current
            return same

        wait_for(settled, bool, PAINT_TIMEOUT, f"a steady picture of {window['caption']!r}")
    with open(path, "wb") as picture:
        picture.write(previous[0])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="path of tethra.exe")
    session.add_tool_option(parser)
    parser.add_argument("--out", required=True, help="folder for stop-window.png and usage.png")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    with session.Session("wine", options.program, dict(options.tools)) as wine:
        # The whole screen as the rectangle: the pointer can be parked anywhere.
        with wine.start_tethra(["0", "0", "1279", "1023"]) as run:
            window = run.stop_window()
            place(wine, POINTER_PARK)
            picture_of(wine, window, os.path.join(options.out, "stop-window.png"))
            run.close_stop_window(window)
            if run.exit_code() != 0:
                raise RuntimeError("tethra.exe did not end with 0 after its stop window was closed")
        with wine.start_tethra([]) as run:
            box = run.message_box()
            place(wine, POINTER_PARK)
            picture_of(wine, box, os.path.join(options.out, "usage.png"))
            run.foreground(box)
            wine.x.keys("Return")
            if run.exit_code() != 0:
                raise RuntimeError("tethra.exe did not end with 0 after its usage box was closed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
