"""A mouse's paths (mouse_paths.py) inside GNOME Shell: each step a relative
motion of the probe's virtual pointer from where the last one left the
pointer, and the shell's cursor tracker recording every position it took
(gnome_probe.py). A step that got out is put back by a warp, so that the
path goes on from the edge whether or not anything keeps the pointer in.
For the GNOME suites and the benchmark alike."""

import time

from mouse_paths import RandomWalk, clamp_into, corner_steps, inside

# A step's motion reaches the shell within a millisecond or so; the bound is
# for a loaded machine, and what a step that did not end where it should
# costs.
STEP_TIMEOUT = 0.5


class MousePaths:
    """area: (x, y, width, height) in the desktop's (stage) pixels, both
    edges inside; screen_size: the monitor the paths run on, with its
    top-left at the stage's 0 0. held: whether something is to keep the
    pointer in, so that a step is first looked for where an edge leaves it
    rather than where it would go free."""

    def __init__(self, probe, screen_size, area, held=True):
        self.probe = probe
        self.area = area
        self.screen_size = screen_size
        self.held = held
        self.steps = 0
        # The steps that did not end where an edge holding the pointer
        # leaves it: (what, from, step, where).
        self.missed = []
        self.probe.clear_record()

    def _pointer_at(self, expected):
        """The pointer once it is at expected, or where it is when it has
        not got there within STEP_TIMEOUT."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            seen = self.probe.pointer()
            if seen == expected or time.monotonic() >= deadline:
                return seen

    def _move_to(self, point):
        self.probe.warp(*point)
        return self._pointer_at(point)

    def step(self, at, step, what):
        """One step from at; where the pointer is after it (put back inside
        if it got out)."""
        to = (at[0] + step[0], at[1] + step[1])
        held = clamp_into(self.area, to)
        free = clamp_into((0, 0, self.screen_size[0] - 1, self.screen_size[1] - 1), to)
        self.probe.move_relative(*step)
        first, then = (held, free) if self.held else (free, held)
        seen = self._pointer_at(first)
        if seen != first:
            seen = self._pointer_at(then)
        if seen != held:
            self.missed.append((what, at, step, seen))
        self.steps += 1
        if not inside(self.area, seen):
            seen = self._move_to(clamp_into(self.area, seen))
        return seen

    def corner_steps(self):
        """mouse_paths.corner_steps, each from its start (a warp inside)."""
        for side, corner, start, step, times in corner_steps(self.area):
            at = self._move_to(start)
            for _ in range(times):
                at = self.step(at, step, f"the {side} edge near {corner}")

    def random_walk(self, seed, count):
        """count steps of mouse_paths.RandomWalk(seed) from the middle."""
        walk = RandomWalk(seed, self.screen_size, self.area)
        at = self._move_to((self.area[0] + self.area[2] // 2, self.area[1] + self.area[3] // 2))
        for _ in range(count):
            at = self.step(at, walk.step(at), "the random walk")

    def seen_outside(self):
        """Of the positions the shell's cursor tracker reported since the
        paths began, how many lay outside the rectangle, how many there
        were, and the first outside."""
        x, y, width, height = self.area
        return self.probe.seen_outside(x, y, x + width, y + height)
