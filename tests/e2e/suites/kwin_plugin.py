"""Tethra's KWin plugin on its own, in a private headless KWin, driven over
the session bus by callers in processes of their own and by the probe's
input devices (added to KWin as a mouse or a tablet is, so their motion
takes the path a real device's does): relative pushes towards each edge and
corner, short diagonal steps near the corners, a long random walk and
absolute moves all stop on the edge's pixel and the pointer is never seen
outside, nor does a window of another X11 client on the other output see
it enter; a device added during a confinement is held too; KWin's own warps
and a pointer outside at the start are put back to the rule's points; an
axis without rest goes to and fro, paced; one confinement at a time, a
second caller told the first one's process; the pointer free the moment the
caller's connection ends (SIGKILL), on Release and on the key combination,
which says so; a device whose motion cannot be taken makes the plugin
refuse, saying why; unloading the plugin mid-run gives every device back,
and loaded again it confines; the outputs by KWin's names. The rectangles and their
outcomes come from the table of edge outcomes, and on two outputs also
across both and on the second."""

import random
import unittest

import session
import shell_extension
from bus_service_cases import (BIG_STEP, DIRECTIONS, OUTSIDE, PROMPT, EdgeCases, ExtensionTest, HoldingCases,
                               ToAndFroCases, edge_point, expected_stop, own_case, put_back, resting_cases)
from gnome_bus import BusError
from waiting import wait_for
from x_covers import OutsideWindows


REFUSED_ERROR = "org.freedesktop.DBus.Error.NotSupported"
RANDOM_STEPS = 4000
RANDOM_SEED = 25


def corners(case):
    left, top, right, bottom = case.bounds()
    return {(1, 1): (right, bottom), (-1, -1): (left, top), (1, -1): (right, top), (-1, 1): (left, bottom)}


def inside(case, point):
    left, top, right, bottom = case.bounds()
    return left <= point[0] <= right and top <= point[1] <= bottom


