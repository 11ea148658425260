"""The native tethra's stop window under openbox: its properties, its place
in the middle of the work area on the primary monitor, its label drawn as
the same text in the same font, each way that ends the program (and frees
the pointer) and each that must leave it open."""

import signal
import unittest

import session
from native_run import PROMPT_EXIT_TIMEOUT, WINDOW_TIMEOUT
from pointer import MOVES, correction_seconds, expect_free_at_once
from tethra_native import FACE_LEVEL, LABEL_FONT, LABEL_TEXT, TITLE_TEXT, WM_CLASS
from waiting import hold, wait_for
from x_images import inked, plain_ppm_pixels, window_pixels
from x_windows import frame_rect, intersection

# A rectangle around the middle of the screen, where the stop window is, so
# that its close button can be reached; the pointer is free outside it
# once the program has ended.
AREA = ("300", "300", "700", "400")
INSIDE, ESCAPE, TARGET = (400, 400), (1100, 400), (999, 400)
OUTSIDE = (100, 100)
BACKGROUND = (FACE_LEVEL >> 8,) * 3
# WM_NORMAL_HINTS flags (ICCCM).
US_POSITION, P_POSITION, P_MIN_SIZE, P_MAX_SIZE = 1, 4, 16, 32


def press_keys(x11, run, window, keys):
    x11.x.keys(*keys)


def change_focus(x11, run, window):
    other = x11.start(["xmessage", "-name", "focus-taker", "a window that takes the focus"])
    try:
        taker = other.first_window()
        x11.windows.activate(taker)
        other.focused(taker, "focus on another window")
        x11.windows.activate(window)
        run.focused(window, "focus back")
    finally:
        other.end()


def iconify_and_restore(x11, run, window):
    x11.windows.iconify(window)
    wait_for(lambda: run.still_open(window), lambda w: w is None or "_NET_WM_STATE_HIDDEN" in w["state"],
             WINDOW_TIMEOUT, "the stop window minimised")
    x11.windows.activate(window)
    wait_for(lambda: run.still_open(window), lambda w: w is None or "_NET_WM_STATE_HIDDEN" not in w["state"],
             WINDOW_TIMEOUT, "the stop window restored")


KEEPS_OPEN = [
    ("Enter", lambda x11, run, window: press_keys(x11, run, window, ["Return", "KP_Enter"])),
    ("Esc", lambda x11, run, window: press_keys(x11, run, window, ["Escape"])),
    ("other keys", lambda x11, run, window: press_keys(x11, run, window, ["space", "a", "Tab", "ctrl+c", "ctrl+w",
                                                                          "alt+space", "Escape", "F1", "Delete"])),
    ("focus changes", change_focus),
    ("minimising and restoring", iconify_and_restore),
]


def click_close_button(x11, run, window):
    left, top, width, height = x11.windows.frame_buttons(window)[-1]
    x11.x.click((left + width // 2, top + height // 2))


def type_alt_f4(x11, run, window):
    x11.x.keys("alt+F4")


ENDINGS = [
    ("WM_DELETE_WINDOW", lambda x11, run, window: run.close_stop_window(window)),
    ("openbox's close button clicked", click_close_button),
    ("Alt+F4 typed", type_alt_f4),
    ("_NET_CLOSE_WINDOW from a pager", lambda x11, run, window: x11.windows.request_close(window)),
    ("the window destroyed by another client", lambda x11, run, window: x11.windows.destroy(window)),
]

SIGNALS = [signal.SIGINT, signal.SIGTERM]


class StopWindowTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()

    def start(self):
        """tethra started for the rest of the test, and its stop window once
        it has the focus."""
        run = self.x11.start_tethra(AREA)
        self.addCleanup(run.end)
        window = run.stop_window()
        run.focused(window, "the stop window focused")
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
        self.assertEqual((hints["min_width"], hints["min_height"], hints["max_width"], hints["max_height"]),
                         (width, height, width, height))
        # A position hint, where the frame stands.
        self.assertTrue(hints["flags"] & (US_POSITION | P_POSITION), f"no position hint in {hints['flags']:#x}")
        self.assertEqual((hints["x"], hints["y"]), frame_rect(window)[:2])
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)

    def test_frame_centred_in_the_work_area_on_the_primary_monitor(self):
        run, window = self.start()
        workarea = self.x11.windows.properties(window["id"])["workarea"]
        self.assertIsNotNone(workarea, "openbox set no _NET_WORKAREA")
        placed = run.centred(window, intersection(workarea, self.x11.windows.primary_monitor()))
        self.assertIsNotNone(placed["frame"])
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)

    def test_label_is_the_text_in_its_font(self):
        drawing = self.x11.start([self.x11.tool("text_drawing"), LABEL_FONT, str(FACE_LEVEL), LABEL_TEXT])
        self.assertEqual(drawing.exit_status(), 0, drawing.output()[1])
        _, expected = inked(plain_ppm_pixels(drawing.output()[0]), BACKGROUND)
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
        # The window holds the label with room on every side.
        self.assertTrue(left > 0 and top > 0 and left + len(crop[0]) < len(pixels[0]) and top + len(crop) < len(pixels))
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)

    def test_each_way_that_ends_it_exits_with_0_and_frees_the_pointer(self):
        for what, end in ENDINGS:
            with self.subTest(what):
                run, window = self.start()
                for by in MOVES:
                    correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
                end(self.x11, run, window)
                self.assertEqual(run.exit_status(PROMPT_EXIT_TIMEOUT), 0, run.output())
                expect_free_at_once(self.x11, OUTSIDE, by="warp")

    def test_sigint_and_sigterm_end_it_at_once_with_the_signal_status(self):
        for number in SIGNALS:
            with self.subTest(signal=number.name):
                run, window = self.start()
                for by in MOVES:
                    correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
                run.process.send_signal(number)
                self.assertEqual(run.exit_status(PROMPT_EXIT_TIMEOUT), -number)
                expect_free_at_once(self.x11, OUTSIDE, by="warp")

    def test_what_must_not_end_it_leaves_it_open_and_trapping(self):
        run, window = self.start()
        for what, act in KEEPS_OPEN:
            with self.subTest(what):
                act(self.x11, run, window)
                hold(run.ended, lambda ended: not ended, PROMPT_EXIT_TIMEOUT / 3, f"tethra running after {what}")
                self.assertIsNotNone(run.still_open(window))
                for by in MOVES:
                    correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)
                self.x11.windows.activate(window)
                run.focused(window, "the stop window focused again")
        run.close_stop_window(window)
        self.assertEqual(run.exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
