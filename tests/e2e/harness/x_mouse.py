"""A mouse's paths (mouse_paths.py) on an X display: each step an XTest
relative motion of its own (x_input.Input.push) from where the last one
left the pointer, beside windows of another client covering everything
outside the rectangle (x_covers.OutsideWindows). A step that got out is put
back by a warp, as the trap would, so that the path goes on from the edge
whether or not a program keeps the pointer in. For the barrier suites and
the benchmark alike."""

from mouse_paths import RandomWalk, clamp_into, corner_steps, inside
from x_covers import OutsideWindows


class MousePaths:
    """area: (x, y, width, height) in root pixels, both edges inside."""

    def __init__(self, x_input, display_name, screen_size, area):
        self.x = x_input
        self.area = area
        self.screen_size = screen_size
        self.covers = OutsideWindows(display_name, area, screen_size)
        self.steps = 0
        self.out = 0
        # The steps that did not end where an edge holding the pointer
        # leaves it: (what, from, step, where).
        self.missed = []

    def close(self):
        self.covers.close()

    def step(self, at, step, what):
        """One step from at; where the pointer is after it (put back inside
        if it got out)."""
        self.x.push(step)
        seen = self.x.pointer()
        self.steps += 1
        if seen != clamp_into(self.area, (at[0] + step[0], at[1] + step[1])):
            self.missed.append((what, at, step, seen))
        if not inside(self.area, seen):
            self.out += 1
            seen = clamp_into(self.area, seen)
            self.x.warp(seen)
        return seen

    def corner_steps(self):
        """mouse_paths.corner_steps, each from its start (an absolute motion
        inside)."""
        for side, corner, start, step, times in corner_steps(self.area):
            self.x.motion(start)
            at = start
            for _ in range(times):
                at = self.step(at, step, f"the {side} edge near {corner}")

    def random_walk(self, seed, count):
        """count steps of mouse_paths.RandomWalk(seed) from the middle."""
        walk = RandomWalk(seed, self.screen_size, self.area)
        at = (self.area[0] + self.area[2] // 2, self.area[1] + self.area[3] // 2)
        self.x.motion(at)
        for _ in range(count):
            at = self.step(at, walk.step(at), "the random walk")

    def entered(self):
        """Every EnterNotify the windows outside got so far (root positions)."""
        self.covers.take()
        return self.covers.enters

    def farthest(self):
        """How far outside the rectangle the windows saw the pointer, pixels."""
        self.covers.take()
        return self.covers.farthest
