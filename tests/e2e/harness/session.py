"""What one suite shares: a private X display, the back-end that starts the
program under test there, and the pointer and keyboard of that display.
Made once by run_suite.py (or screenshots.py) and handed to every test
through current().

Back-ends:
- "wine": Xvfb without a window manager (Wine's virtual desktop frames the
  windows), one Wine prefix, the probe; start() is a WineRun through the
  launcher with an exact command line.
- "x11": Xvfb (with extra arguments if asked) or Xorg with the dummy driver,
  and openbox unless asked to leave the display without a window manager;
  start() is a NativeRun with an exact argv.
- "gnome": the GNOME Shell session this process runs in (run_suite.py
  starts the suite inside one, see gnome_session.py): bus is its session
  bus, probe the test probe inside the shell (gnome_probe.py), windows
  Xwayland's, which the shell manages; start() is a NativeRun there.
- "kwin": the same in the KWin session this process runs in (see
  kwin_session.py), the probe a KWin plugin with the GNOME probe's interface.

Either way start_tethra() starts the program under test with its
parameters, and the run it returns finds the stop window (stop_window()),
closes it as a user would (close_stop_window()) and reads how the program
ended (WineRun.exit_code(), NativeRun.exit_status()).

Tools (helper programs built with the tests) are given by name, as
run_suite.py's --tool NAME=PATH gives them: "wine" needs probe and launcher,
and core_reading for the suites that ask the core; "x11" core_reading and
text_drawing for the suites that use them."""

import argparse
import os
import shutil
import tempfile

import gnome_bus
import gnome_probe
import gnome_session
import kwin_probe
import kwin_session
import tethra_windows
import window_managers
import x_server
from native_run import NativeRun
from wine_prefix import WinePrefix
from wine_probe import Probe
from wine_run import WineRun
from x_input import Input
from x_windows import Windows

BACKENDS = ("wine", "x11", "gnome", "kwin")
SERVERS = ("xvfb", "xorg-dummy")
# The tools a back-end cannot start without.
NEEDED_TOOLS = {"wine": ("probe", "launcher"), "x11": (), "gnome": (), "kwin": ()}

_current = None


