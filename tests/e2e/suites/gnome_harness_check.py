"""The GNOME back-end itself: the session has the virtual monitors asked
for; the probe inside the shell reads the pointer, moves it by warps and by
relative and absolute motion, and records every position the cursor
tracker saw, so that a pointer seen outside a rectangle for an instant is
counted; a program started in the session runs on its Wayland display, and
its X11 window comes through Xwayland, managed by the shell; a bus client
in a process of its own calls a service and is seen by its process id."""

import shutil
import unittest

import session
from gnome_client import BusClient
from waiting import wait_for


def last_monitor_corner():
    """The bottom-right pixel of the rightmost monitor (laid out left to right, tops aligned)."""
    sizes = session.current().monitor_sizes
    return sum(width for width, height in sizes) - 1, sizes[-1][1] - 1


class ProbeTest(unittest.TestCase):
    def setUp(self):
        self.probe = session.current().probe
        self.probe.warp(100, 100)
        self.probe.wait_for_pointer((100, 100), "the pointer warped to 100 100")

    def test_warps_reach_every_monitor_and_stop_at_the_desktop_edge(self):
        right, bottom = last_monitor_corner()
        for target, expected in (((right, bottom), (right, bottom)), ((right + 50, -50), (right, 0))):
            self.probe.warp(*target)
            self.probe.wait_for_pointer(expected, f"the pointer warped to {target}")

    def test_relative_motion_moves_by_its_amount(self):
        self.probe.move_relative(30, -20)
        self.probe.wait_at_rest((130, 80), "the pointer moved by 30 -20")

    def test_absolute_motion_moves_to_its_point(self):
        self.probe.move_absolute(400.0, 300.0)
        self.probe.wait_at_rest((400, 300), "the pointer moved to 400 300")

    def test_the_record_counts_each_position_outside(self):
        # The warp of setUp recorded first, so that the record starts empty.
        self.probe.wait_for_recorded((100, 100), "the warp to 100 100 recorded")
        self.probe.clear_record()
        for step, x in ((50, 150), (50, 200), (-100, 100)):
            self.probe.move_relative(step, 0)
            self.probe.wait_for_recorded((x, 100), f"the motion by {step} 0 recorded")
        self.probe.wait_at_rest((100, 100), "the pointer back at 100 100")
        outside, seen, first = self.probe.seen_outside(0, 0, 120, 2000)
        recorded = self.probe.positions(seen)
        self.assertEqual((outside, first), (2, (150, 100)), recorded)
        self.assertEqual(seen, 3, recorded)
        self.assertEqual(recorded[-2:], [(200, 100), (100, 100)])


class SessionTest(unittest.TestCase):
    def test_a_program_runs_on_the_wayland_display_with_its_x11_window_managed(self):
        run = session.current().start([shutil.which("xmessage"), "-name", "harness_check", "a window of the check"])
        try:
            window = run.window(lambda w: w["wm_class"] == ("harness_check", "Xmessage"), "xmessage's window")
            self.assertIn(window["id"], session.current().windows.client_list())
        finally:
            run.process.kill()
            run.process.wait()

    def test_a_bus_client_is_its_own_process_on_the_bus(self):
        bus = session.current().bus
        with BusClient("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus") as client:
            self.assertEqual(bus.process_of(client.unique_name), client.pid)
            self.assertEqual(client.call("GetNameOwner", "s", ["org.tethra.Probe"]),
                             [bus.owner("org.tethra.Probe")])
            client.kill()
            wait_for(lambda: bus.owner(client.unique_name), lambda owner: owner is None, 5,
                     "the killed client's name gone")
