"""Where a stop window should stand: the primary monitor's part of the work
area, and how far a frame is from the middle of it."""

from Xlib import X, protocol

from x_windows import frame_rect, intersection

# How far from the exact middle a frame may stand, in pixels on each axis.
CENTRE_TOLERANCE = 3


def placement_area(windows, window_id):
    """The work area (when the window manager sets one) on the primary
    monitor."""
    primary = windows.primary_monitor()
    workarea = windows.properties(window_id)["workarea"]
    return intersection(workarea, primary) if workarea else primary


def off_centre(frame, area):
    """How many pixels the frame's corner stands from where it would be
    centred in area, the larger of the two axes (both x, y, width, height);
    a frame larger than the area belongs at the area's corner."""
    return max(abs(frame[i] - (area[i] + max(area[i + 2] - frame[i + 2], 0) // 2)) for i in (0, 1))


def centred(window, area):
    """Whether the window (as x_windows describes it) has its frame centred
    in area within CENTRE_TOLERANCE."""
    return window is not None and off_centre(frame_rect(window), area) <= CENTRE_TOLERANCE


# Far longer than tethra takes to place its window (src/linux/x11/stop_window_placement.h:
# a few moves, each answered and settled within a quarter of a second): a
# window that has stood centred that long is left where a user puts it.
FOLLOW_SPELL = 1.2
# _NET_MOVERESIZE_WINDOW: north-west gravity, x and y given, from a pager.
_MOVE_FLAGS = 1 | (1 << 8) | (1 << 9) | (2 << 12)


def move_as_user(windows, window, corner):
    """Asks the window manager to move the window's frame to corner (x, y),
    as a pager or the user's drag does: no request of the window's own."""
    event = protocol.event.ClientMessage(
        window=windows.connection.create_resource_object("window", window["id"]),
        client_type=windows.atom("_NET_MOVERESIZE_WINDOW"), data=(32, [_MOVE_FLAGS, corner[0], corner[1], 0, 0]))
    windows.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    windows.connection.sync()
