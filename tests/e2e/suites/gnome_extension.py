"""Tethra's GNOME Shell extension on its own, driven over the session bus by
callers in processes of their own, with the probe's virtual pointer and
keyboard: relative and absolute motion and warps towards each edge and
corner stop on the edge's pixel and the pointer is never seen outside; a
pointer found outside is put back to the rule's points; an axis without
rest goes to and fro between its two points, at most once a millisecond;
a rectangle whose put-back point lies on no monitor holds the pointer on
the edge of its monitor, where the shell stops it, and the shell then
rests; one confinement at a time, a second caller told the first one's
process; the pointer free the moment the caller's connection ends
(SIGKILL), on Release, and on the key combination, which says so;
disabling the extension mid-run leaves no barrier behind; its bus name
never handed to another program while it is enabled, and held again after
a disable; the monitors by their connector names; thousands of calls sent
at once all answered, the shell's memory as it was. The rectangles and
their outcomes come from the table of edge outcomes, and on two monitors
also across both and on the second."""

import ast
import re
import shutil
import subprocess
import unittest

import edge_outcomes
import gnome_monitors
import gnome_session
from gnome_mouse import MousePaths
import processes
import session
import shell_extension
from bus_service_cases import (BIG_STEP, DIRECTIONS, OUTSIDE, PROMPT, Case, EdgeCases, ExtensionTest, HoldingCases,
                               ToAndFroCases, edge_point, expected_stop, own_case, put_back, resting_cases)
from shell_extension import ALLOW_REPLACEMENT, IN_QUEUE, REPLACE_EXISTING, FakeExtension
from waiting import hold, wait_for

INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1
# Calls sent at once, how many times, and how much the shell may have grown
# after them, once its garbage is collected, since before the first.
BURST = 5000
BURST_CONNECTIONS = 50
BURST_ROUNDS = 3
GROWTH_KB = 10 * 1024
# The barrier suite's walk: its seed and length.
WALK_SEED = 23
WALK_STEPS = 3000
# How long a shell holding a pointer must stay quiet: at the fault's pace,
# thousands of cursor reports.
QUIET = 0.5


class StopTest(EdgeCases, ExtensionTest):
    def test_stop_absolute_motion_on_each_edge_pixel_never_outside(self):
        self.stop_each_way(lambda target: self.probe.move_absolute(*target), "absolute motion")

    def test_stop_warps_on_each_edge_pixel_never_outside(self):
        # Mutter's barriers stop warps too.
        self.stop_each_way(lambda target: self.probe.warp(*target), "a warp")

    def stop_each_way(self, move, what):
        with self.caller() as caller:
            for case in resting_cases():
                self.confine(caller, case.rect)
                for direction in DIRECTIONS:
                    with self.subTest(case=case.name, direction=direction):
                        start = case.centre()
                        self.move_to(start)
                        self.probe.clear_record()
                        target = edge_point(case, direction, OUTSIDE)
                        move(target)
                        self.probe.wait_at_rest(expected_stop(case, direction, start),
                                                f"{case}: {what} to {target}, at the edge")
                        self.assert_never_outside(case, f"{what} to {target}")

    def test_put_back_when_the_rectangle_changes_under_the_pointer(self):
        cases = resting_cases()
        with self.caller() as caller:
            first = cases[0]
            self.confine(caller, first.rect)
            self.move_to(first.centre())
            moved = own_case("moved_away", first.rect[0] + first.rect[2] // 2 + 20, first.rect[1], 100, 100,
                             first.origin)
            self.confine(caller, moved.rect)
            self.probe.wait_at_rest(put_back(moved, first.centre()), f"{moved}: put back under the new rectangle")


