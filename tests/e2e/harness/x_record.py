"""What one X client asks of the server, seen through the RECORD extension:
the pointer warps it makes. A warp to where the pointer already is moves
nothing, so only the request itself shows that it was made."""

import threading

from Xlib import X, display as xdisplay
from Xlib.ext import record

WARP_POINTER = 41  # the core protocol's WarpPointer request
START_TIMEOUT = 5
STOP_TIMEOUT = 5
MARK_TIMEOUT = 5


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
    from the moment it is made; a context manager.

    The server hands recorded requests on in the order it carried them out,
    so a request of the watch's own, recorded with them, marks how far the
    count has come: a warp that moves nothing, from within a window that is
    never mapped."""

    def __init__(self, display_name, window_id):
        self.control = xdisplay.Display(display_name)
        self.data = xdisplay.Display(display_name)
        if not self.control.has_extension("RECORD"):
            raise RuntimeError(f"the X server on {display_name} has no RECORD extension")
        self.root = self.control.screen().root
        self.marker = self.root.create_window(0, 0, 1, 1, 0, 0, window_class=X.InputOnly)
        self.own_base = self.control.display.info.resource_id_base
        self.context = self.control.record_create_context(0, [window_id, self.marker.id], [{
            "core_requests": (WARP_POINTER, WARP_POINTER), "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0),
            "device_events": (0, 0), "errors": (0, 0), "client_started": False, "client_died": False}])
        self.control.sync()
        self._count = 0
        self._markers_sent = 0
        self._markers_seen = 0
        self._changed = threading.Condition()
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
            with self._changed:
                if reply.id_base == self.own_base:
                    self._markers_seen += _request_count(reply.data)
                else:
                    self._count += _request_count(reply.data)
                self._changed.notify_all()

    def count(self):
        """The warps the server has carried out for the client so far."""
        self.root.warp_pointer(0, 0, src_window=self.marker, src_width=1, src_height=1)
        self.control.sync()
        self._markers_sent += 1
        with self._changed:
            if not self._changed.wait_for(lambda: self._markers_seen >= self._markers_sent, MARK_TIMEOUT):
                raise AssertionError(f"RECORD did not pass on the watch's own request within {MARK_TIMEOUT} s")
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
