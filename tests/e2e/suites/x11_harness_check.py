"""The X11 back-end itself, on Debian's own clients: a program started with
an exact argv is found by its process, its window's properties read, closed
by WM_DELETE_WINDOW and through the window manager, and its exit status
seen; keys reach it; an XTest motion makes XInput2 raw motion and a warp
does not; the correction timing sees a correction and fails without one;
the server's monitors are the ones asked for."""

import shutil
import threading
import unittest

import session
import x_server
from native_run import WINDOW_TIMEOUT
from pointer import correction_seconds, place
from waiting import hold, wait_for
from x_input import Input
from Xlib.ext import xinput
from Xlib.ext.ge import GenericEventCode

# xmessage's exit value for each button, and its own for a window closed
# without a button.
BUTTONS = {"okay": 3, "later": 4}
NO_BUTTON = 1
PLACE = (100, 120)
NO_RAW_MOTION_HOLD = 0.3


def xmessage_argv(instance, title):
    return [shutil.which("xmessage"), "-name", instance, "-title", title, "-geometry", f"+{PLACE[0]}+{PLACE[1]}",
            "-buttons", ",".join(f"{label}:{code}" for label, code in BUTTONS.items()), "-default", "okay",
            "a window of the harness check"]


def delete_window(x11, run, window):
    x11.windows.delete(window)


def ask_window_manager(x11, run, window):
    x11.windows.request_close(window)


CLOSINGS = [
    ("WM_DELETE_WINDOW sent to the client", delete_window),
    ("_NET_CLOSE_WINDOW sent to the window manager", ask_window_manager),
]


class RawMotion:
    """Counts the XInput2 raw motion events the server sends, on a
    connection of its own."""

    def __init__(self, display_name):
        self.connection = Input(display_name).connection
        self.connection.xinput_query_version()
        self.connection.screen().root.xinput_select_events([(xinput.AllDevices, xinput.RawMotionMask)])
        self.connection.sync()
        self.count = 0

    def seen(self):
        while self.connection.pending_events():
            event = self.connection.next_event()
            if event.type == GenericEventCode and event.evtype == xinput.RawMotion:
                self.count += 1
        return self.count

    def close(self):
        self.connection.close()


class Corrector:
    """A stand-in for a confining program: a thread that warps the pointer
    back to target whenever it reads it at escape."""

    def __init__(self, display_name, escape, target):
        self.input = Input(display_name)
        self.escape, self.target = escape, target
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while not self.stopping.wait(0.001):
            if self.input.pointer() == self.escape:
                self.input.warp(self.target)

    def stop(self):
        self.stopping.set()
        self.thread.join(timeout=5)
        self.input.close()


class X11HarnessCheck(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()
        if shutil.which("xmessage") is None:
            self.fail("xmessage not found; run scripts/install-deps.sh (x11-utils)")

    def test_window_found_by_pid_with_its_properties_and_each_close_ends_the_client(self):
        for what, close in CLOSINGS:
            instance = "harness-check-" + what.split()[0].lower()
            with self.subTest(what), self.x11.start(xmessage_argv(instance, f"Check {what}")) as run:
                window = run.first_window()
                self.assertEqual(window["client_pid"], run.pid)
                self.assertEqual(window["wm_class"], (instance, "Xmessage"))
                self.assertEqual(window["name"], f"Check {what}")
                self.assertIn("WM_DELETE_WINDOW", window["protocols"])
                # openbox frames it, title bar on top, and puts the frame
                # where the program asked.
                left, right, top, bottom = window["frame"]
                self.assertGreater(top, bottom)
                x, y, width, height = window["rect"]
                self.assertEqual((x - left, y - top), PLACE)
                self.assertGreater(width * height, 0)
                self.assertEqual(run.windows(), [window])
                self.assertEqual(self.x11.windows.of_pid(run.pid + 100000), [])
                close(self.x11, run, window)
                self.assertEqual(run.exit_status(), NO_BUTTON)
                self.assertIsNone(run.still_open(window))

    def test_keys_reach_the_focused_client(self):
        with self.x11.start(xmessage_argv("harness-check-keys", "Check keys")) as run:
            window = run.first_window()
            run.focused(window, "the window focused by openbox")
            self.x11.x.keys("Return")
            self.assertEqual(run.exit_status(), BUTTONS["okay"])

    def test_motion_makes_raw_motion_and_a_warp_does_not(self):
        raw = RawMotion(self.x11.display)
        self.addCleanup(raw.close)
        for point in [(300, 200), (301, 200), (640, 500)]:
            with self.subTest(point=point):
                place(self.x11, (10, 10), by="warp")
                before = raw.seen()
                self.x11.x.motion(point)
                self.assertEqual(self.x11.x.pointer(), point)
                wait_for(raw.seen, lambda count: count > before, WINDOW_TIMEOUT, "raw motion of an XTest motion")
                after_motion = raw.seen()
                self.x11.x.warp((point[0] + 50, point[1] + 50))
                self.assertEqual(self.x11.x.pointer(), (point[0] + 50, point[1] + 50))
                hold(raw.seen, lambda count: count == after_motion, NO_RAW_MOTION_HOLD, "no raw motion of a warp")

    def test_correction_timing_sees_a_correction_and_fails_without_one(self):
        inside, escape, target = (500, 500), (900, 500), (799, 500)
        for by in ("warp", "motion"):
            with self.subTest(by=by):
                corrector = Corrector(self.x11.display, escape, target)
                try:
                    seconds = correction_seconds(self.x11, inside, escape, target, by=by)
                finally:
                    corrector.stop()
                self.assertGreater(seconds, 0)
                self.assertEqual(self.x11.x.pointer(), target)
                with self.assertRaisesRegex(AssertionError, "timed out"):
                    correction_seconds(self.x11, inside, escape, target, by=by, timeout=0.2)

    def test_the_server_has_the_monitors_asked_for(self):
        connection = self.x11.x.connection
        if "RANDR" in [argument.upper() for argument in self.x11.server_arguments]:
            self.assertFalse(connection.has_extension("RANDR"))
            return
        monitors = connection.screen().root.xrandr_get_monitors().monitors
        found = sorted((m.x, m.y, m.width_in_pixels, m.height_in_pixels) for m in monitors)
        expected = x_server.XORG_DUMMY_MONITORS if self.x11.server_kind == "xorg-dummy" \
            else [(0, 0, *x_server.SCREEN_SIZE)]
        self.assertEqual(found, sorted(expected))
        # The pointer reaches every one of them.
        for x, y, width, height in expected:
            middle = (x + width // 2, y + height // 2)
            self.x11.x.warp(middle)
            self.assertEqual(self.x11.x.pointer(), middle)


if __name__ == "__main__":
    unittest.main()
