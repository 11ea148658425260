"""Ctrl+Alt+Shift+Backspace, GNOME's way out, ends the X11 tethra as closing
its stop window does: status 0, nothing on standard error, the pointer free
at once; also with Num Lock, Caps Lock or both on, and whichever window has
the focus. Where another client holds the combination first (a passive grab
of the test's own, in any state of the lock keys, or an earlier tethra),
one line says so and tethra runs on: the key then reaches the client that
holds it, and the stop window still ends this one. Num Lock moved to
another modifier while tethra runs (xmodmap) is followed. Run under openbox and
under another window manager, each of which grabs keys of its own on the
root window."""

import unittest

import os
import subprocess

from Xlib import X, XK, error

import session
from native_run import PROMPT_EXIT_TIMEOUT, WINDOW_TIMEOUT, close_trap, start_trap
from pointer import MOVES, correction_seconds, expect_free_at_once, settle_time
from tethra_native import KEY_COMBINATION_HELD
from waiting import hold, wait_for
from x_connection import connect

COMBINATION = "ctrl+alt+shift+BackSpace"
HELD = KEY_COMBINATION_HELD + "\n"
AREA = ["100", "100", "600", "400"]
INSIDE, ESCAPE, TARGET = (300, 300), (900, 300), (699, 300)
OUTSIDE = (1000, 800)
LOCK_KEYS = ([], ["Num_Lock"], ["Caps_Lock"], ["Num_Lock", "Caps_Lock"])


def other_tethra(pid):
    return (f"tethra: warning: another tethra (process {pid}) already keeps the pointer in on this display; the two "
            "will pull it between their rectangles\n")


def refused(connection, key, state):
    """Whether the X server refuses connection a passive grab of key in
    state, as it does while another client holds it; a grab it gets is let
    go again."""
    root = connection.screen().root
    catcher = error.CatchError(error.BadAccess)
    root.grab_key(key, state, False, X.GrabModeAsync, X.GrabModeAsync, onerror=catcher)
    connection.sync()
    if catcher.get_error():
        return True
    root.ungrab_key(key, state)
    connection.sync()
    return False


