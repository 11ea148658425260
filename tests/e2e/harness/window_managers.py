"""The window managers a suite can run under (run_suite.py --window-manager
NAME), each started on the suite's display with a configuration for a test,
and what each offers a user, so that a suite can skip only what a manager
really lacks.

- openbox: the harness's default (x_server.start_window_manager).
- fvwm3: a minimal configuration of its own (window_manager_configs/).
- herbstluftwm: its shipped rules, which float windows of a fixed size.
- i3: a configuration of its own, so no first-run wizard asks for one.
- xfwm4: under dbus-run-session, for its settings daemon, and without its
  compositor.

Each runs with HOME and the XDG folders under the suite's directory, in a
process group of its own that stop() ends whole."""

import os
import shutil
import signal
import subprocess
import time
from collections import namedtuple

from Xlib import X, error as xerror

import processes
import x_server
from waiting import wait_for
from x_connection import connect

CONFIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_manager_configs")
START_TIMEOUT = 20
STOP_TIMEOUT = 10
# How long a probe window may wait to be managed before another is tried.
PROBE_TIMEOUT = 0.5
# Set on the root by a manager's start-up script once its own set-up is done.
READY_PROPERTY = "_TETHRA_TEST_READY"

# close_key: the key the manager's own configuration binds to closing the
# focused window (None: it binds none); close_button: whether its frames
# carry a close button; iconify: whether it minimises a window on
# WM_CHANGE_STATE; least_height: the least client height it gives a
# floating window (0: the window's own).
Manager = namedtuple("Manager", "name program package close_key close_button iconify least_height")

MANAGERS = {
    manager.name: manager for manager in [
        Manager("openbox", "openbox", "openbox", "alt+F4", True, True, 0),
        Manager("fvwm3", "fvwm3", "fvwm3", None, True, True, 0),
        Manager("herbstluftwm", "herbstluftwm", "herbstluftwm", "alt+shift+c", False, True, 0),
        Manager("i3", "i3", "i3-wm", "alt+shift+q", False, False, 50),
        Manager("xfwm4", "xfwm4", "xfwm4", "alt+F4", True, True, 0),
    ]
}
NAMES = tuple(MANAGERS)

# What each lacks, as a test's reason to skip.
LACKS = {
    ("fvwm3", "close_key"): "fvwm3's own configuration binds no key to Close (its title bar's buttons close)",
    ("herbstluftwm", "close_button"): "herbstluftwm draws no buttons on its frames",
    ("i3", "close_button"): "i3 draws no buttons on its title bars",
    ("i3", "iconify"): "i3 has no minimised state",
}


def of(session):
    """The manager of a session: the one it was asked for, else openbox."""
    wanted = session.wants_window_manager
    return MANAGERS[wanted if isinstance(wanted, str) else "openbox"]


def lack(manager, feature):
    """Why a test of this feature is skipped under this manager, or None
    when the manager has it."""
    return LACKS.get((manager.name, feature))


def _command(name, directory):
    if name == "fvwm3":
        return ["fvwm3", "-f", os.path.join(CONFIGS, "fvwm3.config")]
    if name == "herbstluftwm":
        return ["herbstluftwm", "--autostart", os.path.join(CONFIGS, "herbstluftwm.autostart")]
    if name == "i3":
        return ["i3", "-c", os.path.join(CONFIGS, "i3.config")]
    if name == "xfwm4":
        return ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"]
    raise ValueError(f"no window manager {name!r}; there are {', '.join(NAMES)}")


def _ready(connection, name):
    """Whether the manager manages the screen: its _NET_SUPPORTING_WM_CHECK,
    and for herbstluftwm also the end of its start-up script's rules."""
    if x_server._window_manager_check(connection) is None:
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
    if name == "openbox":
        return x_server.start_window_manager(server, directory)
    manager = MANAGERS.get(name)
    if manager is None:
        raise ValueError(f"no window manager {name!r}; there are {', '.join(NAMES)}")
    command = _command(name, directory)
    if not shutil.which(command[0]):
        raise RuntimeError(f"{command[0]} not found; run scripts/install-deps.sh")
    home = os.path.join(directory, f"{name}-home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, DISPLAY=server.name, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_RUNTIME_DIR=home)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    log = open(os.path.join(directory, f"{name}.log"), "wb")
    try:
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   start_new_session=True)
    finally:
        log.close()
    process.own_group = True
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
    if not getattr(process, "own_group", False):
        processes.stop(process)
        return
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
