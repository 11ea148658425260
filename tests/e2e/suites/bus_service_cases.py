"""The cases of Tethra's confinement service on the session bus that are the
same whichever compositor serves it (GNOME Shell's extension or KWin's
plugin): the rectangles of the table of edge outcomes as the compositor's
stage sees them, the base of a test that calls the service from processes
of its own and moves the probe's pointer, and the cases every compositor
runs alike. A suite runs the cases by a TestCase of its own, built on the
classes here, so that each runs in the compositor's suite (check_suite_files.py
counts a file like this one in each suite that builds on it)."""

import time
import unittest

import edge_outcomes
import session
import shell_extension
from gnome_bus import BusError
from waiting import wait_for

# The eight ways out: each edge, and each corner.
DIRECTIONS = ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1))
BIG_STEP = 50
# How far past an edge a target of absolute motion or of a warp lies.
OUTSIDE = 100
# Long enough for a to-and-fro axis to show its pace.
PACED_POSITIONS = 50
PACE_SECONDS = 0.001
# An end "at once": far longer than a release takes, far shorter than a hang.
PROMPT = 3


class Case:
    """A rectangle in the trap's coordinates, where it stops and puts back
    the pointer (from the table, or the rule's for the suite's own), and its
    stage bounds."""

    def __init__(self, name, rect, stops, back, origin):
        self.name = name
        self.rect = rect
        self.stops = stops
        self.back = back
        self.origin = origin

    def stage(self, point):
        return point[0] + self.origin[0], point[1] + self.origin[1]

    def bounds(self):
        """The inclusive stage bounds: left, top, right, bottom."""
        left, top = self.stage((self.stops["left"], self.stops["top"]))
        right, bottom = self.stage((self.stops["right"], self.stops["bottom"]))
        return left, top, right, bottom

    def centre(self):
        left, top, right, bottom = self.bounds()
        return (left + right) // 2, (top + bottom) // 2

    def __repr__(self):
        return f"{self.name} {self.rect}"


def own_case(name, x, y, width, height, origin):
    return Case(name, (x, y, width, height),
                {"left": x, "right": x + width, "top": y, "bottom": y + height},
                {"left": x + 1, "right": x + width - 1, "top": y + 1, "bottom": y + height - 1}, origin)


def desktop():
    """The monitors' stage bounds, inclusive: left, top, right, bottom."""
    found, _ = shell_extension.monitors(session.current().bus)
    return (min(m[1] for m in found), min(m[2] for m in found), max(m[1] + m[3] for m in found) - 1,
            max(m[2] + m[4] for m in found) - 1)


def on_a_monitor(point):
    found, _ = shell_extension.monitors(session.current().bus)
    return any(x <= point[0] < x + w and y <= point[1] < y + h for _, x, y, w, h, _ in found)


def resting_cases():
    """The table's rectangles whose four edges all lie inside the desktop, so
    that something can cross each; on two monitors also one across both and
    one on the second."""
    bus = session.current().bus
    origin = shell_extension.primary_origin(bus)
    left, top, right, bottom = desktop()
    cases = []
    for row in edge_outcomes.read():
        stops = row["stops"]
        if None in stops.values():
            continue
        corners = [(stops["left"] + origin[0], stops["top"] + origin[1]),
                   (stops["right"] + origin[0], stops["bottom"] + origin[1])]
        if all(left < x < right and top < y < bottom and on_a_monitor((x, y)) for x, y in corners):
            cases.append(Case(row["name"], row["rect"], stops, row["back"], origin))
    if len(session.current().monitor_sizes) > 1:
        first_width, first_height = session.current().monitor_sizes[0]
        cases.append(own_case("across_both_monitors", first_width - 280, 100, 800, 500, origin))
        cases.append(own_case("on_the_second_monitor", first_width + 120, 100, 600, 400, origin))
    return cases


def clipped(point):
    left, top, right, bottom = desktop()
    return min(max(point[0], left), right), min(max(point[1], top), bottom)


