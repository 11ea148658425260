"""The native tethra's pointer barriers: a pointer moved as a mouse moves it
(XTest relative motion) stops on the rectangle's edge pixels, straight and
diagonally, in single pixels and in large steps, and windows of another
client covering everything outside never see it, as they do without
tethra; motion the barriers do not stop (absolute motion, another client's
warp) is still put back; the barriers hold while another client grabs the
pointer, and another client's barrier holds beside them; an axis with no
rest has none; they go with every ending. A mouse's own paths (short
diagonal steps across each edge near its corners, a long random walk) end
on the edges' pixels and reach no window outside, with tethra running or
stopped, where without barriers they do.

Tests whose names hold a server's kind run on that server only (see
tests/e2e/CMakeLists.txt): _two_monitors on Xorg's dummy driver, _without_xfixes
on Xvfb without XFixes."""

import os
import signal
import subprocess
import unittest

import session
import x_server
import x11_grab
from native_run import PROMPT_EXIT_TIMEOUT, close_trap, start_trap
from pointer import MOVES, correction_seconds, place
from trap_cases import escapes
from waiting import wait_for
from x_barriers import ForeignBarrier
from x_covers import OutsideWindows
from x_mouse import MousePaths

AREA = (200, 150, 600, 500)
AREA_ARGUMENTS = [str(v) for v in AREA]
CENTRE = (AREA[0] + AREA[2] // 2, AREA[1] + AREA[3] // 2)
# Large steps: each well past the farthest edge from the centre.
LARGE = 300
NO_XFIXES = ("tethra: the X server has no XFixes 5 pointer barriers; a mouse pushed past an edge crosses it before "
             "it is put back\n")
WINDOW_TIMEOUT = 10
WALK_SEED = 23
WALK_STEPS = 3000
# How a mouse's paths are walked: with tethra running; with tethra stopped
# (SIGSTOP), its barriers alone holding; and the control with no barriers:
# nothing running, which to the server is a stopped tethra without them.
MOUSE_RUNS = (("tethra running", "running"), ("tethra stopped", "stopped"), ("no barriers", None))


def clamp(value, low, high):
    return max(low, min(high, value))


def pushes(area):
    """Each push: where the pointer starts, the step, how many steps, and
    where a barrier leaves it: on the edge's own pixel along each axis it
    crossed, as far as the steps took it along the other. Single pixels
    start two pixels short of the edge or corner; large steps start in the
    middle. Straight, diagonal into each corner, and at a slant."""
    x, y, width, height = area
    centre = (x + width // 2, y + height // 2)
    found = []
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            if dx == dy == 0:
                continue
            near = (centre[0] if dx == 0 else (x + 2 if dx < 0 else x + width - 2),
                    centre[1] if dy == 0 else (y + 2 if dy < 0 else y + height - 2))
            found.append((near, (dx, dy), 5))
            found.append((centre, (dx * LARGE, dy * LARGE), 2))
    found += [(centre, (LARGE, 40), 2), (centre, (-40, -LARGE), 2), (centre, (-LARGE, 25), 3)]
    return [(start, step, times, (clamp(start[0] + step[0] * times, x, x + width),
                                  clamp(start[1] + step[1] * times, y, y + height)))
            for start, step, times in found]


def crossing(area):
    """A large push across the right edge from the middle, and where a free
    pointer ends up."""
    x, y, width, height = area
    start = (x + width // 2, y + height // 2)
    return start, (width, 0), (start[0] + width, start[1])


class MouseSteps:
    """A test's windows outside a rectangle and a mouse's paths beside them."""

    def cover_outside(self, area):
        covers = OutsideWindows(self.x11.display, area, self.x11.screen_size)
        self.addCleanup(covers.close)
        return covers

    def mouse_paths(self, area):
        """The corner steps, then the seeded random walk (x_mouse.MousePaths)
        beside windows covering everything outside area (root pixels): the
        EnterNotify those windows got and the steps that did not end where
        an edge holding the pointer leaves it."""
        paths = MousePaths(self.x11.x, self.x11.display, self.x11.screen_size, area)
        try:
            paths.corner_steps()
            paths.random_walk(WALK_SEED, WALK_STEPS)
            return paths.entered(), paths.missed
        finally:
            paths.close()

    def expect_mouse_paths_held(self, arguments, area):
        """arguments: tethra's, for area (root pixels). Each of MOUSE_RUNS:
        while tethra's barriers are there every step ends on the edge and
        none reaches a window outside; the control's steps do."""
        for what, state in MOUSE_RUNS:
            with self.subTest(what):
                if state is None:
                    entered, missed = self.mouse_paths(area)
                    self.assertNotEqual(entered, [], "the steps never got out")
                    self.assertNotEqual(missed, [])
                    continue
                run, window = start_trap(self, self.x11, arguments)
                if state == "stopped":
                    run.process.send_signal(signal.SIGSTOP)
                    self.addCleanup(run.process.send_signal, signal.SIGCONT)
                entered, missed = self.mouse_paths(area)
                run.process.send_signal(signal.SIGCONT)
                self.assertEqual((len(entered), missed[:5]), (0, []),
                                 f"{len(missed)} steps not held on the edge, EnterNotify outside at {entered[:5]}")
                close_trap(self, run, window)


class BarrierTest(MouseSteps, unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def push(self, start, step, times):
        """From start (reached by an absolute motion), times relative steps;
        where the pointer is then."""
        self.x11.x.motion(start)
        self.x11.x.push(step, times)
        return self.x11.x.pointer()

    def expect_stops(self, area):
        for start, step, times, stop in pushes(area):
            with self.subTest(start=start, step=step, times=times):
                self.assertEqual(self.push(start, step, times), stop)

    def test_a_mouse_stops_on_the_edge_pixels_and_no_window_outside_sees_it(self):
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        covers = self.cover_outside(AREA)
        self.expect_stops(AREA)
        self.assertEqual(covers.take(), [], "EnterNotify on a window outside the rectangle")
        self.assertEqual(run.output()[1], "")
        close_trap(self, run, window)

    def test_like_a_mouse_corner_steps_and_a_random_walk_reach_no_window_outside(self):
        self.expect_mouse_paths_held(AREA_ARGUMENTS, AREA)

    def test_without_tethra_the_same_pushes_reach_the_windows_outside(self):
        covers = self.cover_outside(AREA)
        for start, step, times, stop in pushes(AREA):
            with self.subTest(start=start, step=step, times=times):
                seen = self.push(start, step, times)
                self.assertNotEqual(seen, stop)
                self.assertNotEqual(covers.take(), [], f"no EnterNotify for the pointer at {seen}")

    def test_absolute_motion_and_warps_are_still_put_back(self):
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        inside = (AREA[0] + AREA[2] // 3, AREA[1] + AREA[3] // 3)
        for by in MOVES:
            for escape, target in escapes(AREA, [1, 60]):
                with self.subTest(by=by, escape=escape):
                    correction_seconds(self.x11, inside, escape, target, by=by)
        close_trap(self, run, window)

    def test_a_mouse_stops_while_another_client_grabs_the_pointer(self):
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        grab = x11_grab.PointerGrab(self.x11.display)
        self.addCleanup(grab.close)
        self.expect_stops(AREA)
        self.assertTrue(x11_grab.held_by_another_client(self.x11.display), "the grab ended during the test")
        close_trap(self, run, window)

    def test_another_clients_barrier_keeps_working_beside_tethras(self):
        # A barrier of another client across the rectangle, as a panel's: a
        # mouse stops on it from either side, tethra's edges beyond it still hold.
        line = CENTRE[0]
        barrier = ForeignBarrier(self.x11.display, line, AREA[1] - 5, line, AREA[1] + AREA[3] + 5)
        self.addCleanup(barrier.close)
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        for start, step, stop in (((line - 100, CENTRE[1]), (LARGE, 0), (line - 1, CENTRE[1])),
                                  ((line + 100, CENTRE[1]), (-LARGE, 0), (line, CENTRE[1])),
                                  ((line + 100, CENTRE[1]), (LARGE, 0), (AREA[0] + AREA[2], CENTRE[1]))):
            with self.subTest(start=start, step=step):
                self.assertEqual(self.push(start, step, 2), stop)
        close_trap(self, run, window)

    def test_an_axis_with_no_rest_gets_no_barriers(self):
        # No column to rest on: the pointer is pushed to and fro between
        # columns 199 and 201, and a mouse crosses freely; the rows keep theirs.
        x, y, height = 200, 150, 500
        run, window = start_trap(self, self.x11, [str(x), str(y), "0", str(height)])
        covers = self.cover_outside((x - 50, y, 100, height))
        self.x11.x.motion((x, y + height // 2))
        self.x11.x.push((LARGE, 0))
        wait_for(covers.take, lambda entered: entered != [], WINDOW_TIMEOUT, "the mouse crossing the columns")
        # tethra keeps warping the pointer across the columns, each warp
        # made from a reading that may predate the push and so undo it: the
        # push is retried until one stops on the row, and none may reach a
        # window past the row, as every push would without its barrier.
        for step, row in (((0, -LARGE), y), ((0, LARGE), y + height)):
            with self.subTest(step=step):
                wait_for(lambda: self.push((x, y + height // 2), step, 2)[1], lambda seen: seen == row,
                         WINDOW_TIMEOUT, f"a mouse stopped on row {row}")
                self.assertEqual(covers.take(), [], "EnterNotify on a window past the row")
        close_trap(self, run, window)

    def test_every_ending_takes_the_barriers_away(self):
        def close(run, window):
            run.close_stop_window(window)

        def xkill(run, window):
            self.x11.windows.kill_client(window)

        def signalled(number):
            return lambda run, window: run.process.send_signal(number)

        endings = [("the stop window closed", close, 0), ("Ctrl+C", signalled(signal.SIGINT), -signal.SIGINT),
                   ("SIGTERM", signalled(signal.SIGTERM), -signal.SIGTERM),
                   ("SIGKILL", signalled(signal.SIGKILL), -signal.SIGKILL), ("xkill", xkill, 1)]
        start, step, free = crossing(AREA)
        for what, end, status in endings:
            with self.subTest(what), self.x11.start_tethra(AREA_ARGUMENTS) as run:
                window = run.stop_window()
                self.assertEqual(self.push(start, step, 1), (AREA[0] + AREA[2], start[1]), "held before the end")
                end(run, window)
                self.assertEqual(run.exit_status(PROMPT_EXIT_TIMEOUT), status)
                wait_for(lambda: self.push(start, step, 1), lambda p: p == free, PROMPT_EXIT_TIMEOUT,
                         "a mouse crossing the former edge")

    def test_without_xfixes_one_line_and_the_trap_as_today(self):
        run, window = start_trap(self, self.x11, AREA_ARGUMENTS)
        self.assertEqual(run.output()[1], NO_XFIXES)
        inside = (AREA[0] + AREA[2] // 3, AREA[1] + AREA[3] // 3)
        for by in MOVES:
            for escape, target in escapes(AREA, [1, 60]):
                with self.subTest(by=by, escape=escape):
                    correction_seconds(self.x11, inside, escape, target, by=by)
        # A mouse crosses, and is put back as any other motion.
        covers = self.cover_outside(AREA)
        start, step, _ = crossing(AREA)
        self.push(start, step, 1)
        wait_for(self.x11.x.pointer, lambda p: p == (AREA[0] + AREA[2] - 1, start[1]), WINDOW_TIMEOUT,
                 "the mouse put back")
        self.assertNotEqual(covers.take(), [])
        close_trap(self, run, window)


class MonitorBarrierTest(MouseSteps, unittest.TestCase):
    """On Xorg's dummy driver, two monitors (x_server.XORG_DUMMY_MONITORS)."""

    def setUp(self):
        self.x11 = session.current()
        self.arrange(x_server.XORG_DUMMY_MONITORS)

    def arrange(self, monitors):
        x_server.arrange_monitors(self.x11.server, monitors)
        wait_for(self.x11.windows.primary_monitor, lambda primary: primary == tuple(monitors[0]), WINDOW_TIMEOUT,
                 f"the primary monitor at {monitors[0]}")

    def expect_held(self, rect, edges):
        """rect: (x, y, width, height) in root pixels, a monitor's; edges:
        the sides ("left", "right", "top", "bottom") where a barrier must
        stop a mouse on the monitor's last pixel. The pushes are retried
        until they stop there, as tethra follows a layout change when its
        event comes."""
        x, y, width, height = rect
        centre = (x + width // 2, y + height // 2)
        sides = {"left": ((-LARGE, 0), (x, centre[1])), "right": ((LARGE, 0), (x + width - 1, centre[1])),
                 "top": ((0, -LARGE), (centre[0], y)), "bottom": ((0, LARGE), (centre[0], y + height - 1))}
        for side in edges:
            step, stop = sides[side]

            def pushed():
                self.x11.x.motion(centre)
                self.x11.x.push(step, 4)
                return self.x11.x.pointer()
            with self.subTest(rect=rect, side=side):
                wait_for(pushed, lambda p: p == stop, WINDOW_TIMEOUT, f"a mouse stopped at {stop}")

    def test_two_monitors_a_mouse_at_the_edge_between_them_reaches_no_window_outside(self):
        # The second monitor's own rectangle: its left edge is the first
        # monitor's right one, the edge a mouse crosses between them.
        x, y, width, height = x_server.XORG_DUMMY_MONITORS[1]
        self.expect_mouse_paths_held(["--monitor", "DUMMY1"], (x, y, width - 1, height - 1))

    def test_two_monitors_a_layout_change_moves_the_barriers_with_the_rectangle(self):
        # The primary monitor's rectangle, in the trap's coordinates.
        run, window = start_trap(self, self.x11, ["0", "0", "1279", "1023"])
        self.expect_held(x_server.XORG_DUMMY_MONITORS[0], ["right"])
        self.arrange(x_server.XORG_DUMMY_LEFT_OF_PRIMARY)
        self.expect_held(x_server.XORG_DUMMY_LEFT_OF_PRIMARY[0], ["left"])
        close_trap(self, run, window)

    def test_two_monitors_named_monitor_barriers_follow_it_and_stay_once_it_is_gone(self):
        run, window = start_trap(self, self.x11, ["--monitor", "DUMMY1"])
        self.expect_held(x_server.XORG_DUMMY_MONITORS[1], ["left", "bottom"])
        self.arrange(x_server.XORG_DUMMY_LEFT_OF_PRIMARY)
        self.expect_held(x_server.XORG_DUMMY_LEFT_OF_PRIMARY[1], ["right", "bottom"])
        # DUMMY1 inside DUMMY0's pixels, then turned off: its last rectangle
        # and its barriers stay, on a monitor where a mouse can meet them.
        inside_primary = [(0, 0, 1280, 1024), (128, 128, 1024, 768)]
        self.arrange(inside_primary)
        self.expect_held(inside_primary[1], ["left", "right", "top", "bottom"])
        done = subprocess.run(["xrandr", "--output", "DUMMY1", "--off"], env=dict(os.environ, DISPLAY=self.x11.display),
                              capture_output=True, text=True, timeout=WINDOW_TIMEOUT)
        self.assertEqual(done.returncode, 0, done.stderr)
        wait_for(lambda: run.output()[1], lambda errors: "is gone" in errors, WINDOW_TIMEOUT, "the warning")
        self.expect_held(inside_primary[1], ["left", "right", "top", "bottom"])
        close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