class KeyCombinationTest(unittest.TestCase):
    def setUp(self):
        self.x11 = session.current()
        for name in ("Num_Lock", "Caps_Lock"):
            self.addCleanup(self.x11.x.lock, name, False)

    def locks(self, names):
        for name in ("Num_Lock", "Caps_Lock"):
            self.x11.x.lock(name, name in names)

    def expect_kept_in(self):
        for by in MOVES:
            correction_seconds(self.x11, INSIDE, ESCAPE, TARGET, by=by)

    def expect_ended_free(self, run):
        self.assertEqual(run.exit_status(timeout=PROMPT_EXIT_TIMEOUT), 0, run.output())
        for by in MOVES:
            expect_free_at_once(self.x11, OUTSIDE, by=by)

    def focused_window(self):
        """A window of the test's own, mapped and given the focus, that
        listens for keys itself."""
        connection = connect(self.x11.display)
        self.addCleanup(connection.close)
        screen = connection.screen()
        window = screen.root.create_window(150, 150, 200, 100, 0, screen.root_depth,
                                           background_pixel=screen.white_pixel, event_mask=X.KeyPressMask)
        window.set_wm_name("focused")
        window.map()
        connection.sync()
        wait_for(lambda: window.get_attributes().map_state, lambda state: state == X.IsViewable, WINDOW_TIMEOUT,
                 "the test's window mapped")
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        connection.sync()
        wait_for(lambda: connection.get_input_focus().focus, lambda focus: focus == window, WINDOW_TIMEOUT,
                 "the test's window focused")
        return connection, window

    def test_the_combination_ends_it_with_status_0_whatever_lock_keys_are_on(self):
        for names in LOCK_KEYS:
            with self.subTest(locks=names):
                self.locks(names)
                run, _ = start_trap(self, self.x11, AREA)
                self.assertEqual(run.output()[1], "")
                self.expect_kept_in()
                self.x11.x.keys(COMBINATION)
                self.expect_ended_free(run)
                self.assertEqual(run.output(), ("", ""))

    def test_the_combination_ends_it_whichever_window_has_the_focus(self):
        self.locks(["Num_Lock"])
        run, _ = start_trap(self, self.x11, AREA)
        connection, window = self.focused_window()
        # The window's own keys still reach it.
        self.x11.x.keys("a")
        wait_for(lambda: connection.pending_events() and connection.next_event(),
                 lambda event: event and event.type == X.KeyPress, WINDOW_TIMEOUT, "the window's own key")
        self.x11.x.keys(COMBINATION)
        self.expect_ended_free(run)

    def xmodmap(self, *expressions):
        arguments = ["xmodmap"]
        for expression in expressions:
            arguments += ["-e", expression]
        done = subprocess.run(arguments, env=dict(os.environ, DISPLAY=self.x11.display), capture_output=True,
                              text=True, timeout=WINDOW_TIMEOUT)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_num_lock_moved_to_another_modifier_while_it_runs_is_followed(self):
        probe = connect(self.x11.display)
        self.addCleanup(probe.close)
        mapping = probe.get_modifier_mapping()
        names = ["shift", "lock", "control", "mod1", "mod2", "mod3", "mod4", "mod5"]
        old = names[self.x11.x.modifier_mask("Num_Lock").bit_length() - 1]
        free = next(index for index in range(3, 8) if not any(mapping[index]))
        run, _ = start_trap(self, self.x11, AREA)
        self.xmodmap(f"clear {old}", f"add {names[free]} = Num_Lock")
        self.addCleanup(self.xmodmap, f"clear {names[free]}", f"add {old} = Num_Lock")
        # Num Lock off again before its modifier is: its lock is on the bit it had.
        self.addCleanup(self.x11.x.lock, "Num_Lock", False)
        key = probe.keysym_to_keycode(XK.string_to_keysym("BackSpace"))
        state = X.ControlMask | X.ShiftMask | X.Mod1Mask | (1 << free)
        wait_for(lambda: refused(probe, key, state), bool, WINDOW_TIMEOUT, "tethra's grab with the new Num Lock bit")
        self.locks(["Num_Lock"])
        self.x11.x.keys(COMBINATION)
        self.expect_ended_free(run)

    def test_held_by_another_client_first_it_says_so_and_runs_on(self):
        # The other client holds the combination with Num Lock alone: one
        # state held is enough to say so.
        holder = connect(self.x11.display)
        self.addCleanup(holder.close)
        root = holder.screen().root
        key = holder.keysym_to_keycode(XK.string_to_keysym("BackSpace"))
        num_lock = self.x11.x.modifier_mask("Num_Lock")
        held = X.ControlMask | X.ShiftMask | X.Mod1Mask | num_lock
        root.grab_key(key, held, False, X.GrabModeAsync, X.GrabModeAsync)
        holder.sync()
        self.locks(["Num_Lock"])
        run, window = start_trap(self, self.x11, AREA)
        self.assertEqual(run.output()[1], HELD)
        self.x11.x.keys(COMBINATION)
        wait_for(lambda: holder.pending_events() and holder.next_event(),
                 lambda event: event and event.type == X.KeyPress and event.detail == key, WINDOW_TIMEOUT,
                 "the combination at the client that holds it")
        hold(run.ended, lambda ended: not ended, settle_time(self.x11), "tethra running on")
        self.expect_kept_in()
        close_trap(self, run, window)
        self.assertEqual(run.output()[1], HELD)

    def test_an_earlier_tethra_holds_it_and_the_key_ends_that_one(self):
        first, _ = start_trap(self, self.x11, AREA)
        second, second_window = start_trap(self, self.x11, ["150", "150", "500", "300"])
        self.assertEqual(second.output()[1], other_tethra(first.pid) + HELD)
        self.x11.x.keys(COMBINATION)
        self.assertEqual(first.exit_status(timeout=PROMPT_EXIT_TIMEOUT), 0, first.output())
        hold(second.ended, lambda ended: not ended, settle_time(self.x11), "the later tethra running on")
        for by in MOVES:
            correction_seconds(self.x11, (300, 300), (900, 300), (649, 300), by=by)
        close_trap(self, second, second_window)


if __name__ == "__main__":
    unittest.main()
