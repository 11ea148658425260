"""The native tethra's event loop under load and on a display of two X
screens: a flood of motion with the stop window's close in the middle ends
it within a second, with its memory bounded, whether the flood came while it
ran or piled up while it was stopped; a pointer warped onto another screen
of the display comes back onto the trap's, where the rule puts its
coordinates; its connection for raw motion closed by the server leaves it
trapping.

Tests whose names hold _two_screens run on an Xvfb with a second screen
(see tests/e2e/CMakeLists.txt)."""

import os
import signal
import threading
import time
import unittest

import session
import x_clients
from native_run import start_trap, close_trap
from pointer import MOVES, correction_seconds
from waiting import wait_for
from x_connection import connect

AREA = (200, 150, 600, 500)
AREA_ARGUMENTS = [str(v) for v in AREA]
FLOOD = 200_000
# A pass takes every queued event: the close is honoured within one, however
# many motions came before it.
CLOSE_LIMIT = 1.0
# Before raw motion had a connection of its own, 200,000 motions queued
# while tethra was stopped grew it by some 70 MB.
MEMORY_LIMIT_KB = 8 * 1024
CORRECTION_TIMEOUT = 5
FLOOD_TIMEOUT = 60
WATCH_INTERVAL = 0.001
# An X client's resource ids share the bits above these with its base.
CLIENT_ID_BITS = 0x1FFFFF


def flood(x11, count):
    """Starts motion_flood: count motions within the rectangle, two points by
    turns, so that each is a move and none needs a correction."""
    a, b = (AREA[0] + 50, AREA[1] + 50), (AREA[0] + 51, AREA[1] + 51)
    return x11.start([x11.tool("motion_flood"), str(count), *map(str, a + b)])


def largest_resident_kb(pid):
    """The process's largest resident size so far (VmHWM), or None once it
    has ended."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return None


class FloodTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def flood_with_a_close(self, stopped):
        """Half the flood, the close, the other half. Returns tethra's exit
        status, the seconds from the close (or, when tethra was stopped
        meanwhile, from its go-ahead) to its end, its largest resident size
        before the flood and over the whole run (kB)."""
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        before = largest_resident_kb(run.pid)
        if stopped:
            os.kill(run.pid, signal.SIGSTOP)
            self.addCleanup(lambda: run.ended() or os.kill(run.pid, signal.SIGCONT))
        ended = []

        # Its end is timed as it comes, while the flood may still be sent,
        # and its size is watched until then (the kernel's own count would
        # hold the size of the test's process, forked before the program ran).
        def wait():
            largest = before
            while True:
                largest = max(largest, largest_resident_kb(run.pid) or 0)
                pid, status = os.waitpid(run.pid, os.WNOHANG)
                if pid:
                    ended.append((os.waitstatus_to_exitcode(status), time.monotonic(), largest))
                    return
                time.sleep(WATCH_INTERVAL)
        watch = threading.Thread(target=wait)
        watch.start()
        self.addCleanup(watch.join)
        with flood(self.x11, FLOOD // 2) as first:
            self.assertEqual(first.exit_status(FLOOD_TIMEOUT), 0)
        run.close_stop_window(window)
        self.x11.windows.connection.sync()
        started = time.monotonic()
        with flood(self.x11, FLOOD // 2) as second:
            if stopped:
                self.assertEqual(second.exit_status(FLOOD_TIMEOUT), 0)
                started = time.monotonic()
                os.kill(run.pid, signal.SIGCONT)
            watch.join(FLOOD_TIMEOUT)
            self.assertEqual(second.exit_status(FLOOD_TIMEOUT), 0)
        self.assertTrue(ended, "tethra did not end")
        status, at, largest = ended[0]
        return status, at - started, before, largest

    def test_a_flood_with_a_close_in_the_middle_ends_it_within_a_second(self):
        for stopped in (False, True):
            with self.subTest(stopped=stopped):
                status, seconds, before, largest = self.flood_with_a_close(stopped)
                self.assertEqual(status, 0)
                self.assertLess(seconds, CLOSE_LIMIT, f"ended {seconds:.2f} s after its close")
                self.assertLess(largest, before + MEMORY_LIMIT_KB, f"grew from {before} kB to {largest} kB")

    def test_its_raw_motion_connection_closed_by_the_server_leaves_it_trapping(self):
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        bases = x_clients.client_bases(self.x11.display, run.pid)
        window_base = window["id"] & ~CLIENT_ID_BITS
        self.assertIn(window_base, bases)
        others = [base for base in bases if base != window_base]
        self.assertEqual(len(others), 1, f"tethra's connections: {[hex(base) for base in bases]}")
        x_clients.kill_client(self.x11.display, others[0])
        inside, escape, target = (400, 300), (900, 300), (AREA[0] + AREA[2] - 1, 300)
        for by in MOVES:
            correction_seconds(self.x11, inside, escape, target, by=by)
        self.assertFalse(run.ended())
        close_trap(self, run, window)

    def test_two_screens_a_pointer_warped_onto_the_other_comes_back_where_the_rule_puts_it(self):
        other = connect(self.x11.display)
        self.addCleanup(other.close)
        self.assertGreaterEqual(other.screen_count(), 2, "the display has one screen")
        second_root = other.screen(1).root
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        cases = [((100, 100), (AREA[0] + 1, AREA[1] + 1)), ((500, 400), (500, 400)),
                 ((790, 599), (790, 599)), ((10, 500), (AREA[0] + 1, 500))]
        first_root = self.x11.x.root
        for there, back in cases:
            with self.subTest(there=there):
                second_root.warp_pointer(*there)
                other.sync()

                def where():
                    reply = first_root.query_pointer()
                    return bool(reply.same_screen), (reply.root_x, reply.root_y)
                wait_for(where, lambda seen: seen == (True, back), CORRECTION_TIMEOUT,
                         f"the pointer back on the trap's screen at {back}")
        close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
