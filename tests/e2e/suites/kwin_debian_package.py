"""The tethra-kwin package (scripts/package-kwin-deb.sh) installed on the
Debian 13 root filesystem with KWin, in the session's own layer: the plugin
lies where Debian's KWin looks for plugins, KWin loads it from there (the
build's own plugin is not on its plugin path), it confines for a caller and
for tethra itself, and the package depends on exactly the running KWin's
version."""

import os
import re
import subprocess
import unittest

import kwin_session
import session
from gnome_extension import BIG_STEP, DIRECTIONS, ExtensionTest, expected_stop, resting_cases

PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/kwin/plugins/tethra.so"


def query(field, package):
    return subprocess.run(["dpkg-query", "-W", f"-f=${{{field}}}", package], check=True, capture_output=True,
                          text=True, timeout=30).stdout


class PackageTest(ExtensionTest):
    def test_the_plugin_is_where_kwin_looks_and_loaded_from_there(self):
        self.assertIn(PLUGIN, query("db-fsys:Files", "tethra-kwin").split())
        self.assertTrue(os.path.isfile(PLUGIN))
        self.assertTrue(all(PLUGIN.rsplit("/kwin/", 1)[0] not in entry for entry in
                            os.environ.get("QT_PLUGIN_PATH", "").split(":")), os.environ.get("QT_PLUGIN_PATH"))
        self.assertIsNotNone(self.bus.owner("org.tethra.Tethra"), "the installed plugin owns its bus name")

    def test_it_depends_on_exactly_the_running_kwin(self):
        version = kwin_session.kwin_version()
        major, minor, patch = version.split(".")
        epoch = query("Version", "kwin-wayland").split(":")[0]
        depends = query("Depends", "tethra-kwin")
        self.assertIn(f"kwin-wayland (>= {epoch}:{version})", depends)
        self.assertIn(f"kwin-wayland (<< {epoch}:{major}.{minor}.{int(patch) + 1}~)", depends)
        self.assertRegex(query("Version", "tethra-kwin"), rf"^[0-9.]+-1\+kwin{re.escape(version)}$")

    def test_it_confines(self):
        case = resting_cases()[0]
        with self.caller() as caller:
            self.confine(caller, case.rect)
            left, top, right, bottom = case.bounds()
            for direction in DIRECTIONS:
                with self.subTest(direction=direction):
                    self.move_to(case.centre())
                    self.probe.clear_record()
                    for _ in range(max(right - left, bottom - top) // BIG_STEP + 4):
                        self.probe.move_relative(direction[0] * BIG_STEP, direction[1] * BIG_STEP)
                    self.probe.wait_at_rest(expected_stop(case, direction, case.centre()), f"pushed {direction}")
                    self.assert_never_outside(case, f"pushed {direction}")


    def test_tethra_confines_through_it(self):
        case = resting_cases()[0]
        self.move_to(case.centre())
        run = session.current().start_tethra([str(n) for n in case.rect])
        self.addCleanup(run.end)
        window = run.stop_window()
        self.move_to(case.centre())
        self.probe.clear_record()
        for _ in range(case.bounds()[2] // BIG_STEP + 4):
            self.probe.move_relative(BIG_STEP, 0)
        self.probe.wait_at_rest((case.bounds()[2], case.centre()[1]), "tethra's right edge")
        self.assert_never_outside(case, "pushed right under tethra")
        session.current().windows.request_close(window)
        self.assertEqual(run.exit_status(), 0)
        self.assertEqual(run.output(), ("", ""))


if __name__ == "__main__":
    unittest.main()
