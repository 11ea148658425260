"""Private X servers for a suite: Xvfb, or Debian's Xorg with the dummy
driver for a layout of two monitors (window_managers.py starts a window
manager on one). Each server picks its own display number (-displayfd), so
runs side by side never collide."""

import os
import select
import subprocess
import time

from Xlib import error as xerror

import processes
from x_connection import connect

SCREEN_SIZE = (1280, 1024)
SERVER_START_TIMEOUT = 30
SERVER_ATTEMPTS = 3
XORG_DUMMY_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xorg-dummy.conf")
# The two monitors of that configuration, side by side: (x, y, width, height)
# of DUMMY0, the primary one, and of DUMMY1.
XORG_DUMMY_MONITORS = [(0, 0, 1280, 1024), (1280, 0, 1024, 768)]
# The same two with DUMMY1 moved left of the primary one, as
# "xrandr --output DUMMY1 --left-of DUMMY0" puts it.
XORG_DUMMY_LEFT_OF_PRIMARY = [(1024, 0, 1280, 1024), (0, 0, 1024, 768)]


class Server:
    """A running X server: its process, display name and screen size."""

    def __init__(self, process, name, screen_size, log=None):
        self.process = process
        self.name = name
        self.screen_size = screen_size
        self.log = log


def _program(name, package):
    return processes.installed([name, f"/usr/lib/xorg/{name}"], package)


def _start(command, screen_size, log=None):
    """Starts the server and makes sure its display answers a connection. An
    X server takes the first number without a lock file; should another
    program on the machine remove lock files, a server started beside ours
    may take our number and our socket, and ours answers nothing: then it is
    started again, at most SERVER_ATTEMPTS times, each retry printed."""
    for attempt in range(1, SERVER_ATTEMPTS + 1):
        server = _start_once(command, screen_size, log)
        try:
            connect(server.name).close()
            return server
        except xerror.DisplayConnectionError as refused:
            stop(server)
            if attempt == SERVER_ATTEMPTS:
                raise RuntimeError(f"{os.path.basename(command[0])} on {server.name} answers no connection, "
                                   f"{SERVER_ATTEMPTS} times in a row: {refused}") from None
            print(f"{os.path.basename(command[0])} on {server.name} answers no connection ({refused}): "
                  f"starting it again ({attempt + 1} of {SERVER_ATTEMPTS})", flush=True)
    raise AssertionError("unreachable")


def _start_once(command, screen_size, log):
    read_end, write_end = os.pipe()
    server = subprocess.Popen([*command, "-displayfd", str(write_end)], pass_fds=(write_end,),
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        number = _reported_number(read_end)
    finally:
        os.close(read_end)
    started = Server(server, f":{number}", screen_size, log)
    if not number.isdigit():
        stop(started)
        where = f"; see {log}" if log else ""
        raise RuntimeError(f"{os.path.basename(command[0])} did not report a display number{where}")
    return started


def _reported_number(read_end):
    """The display number the server writes to -displayfd, read up to its
    line feed. The server writes the number and the line feed apart and
    gives up with a fatal error if the pipe is closed in between, which a
    loaded machine makes likely."""
    deadline = time.monotonic() + SERVER_START_TIMEOUT
    text = b""
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([read_end], [], [], max(left, 0))
        if not ready:
            break
        chunk = os.read(read_end, 64)
        if not chunk:
            break
        text += chunk
    return text.decode().strip()


def start_xvfb(extra_arguments=(), screen_size=SCREEN_SIZE):
    """Xvfb with one screen; extra_arguments go to it as they are (for
    example "-extension", "RANDR" for a server without RandR)."""
    width, height = screen_size
    # -noreset: without it the server starts over whenever its last client
    # leaves, and refuses whoever connects meanwhile.
    return _start([_program("Xvfb", "xvfb"), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset",
                   *extra_arguments], screen_size)


def start_xorg_dummy(directory, extra_arguments=()):
    """Xorg with the dummy driver and the harness's own configuration: two
    monitors through RandR (XORG_DUMMY_MONITORS). The log goes to directory.
    No input devices are probed, so it runs without privileges."""
    log = os.path.join(directory, "xorg.log")
    config_directory = os.path.join(directory, "xorg.conf.d")
    os.makedirs(config_directory, exist_ok=True)
    right = max(x + width for x, _, width, _ in XORG_DUMMY_MONITORS)
    bottom = max(y + height for _, y, _, height in XORG_DUMMY_MONITORS)
    server = _start([_program("Xorg", "xserver-xorg-core"), "-noreset", "-nolisten", "tcp",
                     "-config", XORG_DUMMY_CONFIG, "-configdir", config_directory, "-logfile", log,
                     "-novtswitch", "-sharevts", *extra_arguments], (right, bottom), log)
    try:
        arrange_monitors(server, XORG_DUMMY_MONITORS)
    except BaseException:
        stop(server)
        raise
    return server


def arrange_monitors(server, monitors):
    """Gives DUMMY0, DUMMY1, ... the monitors (x, y, width, height) in turn,
    on a screen of the server's size, and makes DUMMY0 the primary one. The
    dummy driver connects its first output only: each further one is given
    the mode of its monitor's size first. Also a layout change for a program
    that is running.

    Through xrandr, not RandR requests of the harness's own: after those
    alone, Xorg kept the pointer inside the first monitor's columns."""
    connection = connect(server.name)
    try:
        root = connection.screen().root
        resources = root.xrandr_get_screen_resources()
        infos = [connection.xrandr_get_output_info(output, resources.config_timestamp) for output in resources.outputs]
        modes = {m.id: (m.width, m.height) for m in resources.modes}
        outputs = {info.name: [modes.get(mode) for mode in info.modes] for info in infos}
    finally:
        connection.close()
    names = [f"DUMMY{i}" for i in range(len(monitors))]
    missing = [name for name in names if name not in outputs]
    if missing:
        raise RuntimeError(f"the dummy driver has no output {', '.join(missing)}")
    width, height = server.screen_size
    arrangement = ["--fb", f"{width}x{height}"]
    for index, (name, (x, y, monitor_width, monitor_height)) in enumerate(zip(names, monitors)):
        mode = f"{monitor_width}x{monitor_height}"
        if (monitor_width, monitor_height) not in outputs[name]:
            _xrandr(server, "--addmode", name, mode)
        arrangement += ["--output", name, "--mode", mode, "--pos", f"{x}x{y}"] + (["--primary"] if index == 0 else [])
    _xrandr(server, *arrangement)


def set_monitor_object(server, name, rect, primary=False):
    """Adds the RandR 1.5 monitor object name at rect (x, y, width, height),
    on no output, as xrandr --setmonitor makes one for a split screen or a
    tiled display; primary marks it so. The server tells of it with no RandR
    event, only a ConfigureNotify of the root."""
    x, y, width, height = rect
    # The millimetres matter to no one here: one per pixel.
    _xrandr(server, "--setmonitor", ("*" if primary else "") + name, f"{width}/{width}x{height}/{height}+{x}+{y}",
            "none")


def delete_monitor_object(server, name):
    _xrandr(server, "--delmonitor", name)


def _xrandr(server, *arguments):
    done = subprocess.run([_program("xrandr", "x11-xserver-utils"), *arguments],
                          env=dict(os.environ, DISPLAY=server.name), stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=SERVER_START_TIMEOUT)
    if done.returncode != 0:
        raise RuntimeError(f"xrandr {' '.join(arguments)} failed ({done.returncode}): {done.stderr.strip()}")


def stop(server):
    """Ends a server started here, as processes.stop ends any process of the harness's."""
    processes.stop(server.process)
