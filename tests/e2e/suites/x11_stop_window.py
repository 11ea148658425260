"""The native tethra's stop window under the suite's window manager (openbox
unless run_suite.py --window-manager names another): the pointer put back
before the window is mapped, and the window mapped soon after; its
properties, its place in the middle of the work area on the primary
monitor, its label drawn as the same text in the same font, each way that
ends the program (and frees the pointer) and each that must leave it open.
What a manager lacks (a close button, a close key, a minimised state) is
skipped under it, saying so."""

import signal
import time
import unittest

import session
import window_managers
from native_run import PROMPT_EXIT_TIMEOUT, WINDOW_TIMEOUT, close_trap
from pointer import MOVES, correction_seconds, expect_free_at_once
from tethra_native import FACE_LEVEL, LABEL_FONT, LABEL_TEXT, TITLE_TEXT, WM_CLASS
from waiting import hold, wait_for
from x_images import inked, plain_ppm_pixels, window_pixels
from x_placement import centred, placement_area
from x_record import MAP_WINDOW, WARP_POINTER, RequestLog
from x_windows import frame_rect

# A rectangle around the middle of the screen, where the stop window is, so
# that its close button can be reached; the pointer is free outside it
# once the program has ended.
AREA = ("300", "300", "700", "400")
INSIDE, ESCAPE, TARGET = (400, 400), (1100, 400), (999, 400)
OUTSIDE = (100, 100)
# "At once": far longer than any end takes, far shorter than a hang.
END_TIMEOUT = PROMPT_EXIT_TIMEOUT
BACKGROUND = (FACE_LEVEL >> 8,) * 3
# From the first pass, which puts the pointer back, to the window's map.
SHOWN_WITHIN_MS = 100
# How long tethra waits for its window's map before it says it was not shown.
NOT_SHOWN_WAIT = 3
# How long one click on the close button is given to end the program.
CLICK_ANSWER = 0.5
# WM_NORMAL_HINTS flags (ICCCM).
US_POSITION, P_POSITION, P_MIN_SIZE, P_MAX_SIZE = 1, 4, 16, 32


def press_keys(x11, run, window, keys):
    x11.x.keys(*keys)


def change_focus(x11, run, window):
    other = x11.start(["xmessage", "-name", "focus-taker", "a window that takes the focus"])
    try:
        taker = other.first_window()
        x11.windows.activate(taker)
        wait_for(x11.windows.active, lambda active: active == taker["id"], WINDOW_TIMEOUT, "focus on another window")
        x11.windows.activate(window)
        wait_for(x11.windows.active, lambda active: active == window["id"], WINDOW_TIMEOUT, "focus back")
    finally:
        other.end()


def iconify_and_restore(x11, run, window):
    x11.windows.iconify(window)
    wait_for(lambda: run.still_open(window), lambda w: w is None or "_NET_WM_STATE_HIDDEN" in w["state"],
             WINDOW_TIMEOUT, "the stop window minimised")
    x11.windows.activate(window)
    wait_for(lambda: run.still_open(window), lambda w: w is None or "_NET_WM_STATE_HIDDEN" not in w["state"],
             WINDOW_TIMEOUT, "the stop window restored")


# (what, the feature of the manager it needs or None, the action)
KEEPS_OPEN = [
    ("Enter", None, lambda x11, run, window: press_keys(x11, run, window, ["Return", "KP_Enter"])),
    ("Esc", None, lambda x11, run, window: press_keys(x11, run, window, ["Escape"])),
    ("other keys", None, lambda x11, run, window: press_keys(x11, run, window, [
        "space", "a", "Tab", "ctrl+c", "ctrl+w", "alt+space", "Escape", "F1", "Delete"])),
    ("focus changes", None, change_focus),
    ("minimising and restoring", "iconify", iconify_and_restore),
]


def click_close_button(x11, run, window):
    # Clicked again while the program runs: mutter takes no click on a frame
    # during its map effect, a quarter of a second after the map.
    button = window_managers.close_button(window_managers.of(x11), x11.windows, window)

    def clicked():
        x11.x.click(button)
        try:
            return wait_for(run.ended, bool, CLICK_ANSWER, "the end after a click")
        except AssertionError:
            return False
    wait_for(clicked, bool, END_TIMEOUT, f"the program ended by a click on the close button at {button}")


