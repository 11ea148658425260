"""The window managers a suite can run under (run_suite.py --window-manager
NAME), each started on the suite's display with a configuration for a test,
and what each offers a user, so that a suite can skip only what a manager
really lacks.

- openbox: the harness's default.
- fvwm3: a minimal configuration of its own (window_manager_configs/).
- herbstluftwm: its shipped rules, which float windows of a fixed size.
- i3: a configuration of its own, so no first-run wizard asks for one.
- kwin_x11: a kwinrc of its own, without compositing.
- fluxbox: a style overlay that leaves the background alone.
- the others (xfwm4, fluxbox, icewm, metacity, marco, awesome, jwm, mutter
  as an X11 window manager): their own default configurations, the
  compositing ones with compositing off.

Each runs with HOME and the XDG folders under the suite's directory, in a
process group of its own that stop() ends whole; those that want a session
bus get one from dbus-run-session in that group. A manager that does not
start fails the suite: it is the harness's fault, not the manager's lack."""

import os
import shutil
import signal
import subprocess
import time
from collections import namedtuple

from Xlib import X, error as xerror

import processes
from waiting import wait_for
from x_connection import connect
from x_windows import frame_rect

CONFIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_manager_configs")
START_TIMEOUT = 20
# How long a manager is given to end on SIGTERM before it is killed: most
# end at once, jwm within a second, fluxbox 1.3.5 not at all.
STOP_TIMEOUT = 2
# How long a probe window may wait to be managed before another is tried.
PROBE_TIMEOUT = 0.5
# Set on the root by a manager's start-up script once its own set-up is done.
READY_PROPERTY = "_TETHRA_TEST_READY"

# close_key: the key the manager's own configuration binds to closing the
# focused window (None: it binds none); close_button: where its frames carry
# a close button (None: they carry none; FRAME_WINDOW: the rightmost small
# window of the frame above the client; else (from_right, from_top), the
# button's middle in pixels from the frame's top-right corner, as the
# manager's default theme draws it into the frame itself); iconify: whether
# it minimises a window on WM_CHANGE_STATE; keeps_size: whether it gives a
# window of a fixed size (the least and the greatest size the same) that
# size.
Manager = namedtuple("Manager", "name command package close_key close_button iconify keeps_size")
FRAME_WINDOW = "frame window"

# The managers that need a session bus (for their settings, or kwin's
# global shortcuts) get one of their own.
_BUS = ["dbus-run-session", "--"]

MANAGERS = {
    manager.name: manager for manager in [
        Manager("openbox", ["openbox", "--sm-disable"], "openbox", "alt+F4", FRAME_WINDOW, True, True),
        Manager("fvwm3", ["fvwm3", "-f", os.path.join(CONFIGS, "fvwm3.config")], "fvwm3", None, FRAME_WINDOW,
                True, True),
        Manager("herbstluftwm", ["herbstluftwm", "--autostart", os.path.join(CONFIGS, "herbstluftwm.autostart")],
                "herbstluftwm", "alt+shift+c", None, True, True),
        Manager("i3", ["i3", "-c", os.path.join(CONFIGS, "i3.config")], "i3-wm", "alt+shift+q", None, False, False),
        # Without its compositor.
        Manager("xfwm4", _BUS + ["xfwm4", "--compositor=off", "--sm-client-disable"], "xfwm4", "alt+F4",
                FRAME_WINDOW, True, True),
        Manager("fluxbox", ["fluxbox"], "fluxbox", "alt+F4", FRAME_WINDOW, True, True),
        Manager("icewm", ["icewm"], "icewm", "alt+F4", FRAME_WINDOW, True, True),
        Manager("metacity", _BUS + ["metacity", "--no-composite", "--sm-disable"], "metacity", "alt+F4", (23, 22),
                True, True),
        # marco reads the MATE mouse settings, whose schema is
        # mate-settings-daemon-common's.
        Manager("marco", _BUS + ["marco", "--no-composite", "--sm-disable"], "marco", "alt+F4", (13, 11), True, True),
        # awesome's own rc.lua: a fixed-size window floats, with a title bar.
        Manager("awesome", ["awesome"], "awesome", "super+shift+c", (12, 11), True, True),
        Manager("jwm", ["jwm"], "jwm", "alt+F4", (16, 14), True, True),
        Manager("mutter", _BUS + ["mutter", "--x11", "--replace", "--sm-disable"], "mutter", "alt+F4", (18, 17),
                True, True),
        # Its Breeze decoration is kwin-style-breeze; kwinrc turns compositing off.
        Manager("kwin_x11", _BUS + ["kwin_x11", "--replace"], "kwin-x11", "alt+F4", (20, 20), True, False),
    ]
}
NAMES = tuple(MANAGERS)
# Files of window_manager_configs/ that a manager reads from its home, and
# where there.
CONFIG_FILES = {
    "kwin_x11": [("kwinrc", "config/kwinrc")],
    "fluxbox": [("fluxbox.overlay", ".fluxbox/overlay")],
}

# What each lacks, as a test's reason to skip.
LACKS = {
    ("fvwm3", "close_key"): "fvwm3's own configuration binds no key to Close (its title bar's buttons close)",
    ("herbstluftwm", "close_button"): "herbstluftwm draws no buttons on its frames",
    ("i3", "close_button"): "i3 draws no buttons on its title bars",
    ("i3", "iconify"): "i3 has no minimised state",
    ("i3", "keeps_size"): "i3 holds a floating window to its floating_minimum_size, 50 rows by default",
    ("kwin_x11", "keeps_size"): "kwin_x11 holds a client at least as high as its frame's title bar and borders",
}


