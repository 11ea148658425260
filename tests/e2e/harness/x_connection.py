"""The one way the harness connects to an X display (python3-xlib).

libX11, and so Wine and every client under test, connects to a display's
abstract socket first, which only one server can hold; python3-xlib takes
the file in /tmp/.X11-unix whenever it exists. That file can belong to
another server that took the same number after someone removed the lock
files, and the harness would then watch another display than the program's.
So the abstract socket is tried first here too."""

from Xlib import display as xdisplay
from Xlib.support import unix_connect

_connect_unix = unix_connect._get_unix_socket


def _abstract_first(address):
    if not address.startswith("\0"):
        try:
            return _connect_unix("\0" + address)
        except OSError:
            pass
    return _connect_unix(address)


unix_connect._get_unix_socket = _abstract_first


def connect(display_name):
    return xdisplay.Display(display_name)
