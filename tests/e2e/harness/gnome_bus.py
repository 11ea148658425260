"""The session bus of a GNOME Shell session, through GIO (python3-gi): method
calls with their D-Bus errors, a name's owner, and signals collected for a
test to wait on."""

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from waiting import wait_for  # noqa: E402

CALL_TIMEOUT_MS = 10000
BUS_NAME = "org.freedesktop.DBus"
BUS_PATH = "/org/freedesktop/DBus"


def remote_message(name, message):
    """The message as the service sent it, without the GDBus.Error:NAME:
    that GIO puts before it (PyGObject's errors are copies that
    Gio.DBusError.strip_remote_error cannot change)."""
    prefix = f"GDBus.Error:{name}: "
    return message[len(prefix):] if message.startswith(prefix) else message


class BusError(Exception):
    """A D-Bus error reply: name (e.g. org.tethra.Tethra1.Error.Busy) and
    message, as the service sent them."""

    def __init__(self, name, message):
        super().__init__(f"{name}: {message}")
        self.name = name
        self.message = message


class Bus:
    """One connection of its own to the session bus (DBUS_SESSION_BUS_ADDRESS)."""

    def __init__(self):
        address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None)
        self.connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

    def close(self):
        self.connection.close_sync(None)

    def call(self, destination, path, interface, method, signature=None, arguments=(), timeout_ms=CALL_TIMEOUT_MS):
        """The reply's values as a tuple; a D-Bus error reply raises BusError."""
        parameters = GLib.Variant(f"({signature})", tuple(arguments)) if signature else None
        try:
            reply = self.connection.call_sync(destination, path, interface, method, parameters, None,
                                              Gio.DBusCallFlags.NONE, timeout_ms, None)
        except GLib.Error as error:
            name = Gio.DBusError.get_remote_error(error)
            if name is None:
                raise
            raise BusError(name, remote_message(name, error.message)) from None
        return reply.unpack() if reply is not None else ()

    def owner(self, name):
        """The unique name owning name, or None."""
        try:
            return self.call(BUS_NAME, BUS_PATH, BUS_NAME, "GetNameOwner", "s", [name])[0]
        except BusError as error:
            if error.name == "org.freedesktop.DBus.Error.NameHasNoOwner":
                return None
            raise

    def process_of(self, name):
        return self.call(BUS_NAME, BUS_PATH, BUS_NAME, "GetConnectionUnixProcessID", "s", [name])[0]

    def wait_for_owner(self, name, timeout):
        return wait_for(lambda: self.owner(name), lambda owner: owner is not None, timeout, f"{name} on the bus")

    def wait_for_no_owner(self, name, timeout):
        wait_for(lambda: self.owner(name), lambda owner: owner is None, timeout, f"{name} gone from the bus")

    def pipelined(self, destination, path, interface, method, count, connections=1, timeout_ms=CALL_TIMEOUT_MS):
        """count calls of method without arguments, all sent before any
        reply is read, spread over connections of their own to the bus by
        turns: how many got each outcome, {"reply": N, ERROR NAME: N,
        "no answer": N}, and the replies' values, each different one once."""
        address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None)
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        callers = [Gio.DBusConnection.new_for_address_sync(address, flags, None, None) for _ in range(connections)]
        outcomes, values = {}, []

        def answered(connection, result):
            try:
                value = connection.call_finish(result).unpack()
                outcome = "reply"
                if value not in values:
                    values.append(value)
            except GLib.Error as error:
                outcome = Gio.DBusError.get_remote_error(error) or "no answer"
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
        try:
            for i in range(count):
                callers[i % connections].call(destination, path, interface, method, None, None,
                                              Gio.DBusCallFlags.NONE, timeout_ms, None, answered)
            context = GLib.MainContext.default()
            # Every call ends by its reply, its error or its timeout.
            while sum(outcomes.values()) < count:
                context.iteration(True)
        finally:
            for caller in callers:
                caller.close_sync(None)
        return outcomes, values

    def signals(self, sender, interface, member):
        """A Signals collecting every later emission of member."""
        return Signals(self, sender, interface, member)


class Signals:
    """The arguments of each emission of one signal since it was made, in
    order; the bus is read when a test looks."""

    def __init__(self, bus, sender, interface, member):
        self.bus = bus
        self.received = []
        self.subscription = bus.connection.signal_subscribe(
            sender, interface, member, None, None, Gio.DBusSignalFlags.NONE,
            lambda connection, sender, path, interface, member, parameters:
                self.received.append(parameters.unpack()), )

    def close(self):
        self.bus.connection.signal_unsubscribe(self.subscription)

    def seen(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return list(self.received)

    def wait_for(self, count, timeout, what):
        """Waits until count emissions have come and returns them."""
        return wait_for(self.seen, lambda seen: len(seen) >= count, timeout, what)