def of(session):
    """The manager of a session: the one it was asked for, else openbox."""
    wanted = session.wants_window_manager
    return MANAGERS[wanted if isinstance(wanted, str) else "openbox"]


def lack(manager, feature):
    """Why a test of this feature is skipped under this manager, or None
    when the manager has it. A manager that lacks a feature and has no
    reason in LACKS fails the test that asks."""
    if getattr(manager, feature):
        return None
    return LACKS[(manager.name, feature)]


def close_button(manager, windows, window):
    """The middle of the close button on the window's frame (window as
    x_windows describes it), in root coordinates."""
    if manager.close_button == FRAME_WINDOW:
        buttons = windows.frame_buttons(window)
        if not buttons:
            raise AssertionError(f"no button among the windows of {manager.name}'s frame")
        left, top, width, height = buttons[-1]
        return (left + width // 2, top + height // 2)
    from_right, from_top = manager.close_button
    left, top, width, _ = frame_rect(window)
    return (left + width - from_right, top + from_top)


def _window_manager_check(connection):
    """The window that the window manager names in _NET_SUPPORTING_WM_CHECK
    on the root and on that window itself, or None before it has set both."""
    atom = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
    try:
        on_root = connection.screen().root.get_full_property(atom, X.AnyPropertyType)
        if on_root is None or not on_root.value:
            return None
        check = connection.create_resource_object("window", on_root.value[0])
        on_check = check.get_full_property(atom, X.AnyPropertyType)
    except xerror.XError:
        return None
    return on_check.value[0] if on_check is not None and on_check.value and on_check.value[0] == on_root.value[0] \
        else None


def _ready(connection, name):
    """Whether the manager manages the screen: its _NET_SUPPORTING_WM_CHECK,
    and for herbstluftwm also the end of its start-up script's rules."""
    if _window_manager_check(connection) is None:
        return False
    if name != "herbstluftwm":
        return True
    try:
        found = connection.screen().root.get_full_property(connection.intern_atom(READY_PROPERTY),
                                                           X.AnyPropertyType)
    except xerror.XError:
        return False
    return found is not None


def _manages_new_windows(server, name):
    """Waits until the manager takes a new window into _NET_CLIENT_LIST: a
    manager sets _NET_SUPPORTING_WM_CHECK early in its start, and a window
    mapped before it is through may stay unmanaged (openbox leaves such a
    window mapped on the root). The probe is mapped anew until one is
    managed."""
    connection = connect(server.name)
    try:
        root = connection.screen().root
        clients = connection.intern_atom("_NET_CLIENT_LIST")
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
            probe.set_wm_name("window manager probe")
            probe.map()
            connection.sync()

            def listed():
                found = root.get_full_property(clients, X.AnyPropertyType)
                return found is not None and probe.id in found.value
            try:
                wait_for(listed, bool, PROBE_TIMEOUT, f"{name} managing a new window")
                return
            except AssertionError:
                if time.monotonic() >= deadline:
                    raise
            finally:
                probe.destroy()
                connection.sync()
    finally:
        connection.close()


def start(server, directory, name):
    """The manager on the server, waited for until it manages the screen and
    a new window on it."""
    process = _start(server, directory, name)
    try:
        _manages_new_windows(server, name)
    except BaseException:
        stop(process)
        raise
    return process


def _start(server, directory, name):
    manager = MANAGERS.get(name)
    if manager is None:
        raise ValueError(f"no window manager {name!r}; there are {', '.join(NAMES)}")
    command = list(manager.command)
    program = len(_BUS) if command[:len(_BUS)] == _BUS else 0
    command[program] = processes.installed([command[program]], manager.package)
    home = os.path.join(directory, f"{name}-home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, DISPLAY=server.name, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_RUNTIME_DIR=home)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    for file, there in CONFIG_FILES.get(name, ()):
        os.makedirs(os.path.dirname(os.path.join(home, there)), exist_ok=True)
        shutil.copyfile(os.path.join(CONFIGS, file), os.path.join(home, there))
    log = open(os.path.join(directory, f"{name}.log"), "wb")
    try:
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   start_new_session=True)
    finally:
        log.close()
    connection = connect(server.name)
    try:
        def observe():
            if process.poll() is not None:
                raise AssertionError(f"{name} ended with {process.returncode} before managing the screen; "
                                     f"see {directory}/{name}.log")
            return _ready(connection, name)
        wait_for(observe, bool, START_TIMEOUT, f"{name} managing the screen")
    except BaseException:
        stop(process)
        raise
    finally:
        connection.close()
    return process


def stop(process):
    """Ends the manager and whatever it started (its process group)."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        process.wait(timeout=STOP_TIMEOUT)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    # dbus-run-session's bus and any helper of the manager's.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class NeverMaps:
    """A window manager stand-in for a display without one: it takes the
    management of the root's children (SubstructureRedirect) and answers no
    MapRequest, as a manager that has lost track of a window id does, so no
    new window is ever mapped. A context manager; fails when a manager runs."""

    def __init__(self, display_name):
        self.display_name = display_name
        self.connection = None

    def __enter__(self):
        self.connection = connect(self.display_name)
        refused = xerror.CatchError(xerror.BadAccess)
        self.connection.screen().root.change_attributes(event_mask=X.SubstructureRedirectMask, onerror=refused)
        self.connection.sync()
        if refused.get_error():
            self.connection.close()
            raise AssertionError(f"another client manages the windows of {self.display_name}")
        return self

    def __exit__(self, *exception):
        self.connection.close()
        return False
