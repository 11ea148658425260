"""The native tethra's stop window follows the desktop under openbox: it is
centred again when a panel changes the work area, even after it was moved
by hand, and its label, margins and size follow Xft.dpi as the desktop's
other programs do."""

import unittest

import session
from native_run import close_trap
from tethra_native import FACE_LEVEL, LABEL_FONT, LABEL_TEXT
from waiting import hold, wait_for
from x_images import inked, plain_ppm_pixels, window_pixels
from x_placement import FOLLOW_SPELL, centred, move_as_user, placement_area
from x_windows import frame_rect

from Xlib import X, Xatom

# Over the whole screen and more: the pointer is never put back here, so the
# tests may move it as they please.
AREA = ("-5000", "-5000", "10000", "10000")
WINDOW_TIMEOUT = 10
PANEL_HEIGHT = 100
# Where a user drags the window: well off the middle.
BY_HAND = (60, 700)
# The label at twice the standard dpi: twice the pixel size.
LABEL_FONT_AT_192 = LABEL_FONT.replace("pixelsize=13", "pixelsize=26")
BACKGROUND = (FACE_LEVEL >> 8,) * 3


class DesktopFollowTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()
        self.windows = self.x11.windows
        self.removed_panels = set()

    def start(self):
        run = self.x11.start_tethra(AREA)
        self.addCleanup(run.end)
        window = run.stop_window()
        return run, window

    def wait_centred(self, run, window, area):
        return wait_for(lambda: run.still_open(window), lambda w: centred(w, area), WINDOW_TIMEOUT,
                        f"the frame centred in {area}")

    def moved_by_hand(self, run, window):
        """Lets the window stand centred past tethra's own corrections, then
        moves it as a user would, and checks that it stays there."""
        area = placement_area(self.windows, window["id"])
        self.wait_centred(run, window, area)
        hold(lambda: run.still_open(window), lambda w: centred(w, area), FOLLOW_SPELL, "the frame centred")
        move_as_user(self.windows, window, BY_HAND)
        wait_for(lambda: run.still_open(window), lambda w: frame_rect(w)[:2] == BY_HAND, WINDOW_TIMEOUT,
                 f"the frame moved by hand to {BY_HAND}")
        hold(lambda: run.still_open(window), lambda w: frame_rect(w)[:2] == BY_HAND, FOLLOW_SPELL / 4,
             "the frame left where it was put")

    def panel(self, height):
        """A dock window along the top that reserves height rows
        (_NET_WM_STRUT_PARTIAL), as a desktop's panel does."""
        connection = self.windows.connection
        width = self.x11.screen_size[0]
        panel = self.windows.root.create_window(0, 0, width, height, 0, X.CopyFromParent)
        panel.change_property(self.windows.atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                              [self.windows.atom("_NET_WM_WINDOW_TYPE_DOCK")])
        panel.change_property(self.windows.atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                              [0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0])
        panel.change_property(self.windows.atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, [0, 0, height, 0])
        panel.map()
        connection.sync()
        return panel

    def remove_panel(self, panel):
        if panel.id not in self.removed_panels:
            self.removed_panels.add(panel.id)
            panel.destroy()
            self.windows.connection.sync()

    def test_a_panel_appearing_and_going_centres_the_window_again_even_after_a_move_by_hand(self):
        run, window = self.start()
        self.moved_by_hand(run, window)
        panel = self.panel(PANEL_HEIGHT)
        self.addCleanup(self.remove_panel, panel)
        wait_for(lambda: self.windows.properties(window["id"])["workarea"],
                 lambda area: area and area[1] == PANEL_HEIGHT, WINDOW_TIMEOUT, "openbox's work area below the panel")
        self.wait_centred(run, window, placement_area(self.windows, window["id"]))
        self.moved_by_hand(run, window)
        self.remove_panel(panel)
        wait_for(lambda: self.windows.properties(window["id"])["workarea"], lambda area: area and area[1] == 0,
                 WINDOW_TIMEOUT, "openbox's work area without the panel")
        self.wait_centred(run, window, placement_area(self.windows, window["id"]))
        close_trap(self, run, window)

    def label_and_client(self):
        """The inked part of the label and the client size of a new stop
        window."""
        run, window = self.start()
        connection = self.windows.connection
        found = wait_for(lambda: inked(window_pixels(connection, window["id"]), BACKGROUND), bool,
                         WINDOW_TIMEOUT, "the label drawn")
        size = run.still_open(window)["rect"][2:]
        close_trap(self, run, window)
        return found, size

    def reference(self, font):
        drawing = self.x11.start([self.x11.tool("text_drawing"), font, str(FACE_LEVEL), LABEL_TEXT])
        self.assertEqual(drawing.exit_status(), 0, drawing.output()[1])
        return inked(plain_ppm_pixels(drawing.output()[0]), BACKGROUND)[1]

    def set_resources(self, text):
        root = self.windows.root
        if text is None:
            root.delete_property(Xatom.RESOURCE_MANAGER)
        else:
            root.change_property(Xatom.RESOURCE_MANAGER, Xatom.STRING, 8, text.encode())
        self.windows.connection.sync()

    def test_xft_dpi_scales_the_label_its_margins_and_the_window(self):
        self.set_resources(None)
        (corner_96, label_96), size_96 = self.label_and_client()
        self.assertEqual(label_96, self.reference(LABEL_FONT))
        # As xrdb loads it, among other resources.
        self.addCleanup(self.set_resources, None)
        self.set_resources("Xft.antialias:\t1\nXft.dpi:\t192\n*background:\tgrey\n")
        (corner_192, label_192), size_192 = self.label_and_client()
        self.assertEqual(label_192, self.reference(LABEL_FONT_AT_192))
        height_ratio = len(label_192) / len(label_96)
        self.assertTrue(1.8 <= height_ratio <= 2.2, f"label {len(label_96)} rows high at 96 dpi, "
                        f"{len(label_192)} at 192")
        # The margins and the window twice as large too (a pixel either way
        # from the rounding of the glyphs' sizes).
        for at_96, at_192, what in [(corner_96[0], corner_192[0], "left margin"),
                                    (size_96[0], size_192[0], "width"), (size_96[1], size_192[1], "height")]:
            self.assertLessEqual(abs(at_192 - 2 * at_96), 4, f"{what}: {at_96} at 96 dpi, {at_192} at 192")
        # A value that is no number leaves the standard size.
        self.set_resources("Xft.dpi:\thigh\n")
        (_, label_unset), size_unset = self.label_and_client()
        self.assertEqual((label_unset, size_unset), (label_96, size_96))


if __name__ == "__main__":
    unittest.main()
