"""The input the tests give and the pointer they read, on one X display,
through python3-xlib: one connection, each request answered before the call
returns.

Run as a program it types keys in the background, for a flood that must not
wait on the test's own connection:

    python3 x_input.py DISPLAY KEY...
"""

import sys

from Xlib import X, XK

from x_connection import connect

# Modifier names as the tests write them ("alt+F4") and the key each stands for.
MODIFIERS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L", "super": "Super_L"}


class Input:
    def __init__(self, display_name):
        self.connection = connect(display_name)
        self.root = self.connection.screen().root
        if not self.connection.has_extension("XTEST"):
            raise RuntimeError(f"the X server on {display_name} has no XTEST extension")

    def close(self):
        self.connection.close()

    def pointer(self):
        """Where the X server has the pointer, in root coordinates."""
        reply = self.root.query_pointer()
        return reply.root_x, reply.root_y

    def motion(self, point):
        """An absolute XTest motion: the server moves the pointer as a device
        would, so XInput2 clients see raw motion too."""
        self.connection.xtest_fake_input(X.MotionNotify, x=point[0], y=point[1])
        self.connection.sync()

    def push(self, step, times=1):
        """XTest relative motion, as a mouse moves: times steps of (dx, dy)
        pixels, each a motion of its own. Pointer barriers stop it, as they
        stop no absolute motion."""
        for _ in range(times):
            self.connection.xtest_fake_input(X.MotionNotify, detail=True, x=step[0], y=step[1])
        self.connection.sync()

    def warp(self, point):
        """XWarpPointer: the pointer jumps there and no device moved, so no
        raw motion is made."""
        self.root.warp_pointer(point[0], point[1])
        self.connection.sync()

    def click(self, point, button=1):
        self.warp(point)
        self.connection.xtest_fake_input(X.ButtonPress, button)
        self.connection.xtest_fake_input(X.ButtonRelease, button)
        self.connection.sync()

    def _keycode(self, name):
        keysym = XK.string_to_keysym(MODIFIERS.get(name.lower(), name))
        keycode = self.connection.keysym_to_keycode(keysym) if keysym else 0
        if not keycode:
            raise ValueError(f"no key for {name!r} on this display")
        return keycode

    def keys(self, *names):
        """Each name a key, or modifiers and a key joined by "+" ("alt+F4"),
        pressed and released in turn through XTest."""
        for name in names:
            codes = [self._keycode(part) for part in name.split("+")]
            for code in codes:
                self.connection.xtest_fake_input(X.KeyPress, code)
            for code in reversed(codes):
                self.connection.xtest_fake_input(X.KeyRelease, code)
            self.connection.sync()

    def modifier_mask(self, name):
        """The modifier bit that the key name sets, from the keyboard's
        modifier map (Num_Lock's is Mod2 on most), or 0 where it sets none."""
        code = self._keycode(name)
        for index, codes in enumerate(self.connection.get_modifier_mapping()):
            if code in codes:
                return 1 << index
        return 0

    def lock(self, name, on):
        """Turns the lock key name (Caps_Lock, Num_Lock) on or off as a user
        does, pressing it through XTest where its state is not so yet."""
        mask = self.modifier_mask(name)
        if not mask:
            raise ValueError(f"{name} sets no modifier on this display")
        if bool(self.root.query_pointer().mask & mask) != on:
            self.keys(name)
        if bool(self.root.query_pointer().mask & mask) != on:
            raise RuntimeError(f"{name} did not turn {'on' if on else 'off'}")


if __name__ == "__main__":
    typist = Input(sys.argv[1])
    typist.keys(*sys.argv[2:])
    typist.close()
