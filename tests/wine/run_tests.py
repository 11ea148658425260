"""Runs the end-to-end tests of tethra.exe under Wine: one Xvfb display and
one Wine prefix for the whole run, torn down afterwards.

    python3 tests/wine/run_tests.py --tethra build/mingw/tethra.exe \\
        --probe build/mingw/tests/wine/probe.exe [-k PATTERN ...]
"""

import argparse
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import session  # noqa: E402

TEST_MODULES = ["test_usage_message", "test_trap_mode", "test_stop_window", "test_platform_refusal"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tethra", required=True, help="path of tethra.exe")
    parser.add_argument("--probe", required=True, help="path of probe.exe (probe_hook.dll beside it)")
    parser.add_argument("-k", dest="patterns", action="append", default=None,
                        help="run only the tests whose name holds this pattern (like unittest -k)")
    options = parser.parse_args()

    loader = unittest.TestLoader()
    if options.patterns:
        loader.testNamePatterns = [f"*{pattern}*" for pattern in options.patterns]
    suite = unittest.TestSuite(loader.loadTestsFromName(name) for name in TEST_MODULES)

    # A timeout of ctest ends the run with SIGTERM: leave through the same
    # teardown, so no display, wineserver or program stays behind.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
    started = time.monotonic()
    with session.Session(options.tethra, options.probe):
        print(f"Wine prefix and display ready in {time.monotonic() - started:.1f} s", flush=True)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    print(f"Wine end-to-end run took {time.monotonic() - started:.1f} s", flush=True)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