class MousePathTest(ExtensionTest):
    def test_like_a_mouse_corner_steps_and_a_random_walk_never_seen_outside(self):
        """Short diagonal steps across each edge near both its corners,
        sliding away from the corner, and a seeded random walk: each ends on
        the edge where one holds it, and the shell never saw the pointer
        outside; the control, with nothing confining, gets out."""
        case = resting_cases()[0]
        left, top, right, bottom = case.bounds()
        area = (left, top, right - left, bottom - top)
        screen = session.current().monitor_sizes[0]
        with self.caller() as caller:
            for held in (False, True):
                with self.subTest(held=held):
                    if held:
                        self.confine(caller, case.rect)
                    paths = MousePaths(self.probe, screen, area, held)
                    paths.corner_steps()
                    paths.random_walk(WALK_SEED, WALK_STEPS)
                    outside, seen, first = paths.seen_outside()
                    if held:
                        self.assertEqual((outside, paths.missed[:5]), (0, []),
                                         f"{case}: {outside} of {seen} positions outside, first {first}; "
                                         f"{len(paths.missed)} steps not held on the edge")
                    else:
                        self.assertGreater(outside, 0, "the steps never got out")
                        self.assertNotEqual(paths.missed, [])
            caller.call("Release")


class ToAndFroTest(ToAndFroCases, ExtensionTest):
    pass




def accelerator_keys(text):
    """An accelerator as the set of its modifiers and its key, spelled alike:
    <Primary>, <Ctrl> and <Control> are one modifier, case does not count."""
    modifiers = {"primary": "control", "ctrl": "control"}
    names = re.findall(r"<([^>]+)>", text)
    key = re.sub(r"<[^>]+>", "", text)
    return frozenset([modifiers.get(n.lower(), n.lower()) for n in names] + [f"key:{key.lower()}"])


class KeyTest(unittest.TestCase):
    def test_the_key_combination_is_bound_nowhere_in_gnome(self):
        accelerator = shell_extension.release_accelerator()
        ours = accelerator_keys(accelerator)
        self.assertEqual(ours, {"control", "alt", "shift", "key:backspace"})
        bound = {}
        for schema in shell_extension.KEYBINDING_SCHEMAS:
            listing = subprocess.run([shutil.which("gsettings"), "list-recursively", schema], check=True,
                                     capture_output=True, text=True, timeout=30).stdout
            for line in listing.splitlines():
                _, key, value = line.split(" ", 2)
                if value.startswith("@as "):
                    value = value[4:]
                if value.startswith("["):
                    for accelerator in ast.literal_eval(value):
                        bound[accelerator_keys(accelerator)] = f"{schema} {key}"
        self.assertGreater(len(bound), 50, "GNOME's own key combinations read")
        self.assertIn(accelerator_keys("<Shift><Control><Alt>Escape"), bound, "a combination GNOME binds is found")
        self.assertNotIn(ours, bound, f"{accelerator} is bound: {bound.get(ours)}")


class HoldingTest(HoldingCases, ExtensionTest):
    def test_disabling_the_extension_mid_run_leaves_no_barrier(self):
        try:
            shell_extension.disable(self.bus)
            self.assert_crosses(self.case, "the extension disabled")
        finally:
            shell_extension.enable(self.bus)
        self.confine(self.holder, self.case.rect)
        self.move_to(self.case.centre())
        self.assert_holds("confined again once the extension is back")


def monitor_of(point, found):
    return next((x, y, w, h) for _, x, y, w, h, _ in found if x <= point[0] < x + w and y <= point[1] < y + h)


