"""Two hundred starts of tethra.exe in a row, each closed through the stop
window's close command as soon as the window is there: each run ends with
exit code 0, and none leaves a process or a window behind."""

import unittest

import session
from hostile_launch import Launch, utf16_units
from hostile_processes import expect_no_new_processes, prefix_processes
from hostile_windows import close_stop_window, stop_window
from tethra import TITLE_TEXT

CYCLES = 200
# The whole screen: wherever an earlier test left the pointer, the worker
# leaves it alone, so nothing but the window's life is at stake.
COMMAND_LINE = "tethra.exe 0 0 1279 1023"


def post_close_command(wine, run, window):
    close_stop_window(wine, {"hwnd": window})


def type_alt_f4(wine, run, window):
    # Alt+F4 goes to the foreground window, which the stop window makes itself.
    if run.foreground_window() != window:
        raise AssertionError(f"window {run.foreground} came to the foreground, not the stop window {window}")
    wine.input.keys("alt+F4")


CLOSINGS = [post_close_command, type_alt_f4]


class HostileCycleTest(unittest.TestCase):
    def test_many_starts_and_closes_each_end_with_0_and_leave_nothing_behind(self):
        wine = session.current()
        before = prefix_processes(wine)
        units = utf16_units(COMMAND_LINE)
        for cycle in range(CYCLES):
            closing = CLOSINGS[cycle % len(CLOSINGS)]
            run = Launch(wine, wine.tethra, units)
            self.addCleanup(run.end)
            try:
                # The launcher reports the window as soon as it is shown;
                # the probe's closer look costs more, so it is taken only at
                # both ends of the series.
                window = run.shown_window()
                if cycle in (0, CYCLES - 1):
                    self.assertEqual(stop_window(wine, run)["hwnd"], window)
                closing(wine, run, window)
                code = run.exit_code()
            except AssertionError as failure:
                raise AssertionError(f"cycle {cycle + 1} of {CYCLES}, closed by {closing.__name__}: {failure}") from None
            run.end()
            self.assertEqual(code, 0, f"cycle {cycle + 1} of {CYCLES}, closed by {closing.__name__}")
        expect_no_new_processes(wine, before, f"the first of {CYCLES} cycles")
        self.assertEqual([w for w in wine.probe.windows() if w["caption"] == TITLE_TEXT], [])


if __name__ == "__main__":
    unittest.main()