def edge_point(case, direction, margin):
    """The point margin pixels past the edges the direction points at (the
    start's coordinate where it points at none), on the desktop."""
    left, top, right, bottom = case.bounds()
    cx, cy = case.centre()
    x = right + margin if direction[0] > 0 else left - margin if direction[0] < 0 else cx
    y = bottom + margin if direction[1] > 0 else top - margin if direction[1] < 0 else cy
    return clipped((x, y))


def expected_stop(case, direction, start):
    left, top, right, bottom = case.bounds()
    x = right if direction[0] > 0 else left if direction[0] < 0 else start[0]
    y = bottom if direction[1] > 0 else top if direction[1] < 0 else start[1]
    return x, y


def put_back(case, point):
    """Where the rule puts a stage point found outside the rectangle."""
    left, top, right, bottom = case.bounds()
    x = case.stage((case.back["right"], 0))[0] if point[0] > right else \
        case.stage((case.back["left"], 0))[0] if point[0] < left else point[0]
    y = case.stage((0, case.back["bottom"]))[1] if point[1] > bottom else \
        case.stage((0, case.back["top"]))[1] if point[1] < top else point[1]
    return x, y


class ExtensionTest(unittest.TestCase):
    def setUp(self):
        self.bus = session.current().bus
        self.probe = session.current().probe
        self.callers = []

    def tearDown(self):
        for caller in self.callers:
            caller.close()

    def caller(self):
        caller = shell_extension.caller()
        self.callers.append(caller)
        return caller

    def confine(self, caller, rect):
        self.assertEqual(caller.call("Confine", "iiii", list(rect)), [])

    def move_to(self, point):
        self.probe.warp(*point)
        self.probe.wait_for_pointer(point, f"the pointer warped to {point}")

    def assert_never_outside(self, case, what):
        outside, seen, first = self.probe.seen_outside(*case.bounds())
        self.assertEqual(outside, 0, f"{case} {what}: {outside} of {seen} positions outside, first {first}")

    def assert_crosses(self, case, what):
        """Relative motion leaves the rectangle across its right edge: nothing
        holds the pointer any more."""
        _, _, right, _ = case.bounds()
        start = case.centre()
        self.move_to(start)
        wait_for(lambda: (self.probe.move_relative(BIG_STEP, 0), self.probe.pointer())[1],
                 lambda p: p[0] > right, PROMPT, f"{what}: the pointer across the right edge at {right}")



class ToAndFroCases:
    """The rule's to and fro along an axis without rest, paced: the same on
    every compositor."""

    def test_to_and_fro_an_axis_without_rest_between_its_two_points_paced(self):
        origin = shell_extension.primary_origin(self.bus)
        rows = [row for row in edge_outcomes.read() if None in row["stops"].values()
                and all(on_a_monitor((row["back"][a] + origin[0], row["back"][b] + origin[1]))
                        for a, b in (("left", "top"), ("right", "bottom")))]
        self.assertTrue(rows, "the table has an axis without rest on the desktop")
        with self.caller() as caller:
            for row in rows:
                with self.subTest(case=row["name"]):
                    self.move_to((300 + origin[0], 200 + origin[1]))
                    self.confine(caller, row["rect"])
                    self.probe.clear_record()
                    started = time.monotonic()
                    wait_for(lambda: self.probe.seen_outside(-2 ** 31, -2 ** 31, 2 ** 31 - 1, 2 ** 31 - 1)[1],
                             lambda seen: seen >= PACED_POSITIONS, 5, f"{row['name']}: the pointer going to and fro")
                    elapsed = time.monotonic() - started
                    positions = self.probe.positions(PACED_POSITIONS)
                    for axis, low, high in ((0, "left", "right"), (1, "top", "bottom")):
                        values = {p[axis] - origin[axis] for p in positions}
                        if row["stops"][low] is None:
                            self.assertEqual(values, {row["back"][low], row["back"][high]}, f"axis {axis}")
                            self.assertTrue(all(a[axis] != b[axis] for a, b in zip(positions, positions[1:])),
                                            f"axis {axis} alternates: {positions}")
                        else:
                            self.assertEqual(len(values), 1, f"axis {axis} rests: {positions}")
                    self.assertGreaterEqual(elapsed, PACED_POSITIONS * PACE_SECONDS * 0.9,
                                            f"{PACED_POSITIONS} put-backs in {elapsed:.4f} s: faster than one a ms")
                    caller.call("Release")


