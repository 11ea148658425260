"""The Windows view of the desktop, through probe.exe run in the same prefix:
windows and their controls, fonts, hit-test areas, and messages sent or
posted to tethra.exe's windows and threads."""

import json

WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
WM_QUIT = 0x0012
WM_SYSCOMMAND = 0x0112
SC_CLOSE = 0xF060
SC_MINIMIZE = 0xF020
SC_RESTORE = 0xF120
HTCLOSE = 20
IDOK = 1


class Probe:
    def __init__(self, prefix, program):
        self.prefix = prefix
        self.program = program

    def _ask(self, *arguments):
        status, output, errors = self.prefix.run(self.program, *[str(argument) for argument in arguments])
        if status != 0:
            raise AssertionError(f"probe {' '.join(map(str, arguments))} failed ({status}): {output.strip()} {errors.strip()}")
        return json.loads(output)

    def windows(self):
        """Visible top-level windows, each with its children."""
        return self._ask("windows")

    def screen(self):
        """The work area and the caption metrics."""
        return self._ask("screen")

    def fonts(self, window):
        """WM_GETFONT of the window and of each of its children."""
        return self._ask("fonts", window["hwnd"])

    def hit_point(self, window, code):
        """A screen point where the window's WM_NCHITTEST answers code."""
        return self._ask("hittest", window["hwnd"], code)

    def send(self, window, message, wparam=0, lparam=0):
        return self._ask("send", window["hwnd"], message, wparam, lparam)

    def post(self, window, message, wparam=0, lparam=0):
        return self._ask("post", window["hwnd"], message, wparam, lparam)

    def threads(self, pid):
        return self._ask("threads", pid)

    def post_thread(self, tid, message, wparam=0, lparam=0):
        return self._ask("postthread", tid, message, wparam, lparam)


def size(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def child(window, cls, control_id):
    """The window's control of that class and ID; classes compare without case
    as Windows compares them."""
    found = [c for c in window["children"] if c["class"].lower() == cls.lower() and c["id"] == control_id]
    if len(found) != 1:
        raise AssertionError(f"expected one {cls} control with ID {control_id}, found {window['children']!r}")
    return found[0]
