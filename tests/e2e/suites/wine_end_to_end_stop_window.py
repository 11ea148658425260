"""The stop window of trap mode: what it looks like, what ends it (and the
process, with exit code 0, freeing the pointer), and what leaves it open."""

import unittest

import session
from pointer import correction_seconds, expect_left_alone
from tethra_windows import LABEL_TEXT, MENU_CLASS, TITLE_TEXT, label
from waiting import wait_for
from wine_probe import HTCLOSE, SC_CLOSE, SC_MINIMIZE, SC_RESTORE, WM_CLOSE, WM_QUIT, WM_SYSCOMMAND, size
from wine_run import WINDOW_TIMEOUT

CLIENT_SIZE = (260, 20)
LABEL_RECT = [60, 2, 260, 20]  # x 60, y 2, 200 x 18, in the client area

WS_CHILD = 0x40000000
WS_VISIBLE = 0x10000000
WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_SYSMENU = 0x00080000
WS_THICKFRAME = 0x00040000
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
SS_TYPEMASK = 0x1F
SS_LEFT = 0

# A rectangle around the centred window, its close button included, with room
# outside it on every side of the screen.
TRAP_LINE = "tethra.exe 300 300 680 424"
INSIDE = (640, 400)
OUTSIDE = (100, 100)
OUTSIDE_CORRECTED = (301, 301)


def unsigned(value):
    return value & 0xFFFFFFFF


def expect_trapped(wine):
    correction_seconds(wine, INSIDE, OUTSIDE, OUTSIDE_CORRECTED)


def click_close_button(run, window):
    point = run.session.probe.hit_point(window, HTCLOSE)
    run.session.x.click((point["x"], point["y"]))


def open_window_menu(run, window):
    """Alt+Space, then waits for the window menu to be up."""
    run.foreground(window)
    run.session.x.keys("alt+space")
    wait_for(run.windows, lambda found: any(w["class"] == MENU_CLASS for w in found), WINDOW_TIMEOUT,
             "the window menu")


def choose_close_in_window_menu(run, window):
    open_window_menu(run, window)
    run.session.x.keys("c")


def press_alt_f4(run, window):
    run.foreground(window)
    run.session.x.keys("alt+F4")


def send_close_command(run, window):
    """Handled inside the main thread's PeekMessageW, so no message is taken
    after it: the loop must notice the window is gone all the same."""
    run.session.probe.send(window, WM_SYSCOMMAND, SC_CLOSE)


ENDINGS = {
    "close button": click_close_button,
    "window menu Close": choose_close_in_window_menu,
    "Alt+F4": press_alt_f4,
    "close command sent from another process": send_close_command,
}


def wait_iconic(run, window, iconic):
    wait_for(lambda: run.still_open(window), lambda w: w is not None and w["iconic"] == iconic, WINDOW_TIMEOUT,
             "the window minimized" if iconic else "the window restored")


def restore(run, window):
    run.session.probe.post(window, WM_SYSCOMMAND, SC_RESTORE)
    wait_iconic(run, window, False)


def round_trip_posted(run, window):
    """A minimize posted after what the test posted: once the window is
    minimized, the main thread has taken everything posted before it."""
    run.session.probe.post(window, WM_SYSCOMMAND, SC_MINIMIZE)
    wait_iconic(run, window, True)
    restore(run, window)


def round_trip_keyboard(run, window):
    """The same through the keyboard, which reaches the program in order:
    once the window menu's Minimize has worked, earlier keys were handled."""
    open_window_menu(run, window)
    run.session.x.keys("n")
    wait_iconic(run, window, True)
    restore(run, window)


def press(key):
    def act(run, window):
        run.foreground(window)
        run.session.x.keys(key)
        round_trip_keyboard(run, window)
    return act


def send_close(run, window):
    # SendMessage returns once the window procedure has answered.
    run.session.probe.send(window, WM_CLOSE)


def post_close(run, window):
    run.session.probe.post(window, WM_CLOSE)
    round_trip_posted(run, window)