class HoldingCases:
    """One confinement at a time, and the ways it ends: a second caller told
    the holder's process, the holder's connection killed, Release, and the
    key combination."""

    def setUp(self):
        super().setUp()
        self.case = resting_cases()[0]
        self.holder = self.caller()
        self.confine(self.holder, self.case.rect)
        self.move_to(self.case.centre())

    def assert_holds(self, what):
        self.probe.clear_record()
        for _ in range(self.case.bounds()[2] // BIG_STEP + 4):
            self.probe.move_relative(BIG_STEP, 0)
        start = self.case.centre()
        self.probe.wait_at_rest((self.case.bounds()[2], start[1]), f"{what}: at the right edge")
        self.assert_never_outside(self.case, what)

    def test_a_second_caller_is_busy_naming_the_first_ones_process(self):
        second = self.caller()
        with self.assertRaises(BusError) as raised:
            second.call("Confine", "iiii", [0, 0, 100, 100])
        self.assertEqual((raised.exception.name, raised.exception.message),
                         (shell_extension.BUSY_ERROR, f"process {self.holder.pid}"))
        self.assertEqual(second.call("Release"), [])
        self.assert_holds("after the second caller's Release")
        # The holder moves its own confinement.
        moved = own_case("moved", self.case.rect[0] + 10, self.case.rect[1] + 10, self.case.rect[2] - 20,
                         self.case.rect[3] - 20, self.case.origin)
        self.confine(self.holder, moved.rect)
        self.case = moved
        self.move_to(moved.centre())
        self.assert_holds("the holder's new rectangle")

    def test_killing_the_caller_frees_the_pointer_at_once(self):
        self.holder.kill()
        self.assert_crosses(self.case, "the caller killed")
        with self.caller() as next_caller:
            self.confine(next_caller, self.case.rect)

    def test_release_frees_the_pointer(self):
        self.assertEqual(self.holder.call("Release"), [])
        self.assert_crosses(self.case, "after Release")

    def test_the_key_combination_frees_the_pointer_and_says_so(self):
        self.probe.press_keys(shell_extension.RELEASE_KEYS)
        self.assertEqual(self.holder.wait_for_signal("Released", PROMPT), ("key",))
        self.assert_crosses(self.case, "after the key combination")


class EdgeCases:
    """Relative pushes towards each edge and corner stop on the edge's pixel,
    by big steps from the middle and by single pixels from just inside, and
    a pointer found outside when the confinement starts is put back to the
    rule's points."""

    def push(self, case, direction, step, count, start):
        self.move_to(start)
        self.probe.clear_record()
        for _ in range(count):
            self.probe.move_relative(direction[0] * step, direction[1] * step)
        expected = expected_stop(case, direction, start)
        self.probe.wait_at_rest(expected, f"{case}: pushed {direction} by {step}, at the edge")
        self.assert_never_outside(case, f"pushed {direction} by {step}")

    def test_stop_relative_motion_on_each_edge_pixel_never_outside(self):
        with self.caller() as caller:
            for case in resting_cases():
                self.confine(caller, case.rect)
                left, top, right, bottom = case.bounds()
                count = max(right - left, bottom - top) // BIG_STEP + 4
                for direction in DIRECTIONS:
                    with self.subTest(case=case.name, direction=direction):
                        self.push(case, direction, BIG_STEP, count, case.centre())
                        # Single pixels from just inside the edge.
                        near = edge_point(case, direction, -3)
                        start = (min(max(near[0], left), right), min(max(near[1], top), bottom))
                        self.push(case, direction, 1, 6, start)

    def test_put_back_a_pointer_found_outside_to_the_rules_points(self):
        with self.caller() as caller:
            for case in resting_cases():
                for direction in DIRECTIONS:
                    with self.subTest(case=case.name, direction=direction):
                        caller.call("Release")
                        outside = edge_point(case, direction, OUTSIDE)
                        self.move_to(outside)
                        self.confine(caller, case.rect)
                        self.probe.wait_at_rest(put_back(case, outside), f"{case}: put back from {outside}")
