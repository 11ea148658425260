"""A private Xvfb display and the X-side input the tests give: the pointer
and the keyboard, through xdotool."""

import os
import select
import subprocess

SCREEN_SIZE = (1280, 1024)
XVFB_START_TIMEOUT = 30


def start_xvfb():
    """Starts Xvfb on a display number it picks itself (-displayfd), so runs
    side by side never collide. Returns the process and the display name."""
    read_end, write_end = os.pipe()
    width, height = SCREEN_SIZE
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        ready, _, _ = select.select([read_end], [], [], XVFB_START_TIMEOUT)
        number = os.read(read_end, 64).decode().strip() if ready else ""
    finally:
        os.close(read_end)
    if not number.isdigit():
        stop_xvfb(server)
        raise RuntimeError("Xvfb did not report a display number")
    return server, f":{number}"


def stop_xvfb(server):
    server.terminate()
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


class Input:
    """xdotool on one display."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def _run(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, check=True, capture_output=True,
                              text=True, timeout=10).stdout

    def pointer(self):
        fields = dict(line.split("=", 1) for line in self._run("getmouselocation", "--shell").split())
        return int(fields["X"]), int(fields["Y"])

    def move(self, point):
        self._run("mousemove", str(point[0]), str(point[1]))

    def click(self, point):
        self._run("mousemove", str(point[0]), str(point[1]), "click", "1")

    def keys(self, *names):
        self._run("key", *names)
