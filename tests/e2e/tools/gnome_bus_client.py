"""A process of its own on the session bus that calls a service for the
test that drives it, so that the service sees a caller with its own
connection and process id, which the test can also kill.

Reads one JSON object a line on standard input, {"method": M, "signature":
S, "arguments": [...]}, calls M on the destination, and writes one JSON
object a line: {"ready": UNIQUE_NAME} first, then {"reply": [...]} or
{"error": NAME, "message": TEXT} for each call in order, and {"signal":
MEMBER, "arguments": [...]} for each signal of the interface, as it comes.
Ends when standard input does.

    gnome_bus_client.py DESTINATION PATH INTERFACE
"""

import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

CALL_TIMEOUT_MS = 10000


def write(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


def main():
    destination, path, interface = sys.argv[1:4]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    loop = GLib.MainLoop()
    bus.signal_subscribe(destination, interface, None, path, None, Gio.DBusSignalFlags.NONE,
                         lambda c, s, p, i, member, parameters:
                             write({"signal": member, "arguments": list(parameters.unpack())}))
    pending = []

    def answered(connection, result):
        try:
            reply = connection.call_finish(result)
            write({"reply": list(reply.unpack()) if reply is not None else []})
        except GLib.Error as error:
            name = Gio.DBusError.get_remote_error(error) or "local"
            # GIO puts GDBus.Error:NAME: before the service's own message.
            prefix = f"GDBus.Error:{name}: "
            message = error.message[len(prefix):] if error.message.startswith(prefix) else error.message
            write({"error": name, "message": message})
        pending.pop(0)
        send_next()

    # One call at a time, so that the replies come in the order asked.
    def send_next():
        if pending and pending[0] is not None:
            request = pending[0]
            signature = request.get("signature")
            parameters = GLib.Variant(f"({signature})", tuple(request["arguments"])) if signature else None
            bus.call(destination, path, interface, request["method"], parameters, None, Gio.DBusCallFlags.NONE,
                     CALL_TIMEOUT_MS, None, answered)
            pending[0] = None

    def readable(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return GLib.SOURCE_REMOVE
        request = json.loads(line)
        pending.append(request)
        if len(pending) == 1:
            send_next()
        return GLib.SOURCE_CONTINUE

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, readable)
    write({"ready": bus.get_unique_name()})
    loop.run()


if __name__ == "__main__":
    main()
