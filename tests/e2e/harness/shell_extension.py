"""Tethra's GNOME Shell extension (gnome-shell/tethra@tethra) as a test sees
it: its bus name and interface, a caller of its own process, the monitors
it reports, the key combination that ends every confinement, and the
extension disabled and enabled again in the running shell."""

import json
import os
import re
import shutil
import subprocess
import sys

import processes

from gnome_client import BusClient
from gnome_session import TETHRA_EXTENSION, TETHRA_UUID
from waiting import wait_for

BUS_NAME = "org.tethra.Tethra"
PATH = "/org/tethra/Tethra"
INTERFACE = "org.tethra.Tethra1"
BUSY_ERROR = "org.tethra.Tethra1.Error.Busy"
SHELL_NAME = "org.gnome.Shell"
# org.gnome.Shell.Extensions' state of an enabled extension.
ENABLED = 1
# The documented way out, as the probe presses it (Clutter key names).
RELEASE_KEYS = ("Control_L", "Alt_L", "Shift_L", "BackSpace")
# Where GNOME keeps the key combinations it binds itself.
KEYBINDING_SCHEMAS = ("org.gnome.desktop.wm.keybindings", "org.gnome.shell.keybindings",
                      "org.gnome.mutter.keybindings", "org.gnome.mutter.wayland.keybindings",
                      "org.gnome.settings-daemon.plugins.media-keys")
# The shell takes or gives up the name within a few milliseconds; the
# bound is for a loaded machine.
NAME_TIMEOUT = 10


FAKE_TOOL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools",
                         "gnome_fake_extension.py")
# org.freedesktop.DBus.RequestName's flags and answers.
ALLOW_REPLACEMENT, REPLACE_EXISTING = 1, 2
PRIMARY_OWNER, IN_QUEUE = 1, 2


class FakeExtension:
    """Another program of the user that asks for the extension's name with
    flags and, once it has it, answers its interface with success while
    keeping nothing in (tools/gnome_fake_extension.py). request is the
    bus's answer to its asking: PRIMARY_OWNER or IN_QUEUE."""

    def __init__(self, flags):
        self.process = subprocess.Popen([sys.executable, FAKE_TOOL, os.path.join(TETHRA_EXTENSION, f"{INTERFACE}.xml"),
                                         str(flags)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.pid = self.process.pid
        ready = json.loads(self.process.stdout.readline() or "{}")
        if "ready" not in ready:
            processes.kill(self.process)
            raise AssertionError("the fake extension did not start")
        self.unique_name, self.request = ready["ready"], ready["request"]

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False

    def close(self):
        processes.stop(self.process)


def caller():
    """A BusClient of the extension: a connection and process of its own."""
    return BusClient(BUS_NAME, PATH, INTERFACE)


def monitors(bus):
    """GetMonitors: ([(connector, x, y, width, height, primary)], work area (x, y, width, height))."""
    found, area = bus.call(BUS_NAME, PATH, INTERFACE, "GetMonitors")
    return [tuple(m) for m in found], tuple(area)


def primary_origin(bus):
    """Where the trap's 0 0 lies in the desktop's (stage) coordinates."""
    found, _ = monitors(bus)
    return next((x, y) for _, x, y, _, _, primary in found if primary)


def _extensions_tool(*arguments):
    subprocess.run([shutil.which("gnome-extensions"), *arguments, TETHRA_UUID], check=True, capture_output=True,
                   timeout=NAME_TIMEOUT)


def shell_holds_name(bus):
    """Whether the extension's name is the shell's own connection's."""
    return bus.owner(BUS_NAME) == bus.owner(SHELL_NAME)


def disable(bus):
    """Disables the extension, as the shell does on a screen lock, and waits
    for the shell to let its name go."""
    _extensions_tool("disable")
    wait_for(lambda: shell_holds_name(bus), lambda held: not held, NAME_TIMEOUT, f"{BUS_NAME} let go by the shell")


def enable(bus, name=True):
    """Enables the extension and waits until the shell has enabled it and,
    when name, holds its name."""
    _extensions_tool("enable")
    wait_for(lambda: bus.call(SHELL_NAME, "/org/gnome/Shell", "org.gnome.Shell.Extensions", "GetExtensionInfo", "s",
                              [TETHRA_UUID])[0].get("state"), lambda state: state == ENABLED, NAME_TIMEOUT,
             f"{TETHRA_UUID} enabled")
    if name:
        wait_for(lambda: shell_holds_name(bus), bool, NAME_TIMEOUT, f"{BUS_NAME} held by the shell")


def release_accelerator():
    """The key combination as the extension grabs it (service.js)."""
    with open(os.path.join(TETHRA_EXTENSION, "service.js")) as service:
        return re.search(r"RELEASE_ACCELERATOR = '([^']+)'", service.read()).group(1)
