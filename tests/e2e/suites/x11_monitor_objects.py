"""The native tethra on RandR 1.5 monitor objects (xrandr --setmonitor, on
Xvfb): --list-monitors lists what xrandr --listmonitors shows, with 0 0 at
the object marked primary; every command it prints keeps the pointer on its
monitor; --monitor NAME follows an object moved, deleted and made again while
it runs, of which the server tells only by the root's ConfigureNotify; and the
stop window is centred on an object made primary while it runs."""

import os
import subprocess
import unittest

import session
import x_server
from native_run import close_trap, start_trap
from pointer import MOVES, correction_seconds
from waiting import wait_for
from x_placement import placement_area

WINDOW_TIMEOUT = 10
SCREEN = (0, 0, 1280, 1024)
# A wide screen split in two, the right half primary.
LEFT = (0, 0, 640, 1024)
RIGHT = (640, 0, 640, 1024)


def gone_line(x, y, width, height):
    return (f'tethra: warning: the monitor "mid" is gone; the pointer stays in its last rectangle, '
            f"{x} {y} {width} {height}\n")


class MonitorObjectsTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()
        self.made = []

    def tearDown(self):
        for name in self.made:
            x_server.delete_monitor_object(self.x11.server, name)

    def make(self, name, rect, primary=False):
        x_server.set_monitor_object(self.x11.server, name, rect, primary)
        self.made.append(name)

    def delete(self, name):
        x_server.delete_monitor_object(self.x11.server, name)
        self.made.remove(name)

    def listed_by_xrandr(self):
        done = subprocess.run(["xrandr", "--listmonitors"], env=dict(os.environ, DISPLAY=self.x11.display),
                              capture_output=True, text=True, timeout=WINDOW_TIMEOUT, check=True)
        # " 0: +*screen 1280/339x1024/271+0+0  screen": the name after the
        # flags, which are + (automatic) and * (primary).
        return [line.split()[1].lstrip("+*") for line in done.stdout.splitlines()[1:]]

    def finished(self, arguments):
        with self.x11.start_tethra(arguments) as run:
            status = run.exit_status()
            output, errors = run.output()
        return status, output, errors

    def test_the_list_is_xrandrs_with_0_0_at_the_primary_object_and_each_command_keeps_the_pointer_on_it(self):
        self.make("left", LEFT)
        self.make("right", RIGHT, primary=True)
        lines = {
            "right": "right 640x1024 primary: tethra 0 0 639 1023",
            "left": "left 640x1024: tethra -640 0 639 1023",
            "screen": "screen 1280x1024: tethra -640 0 1279 1023",
        }
        status, output, errors = self.finished(["--list-monitors"])
        self.assertEqual((status, errors), (0, ""))
        names = self.listed_by_xrandr()
        self.assertEqual(sorted(names), sorted(lines))
        self.assertEqual(output, "".join(lines[name] + "\n" for name in names))

        # The halves, each by its listed command and by its name.
        cases = [
            ("left", LEFT, ((320, 500), (900, 500), (638, 500))),
            ("right", RIGHT, ((960, 500), (100, 500), (641, 500))),
        ]
        for name, rect, (inside, escape, target) in cases:
            for arguments in (lines[name].split(": tethra ")[1].split(), ["--monitor", name]):
                with self.subTest(arguments=arguments):
                    run, window = start_trap(self, self.x11, arguments)
                    for by in MOVES:
                        correction_seconds(self.x11, inside, escape, target, by=by)
                    self.assertEqual(run.output()[1], "")
                    close_trap(self, run, window)

    def test_monitor_by_name_follows_an_object_moved_deleted_and_made_again(self):
        self.make("mid", (200, 200, 400, 300))
        run, window = start_trap(self, self.x11, ["--monitor", "mid"])
        for by in MOVES:
            correction_seconds(self.x11, (400, 350), (100, 350), (201, 350), by=by)

        # Moved: deleted and made again elsewhere. Read between the two, it
        # is gone for a moment, with its warning.
        self.delete("mid")
        self.make("mid", (700, 100, 300, 500))
        for by in MOVES:
            correction_seconds(self.x11, (850, 350), (400, 350), (701, 350), by=by)
        moved = run.output()[1]
        self.assertIn(moved, ("", gone_line(200, 200, 399, 299)))

        # Deleted: one warning, and the pointer stays in the last rectangle.
        self.delete("mid")
        deleted = moved + gone_line(700, 100, 299, 499)
        wait_for(lambda: run.output()[1], lambda errors: errors == deleted, WINDOW_TIMEOUT, "the warning")
        for by in MOVES:
            correction_seconds(self.x11, (850, 350), (100, 350), (701, 350), by=by)

        # Made again: followed again, with no further line.
        self.make("mid", (100, 600, 500, 300))
        for by in MOVES:
            correction_seconds(self.x11, (350, 750), (350, 200), (350, 601), by=by)
        self.assertEqual(run.output()[1], deleted)
        close_trap(self, run, window)

    def test_a_rectangle_and_the_stop_window_follow_an_object_made_primary_while_it_runs(self):
        run, window = start_trap(self, self.x11, ["0", "0", "199", "199"])
        for by in MOVES:
            correction_seconds(self.x11, (100, 100), (500, 100), (198, 100), by=by)
        self.make("right", RIGHT, primary=True)
        # 0 0 is now the right half's corner.
        for by in MOVES:
            correction_seconds(self.x11, (740, 100), (1000, 100), (838, 100), by=by)
        area = placement_area(self.x11.windows, window["id"])
        self.assertEqual((area[0], area[2]), (RIGHT[0], RIGHT[2]))
        run.centred(window, area)
        self.delete("right")
        for by in MOVES:
            correction_seconds(self.x11, (100, 100), (500, 100), (198, 100), by=by)
        run.centred(window, placement_area(self.x11.windows, window["id"]))
        close_trap(self, run, window)


if __name__ == "__main__":
    unittest.main()
