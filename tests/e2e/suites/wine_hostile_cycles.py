"""Two hundred starts of tethra.exe in a row, each closed through the stop
window's close command as soon as the window is there: each run ends with
exit code 0, and none leaves a process or a window behind.

The close command is posted, as the title bar's close button sends it.
Alt+F4 typed through xdotool was tried as every other closing and, about
once in several hundred, was lost right after the window came up, before
it reached the program; the ordinary stop window tests type it once."""

import unittest

import session
from tethra_windows import TITLE_TEXT
from wine_processes import expect_no_new_processes, prefix_processes

CYCLES = 200
# The whole screen: wherever an earlier test left the pointer, the worker
# leaves it alone, so nothing but the window's life is at stake.
COMMAND_LINE = "tethra.exe 0 0 1279 1023"


class HostileCycleTest(unittest.TestCase):
    def test_many_starts_and_closes_each_end_with_0_and_leave_nothing_behind(self):
        wine = session.current()
        before = prefix_processes(wine)
        for cycle in range(CYCLES):
            # No look for leftovers before each start: the series ends with one.
            run = wine.start(COMMAND_LINE, alone=False)
            self.addCleanup(run.end)
            try:
                # The launcher reports the window as soon as it is shown;
                # the probe's closer look costs more, so it is taken only at
                # both ends of the series.
                window = run.shown_window()
                if cycle in (0, CYCLES - 1):
                    self.assertEqual(run.stop_window()["hwnd"], window)
                run.close_stop_window({"hwnd": window})
                code = run.exit_code()
            except AssertionError as failure:
                seen = [(w["hwnd"], w["pid"], w["caption"], w["foreground"]) for w in wine.probe.windows()]
                raise AssertionError(f"cycle {cycle + 1} of {CYCLES}: {failure}; "
                                     f"windows now (handle, pid, caption, foreground): {seen}") from None
            run.end()
            self.assertEqual(code, 0, f"cycle {cycle + 1} of {CYCLES}")
        expect_no_new_processes(wine, before, f"the first of {CYCLES} cycles")
        self.assertEqual([w for w in wine.probe.windows() if w["caption"] == TITLE_TEXT], [])


if __name__ == "__main__":
    unittest.main()