class HeldOffTheMonitorsTest(ExtensionTest):
    """Rectangles whose put-back point lies on no monitor: mutter stops a
    warp there on the edge of the pointer's monitor, so the pointer is held
    on that edge, and neither the extension nor the shell keeps working at
    it."""

    def held_cases(self):
        found, _ = shell_extension.monitors(self.bus)
        origin = shell_extension.primary_origin(self.bus)
        cases = [own_case("off_every_monitor", 5000, 5000, 10, 10, origin),
                 own_case("below_the_desktop", -1, 2000, 3000, 10, origin),
                 own_case("the_32_bit_extremes", INT_MIN, INT_MIN, INT_MAX, INT_MAX, origin)]
        below = [(x, y + h, w) for _, x, y, w, h, _ in found if y + h < max(m[2] + m[4] for m in found)]
        if below:
            # Below a monitor shorter than another: on no monitor, within the desktop.
            x, y, w = below[0]
            cases.append(own_case("below_a_smaller_monitor", x + 100 - origin[0], y + 20 - origin[1], w - 200, 100,
                                  origin))
        return found, cases

    def test_held_on_the_edge_where_the_put_back_point_lies_on_no_monitor(self):
        found, cases = self.held_cases()
        with self.caller() as caller:
            for case in cases:
                for start in [m[1:3] for m in found]:
                    start = (start[0] + 300, start[1] + 200)
                    with self.subTest(case=case.name, start=start):
                        caller.call("Release")
                        # Mutter 43 takes a warp from a monitor's top-left corner to
                        # another monitor along one axis only: warped again.
                        wait_for(lambda: (self.probe.warp(*start), self.probe.pointer())[1],
                                 lambda p: p == start, PROMPT, f"the pointer warped to {start}")
                        self.confine(caller, case.rect)
                        x, y, w, h = monitor_of(start, found)
                        back = put_back(case, start)
                        held = (min(max(back[0], x), x + w - 1), min(max(back[1], y), y + h - 1))
                        self.probe.wait_at_rest(held, f"{case}: held on the edge of the monitor")
                        # The shell quiet: no more cursor reports, so no warp.
                        self.probe.clear_record()
                        hold(lambda: self.probe.seen_outside(INT_MIN, INT_MIN, INT_MAX, INT_MAX)[1],
                             lambda seen: seen == 0, QUIET, f"{case}: no cursor report while held")
                        # Pushed halfway to the monitor's corner, it is held on the edge again.
                        pushed = ((x + held[0]) // 2, (y + held[1]) // 2)
                        self.probe.move_relative(pushed[0] - held[0], pushed[1] - held[1])
                        back = put_back(case, pushed)
                        again = (min(max(back[0], x), x + w - 1), min(max(back[1], y), y + h - 1))
                        self.probe.wait_at_rest(again, f"{case}: held again after a push to {pushed}")
                caller.call("Release")


class BurstTest(ExtensionTest):
    def burst(self, count, connections):
        outcomes, values = self.bus.pipelined(shell_extension.BUS_NAME, shell_extension.PATH,
                                              shell_extension.INTERFACE, "GetMonitors", count, connections)
        return outcomes, [([tuple(m) for m in found], tuple(area)) for found, area in values]

    def test_thousands_of_calls_at_once_all_answered_the_shell_as_big_as_before(self):
        shell = self.bus.process_of(self.bus.owner("org.gnome.Shell"))
        single = shell_extension.monitors(self.bus)
        self.probe.collect_garbage()
        before = processes.resident_kb(shell)
        # Against the size before any burst: glibc keeps the malloc arena a
        # burst's peak needed (12 to 17 MB, measured on 43 and 48, while the
        # answered calls waited for a collection), and a leak grows the shell
        # again with every round.
        for burst in range(BURST_ROUNDS):
            for connections in (1, BURST_CONNECTIONS):
                with self.subTest(burst=burst, connections=connections):
                    self.assertEqual(self.burst(BURST, connections), ({"reply": BURST}, [single]))
            self.probe.collect_garbage()
            after = processes.resident_kb(shell)
            self.assertLess(after - before, GROWTH_KB, f"the shell from {before} kB to {after} kB in round {burst}")
        # GJS's word for a reply's callback it dropped, with the reply.
        self.assertNotIn("during garbage collection", gnome_session.shell_log())


class BusNameTest(ExtensionTest):
    """The name wanted by another program of the user, with replace-existing."""

    def wanting(self, flags):
        other = FakeExtension(flags)
        self.addCleanup(other.close)
        return other, [other.request]

    def queued(self):
        return self.bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "ListQueuedOwners", "s", [shell_extension.BUS_NAME])[0]

    def test_the_name_is_never_taken_over_and_held_again_after_a_disable(self):
        shell = self.bus.owner("org.gnome.Shell")
        for flags in (REPLACE_EXISTING, REPLACE_EXISTING | ALLOW_REPLACEMENT):
            with self.subTest(flags=flags):
                other, answer = self.wanting(flags)
                self.assertEqual(answer, [IN_QUEUE], "queued behind the shell")
                self.assertTrue(shell_extension.shell_holds_name(self.bus))
                try:
                    shell_extension.disable(self.bus)
                    self.assertEqual(self.bus.owner(shell_extension.BUS_NAME), other.unique_name,
                                     "the other program's while the extension is disabled")
                finally:
                    shell_extension.enable(self.bus, name=False)
                if flags & ALLOW_REPLACEMENT:
                    # Taken back from a program that lets it go.
                    wait_for(lambda: shell_extension.shell_holds_name(self.bus), bool, shell_extension.NAME_TIMEOUT,
                             "the shell holding its name again")
                else:
                    # Waited for, and held again once the other program has gone.
                    wait_for(self.queued, lambda queue: queue == [other.unique_name, shell],
                             shell_extension.NAME_TIMEOUT, "the shell queued behind the other program")
                    other.close()
                    wait_for(lambda: shell_extension.shell_holds_name(self.bus), bool, shell_extension.NAME_TIMEOUT,
                             "the shell holding its name once the other program has gone")
                other.close()
                with self.caller() as caller:
                    self.confine(caller, resting_cases()[0].rect)
                    caller.call("Release")


