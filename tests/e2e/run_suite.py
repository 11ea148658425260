"""Runs one end-to-end suite on a display of the suite's own, through one
back-end: tests/e2e/suites/SUITE.py, or where there is no such file, its
parts, every SUITE_*.py (as the Wine suites share one prefix). So a file is
in exactly one suite: x11_without_randr_named_forms.py is a suite of its own,
not a part of x11_without_randr.

    python3 tests/e2e/run_suite.py --suite wine_end_to_end --backend wine \\
        --program build/mingw/tethra.exe --tool probe=build/mingw/tests/e2e/tools/probe.exe \\
        --tool launcher=build/mingw/tests/e2e/tools/launcher.exe [-k PATTERN ...]
    python3 tests/e2e/run_suite.py --suite x11_harness_check --backend x11
    python3 tests/e2e/run_suite.py --suite gnome_extension --backend gnome [--monitor-size 1280x1024 ...] \\
        [--extension gnome-shell/tethra@tethra ...] [--root-filesystem trixie]

Each tool the suite uses comes by name, --tool NAME=PATH: for wine probe
and launcher always, core_reading for wine_hostile; for x11 core_reading,
and text_drawing for x11_stop_window.

For gnome, the suite runs inside a private GNOME Shell session that this
script starts first (tests/e2e/harness/gnome_session.py), with the test
probe and each --extension installed; it needs root, and without root the
suite is skipped with that reason (status 77, which CTest reports as
skipped). The shell is this machine's, or with --root-filesystem SUITE that
of a Debian root filesystem of that suite (trixie: GNOME Shell 48), made
first by scripts/make-rootfs.sh when it is missing; the suite then runs
chrooted there, with the tree and the programs given carried in, and with
--writable-root it may change it (for that run alone).

For kwin, the suite runs inside a private KWin session started first
(tests/e2e/harness/kwin_session.py) in a root filesystem of Debian 13, by
that root filesystem's python3, with the plugin and the probe of
--kwin-build (a build of scripts/build-kwin-plugin.sh with the probe)
loaded; root is needed as for gnome. The root filesystem is scripts/make-rootfs.sh kwin's for
--root-filesystem (default trixie), made when missing.

    bash scripts/build-kwin-plugin.sh trixie build/kwin-trixie -DTETHRA_KWIN_PROBE=ON
    python3 tests/e2e/run_suite.py --suite kwin_plugin --backend kwin \
        --kwin-build build/kwin-trixie [--output-count 2]

A suite with no test fails.
"""

import argparse
import glob
import os
import signal
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "harness"))
sys.path.insert(0, os.path.join(HERE, "suites"))

# The status CTest takes for a skipped test (SKIP_RETURN_CODE).
SKIPPED = 77

try:
    import gnome_session  # noqa: E402
    import kwin_session  # noqa: E402
    import session  # noqa: E402
    import window_managers  # noqa: E402
except ModuleNotFoundError as missing:
    sys.exit(f"{missing}: the harness needs Debian's python3-xlib; run it with /usr/bin/python3 "
             "(scripts/install-deps.sh installs it)")


def suite_modules(name):
    """The modules of the suite name: its own file, or else its parts."""
    whole = os.path.join(HERE, "suites", f"{name}.py")
    paths = [whole] if os.path.exists(whole) else glob.glob(os.path.join(HERE, "suites", f"{name}_*.py"))
    return sorted(os.path.splitext(os.path.basename(path))[0] for path in paths)


class TimedResult(unittest.TextTestResult):
    """Each test's wall time after its verdict, to tell where a suite's time goes."""

    def startTest(self, test):
        self._started = time.monotonic()
        super().startTest(test)

    def stopTest(self, test):
        super().stopTest(test)
        self.stream.writeln(f"    ({time.monotonic() - self._started:.1f} s)")
        self.stream.flush()


