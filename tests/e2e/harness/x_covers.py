"""Windows of a client of their own covering everything outside a rectangle,
as the windows of other programs would: what they see of the pointer is what
a focus-follows-mouse window manager or a program under the pointer sees.
Each counts the EnterNotify events it gets (the core event a manager acts
on) and the pointer positions reported to it."""

from Xlib import X

from x_connection import connect


def outside_parts(area, screen_size):
    """(x, y, width, height) of the up to four windows that cover every pixel
    of the screen outside area (x, y, width, height, both edges inside)."""
    x, y, width, height = area
    screen_width, screen_height = screen_size
    right, bottom = x + width + 1, y + height + 1
    parts = [(0, 0, x, screen_height), (right, 0, screen_width - right, screen_height),
             (x, 0, width + 1, y), (x, bottom, width + 1, screen_height - bottom)]
    return [part for part in parts if part[2] > 0 and part[3] > 0]


class OutsideWindows:
    """Maps the covering windows, override-redirect so that no window
    manager moves them, on top of the others."""

    def __init__(self, display_name, area, screen_size, drawn=False):
        """drawn: windows that are drawn (InputOutput, black) rather than
        input-only, as Xwayland gives a surface, and so the pointer, only to
        a window that is drawn."""
        self.area = area
        self.connection = connect(display_name)
        screen = self.connection.screen()
        self.windows = []
        for x, y, width, height in outside_parts(area, screen_size):
            if drawn:
                window = screen.root.create_window(x, y, width, height, 0, screen.root_depth, X.InputOutput,
                                                   X.CopyFromParent, background_pixel=screen.black_pixel,
                                                   override_redirect=True,
                                                   event_mask=X.EnterWindowMask | X.PointerMotionMask)
            else:
                window = screen.root.create_window(x, y, width, height, 0, 0, X.InputOnly, X.CopyFromParent,
                                                   override_redirect=True,
                                                   event_mask=X.EnterWindowMask | X.PointerMotionMask)
            window.map()
            self.windows.append(window)
        self.connection.sync()
        self.enters = []
        self.farthest = 0

    def close(self):
        self.connection.close()

    def take(self):
        """Reads every event the server has sent so far: returns the
        positions (root coordinates) of the EnterNotify events among them,
        and keeps them all and how far outside area the pointer was seen."""
        self.connection.sync()
        entered = []
        while self.connection.pending_events():
            event = self.connection.next_event()
            if event.type not in (X.EnterNotify, X.MotionNotify):
                continue
            position = (event.root_x, event.root_y)
            self.farthest = max(self.farthest, distance_outside(self.area, position))
            if event.type == X.EnterNotify:
                entered.append(position)
        self.enters += entered
        return entered


def distance_outside(area, point):
    """How many pixels point lies past area's edges, along the farther axis."""
    x, y, width, height = area
    past = [x - point[0], point[0] - (x + width), y - point[1], point[1] - (y + height)]
    return max(0, *past)