def threads(run, window):
    found = run.session.probe.threads(window["pid"])
    if window["tid"] not in found or len(found) < 2:
        raise AssertionError(f"expected the window's thread {window['tid']} and the worker among {found}")
    return found


def quit_main_thread(run, window):
    threads(run, window)
    run.session.probe.post_thread(window["tid"], WM_QUIT)
    round_trip_posted(run, window)


def quit_other_threads(run, window):
    for tid in threads(run, window):
        if tid != window["tid"]:
            run.session.probe.post_thread(tid, WM_QUIT)
    # The worker takes one message a pass, a millisecond apart; by the second
    # correction below it has long taken its WM_QUIT.
    expect_trapped(run.session)


def minimize_and_restore(run, window):
    round_trip_posted(run, window)


LEFT_OPEN = {
    "Enter": press("Return"),
    "Esc": press("Escape"),
    "WM_CLOSE sent": send_close,
    "WM_CLOSE posted": post_close,
    "WM_QUIT posted to the main thread": quit_main_thread,
    "WM_QUIT posted to the worker thread": quit_other_threads,
    "minimized and restored": minimize_and_restore,
}


class StopWindowTest(unittest.TestCase):
    def test_caption_size_place_label_and_font(self):
        wine = session.current()
        with wine.start(TRAP_LINE) as run:
            window = run.stop_window()
            self.assertEqual(window["caption"], TITLE_TEXT)
            self.assertEqual(size(window["client"]), CLIENT_SIZE)

            # Placed from what the system measures: the frame around the
            # 260 x 20 client area, and the work area.
            frame = (size(window["window"])[0] - size(window["client"])[0],
                     size(window["window"])[1] - size(window["client"])[1])
            full = (CLIENT_SIZE[0] + frame[0], CLIENT_SIZE[1] + frame[1])
            left, top, right, bottom = wine.probe.screen()["workarea"]
            self.assertEqual(window["window"][:2], [(left + right - full[0]) // 2, (top + bottom - full[1]) // 2])

            style = unsigned(window["style"])
            for bit, present in [(WS_CAPTION, True), (WS_SYSMENU, True), (WS_MINIMIZEBOX, True), (WS_VISIBLE, True),
                                 (WS_MAXIMIZEBOX, False), (WS_THICKFRAME, False), (WS_POPUP, False), (WS_CHILD, False)]:
                self.assertEqual(bool(style & bit), present, f"style {style:#x}, bit {bit:#x}")

            self.assertEqual(len(window["children"]), 1)
            text = label(window)
            self.assertEqual(text["text"], LABEL_TEXT)
            self.assertEqual(text["rect"], LABEL_RECT)
            self.assertEqual(unsigned(text["style"]) & (WS_CHILD | WS_VISIBLE | SS_TYPEMASK), WS_CHILD | WS_VISIBLE | SS_LEFT)

            fonts = wine.probe.fonts(window)
            self.assertNotEqual(fonts["font"], 0)
            self.assertEqual([c["font"] for c in fonts["children"] if c["hwnd"] == text["hwnd"]], [fonts["font"]])
            run.close_stop_window(window)
            self.assertEqual(run.exit_code(), 0)

    def test_each_close_command_ends_the_process_with_0_and_frees_the_pointer(self):
        wine = session.current()
        for ending, end in ENDINGS.items():
            with self.subTest(ending), wine.start(TRAP_LINE) as run:
                window = run.stop_window()
                expect_trapped(wine)
                end(run, window)
                self.assertEqual(run.exit_code(), 0)
                self.assertEqual(run.windows(), [])
                expect_left_alone(wine, OUTSIDE)

    def test_keys_outside_messages_and_minimizing_leave_it_open_and_trapping(self):
        wine = session.current()
        for what, act in LEFT_OPEN.items():
            with self.subTest(what), wine.start(TRAP_LINE) as run:
                window = run.stop_window()
                act(run, window)
                self.assertFalse(run.ended(), "the process ended")
                self.assertIsNotNone(run.still_open(window), "the window is gone")
                expect_trapped(wine)
                # Still ends as it should.
                click_close_button(run, run.still_open(window))
                self.assertEqual(run.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