class Session:
    """program: the program under test (tethra.exe for "wine"); tools: the
    path of each tool by its name."""

    def __init__(self, backend, program=None, tools=None, server="xvfb", server_arguments=(), window_manager=True):
        if backend not in BACKENDS:
            raise ValueError(f"unknown back-end {backend!r}")
        if server not in SERVERS or (backend == "wine" and server != "xvfb"):
            raise ValueError(f"the {backend} back-end does not run on {server!r}")
        self.backend = backend
        self.program = os.path.abspath(program) if program else None
        self.tools = {name: os.path.abspath(path) for name, path in (tools or {}).items() if path}
        self.server_kind = server
        self.server_arguments = list(server_arguments)
        self.wants_window_manager = window_manager
        self.directory = None
        self.server = None
        self.display = None
        self.screen_size = None
        self.x = None
        self.window_manager = None
        self.windows = None
        self.prefix = None
        self.probe = None
        self.bus = None
        # gnome, kwin: the virtual monitors' sizes, left to right.
        self.monitor_sizes = None
        # The slowest pointer correction seen so far: a pointer that must be
        # left alone is watched for many times that long (see pointer.py).
        self.slowest_correction = 0.0

    def tool(self, name):
        """A program the suite was given by name (run_suite.py --tool NAME=PATH)."""
        if name not in self.tools:
            raise RuntimeError(f"{name} unknown: give run_suite.py --tool {name}=PATH")
        return self.tools[name]

    def __enter__(self):
        needed = ([self.program] if self.program else []) + [self.tool(name) for name in NEEDED_TOOLS[self.backend]]
        for program in needed:
            if not os.path.isfile(program):
                raise RuntimeError(f"{program} does not exist; build the {self.backend} configuration first")
        self.directory = tempfile.mkdtemp(prefix=f"tethra-{self.backend}-")
        try:
            if self.backend == "gnome":
                self._enter_gnome()
            elif self.backend == "kwin":
                self._enter_kwin()
            else:
                self._enter_x()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        global _current
        _current = self
        return self

    def _enter_x(self):
        if self.server_kind == "xorg-dummy":
            self.server = x_server.start_xorg_dummy(self.directory, self.server_arguments)
        else:
            self.server = x_server.start_xvfb(self.server_arguments)
        self.display = self.server.name
        self.screen_size = self.server.screen_size
        self.x = Input(self.display)
        if self.backend == "wine":
            self.prefix = WinePrefix(os.path.join(self.directory, "prefix"), self.display, self.screen_size)
            self.prefix.create()
            self.probe = Probe(self.prefix, self.tool("probe"))
            # The program that brings up Wine's desktop may find no display
            # driver yet and fail to make its windows: let the probe be that one.
            self.probe.windows()
        else:
            if self.wants_window_manager:
                self.window_manager = window_managers.start(self.server, self.directory,
                                                            window_managers.of(self).name)
            self.windows = Windows(self.display, managed=self.window_manager is not None)

    def _enter_gnome(self):
        if not gnome_session.inside():
            raise RuntimeError("the gnome back-end runs inside a GNOME Shell session: use tests/e2e/run_suite.py")
        self.monitor_sizes = gnome_session.monitor_sizes()
        self.display = os.environ["DISPLAY"]
        self.bus = gnome_bus.Bus()
        self.probe = gnome_probe.Probe(self.bus)
        self.probe.wait_until_ready()
        self.windows = Windows(self.display, managed=True)

    def restart_gnome_shell(self):
        """gnome: the shell ended and started again, as a user who logs out
        and in would (gnome_session.restart_shell), and ready again; the
        windows seen through its new Xwayland."""
        self.windows.close()
        self.windows = None
        gnome_session.restart_shell()
        self.bus.wait_for_owner(gnome_probe.BUS_NAME, gnome_probe.READY_TIMEOUT)
        self.probe.wait_until_ready()
        self.windows = Windows(self.display, managed=True)

    def _enter_kwin(self):
        if not kwin_session.inside():
            raise RuntimeError("the kwin back-end runs inside a KWin session: use tests/e2e/run_suite.py")
        self.monitor_sizes = kwin_session.output_sizes()
        self.display = os.environ["DISPLAY"]
        self.bus = gnome_bus.Bus()
        self.probe = kwin_probe.Probe(self.bus)
        self.windows = Windows(self.display, managed=True)

    def __exit__(self, *exception):
        global _current
        _current = None
        if self.bus is not None:
            self.bus.close()
        if self.prefix is not None:
            self.prefix.close()
        for connection in (self.windows, self.x):
            if connection is not None:
                connection.close()
        if self.window_manager is not None:
            window_managers.stop(self.window_manager)
        if self.server is not None:
            x_server.stop(self.server)
        if self.directory is not None:
            shutil.rmtree(self.directory, ignore_errors=True)
        return False

    def start(self, command, **options):
        """Starts a program: for "wine" command is the exact command line
        text (WineRun's options: program, windowless); for "x11" it
        is the exact argv (NativeRun's options: env, windows)."""
        if self.backend == "wine":
            return WineRun(self, command, **options)
        return NativeRun(self, command, **options)

    def start_tethra(self, arguments, **options):
        """Starts the program under test with these parameters, a list: for
        "x11" of str or bytes, each one argument after the program's path;
        for "wine" of str, joined by single blanks after its name, so that
        ["0", "0", "1279", "1023"] is the command line "tethra.exe 0 0 1279
        1023" (start() takes any other line exactly). The options are
        start()'s."""
        if self.backend == "wine":
            return self.start(" ".join([tethra_windows.PROGRAM_NAME, *arguments]), **options)
        return self.start([self.program, *arguments], **options)

    def copy_of_program(self, name):
        """The program under another name, for settings that Wine keys on the
        program's file name."""
        path = os.path.join(self.directory, name)
        shutil.copyfile(self.program, path)
        return path


def add_tool_option(parser):
    """--tool NAME=PATH, the one way to hand a Session its tools (run_suite.py,
    screenshots.py): repeated, it gives options.tools, a list of (name, path)
    for dict()."""
    parser.add_argument("--tool", dest="tools", action="append", default=[], metavar="NAME=PATH", type=_named_tool,
                        help="a helper program by name (repeat): for wine probe (probe_hook.dll beside it), launcher "
                             "and core_reading; for x11 core_reading and text_drawing")


def _named_tool(text):
    name, _, path = text.partition("=")
    if not name or not path:
        raise argparse.ArgumentTypeError(f"--tool wants NAME=PATH, not {text!r}")
    return name, path


def current():
    if _current is None:
        raise RuntimeError("no session: run the suite through tests/e2e/run_suite.py")
    return _current
