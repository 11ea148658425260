"""What one X client asks of the server, seen through the RECORD extension:
the pointer warps it makes. A warp to where the pointer already is moves
nothing, so only the request itself shows that it was made."""

import threading

from Xlib import display as xdisplay
from Xlib.ext import record

WARP_POINTER = 41  # the core protocol's WarpPointer request
START_TIMEOUT = 5
STOP_TIMEOUT = 5


def _request_count(data):
    """The number of requests in a block of recorded client data: each
    starts with its opcode, a byte and its length in 4-byte units."""
    count, at = 0, 0
    while at + 4 <= len(data):
        length = int.from_bytes(data[at + 2:at + 4], "little") * 4
        if length == 0:  # a BIG-REQUESTS length follows; warps never are
            length = int.from_bytes(data[at + 4:at + 8], "little") * 4
        count += 1
        at += max(length, 4)
    return count


class WarpWatch:
    """Counts the WarpPointer requests of the client that made window_id,
    from the moment it is made; a context manager."""

    def __init__(self, display_name, window_id):
        self.control = xdisplay.Display(display_name)
        self.data = xdisplay.Display(display_name)
        if not self.control.has_extension("RECORD"):
            raise RuntimeError(f"the X server on {display_name} has no RECORD extension")
        self.context = self.control.record_create_context(0, [window_id], [{
            "core_requests": (WARP_POINTER, WARP_POINTER), "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0),
            "device_events": (0, 0), "errors": (0, 0), "client_started": False, "client_died": False}])
        self.control.sync()
        self._count = 0
        self._lock = threading.Lock()
        self._started = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()
        if not self._started.wait(START_TIMEOUT):
            self.close()
            raise RuntimeError(f"RECORD did not start within {START_TIMEOUT} s")

    def _run(self):
        self.data.record_enable_context(self.context, self._take)

    def _take(self, reply):
        if reply.category == record.StartOfData:
            self._started.set()
        elif reply.category == record.FromClient:
            with self._lock:
                self._count += _request_count(reply.data)

    def count(self):
        """The warps seen so far. The server's answer to a round trip on the
        control connection comes after what it recorded before it."""
        self.control.sync()
        with self._lock:
            return self._count

    def close(self):
        self.control.record_disable_context(self.context)
        self.control.sync()
        self._thread.join(STOP_TIMEOUT)
        self.control.record_free_context(self.context)
        self.control.close()
        self.data.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False
