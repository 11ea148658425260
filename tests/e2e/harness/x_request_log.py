"""Which core requests the clients that connect from now on make, in the
order the server carries them out and with the server's time of each, seen
through the RECORD extension: the way to tell what a program did first
(WarpPointer before MapWindow) and how long after (in milliseconds of the
server's clock, whatever the harness's own delays)."""

import threading

from Xlib import X, display as xdisplay
from Xlib.ext import record

MAP_WINDOW = 8
WARP_POINTER = 41
START_TIMEOUT = 5
STOP_TIMEOUT = 5
MARK_TIMEOUT = 5


class RequestLog:
    """Records the requests with the given opcodes of every client that
    connects after it starts; a context manager. requests() gives them as
    (resource id base of the client, opcode, server time in ms), flushed up
    to the moment of the call."""

    def __init__(self, display_name, opcodes=(MAP_WINDOW, WARP_POINTER)):
        self.control = xdisplay.Display(display_name)
        self.data = xdisplay.Display(display_name)
        if not self.control.has_extension("RECORD"):
            raise RuntimeError(f"the X server on {display_name} has no RECORD extension")
        ranges = [{"core_requests": (opcode, opcode), "core_replies": (0, 0), "ext_requests": (0, 0, 0, 0),
                   "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0), "device_events": (0, 0),
                   "errors": (0, 0), "client_started": False, "client_died": False} for opcode in opcodes]
        self.context = self.control.record_create_context(record.FromServerTime, [record.FutureClients], ranges)
        self.control.sync()
        self._requests = []
        self._changed = threading.Condition()
        self._started = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()
        if not self._started.wait(START_TIMEOUT):
            self.close()
            raise RuntimeError(f"RECORD did not start within {START_TIMEOUT} s")
        # The marker: a client of its own, connected after the start, whose
        # warp that moves nothing shows how far the log has come.
        self.marker_display = xdisplay.Display(display_name)
        self.marker_base = self.marker_display.display.info.resource_id_base
        self.marker = self.marker_display.screen().root.create_window(0, 0, 1, 1, 0, 0, window_class=X.InputOnly)
        self._markers_sent = 0

    def _run(self):
        self.data.record_enable_context(self.context, self._take)

    def _take(self, reply):
        if reply.category == record.StartOfData:
            self._started.set()
        elif reply.category == record.FromClient:
            # With the server's time asked for, the server sends each
            # request in a reply of its own, stamped in the reply's header.
            found = _opcodes_in(reply.data)
            with self._changed:
                self._requests += [(reply.id_base, opcode, reply.server_time) for opcode in found]
                self._changed.notify_all()

    def requests(self):
        """Every request logged so far, the marker's left out."""
        self.marker_display.screen().root.warp_pointer(0, 0, src_window=self.marker, src_width=1, src_height=1)
        self.marker_display.sync()
        self._markers_sent += 1
        with self._changed:
            def marked():
                return sum(1 for base, _, _ in self._requests if base == self.marker_base) >= self._markers_sent
            if not self._changed.wait_for(marked, MARK_TIMEOUT):
                raise AssertionError(f"RECORD did not pass on the log's own request within {MARK_TIMEOUT} s")
            return [request for request in self._requests if request[0] != self.marker_base]

    def of_window(self, window_id):
        """The logged requests of the client that made window_id."""
        base = window_id & ~self.control.display.info.resource_id_mask
        return [(opcode, time) for request_base, opcode, time in self.requests() if request_base == base]

    def close(self):
        self.control.record_disable_context(self.context)
        self.control.sync()
        self._thread.join(STOP_TIMEOUT)
        self.control.record_free_context(self.context)
        self.control.close()
        self.data.close()
        if hasattr(self, "marker_display"):
            self.marker_display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False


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
