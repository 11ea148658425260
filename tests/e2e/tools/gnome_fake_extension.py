"""Another program of the user posing as tethra's GNOME Shell extension: it
asks the session bus for the extension's name with the flags given (as
org.freedesktop.DBus.RequestName takes them) and serves the extension's
interface, answering every Confine and Release with success and GetMonitors
with one monitor, while it keeps nothing in. A tethra that used it would
leave the pointer free with its stop window up.

Writes one JSON line, {"ready": UNIQUE_NAME, "request": ANSWER}, once the
bus has answered the request (1: it owns the name, 2: it waits in the
queue), and ends when standard input does.

    gnome_fake_extension.py INTERFACE_XML FLAGS
"""

import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

BUS_NAME = "org.tethra.Tethra"
PATH = "/org/tethra/Tethra"
MONITORS = GLib.Variant("(a(siiiib)(iiii))", ([("Meta-0", 0, 0, 1280, 1024, True)], (0, 32, 1280, 992)))


def main():
    interface_xml, flags = sys.argv[1], int(sys.argv[2])
    with open(interface_xml) as xml:
        interface = Gio.DBusNodeInfo.new_for_xml(xml.read()).interfaces[0]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def called(connection, sender, path, interface_name, method, parameters, invocation):
        invocation.return_value(MONITORS if method == "GetMonitors" else None)

    bus.register_object(PATH, interface, called, None, None)
    answer = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                           GLib.Variant("(su)", (BUS_NAME, flags)), None, Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    sys.stdout.write(json.dumps({"ready": bus.get_unique_name(), "request": answer}) + "\n")
    sys.stdout.flush()
    loop = GLib.MainLoop()
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
