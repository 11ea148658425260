"""The native tethra on a display without a window manager: the pointer is
put back before the stop window is mapped; the window still shows, centred
in the primary monitor, the trap works, and a WM_DELETE_WINDOW message sent
to the window still ends the program with status 0. Under a stand-in that
never maps a window, tethra says so in one line and how to stop it, and
goes on trapping until a signal ends it."""

import signal
import unittest

import session
from native_run import PROMPT_EXIT_TIMEOUT, WINDOW_TIMEOUT, close_trap
from window_managers import NeverMaps
from pointer import MOVES, correction_seconds, expect_free_at_once
from tethra_native import TITLE_TEXT
from waiting import wait_for
from x_record import MAP_WINDOW, WARP_POINTER, RequestLog
from x_windows import centred_in, frame_rect

SHOWN_WITHIN_MS = 100

AREA = ("100", "100", "600", "400")
INSIDE, ESCAPE, TARGET = (300, 300), (900, 300), (699, 300)
OUTSIDE = (1000, 800)
# tethra waits 3 s for its window to be mapped (NotShownWait); the line may
# come a pass later on a loaded machine.
NOT_SHOWN_TIMEOUT = 6
NOT_SHOWN = "tethra: the window manager has not shown the stop window in 3 seconds; the pointer stays in its " \
    "rectangle: stop tethra with Ctrl+C or kill {pid}\n"


class NoWindowManagerTest(unittest.TestCase):
    def test_window_shows_centred_in_the_primary_monitor_and_a_delete_message_ends_it(self):
        x11 = session.current()
        self.assertIsNone(x11.window_manager)
        x11.x.warp(OUTSIDE)
        wait_for(x11.x.pointer, lambda p: p == OUTSIDE, WINDOW_TIMEOUT, f"the pointer at {OUTSIDE}")
        with RequestLog(x11.display) as log, x11.start_tethra(AREA) as run:
            window = run.stop_window()
            requests = log.of_window(window["id"])
            # The first pass warps the pointer in; the map follows soon after.
            self.assertEqual([opcode for opcode, _ in requests[:2]], [WARP_POINTER, MAP_WINDOW], requests)
            self.assertLessEqual(requests[1][1] - requests[0][1], SHOWN_WITHIN_MS, requests)
            self.assertEqual(window["name"], TITLE_TEXT)
            self.assertIsNone(window["frame"])
            self.assertTrue(centred_in(frame_rect(window), x11.windows.primary_monitor()),
                            f"{window['rect']} not centred in {x11.windows.primary_monitor()}")
            for by in MOVES:
                correction_seconds(x11, INSIDE, ESCAPE, TARGET, by=by)
            close_trap(self, run, window)
            expect_free_at_once(x11, OUTSIDE, by="warp")

    def test_a_window_never_mapped_is_told_of_in_one_line_and_the_trap_goes_on_until_a_signal(self):
        x11 = session.current()
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=number.name), NeverMaps(x11.display), x11.start_tethra(AREA) as run:
                wait_for(lambda: run.output()[1], lambda errors: errors, NOT_SHOWN_TIMEOUT, "a line on standard error")
                self.assertEqual(run.output(), ("", NOT_SHOWN.format(pid=run.pid)))
                self.assertEqual(x11.windows.top_levels(), [])
                for by in MOVES:
                    correction_seconds(x11, INSIDE, ESCAPE, TARGET, by=by)
                run.process.send_signal(number)
                self.assertEqual(run.exit_status(PROMPT_EXIT_TIMEOUT), -number)
                self.assertEqual(run.output(), ("", NOT_SHOWN.format(pid=run.pid)))
                expect_free_at_once(x11, OUTSIDE, by="warp")


if __name__ == "__main__":
    unittest.main()
