"""The native tethra while another client holds the pointer grabbed, as an
open menu, a window manager dragging a window, or drag and drop do: escapes
made from rest are put back while the grab is held, and tethra sees the
grabbed pointer's motion, so it answers an escape at its moving pace and not
only at its wake-up at rest.

Whether tethra saw a motion is told by how often it wakes after it, not by
how soon the pointer came back: at rest it wakes about twenty times a second,
and for a while after any raw motion it reads the pointer every millisecond.
The two differ tenfold, and a loaded machine narrows that only a little
(with twice as many busy processes as cores, still over 90 after a motion);
a warp, which makes no raw motion, shows the count at rest beside them."""

import unittest

from Xlib import X

import session
from native_run import close_trap
from processes import voluntary_switches
from pointer import CORRECTION_TIMEOUT, expect_left_alone, move
from waiting import hold, wait_for
from x_connection import connect

AREA = (200, 150, 500, 400)
INSIDE = (AREA[0] + AREA[2] // 3, AREA[1] + AREA[3] // 3)
# The grabbing client's small window, outside the rectangle, where a menu
# would open.
GRAB_WINDOW = (900, 700, 120, 80)
GRAB_TIMEOUT = 5
# From rest, the voluntary context switches tethra makes within WATCH seconds
# of a move: at rest it makes about 15 in that time, after a motion it has
# seen well over 100 (a poll and a reply each millisecond for 0.1 s).
WATCH = 0.4
SEEN_MOTION_SWITCHES = 40


def escapes(area):
    """Each side and each corner, 40 pixels out, with its put-back point."""
    x, y, width, height = area
    low_x, middle_x, high_x = (x - 40, x + 1), (x + width // 2,) * 2, (x + width + 40, x + width - 1)
    low_y, middle_y, high_y = (y - 40, y + 1), (y + height // 2,) * 2, (y + height + 40, y + height - 1)
    return [((across[0], along[0]), (across[1], along[1]))
            for across in (low_x, middle_x, high_x) for along in (low_y, middle_y, high_y)
            if (across, along) != (middle_x, middle_y)]


class PointerGrab:
    """A client of its own that maps a small override-redirect window and
    grabs the pointer on it, owner_events False, as a menu does: until it
    ungrabs, every pointer event goes to that window alone."""

    def __init__(self, display_name):
        self.connection = connect(display_name)
        screen = self.connection.screen()
        x, y, width, height = GRAB_WINDOW
        self.window = screen.root.create_window(x, y, width, height, 0, screen.root_depth, override_redirect=True,
                                                background_pixel=screen.white_pixel)
        self.window.map()
        self.connection.sync()
        wait_for(lambda: self.window.get_attributes().map_state, lambda state: state == X.IsViewable, GRAB_TIMEOUT,
                 "the grabbing window mapped")
        wait_for(self._grab, lambda status: status == X.GrabSuccess, GRAB_TIMEOUT, "the pointer grabbed")

    def _grab(self):
        return self.window.grab_pointer(False, X.ButtonPressMask | X.ButtonReleaseMask | X.PointerMotionMask,
                                        X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime)

    def close(self):
        self.connection.ungrab_pointer(X.CurrentTime)
        self.connection.close()


def held_by_another_client(display_name):
    """Whether a client other than the grabbing one finds the pointer grabbed."""
    probe = connect(display_name)
    try:
        status = probe.screen().root.grab_pointer(False, X.ButtonPressMask, X.GrabModeAsync, X.GrabModeAsync,
                                                  X.NONE, X.NONE, X.CurrentTime)
        if status == X.GrabSuccess:
            probe.ungrab_pointer(X.CurrentTime)
            probe.sync()
        return status == X.AlreadyGrabbed
    finally:
        probe.close()


class GrabTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def switches_after(self, pid, point, by):
        """From rest at INSIDE: moves the pointer to point and returns how
        many voluntary context switches tethra has made since."""
        expect_left_alone(self.x11, INSIDE, by="warp")
        before = voluntary_switches(pid)
        move(self.x11, point, by)
        return lambda: voluntary_switches(pid) - before

    def test_escapes_from_rest_are_put_back_and_seen_while_another_client_grabs_the_pointer(self):
        run = self.x11.start_tethra([str(value) for value in AREA])
        self.addCleanup(run.end)
        window = run.stop_window()
        grab = PointerGrab(self.x11.display)
        self.addCleanup(grab.close)

        for escape, target in escapes(AREA):
            with self.subTest(escape=escape):
                since = self.switches_after(run.pid, escape, "motion")
                wait_for(self.x11.x.pointer, lambda p: p == target, CORRECTION_TIMEOUT,
                         f"pointer moved to {escape} back at {target}")
                wait_for(since, lambda switches: switches >= SEEN_MOTION_SWITCHES, WATCH,
                         f"tethra busy after the motion to {escape} ({SEEN_MOTION_SWITCHES} voluntary context "
                         f"switches within {WATCH:g} s)")

        # A warp makes no raw motion: put back on a wake-up at rest, with
        # tethra's count at rest.
        escape, target = escapes(AREA)[0]
        since = self.switches_after(run.pid, escape, "warp")
        wait_for(self.x11.x.pointer, lambda p: p == target, CORRECTION_TIMEOUT,
                 f"pointer warped to {escape} back at {target}")
        hold(since, lambda switches: switches < SEEN_MOTION_SWITCHES, WATCH, "tethra at rest after a warp")

        self.assertTrue(held_by_another_client(self.x11.display), "the grab ended during the test")
        close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
