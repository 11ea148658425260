"""The test probe inside GNOME Shell (tests/e2e/tools/gnome-probe/, bus name
org.tethra.Probe): the pointer read, moved by relative and absolute motion
of a virtual pointer and by warps, keys pressed on a virtual keyboard, and
the record of every position the shell's cursor tracker reported."""

import os

from waiting import hold, wait_for

BUS_NAME = "org.tethra.Probe"
PATH = "/org/tethra/Probe"
INTERFACE = "org.tethra.Probe1"
EXTENSION = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools", "gnome-probe",
                         "probe@tethra.tests")
# The shell hides its start-up overview within a second; the bound is for
# a loaded machine.
READY_TIMEOUT = 30
# Injected motion and warps are seen by the shell within a millisecond or
# so; the bound is for a loaded machine.
MOTION_TIMEOUT = 5
# How long a pointer must stay where it stopped to count as at rest: many
# times the longest a put-back took under load.
REST_HOLD = 0.1


class Probe:
    def __init__(self, bus):
        self.bus = bus

    def _call(self, method, signature=None, arguments=()):
        return self.bus.call(BUS_NAME, PATH, INTERFACE, method, signature, arguments)

    def pointer(self):
        """The pointer in the desktop's logical pixels (stage coordinates)."""
        return tuple(self._call("Pointer"))

    def move_relative(self, dx, dy):
        """One motion of a relative device (a mouse) by dx, dy."""
        self._call("MoveRelative", "dd", [float(dx), float(dy)])

    def move_absolute(self, x, y):
        """One motion of an absolute device (a tablet) to x, y."""
        self._call("MoveAbsolute", "dd", [float(x), float(y)])

    def warp(self, x, y):
        self._call("Warp", "ii", [x, y])

    def press_keys(self, names):
        """Presses the keys (Clutter key names without KEY_, e.g. Control_L)
        in order and releases them in the reverse one."""
        self._call("PressKeys", "as", [list(names)])

    def clear_record(self):
        self._call("ClearRecord")

    def collect_garbage(self):
        """Runs the shell's JavaScript garbage collector to its end."""
        self._call("CollectGarbage")

    def paints(self):
        """How many times the stage has painted (either monitor) so far."""
        return self._call("Paints")[0]

    def seen_outside(self, left, top, right, bottom):
        """Of the positions recorded since clear_record(), how many lay past
        the inclusive bounds, how many there were, and the first one past
        them: (outside, seen, (x, y))."""
        outside, seen, first = self._call("SeenOutside", "iiii", [left, top, right, bottom])
        return outside, seen, tuple(first)

    def positions(self, last):
        """The last positions recorded, oldest first."""
        return [tuple(p) for p in self._call("RecordedPositions", "u", [last])[0]]

    def times(self, last):
        """When each of the last positions was recorded, oldest first: seconds
        of CLOCK_MONOTONIC, time.monotonic()'s clock."""
        return [microseconds / 1e6 for microseconds in self._call("RecordedTimes", "u", [last])[0]]

    def wait_for_recorded(self, expected, what, timeout=MOTION_TIMEOUT):
        """Waits until the last position recorded is expected. The shell
        takes motions injected faster than it runs as one, reporting only
        where they end: a test that needs each position recorded waits for it
        before the next motion."""
        return wait_for(lambda: self.positions(1), lambda last: last == [tuple(expected)], timeout, what)

    def wait_until_ready(self, timeout=READY_TIMEOUT):
        """Waits until the shell's start-up overview is hidden, so that the
        desktop and its windows get the pointer."""
        def observe():
            visible = self._call("OverviewVisible")[0]
            if visible:
                self._call("HideOverview")
            return visible
        wait_for(observe, lambda visible: not visible, timeout, "the overview hidden")

    def wait_for_pointer(self, expected, what, timeout=MOTION_TIMEOUT):
        return wait_for(self.pointer, lambda p: p == tuple(expected), timeout, what)

    def wait_at_rest(self, expected, what, timeout=MOTION_TIMEOUT):
        """Waits for the pointer to reach expected and stay there."""
        self.wait_for_pointer(expected, what, timeout)
        hold(self.pointer, lambda p: p == tuple(expected), REST_HOLD, f"{what}, at rest")
