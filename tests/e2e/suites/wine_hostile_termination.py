"""tethra.exe killed from outside while it traps the pointer: by
TerminateProcess from another Windows process, and by SIGKILL to its Wine
process. Either way the pointer is free at once, and the window and the
process are gone."""

import os
import signal
import unittest

import session
from pointer import expect_free_at_once, expect_rectangle
from waiting import wait_for
from wine_processes import expect_no_new_processes, new_processes, prefix_processes
from wine_run import EXIT_TIMEOUT

AREA = (200, 150, 500, 400)
COMMAND_LINE = "tethra.exe " + " ".join(map(str, AREA))
OUTSIDE = (1100, 900)
TERMINATION_CODE = 9


def terminate_process(wine, run, before):
    run.terminate(TERMINATION_CODE)
    return TERMINATION_CODE


def kill_wine_process(wine, run, before):
    # The new processes of the prefix are the launcher and the program.
    victims = {pid: argv for pid, argv in new_processes(wine, before).items() if pid != run.process.pid}
    if len(victims) != 1:
        raise AssertionError(f"expected tethra.exe's own Wine process alone, found {victims!r}")
    os.kill(next(iter(victims)), signal.SIGKILL)
    return None  # Wine decides what a process that died of a signal returns


KILLS = [
    ("TerminateProcess from another process", terminate_process),
    ("SIGKILL to its Wine process", kill_wine_process),
]


class HostileTerminationTest(unittest.TestCase):
    def test_a_killed_tethra_frees_the_pointer_at_once(self):
        wine = session.current()
        for what, kill in KILLS:
            with self.subTest(what):
                before = prefix_processes(wine)
                run = wine.start(COMMAND_LINE)
                self.addCleanup(run.end)
                window = run.stop_window()
                expect_rectangle(wine, AREA)
                expected_code = kill(wine, run, before)
                code = run.exit_code()
                if expected_code is not None:
                    self.assertEqual(code, expected_code)
                expect_free_at_once(wine, OUTSIDE)
                wait_for(lambda: run.still_open(window), lambda w: w is None, EXIT_TIMEOUT,
                         "the stop window gone with its process")
                self.assertEqual(run.windows(), [])
                expect_no_new_processes(wine, before, what)


if __name__ == "__main__":
    unittest.main()
