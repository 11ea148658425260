"""tethra on KDE Plasma under Wayland, through its KWin plugin, in a KWin of
two virtual outputs: the rectangle and --monitor NAME keep a pointer pushed
by relative and absolute motion on the edge's own pixel, and the probe never
sees a position outside; an axis with no rest goes to and fro; the same from
Xwayland with only DISPLAY set; --list-monitors's commands, with KWin's
output names; the stop window, through Xwayland, centred on the primary's
work area; every ending (SIGKILL, SIGTERM, Ctrl+C, the stop window closed
through KWin, the key combination) ends it with its status and frees the
pointer at once; a second tethra is refused naming the first; the plugin
unloaded mid-run, and loaded again; a plugin that refuses (a device whose
motion it cannot take) makes tethra say why. The cases are GNOME's
(gnome_tethra.py), on the same bus interface; the lines are KWin's."""

import unittest

import gnome_tethra
from native_run import close_trap
from waiting import wait_for

BUSY_LINE = "tethra: another tethra (process {pid}) already keeps the pointer in; on KDE Plasma only one can\n"
GONE_LINE = "tethra: tethra's KWin plugin has gone (unloaded); the pointer is free until it is back\n"
REFUSED_LINE = ("tethra: tethra's KWin plugin refuses to confine: KWin {version} does not pass the motion of input "
                "device '{device}' to the pointer as this plugin expects; not confining\n")
# KWin loads or unloads a plugin at once; the bound is for a loaded machine.
PLUGIN_TIMEOUT = 10


def plugins(bus, method):
    return bus.call("org.kde.KWin", "/Plugins", "org.kde.KWin.Plugins", method, "s", ["tethra"])


class KeptInTest(gnome_tethra.KeptInTest):
    pass


class EndingTest(gnome_tethra.EndingTest):
    BUSY_LINE = BUSY_LINE

    def test_the_extension_disabled_and_enabled_again_mid_run(self):
        """On KWin: the plugin unloaded and loaded again."""
        run, window = self.started()
        self.addCleanup(plugins, self.bus, "LoadPlugin")
        plugins(self.bus, "UnloadPlugin")
        self.bus.wait_for_no_owner(gnome_tethra.EXTENSION_NAME, PLUGIN_TIMEOUT)
        wait_for(run.output, lambda output: output == ("", GONE_LINE), PLUGIN_TIMEOUT, "the one line")
        self.assert_free(self.RIGHT_EDGE)
        self.assertIsNotNone(run.still_open(window), "the stop window went with the plugin")
        self.assertEqual(plugins(self.bus, "LoadPlugin"), (True,))
        self.bus.wait_for_owner(gnome_tethra.EXTENSION_NAME, PLUGIN_TIMEOUT)

        def pushed():
            self.probe.move_relative(gnome_tethra.PUSH, 0)
            return self.probe.pointer()
        wait_for(pushed, lambda p: p == self.stage(self.RIGHT_EDGE), PLUGIN_TIMEOUT, "the pointer kept in again")
        close_trap(self, run, window)


class RefusalTest(gnome_tethra.GnomeCase):
    def test_a_plugin_that_refuses_is_told_in_one_line(self):
        import kwin_session
        self.probe.cut_newest_device(True)
        self.addCleanup(self.probe.cut_newest_device, False)
        for arguments in (["100", "100", "300", "200"], ["--monitor", "Virtual-1"]):
            with self.subTest(arguments=arguments), self.gnome.start_tethra(arguments) as run:
                self.assertEqual(run.exit_status(), 1)
                self.assertEqual(run.output(), ("", REFUSED_LINE.format(version=kwin_session.kwin_version(),
                                                                        device="tethra probe 0")))
                self.assertEqual(run.windows(), [])


if __name__ == "__main__":
    unittest.main()