def iterate_tests(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from iterate_tests(item)
        else:
            yield item


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--suite", required=True,
                        help="the suite's name: its file in suites/, or the prefix of its parts")
    parser.add_argument("--backend", required=True, choices=session.BACKENDS)
    parser.add_argument("--program", help="the program under test")
    parser.add_argument("--server", choices=session.SERVERS, default="xvfb",
                        help="x11: the X server (xorg-dummy: two monitors)")
    parser.add_argument("--server-argument", dest="server_arguments", action="append", default=[],
                        help="one more argument for the X server (repeat: --server-argument=-extension "
                             "--server-argument=RANDR)")
    parser.add_argument("--no-window-manager", dest="window_manager", action="store_false",
                        help="x11: leave the display without a window manager")
    parser.add_argument("--window-manager", dest="window_manager", choices=window_managers.NAMES,
                        help="x11: the window manager (default openbox)")
    parser.add_argument("--monitor-size", dest="monitor_sizes", action="append", default=None, metavar="WxH",
                        help="gnome: a virtual monitor (repeat: left to right; default 1280x1024)")
    parser.add_argument("--extension", dest="extensions", action="append", default=[], metavar="DIR",
                        help="gnome: a Shell extension's source folder (named after its UUID) to install and enable")
    parser.add_argument("--disabled-extension", dest="disabled_extensions", action="append", default=[],
                        metavar="DIR", help="gnome: a Shell extension's source folder to install without enabling it")
    parser.add_argument("--root-filesystem", metavar="SUITE",
                        help="gnome: run in a Debian root filesystem of this suite (bookworm, trixie, sid) instead "
                             "of here; kwin: the suite of the one KWin runs in (default trixie)")
    parser.add_argument("--writable-root", action="store_true",
                        help="gnome: the suite may change the root filesystem (install a package), for this run alone")
    parser.add_argument("--kwin-build", help="kwin: the plugin's build folder (scripts/build-kwin-plugin.sh, "
                        "with the probe): its plugins and probe-plugins folders are loaded")
    parser.add_argument("--kwin-package", dest="kwin_packages", action="append", default=[], metavar="DEB",
                        help="kwin: a package (or a folder: each .deb in it) to install first, in the session's "
                             "own layer; the build's plugin is then not loaded, only its probe")
    parser.add_argument("--kwin-without-plugin", action="store_true",
                        help="kwin: load only the build's probe, not tethra's plugin")
    parser.add_argument("--output-count", type=int, default=1, help="kwin: virtual outputs, left to right")
    session.add_tool_option(parser)
    parser.add_argument("-k", dest="patterns", action="append", default=None,
                        help="run only the tests whose name holds this pattern (like unittest -k)")
    parser.add_argument("--skip", dest="skipped", action="append", default=[],
                        help="leave out the tests whose name holds this pattern (repeat), so that one suite's "
                             "slow cases can run as a CTest test of their own beside the rest")
    parser.set_defaults(window_manager=True)
    options = parser.parse_args()

    # Started as a background job of a script, this process and so every
    # program it starts would ignore SIGINT, and the suites send SIGINT as
    # Ctrl+C: a handler of Python's own is reset to the default at exec.
    if signal.getsignal(signal.SIGINT) == signal.SIG_IGN:
        signal.signal(signal.SIGINT, signal.default_int_handler)
    modules = suite_modules(options.suite)
    if not modules:
        parser.error(f"no suite {options.suite!r} in {os.path.join(HERE, 'suites')}")
    if options.backend == "gnome" and not gnome_session.inside():
        reason = gnome_session.unavailable()
        if reason:
            print(f"{options.suite}: skipped: {reason}", flush=True)
            return SKIPPED
        # A timeout of ctest ends the session with this process.
        signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
        root = None if options.root_filesystem is None else gnome_session.root_filesystem(options.root_filesystem)
        # The session's /tmp is its own, and a root filesystem has nothing
        # of this machine: the tree and each program given are carried in.
        given = [options.program, *(path for _, path in options.tools)]
        kept = [gnome_session.REPOSITORY, *(os.path.dirname(os.path.abspath(path)) for path in given if path)]
        return gnome_session.run([sys.executable, os.path.abspath(__file__), *sys.argv[1:]],
                                 options.monitor_sizes or gnome_session.DEFAULT_MONITORS,
                                 [os.path.abspath(path) for path in options.extensions], kept, root,
                                 [os.path.abspath(path) for path in options.disabled_extensions],
                                 options.writable_root)
    if options.backend == "kwin" and not kwin_session.inside():
        reason = kwin_session.unavailable()
        if reason:
            print(f"{options.suite}: skipped: {reason}", flush=True)
            return SKIPPED
        if not options.kwin_build:
            parser.error("--backend kwin needs --kwin-build")
        build = os.path.abspath(options.kwin_build)
        plugins = [os.path.join(build, "probe-plugins")]
        if not options.kwin_packages and not options.kwin_without_plugin:
            plugins.append(os.path.join(build, "plugins"))
        signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
        # Inside the root filesystem, by its own python3 (python3-xlib, python3-gi).
        root = kwin_session.root_filesystem(options.root_filesystem or "trixie")
        # The suite starts again inside, at the root filesystem's /: the paths
        # given are made absolute.
        paths = ("--program", "--kwin-build", "--kwin-package")
        inner = [os.path.abspath(a) if before in paths else a for before, a in zip(["", *sys.argv[1:]], sys.argv[1:])]
        return kwin_session.run(["/usr/bin/python3", os.path.abspath(__file__), *inner], root, plugins,
                                options.output_count,
                                kept=[os.path.dirname(os.path.abspath(p)) for p in [options.program] if p],
                                packages=[os.path.join(os.path.abspath(p), name) if os.path.isdir(p) else
                                          os.path.abspath(p) for p in options.kwin_packages
                                          for name in (sorted(f for f in os.listdir(p) if f.endswith(".deb"))
                                                       if os.path.isdir(p) else [None])])
    loader = unittest.TestLoader()
    if options.patterns:
        loader.testNamePatterns = [f"*{pattern}*" for pattern in options.patterns]
    suite = unittest.TestSuite(loader.loadTestsFromName(name) for name in modules)
    if options.skipped:
        suite = unittest.TestSuite(test for test in iterate_tests(suite)
                                   if not any(pattern in test.id() for pattern in options.skipped))

    # A timeout of ctest ends the run with SIGTERM: leave through the same
    # teardown, so no display, wineserver or program stays behind.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
    started = time.monotonic()
    with session.Session(options.backend, options.program, dict(options.tools), options.server,
                         options.server_arguments, options.window_manager):
        print(f"{options.suite}: display ready in {time.monotonic() - started:.1f} s", flush=True)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout, resultclass=TimedResult).run(suite)
    print(f"{options.suite}: run took {time.monotonic() - started:.1f} s", flush=True)
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