class ClampTest(EdgeCases, ExtensionTest):
    def test_short_diagonal_steps_near_each_corner_end_in_the_corner(self):
        with self.caller() as caller:
            for case in resting_cases():
                self.confine(caller, case.rect)
                for (sx, sy), corner in corners(case).items():
                    for dx, dy in ((1, 1), (1, 2), (2, 1), (0.5, 1.5)):
                        with self.subTest(case=case.name, corner=corner, step=(dx, dy)):
                            left, top, right, bottom = case.bounds()
                            start = (min(max(corner[0] - 3 * sx, left), right),
                                     min(max(corner[1] - 3 * sy, top), bottom))
                            self.move_to(start)
                            self.probe.clear_record()
                            for _ in range(12):
                                self.probe.move_relative(sx * dx, sy * dy)
                            self.probe.wait_at_rest(corner, f"{case}: small steps into the corner {corner}")
                            self.assert_never_outside(case, f"small steps {dx, dy} into {corner}")

    def test_a_random_walk_never_leaves(self):
        walk = random.Random(RANDOM_SEED)
        with self.caller() as caller:
            for case in resting_cases():
                with self.subTest(case=case.name):
                    self.confine(caller, case.rect)
                    self.move_to(case.centre())
                    self.probe.clear_record()
                    for _ in range(RANDOM_STEPS // 4):
                        # Mostly small moves, now and then a fling.
                        reach = 200 if walk.random() < 0.1 else 12
                        self.probe.move_relative(walk.uniform(-reach, reach), walk.uniform(-reach, reach))
                    self.assert_never_outside(case, f"{RANDOM_STEPS // 4} random steps")
                    self.assertTrue(inside(case, self.probe.pointer()))

    def test_absolute_moves_stop_on_each_edge_pixel_never_outside(self):
        walk = random.Random(RANDOM_SEED)
        with self.caller() as caller:
            for case in resting_cases():
                self.confine(caller, case.rect)
                for direction in DIRECTIONS:
                    with self.subTest(case=case.name, direction=direction):
                        start = case.centre()
                        self.move_to(start)
                        self.probe.clear_record()
                        target = edge_point(case, direction, OUTSIDE)
                        self.probe.move_absolute(*target)
                        self.probe.wait_at_rest(expected_stop(case, direction, start),
                                                f"{case}: absolute motion to {target}, at the edge")
                        self.assert_never_outside(case, f"absolute motion to {target}")
                with self.subTest(case=case.name, moves="random"):
                    width = sum(w for w, _ in session.current().monitor_sizes)
                    height = max(h for _, h in session.current().monitor_sizes)
                    self.probe.clear_record()
                    for _ in range(100):
                        self.probe.move_absolute(walk.uniform(0, width - 1), walk.uniform(0, height - 1))
                    self.assert_never_outside(case, "100 absolute moves anywhere")

    def test_a_device_added_during_the_confinement_is_held_too(self):
        case = resting_cases()[0]
        with self.caller() as caller:
            self.confine(caller, case.rect)
            self.probe.add_pointer()
            left, top, right, bottom = case.bounds()
            for direction in DIRECTIONS:
                with self.subTest(direction=direction):
                    self.push(case, direction, BIG_STEP, max(right - left, bottom - top) // BIG_STEP + 4,
                              case.centre())

    def test_kwins_own_warps_are_put_back_to_the_rules_points(self):
        with self.caller() as caller:
            for case in resting_cases():
                self.confine(caller, case.rect)
                for direction in DIRECTIONS:
                    with self.subTest(case=case.name, direction=direction):
                        self.move_to(case.centre())
                        target = edge_point(case, direction, OUTSIDE)
                        self.probe.warp(*target)
                        self.probe.wait_at_rest(put_back(case, target), f"{case}: KWin's warp to {target} put back")


class OtherOutputTest(ExtensionTest):
    """Two outputs: a window of another X11 client covers the second, and the
    pointer, confined next to it on the first, never enters it."""

    def test_a_window_on_the_other_output_never_sees_the_pointer_enter(self):
        sizes = session.current().monitor_sizes
        self.assertGreater(len(sizes), 1, "run on two outputs")
        first_width, first_height = sizes[0]
        case = own_case("beside_the_second_output", first_width - 301, 100, 300, 600, (0, 0))
        width, height = sum(w for w, _ in sizes), max(h for _, h in sizes)
        self.move_to(case.centre())
        covers = OutsideWindows(session.current().display, (0, 0, first_width - 1, height - 1), (width, height),
                                drawn=True)
        try:
            # The window sees a pointer that is free: the count can tell.
            wait_for(lambda: (self.probe.move_relative(BIG_STEP, 0), covers.take())[1], bool, PROMPT,
                     "EnterNotify on the other output's window while the pointer is free")
            self.move_to(case.centre())
            covers.take()
            walk = random.Random(RANDOM_SEED)
            with self.caller() as caller:
                self.confine(caller, case.rect)
                for direction in DIRECTIONS:
                    for _ in range(20):
                        self.probe.move_relative(direction[0] * BIG_STEP, direction[1] * BIG_STEP)
                    self.move_to(case.centre())
                for _ in range(1000):
                    self.probe.move_relative(walk.uniform(-40, 40), walk.uniform(-40, 40))
                for _ in range(50):
                    self.probe.move_absolute(walk.uniform(first_width, width - 1), walk.uniform(0, first_height - 1))
                self.assertEqual(covers.take(), [], "EnterNotify on the other output's window while confined")
        finally:
            covers.close()


class ToAndFroTest(ToAndFroCases, ExtensionTest):
    pass


class HoldingTest(HoldingCases, ExtensionTest):
    pass


class UnloadTest(ExtensionTest):
    def plugins(self, method):
        return self.bus.call("org.kde.KWin", "/Plugins", "org.kde.KWin.Plugins", method, "s", ["tethra"])

    def test_unloading_the_plugin_mid_confinement_gives_every_device_back(self):
        case = resting_cases()[0]
        self.probe.add_pointer()
        holder = self.caller()
        self.confine(holder, case.rect)
        try:
            self.plugins("UnloadPlugin")
            self.bus.wait_for_no_owner(shell_extension.BUS_NAME, PROMPT)
            self.assert_crosses(case, "the plugin unloaded")
        finally:
            self.assertEqual(self.plugins("LoadPlugin"), (True,))
            self.bus.wait_for_owner(shell_extension.BUS_NAME, PROMPT)
        self.confine(holder, case.rect)
        self.move_to(case.centre())
        self.probe.clear_record()
        for _ in range(case.bounds()[2] // BIG_STEP + 4):
            self.probe.move_relative(BIG_STEP, 0)
        self.probe.wait_at_rest((case.bounds()[2], case.centre()[1]), "held once the plugin is loaded again")
        self.assert_never_outside(case, "loaded again")


class RefusalTest(ExtensionTest):
    def test_a_device_whose_motion_cannot_be_taken_makes_it_refuse(self):
        self.probe.cut_newest_device(True)
        try:
            with self.caller() as caller:
                with self.assertRaises(BusError) as raised:
                    caller.call("Confine", "iiii", [100, 100, 300, 300])
                self.assertEqual(raised.exception.name, REFUSED_ERROR)
                self.assertRegex(raised.exception.message,
                                 r"^KWin [0-9.]+ does not pass the motion of input device 'tethra probe [0-9]+' to "
                                 r"the pointer as this plugin expects; not confining$")
        finally:
            self.probe.cut_newest_device(False)
        # Nothing was kept: every other device moves the pointer as before,
        # and a confinement holds again.
        case = resting_cases()[0]
        self.assert_crosses(case, "after the refusal")
        with self.caller() as caller:
            self.confine(caller, case.rect)
            self.move_to(case.centre())
            for _ in range(case.bounds()[2] // BIG_STEP + 4):
                self.probe.move_relative(BIG_STEP, 0)
            self.probe.wait_at_rest((case.bounds()[2], case.centre()[1]), "held after the refusal")


class MonitorsTest(ExtensionTest):
    def test_outputs_by_kwins_names_left_to_right(self):
        found, area = shell_extension.monitors(self.bus)
        sizes = session.current().monitor_sizes
        self.assertEqual([(name, w, h) for name, _, _, w, h, _ in found],
                         [(f"Virtual-{i}", w, h) for i, (w, h) in enumerate(sizes)])
        self.assertEqual([x for _, x, _, _, _, _ in found], [sum(w for w, _ in sizes[:i]) for i in range(len(sizes))])
        self.assertEqual([m[5] for m in found], [True] + [False] * (len(sizes) - 1))
        self.assertEqual(area, (0, 0, *sizes[0]))


if __name__ == "__main__":
    unittest.main()
