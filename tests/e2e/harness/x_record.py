"""What X clients ask of the server, seen through the RECORD extension, in
the order the server carries it out: the pointer warps one client makes (a
warp to where the pointer already is moves nothing, so only the request
itself shows that it was made), and which requests the clients that connect
from now on make, with the server's time of each (the way to tell what a
program did first, WarpPointer before MapWindow, and how long after, in
milliseconds of the server's clock, whatever the harness's own delays).

Both tell how far the recording has come by a request of their own,
recorded with the rest: a warp that moves nothing, from within a window
that is never mapped. The server passes recorded requests on in the order
it carried them out, so once that one is seen, so is everything before it."""

import threading

from Xlib import X, display as xdisplay
from Xlib.ext import record

MAP_WINDOW = 8  # the core protocol's MapWindow request
WARP_POINTER = 41  # the core protocol's WarpPointer request
START_TIMEOUT = 5
STOP_TIMEOUT = 5
MARK_TIMEOUT = 5


def _opcodes_in(data):
    """The opcode of each request in a block of recorded client data: each
    starts with its opcode, a byte and its length in 4-byte units."""
    found, at = [], 0
    while at + 4 <= len(data):
        length = int.from_bytes(data[at + 2:at + 4], "little") * 4
        if length == 0:  # BIG-REQUESTS: the length follows
            length = int.from_bytes(data[at + 4:at + 8], "little") * 4
        found.append(data[at])
        at += max(length, 4)
    return found


def _core_requests(opcode):
    return {"core_requests": (opcode, opcode), "core_replies": (0, 0), "ext_requests": (0, 0, 0, 0),
            "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
            "client_started": False, "client_died": False}


class _Recording:
    """A RECORD context over clients and opcodes, whose recorded requests
    take(reply) sees on a thread of its own until close(); a context
    manager. The marker window and its warp are the owner's to use."""

    def __init__(self, display_name, flags, clients, opcodes, take):
        self.control = xdisplay.Display(display_name)
        self.data = xdisplay.Display(display_name)
        if not self.control.has_extension("RECORD"):
            raise RuntimeError(f"the X server on {display_name} has no RECORD extension")
        self._take = take
        self.context = self.control.record_create_context(flags, clients,
                                                          [_core_requests(opcode) for opcode in opcodes])
        self.control.sync()
        self.changed = threading.Condition()
        self._started = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()
        if not self._started.wait(START_TIMEOUT):
            self.close()
            raise RuntimeError(f"RECORD did not start within {START_TIMEOUT} s")

    def _run(self):
        self.data.record_enable_context(self.context, self._reply)

    def _reply(self, reply):
        if reply.category == record.StartOfData:
            self._started.set()
        elif reply.category == record.FromClient:
            with self.changed:
                self._take(reply)
                self.changed.notify_all()

    def wait_for_mark(self, marked):
        """Waits, holding the lock, until marked() holds: the owner's own
        request has come through."""
        if not self.changed.wait_for(marked, MARK_TIMEOUT):
            raise AssertionError(f"RECORD did not pass on the harness's own request within {MARK_TIMEOUT} s")

    def close(self):
        self.control.record_disable_context(self.context)
        self.control.sync()
        self._thread.join(STOP_TIMEOUT)
        self.control.record_free_context(self.context)
        self.control.close()
        self.data.close()


def _warp_nowhere(connection, marker):
    connection.screen().root.warp_pointer(0, 0, src_window=marker, src_width=1, src_height=1)
    connection.sync()


class WarpWatch:
    """Counts the WarpPointer requests of the client that made window_id,
    from the moment it is made; a context manager."""

    def __init__(self, display_name, window_id):
        self._count = 0
        self._markers_sent = 0
        self._markers_seen = 0
        self.marker_display = xdisplay.Display(display_name)
        self.own_base = self.marker_display.display.info.resource_id_base
        self.marker = self.marker_display.screen().root.create_window(0, 0, 1, 1, 0, 0, window_class=X.InputOnly)
        self.marker_display.sync()
        try:
            self._recording = _Recording(display_name, 0, [window_id, self.marker.id], [WARP_POINTER], self._take)
        except BaseException:
            self.marker_display.close()
            raise

    def _take(self, reply):
        if reply.id_base == self.own_base:
            self._markers_seen += len(_opcodes_in(reply.data))
        else:
            self._count += len(_opcodes_in(reply.data))

    def count(self):
        """The warps the server has carried out for the client so far."""
        _warp_nowhere(self.marker_display, self.marker)
        self._markers_sent += 1
        with self._recording.changed:
            self._recording.wait_for_mark(lambda: self._markers_seen >= self._markers_sent)
            return self._count

    def close(self):
        self._recording.close()
        self.marker_display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False


class RequestLog:
    """Records the requests with the given opcodes of every client that
    connects after it starts; a context manager. requests() gives them as
    (resource id base of the client, opcode, server time in ms), flushed up
    to the moment of the call."""

    def __init__(self, display_name, opcodes=(MAP_WINDOW, WARP_POINTER)):
        self._requests = []
        self._markers_sent = 0
        self._recording = _Recording(display_name, record.FromServerTime, [record.FutureClients], opcodes,
                                     self._take)
        # The marker: a client of its own, connected after the start, so
        # that the log records its warp too.
        self.marker_display = xdisplay.Display(display_name)
        self.marker_base = self.marker_display.display.info.resource_id_base
        self.marker = self.marker_display.screen().root.create_window(0, 0, 1, 1, 0, 0, window_class=X.InputOnly)
        self.resource_id_mask = self.marker_display.display.info.resource_id_mask

    def _take(self, reply):
        # With the server's time asked for, the server sends each request
        # in a reply of its own, stamped in the reply's header.
        self._requests += [(reply.id_base, opcode, reply.server_time) for opcode in _opcodes_in(reply.data)]

    def requests(self):
        """Every request logged so far, the marker's left out."""
        _warp_nowhere(self.marker_display, self.marker)
        self._markers_sent += 1
        with self._recording.changed:
            self._recording.wait_for_mark(
                lambda: sum(1 for base, _, _ in self._requests if base == self.marker_base) >= self._markers_sent)
            return [request for request in self._requests if request[0] != self.marker_base]

    def of_window(self, window_id):
        """The logged requests of the client that made window_id."""
        base = window_id & ~self.resource_id_mask
        return [(opcode, time) for request_base, opcode, time in self.requests() if request_base == base]

    def close(self):
        self._recording.close()
        self.marker_display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False
