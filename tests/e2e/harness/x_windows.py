"""Top-level windows of an X display as the window manager lists them, read
from their X properties, and the close requests a user's desktop sends."""

from Xlib import X, Xatom, error as xerror, protocol
from Xlib.ext import res

from x_connection import connect

# _NET_CLOSE_WINDOW's source indication: a pager, or the user's direct action.
SOURCE_PAGER = 2


class Windows:
    """managed: a window manager runs on the display, so the top-level
    windows are those it lists; without one, they are the root's mapped
    children."""

    def __init__(self, display_name, managed=True):
        self.connection = connect(display_name)
        self.root = self.connection.screen().root
        self.has_res = self.connection.has_extension(res.extname)
        self.managed = managed

    def close(self):
        """Safe once the server has gone (Xwayland ends with GNOME Shell)."""
        try:
            self.connection.close()
        except xerror.ConnectionClosedError:
            pass

    def atom(self, name):
        return self.connection.intern_atom(name)

    def _property(self, window, name, kind=X.AnyPropertyType):
        found = window.get_full_property(self.atom(name), kind)
        return None if found is None else found.value

    def client_list(self):
        """_NET_CLIENT_LIST: the managed windows, oldest first."""
        return list(self._property(self.root, "_NET_CLIENT_LIST") or [])

    def top_levels(self):
        """The top-level windows of the display's clients, oldest first."""
        if self.managed:
            return self.client_list()
        found = []
        for child in self.root.query_tree().children:
            try:
                if child.get_attributes().map_state == X.IsViewable:
                    found.append(child.id)
            except xerror.XError:
                pass
        return found

    def primary_monitor(self):
        """The monitor RandR marks primary (else its first), as (x, y,
        width, height) in root coordinates."""
        monitors = self.root.xrandr_get_monitors().monitors
        m = ([m for m in monitors if m.primary] or monitors)[0]
        return (m.x, m.y, m.width_in_pixels, m.height_in_pixels)

    def active(self):
        value = self._property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def client_pid(self, window_id):
        """The process id of the X client that made the window, as the server
        knows it (X-Resource), or None; it needs no property of the client's."""
        if not self.has_res:
            return None
        reply = self.connection.res_query_client_ids([{"client": window_id, "mask": res.LocalClientPIDMask}])
        found = [i.value[0] for i in reply.ids if i.spec.mask == res.LocalClientPIDMask and i.value]
        return found[0] if found else None

    def describe(self, window_id):
        """The window's properties as a dict, or None once it is gone:
        id, pid (_NET_WM_PID), client_pid (see client_pid), wm_class (instance, class), name (_NET_WM_NAME,
        else WM_NAME), rect (x, y, width, height of the client area in root
        coordinates), frame (_NET_FRAME_EXTENTS left, right, top, bottom, or
        None), state (the _NET_WM_STATE atom names) and protocols (the
        WM_PROTOCOLS atom names)."""
        window = self.connection.create_resource_object("window", window_id)
        try:
            pid = self._property(window, "_NET_WM_PID", Xatom.CARDINAL)
            net_name = self._property(window, "_NET_WM_NAME", self.atom("UTF8_STRING"))
            wm_name = self._property(window, "WM_NAME")
            geometry = window.get_geometry()
            origin = self.root.translate_coords(window, 0, 0)
            extents = self._property(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
            state = self._property(window, "_NET_WM_STATE", Xatom.ATOM) or []
            protocols = window.get_wm_protocols() or []
            wm_class = window.get_wm_class()
            found = {
                "id": window_id,
                "pid": pid[0] if pid else None,
                "client_pid": self.client_pid(window_id),
                "wm_class": tuple(wm_class) if wm_class else None,
                "name": _text(net_name) if net_name is not None else (_text(wm_name) if wm_name is not None else None),
                "rect": (origin.x, origin.y, geometry.width, geometry.height),
                "frame": tuple(extents) if extents else None,
                "state": [self.connection.get_atom_name(a) for a in state],
                "protocols": [self.connection.get_atom_name(a) for a in protocols],
            }
        except xerror.XError:
            return None
        return found

    def of_pid(self, pid):
        """The top-level windows of process pid, described: those whose
        _NET_WM_PID is pid, or, lacking that property, whose X client is that
        process (many of Debian's own clients do not set it)."""
        found = (self.describe(window_id) for window_id in self.top_levels())
        return [w for w in found if w is not None and (w["pid"] if w["pid"] is not None else w["client_pid"]) == pid]

    def _client_message(self, window_id, kind, data):
        return protocol.event.ClientMessage(window=self.connection.create_resource_object("window", window_id),
                                            client_type=self.atom(kind), data=(32, data + [0] * (5 - len(data))))

    def delete(self, window):
        """WM_DELETE_WINDOW sent to the client, as a window manager asks it to
        close the window."""
        event = self._client_message(window["id"], "WM_PROTOCOLS", [self.atom("WM_DELETE_WINDOW"), X.CurrentTime])
        self.connection.create_resource_object("window", window["id"]).send_event(event, event_mask=X.NoEventMask)
        self.connection.sync()

    def request_close(self, window):
        """_NET_CLOSE_WINDOW to the root: the window manager is asked to close
        the window, as a pager or a task bar does."""
        event = self._client_message(window["id"], "_NET_CLOSE_WINDOW", [X.CurrentTime, SOURCE_PAGER])
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.connection.sync()

    def activate(self, window):
        """_NET_ACTIVE_WINDOW to the root, as a task bar asks for a window to
        be shown and focused (restored when it was minimised)."""
        event = self._client_message(window["id"], "_NET_ACTIVE_WINDOW", [SOURCE_PAGER, X.CurrentTime, 0])
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.connection.sync()

    def iconify(self, window):
        """WM_CHANGE_STATE to the root: the window manager is asked to
        minimise the window, as its own minimise button does."""
        event = self._client_message(window["id"], "WM_CHANGE_STATE", [ICONIC_STATE])
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.connection.sync()

    def destroy(self, window):
        """DestroyWindow from this connection, another client than the owner."""
        self.connection.create_resource_object("window", window["id"]).destroy()
        self.connection.sync()

    def kill_client(self, window):
        """XKillClient on the window's owner, as xkill does: the server
        closes that client's connection."""
        self.connection.create_resource_object("window", window["id"]).kill_client()
        self.connection.sync()

    def properties(self, window_id):
        """The raw properties of a window that describe() leaves out:
        WM_NAME and _NET_WM_NAME as bytes, WM_NORMAL_HINTS (see _normal_hints) and the root's _NET_WORKAREA for the current desktop."""
        window = self.connection.create_resource_object("window", window_id)
        desktop = self._property(self.root, "_NET_CURRENT_DESKTOP", Xatom.CARDINAL)
        areas = self._property(self.root, "_NET_WORKAREA", Xatom.CARDINAL)
        at = 4 * (desktop[0] if desktop else 0)
        return {
            "wm_name": self._property(window, "WM_NAME"),
            "net_wm_name": self._property(window, "_NET_WM_NAME", self.atom("UTF8_STRING")),
            "normal_hints": self._normal_hints(window),
            "workarea": tuple(areas[at:at + 4]) if areas is not None and len(areas) >= at + 4 else None,
        }

    def _normal_hints(self, window):
        """WM_NORMAL_HINTS by its ICCCM field names, the position fields that
        python-xlib skips included; None without the property."""
        values = self._property(window, "WM_NORMAL_HINTS", Xatom.WM_SIZE_HINTS)
        if values is None:
            return None
        names = ["flags", "x", "y", "width", "height", "min_width", "min_height", "max_width", "max_height"]
        return dict(zip(names, (int(v) for v in values)))

    def frame_buttons(self, window):
        """The window manager's buttons in the window's title bar, left to
        right, each as (x, y, width, height) in root coordinates: the
        frame's small mapped windows above the client area."""
        frame = self.connection.create_resource_object("window", window["id"])
        while True:
            parent = frame.query_tree().parent
            if parent.id == self.root.id:
                break
            frame = parent
        client_y = window["rect"][1]
        found = []
        pending = list(frame.query_tree().children)
        while pending:
            child = pending.pop()
            pending += child.query_tree().children
            if child.id == window["id"] or child.get_attributes().map_state != X.IsViewable:
                continue
            geometry = child.get_geometry()
            origin = self.root.translate_coords(child, 0, 0)
            # A button is about square; xfwm4's fill the title bar's height,
            # beside corner pieces as high and far narrower.
            if origin.y + geometry.height <= client_y and 0 < geometry.height <= window["frame"][2] \
                    and geometry.height // 2 <= geometry.width <= 2 * geometry.height:
                found.append((origin.x, origin.y, geometry.width, geometry.height))
        return sorted(found)


def frame_rect(window):
    """The window's frame as (x, y, width, height) in root coordinates, from
    its client area and _NET_FRAME_EXTENTS; the client area without them."""
    x, y, width, height = window["rect"]
    left, right, top, bottom = window["frame"] or (0, 0, 0, 0)
    return (x - left, y - top, width + left + right, height + top + bottom)


def intersection(a, b):
    """The rectangle two rectangles (x, y, width, height) have in common."""
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (left, top, right - left, bottom - top)


def centred_in(inner, outer):
    """Whether the margins left and right of inner in outer, and above and
    below, differ by one pixel at most (both rectangles x, y, width, height)."""
    return all(abs((inner[i] - outer[i]) - (outer[i] + outer[i + 2] - inner[i] - inner[i + 2])) <= 1 for i in (0, 1))


# WM_CHANGE_STATE's IconicState (ICCCM).
ICONIC_STATE = 3


def _text(value):
    return value.decode("utf-8", errors="replace") if isinstance(value, bytes) else str(value)