class LayoutTest(ExtensionTest):
    """Two monitors or more: the first moves right of the others, so the
    trap's origin moves with it."""

    def test_layout_change_moves_the_barriers_from_a_pointer_on_a_line(self):
        before = gnome_monitors.arrangement(self.bus)
        self.assertGreater(len(before), 1, "run on two monitors")
        row = edge_outcomes.row("inside_a_screen")
        case = Case(row["name"], row["rect"], row["stops"], row["back"], shell_extension.primary_origin(self.bus))
        with self.caller() as caller:
            self.confine(caller, case.rect)
            # At rest on the right barrier's line, where mutter 43 goes wrong
            # if barriers are made anew under the pointer.
            self.move_to(case.centre())
            for _ in range(case.rect[2] // BIG_STEP + 4):
                self.probe.move_relative(BIG_STEP, 0)
            on_line = (case.bounds()[2], case.centre()[1])
            self.probe.wait_at_rest(on_line, "on the right edge")
            others = [c for c in before if c != "Meta-0"]
            widths = dict(zip(sorted(before), (w for w, _ in session.current().monitor_sizes)))
            placement, x = {}, 0
            for connector in others:
                placement[connector] = (x, 0, False)
                x += widths[connector]
            placement["Meta-0"] = (x, 0, True)
            try:
                gnome_monitors.arrange(self.bus, placement)
                caller.wait_for_signal("MonitorsChanged", PROMPT)
                wait_for(lambda: shell_extension.primary_origin(self.bus), lambda o: o == (x, 0), PROMPT,
                         "the primary's origin moved")
                moved = Case(case.name, case.rect, case.stops, case.back, (x, 0))
                # The pointer stepped off the line, then the rule put it back.
                stepped = (on_line[0] - 1, on_line[1])
                self.probe.wait_at_rest(put_back(moved, stepped), f"{moved}: put back under the moved origin")
                for direction in DIRECTIONS:
                    with self.subTest(direction=direction):
                        for move, what in ((self.probe.warp, "a warp"), (self.probe.move_absolute, "absolute motion")):
                            start = moved.centre()
                            self.move_to(start)
                            self.probe.clear_record()
                            target = edge_point(moved, direction, OUTSIDE)
                            move(*target)
                            self.probe.wait_at_rest(expected_stop(moved, direction, start),
                                                    f"{moved}: {what} to {target} after the change, at the edge")
                            self.assert_never_outside(moved, f"{what} to {target} after the change")
            finally:
                gnome_monitors.arrange(self.bus, before)
                wait_for(lambda: gnome_monitors.arrangement(self.bus), lambda now: now == before, PROMPT,
                         "the monitors back as they were")


class MonitorsTest(ExtensionTest):
    def test_monitors_by_their_connector_names_left_to_right(self):
        found, area = shell_extension.monitors(self.bus)
        sizes = session.current().monitor_sizes
        self.assertEqual([(name, w, h) for name, _, _, w, h, _ in found],
                         [(f"Meta-{i}", w, h) for i, (w, h) in enumerate(sizes)])
        self.assertEqual([x for _, x, _, _, _, _ in found], [sum(w for w, _ in sizes[:i]) for i in range(len(sizes))])
        primaries = [m for m in found if m[5]]
        self.assertEqual(len(primaries), 1)
        _, px, py, pw, ph, _ = primaries[0]
        ax, ay, aw, ah = area
        self.assertTrue(px <= ax and py <= ay and ax + aw <= px + pw and ay + ah <= py + ph and aw > 0 and ah > 0,
                        f"work area {area} inside the primary {primaries[0]}")
