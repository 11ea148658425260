"""Runs the hostile end-to-end tests of tethra.exe under Wine (every
test_hostile_*.py beside this file) in a display and a Wine prefix of their
own, apart from the ordinary suite: floods, kills and hundreds of starts
should not share a prefix with tests that look at the desktop.

    python3 tests/wine/hostile_run_tests.py --tethra build/mingw/tethra.exe \\
        --probe build/mingw/tests/wine/probe.exe \\
        --launcher build/mingw/tests/wine/launcher.exe \\
        --core-reading build/mingw/tests/wine/core_reading.exe [-k PATTERN ...]
"""

import argparse
import glob
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hostile_launch  # noqa: E402
import session  # noqa: E402


def test_modules():
    here = os.path.dirname(os.path.abspath(__file__))
    return sorted(os.path.splitext(os.path.basename(path))[0]
                  for path in glob.glob(os.path.join(here, "test_hostile_*.py")))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tethra", required=True, help="path of tethra.exe")
    parser.add_argument("--probe", required=True, help="path of probe.exe (probe_hook.dll beside it)")
    parser.add_argument("--launcher", required=True, help="path of launcher.exe")
    parser.add_argument("--core-reading", required=True, help="path of core_reading.exe")
    parser.add_argument("-k", dest="patterns", action="append", default=None,
                        help="run only the tests whose name holds this pattern (like unittest -k)")
    options = parser.parse_args()
    hostile_launch.configure(options.launcher, options.core_reading)

    loader = unittest.TestLoader()
    if options.patterns:
        loader.testNamePatterns = [f"*{pattern}*" for pattern in options.patterns]
    suite = unittest.TestSuite(loader.loadTestsFromName(name) for name in test_modules())

    # A timeout of ctest ends the run with SIGTERM: leave through the same
    # teardown, so no display, wineserver or program stays behind.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
    started = time.monotonic()
    with session.Session(options.tethra, options.probe) as wine:
        # The program that brings up Wine's desktop may find no display
        # driver yet and fail to make its windows: let the probe be that one.
        wine.probe.windows()
        print(f"Wine prefix and display ready in {time.monotonic() - started:.1f} s", flush=True)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    print(f"Hostile Wine end-to-end run took {time.monotonic() - started:.1f} s", flush=True)
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