def type_close_key(x11, run, window):
    x11.x.keys(window_managers.of(x11).close_key)


# (what, the feature of the manager it needs or None, the action)
ENDINGS = [
    ("WM_DELETE_WINDOW", None, lambda x11, run, window: run.close_stop_window(window)),
    ("the frame's close button clicked", "close_button", click_close_button),
    ("the manager's close key typed (Alt+F4 where it is bound)", "close_key", type_close_key),
    ("_NET_CLOSE_WINDOW from a pager", None, lambda x11, run, window: x11.windows.request_close(window)),
    ("the window destroyed by another client", None, lambda x11, run, window: x11.windows.destroy(window)),
]

SIGNALS = [signal.SIGINT, signal.SIGTERM]


class StopWindowTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()
        self.manager = window_managers.of(self.x11)

    def skip_unless_manager_has(self, feature):
        if feature is not None and window_managers.lack(self.manager, feature):
            self.skipTest(window_managers.lack(self.manager, feature))

    def start(self):
        run = self.x11.start_tethra(AREA)
        self.addCleanup(run.end)
        try:
            window = run.stop_window()
        except BaseException:
            run.end()
            raise
        run.focused(window, "the stop window focused")
        # Placed, so that its frame's buttons stay where they are found.
        area = placement_area(self.x11.windows, window["id"])
        window = wait_for(lambda: run.still_open(window), lambda w: centred(w, area), WINDOW_TIMEOUT,
                          f"the frame centred in {area}")
        return run, window

    def test_properties(self):
        run, window = self.start()
        properties = self.x11.windows.properties(window["id"])
        self.assertEqual(properties["wm_name"], TITLE_TEXT.encode())
        self.assertEqual(properties["net_wm_name"], TITLE_TEXT.encode())
        self.assertEqual(window["wm_class"], WM_CLASS)
        self.assertEqual(window["pid"], run.pid)
        self.assertIn(window["id"], self.x11.windows.client_list())
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", window["state"])
        self.assertIn("WM_DELETE_WINDOW", window["protocols"])
        hints = properties["normal_hints"]
        _, _, width, height = window["rect"]
        # Not resizable: the least and the greatest size are the size.
        self.assertTrue(hints["flags"] & P_MIN_SIZE and hints["flags"] & P_MAX_SIZE,
                        f"no size bounds in {hints['flags']:#x}")
        self.assertEqual(hints["min_width"], hints["max_width"])
        self.assertEqual(hints["min_height"], hints["max_height"])
        self.assertEqual(width, hints["min_width"])
        with self.subTest("the height asked for"):
            self.skip_unless_manager_has("keeps_size")
            self.assertEqual(height, hints["min_height"])
        # A position hint, where the frame stands once placed.
        self.assertTrue(hints["flags"] & (US_POSITION | P_POSITION), f"no position hint in {hints['flags']:#x}")

        def hint_and_frame():
            hints = self.x11.windows.properties(window["id"])["normal_hints"]
            return (hints["x"], hints["y"]), frame_rect(run.still_open(window))[:2]
        wait_for(hint_and_frame, lambda seen: seen[0] == seen[1], WINDOW_TIMEOUT, "the position hint at the frame")
        close_trap(self, run, window)

    def test_frame_centred_in_the_work_area_on_the_primary_monitor(self):
        # start() waits until the frame is centred.
        run, window = self.start()
        area = placement_area(self.x11.windows, window["id"])
        self.assertIsNotNone(window["frame"])
        # And it stays there: no correction overshoots.
        hold(lambda: run.still_open(window), lambda w: centred(w, area), END_TIMEOUT / 3,
             f"the frame centred in {area}")
        close_trap(self, run, window)

    def test_the_pointer_is_put_back_before_the_window_is_mapped_which_follows_at_once(self):
        # A pointer outside from the start: the first pass warps it.
        self.x11.x.warp(OUTSIDE)
        wait_for(self.x11.x.pointer, lambda p: p == OUTSIDE, WINDOW_TIMEOUT, f"the pointer at {OUTSIDE}")
        with RequestLog(self.x11.display) as log:
            run = self.x11.start_tethra(AREA)
            self.addCleanup(run.end)
            window = run.stop_window()
            requests = log.of_window(window["id"])
        warps = [time for opcode, time in requests if opcode == WARP_POINTER]
        maps = [time for opcode, time in requests if opcode == MAP_WINDOW]
        self.assertTrue(warps and maps, f"tethra's warps and maps: {requests}")
        self.assertEqual(requests[0][0], WARP_POINTER, f"tethra's first requests: {requests}")
        self.assertLessEqual(maps[0] - warps[0], SHOWN_WITHIN_MS,
                             f"mapped {maps[0] - warps[0]} ms after the first pass")
        # Put back one pixel inside the corner it passed, as the rule does.
        self.assertEqual(self.x11.x.pointer(), (int(AREA[0]) + 1, int(AREA[1]) + 1))
        wait_for(lambda: run.still_open(window), lambda w: centred(w, placement_area(self.x11.windows, window["id"])),
                 WINDOW_TIMEOUT, "the frame centred")
        close_trap(self, run, window)

    def test_label_is_the_text_in_its_font(self):
        drawing = self.x11.start([self.x11.tool("text_drawing"), LABEL_FONT, str(FACE_LEVEL), LABEL_TEXT])
        self.assertEqual(drawing.exit_status(), 0, drawing.output()[1])
        # The drawing is the label's box: the text's advance by the font's
        # height, the ink somewhere inside.
        reference = plain_ppm_pixels(drawing.output()[0])
        (ink_left, ink_top), expected = inked(reference, BACKGROUND)
        # Anti-aliased: the edges of the letters have levels between ink and paper.
        self.assertGreater(len({pixel for row in expected for pixel in row}), 8)
        run, window = self.start()
        connection = self.x11.windows.connection

        def label():
            found = inked(window_pixels(connection, window["id"]), BACKGROUND)
            return None if found is None else found[1]
        wait_for(label, lambda seen: seen == expected, WINDOW_TIMEOUT, "the label drawn as the reference")
        pixels = window_pixels(connection, window["id"])
        (left, top), crop = inked(pixels, BACKGROUND)
        # The window holds the label with room on every side, its box in the
        # middle of the client area the manager gave (i3 and kwin_x11 give
        # more rows than asked for).
        self.assertTrue(left > 0 and top > 0 and left + len(crop[0]) < len(pixels[0]) and top + len(crop) < len(pixels))
        box_left, box_top = left - ink_left, top - ink_top
        margins = {"left": box_left, "right": len(pixels[0]) - box_left - len(reference[0]),
                   "top": box_top, "bottom": len(pixels) - box_top - len(reference)}
        self.assertLessEqual(abs(margins["left"] - margins["right"]), 1, margins)
        self.assertLessEqual(abs(margins["top"] - margins["bottom"]), 1, margins)
        close_trap(self, run, window)

    def test_each_way_that_ends_it_exits_with_0_and_frees_the_pointer(self):
        for what, feature, end in ENDINGS:
            with self.subTest(what):
                self.skip_unless_manager_has(feature)
                run, window = self.start()
                # A case that fails leaves no trap behind for the next.
                with run:
                    for by in MOVES:
                        correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
                    end(self.x11, run, window)
                    self.assertEqual(run.exit_status(END_TIMEOUT), 0, run.output())
                    expect_free_at_once(self.x11, OUTSIDE, by="warp")

    def test_sigint_and_sigterm_end_it_at_once_with_the_signal_status(self):
        for number in SIGNALS:
            with self.subTest(signal=number.name):
                run, window = self.start()
                with run:
                    for by in MOVES:
                        correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
                    run.process.send_signal(number)
                    self.assertEqual(run.exit_status(END_TIMEOUT), -number)
                    expect_free_at_once(self.x11, OUTSIDE, by="warp")

    def test_what_must_not_end_it_leaves_it_open_and_trapping(self):
        started = time.monotonic()
        run, window = self.start()
        for what, feature, act in KEEPS_OPEN:
            with self.subTest(what):
                self.skip_unless_manager_has(feature)
                act(self.x11, run, window)
                hold(run.ended, lambda ended: not ended, END_TIMEOUT / 3, f"tethra running after {what}")
                self.assertIsNotNone(run.still_open(window))
                for by in MOVES:
                    correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
                self.x11.windows.activate(window)
                run.focused(window, "the stop window focused again")
        # A window shown brings no line saying it was not (tethra waits 3 s
        # for the map before it says so).
        self.assertGreater(time.monotonic() - started, NOT_SHOWN_WAIT)
        self.assertNotIn("has not shown the stop window", run.output()[1])
        close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
