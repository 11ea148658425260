"""Paths a mouse takes near a rectangle's edges, as relative steps: short
diagonal steps across each edge near both of its corners, sliding away
from the corner along the edge, and a seeded random walk. Pure: the suites
send the steps (XTest relative motion, or a virtual pointer's) and read
where each leaves the pointer.

A rectangle is (x, y, width, height) in pixels, both edges inside, as the
trap's: columns x to x + width, rows y to y + height."""

import math
import random

SIDES = ("left", "right", "top", "bottom")
# Across the edge by 1 to 3 pixels a step and along it by 2 to 6: the
# X server reckons where such a step meets an edge's line with the step
# mirrored about its start, which for a start within a few pixels of the
# corner lies past the corner.
CORNER_STEPS = ((4, 3), (3, 1), (6, 2), (2, 2), (5, 3))
CORNER_STARTS = ((0, 1), (0, 2), (1, 2), (2, 3), (1, 1))
CORNER_TIMES = 3
# A hand's tremor: pixels a step may stray from its heading on either axis.
TREMOR = 2
# The longest step of a run, pixels: one of these.
RUN_SPEEDS = (4, 8, 16, 30)


def clamp_into(area, point):
    """point with each coordinate cut to area's span."""
    x, y, width, height = area
    return (max(x, min(x + width, point[0])), max(y, min(y + height, point[1])))


def inside(area, point):
    return clamp_into(area, point) == tuple(point)


def corner_steps(area, sides=SIDES):
    """For each side and each of its two corners: (side, corner, start,
    step, times), where start lies inside, one to three pixels from the
    edge and up to two pixels from the corner along it, and step crosses
    the edge outwards while it moves along the edge away from the corner. A
    mouse held by the edge ends each step on the edge's own pixel, as
    clamp_into(area, previous + step) says."""
    x, y, width, height = area
    right, bottom = x + width, y + height
    found = []
    for side in sides:
        vertical = side in ("left", "right")
        edge = {"left": x, "right": right, "top": y, "bottom": bottom}[side]
        outward = -1 if side in ("left", "top") else 1
        ends = (y, bottom) if vertical else (x, right)
        for corner, away in ((ends[0], 1), (ends[1], -1)):
            for (along_by, inside_by), (along_step, across_step) in zip(CORNER_STARTS, CORNER_STEPS):
                across = edge - outward * inside_by
                along = corner + away * along_by
                start = (across, along) if vertical else (along, across)
                step = ((outward * across_step, away * along_step) if vertical
                        else (away * along_step, outward * across_step))
                found.append((side, corner, start, step, CORNER_TIMES))
    return found


class RandomWalk:
    """A mouse's path: runs of 5 to 60 steps, each run of steps from 1
    pixel up to one of RUN_SPEEDS (a hand's slow and fast moves, with a
    mouse's acceleration) towards a point anywhere on the screen or a little
    past it, within 40 pixels of the rectangle's edges, or within 40 of a
    corner, the heading turning a little at every step as a hand's arc does,
    with a pixel or two of tremor. Held by an edge, the steps slide along
    it, into a corner and, as a new run turns, out of it. step(at) is the
    next relative step from where the pointer is."""

    def __init__(self, seed, screen_size, area):
        self.random = random.Random(seed)
        self.screen_size = screen_size
        self.area = area
        self.heading = 0.0
        self.left = 0
        self.fastest = 1

    def _target(self):
        kind = self.random.randrange(3)
        if kind == 0:
            width, height = self.screen_size
            return (self.random.randint(-40, width + 40), self.random.randint(-40, height + 40))
        x, y, width, height = self.area
        if kind == 1:
            return (self.random.randint(x - 40, x + width + 40), self.random.randint(y - 40, y + height + 40))
        # Where people aim at the most: a corner (a menu, a close button).
        corner = (self.random.choice((x, x + width)), self.random.choice((y, y + height)))
        return (corner[0] + self.random.randint(-40, 40), corner[1] + self.random.randint(-40, 40))

    def step(self, at):
        if self.left == 0:
            target = self._target()
            self.heading = math.atan2(target[1] - at[1], target[0] - at[0])
            self.left = self.random.randint(5, 60)
            self.fastest = self.random.choice(RUN_SPEEDS)
        self.left -= 1
        self.heading += self.random.gauss(0.0, 0.1)
        speed = self.random.randint(1, self.fastest)
        return (round(math.cos(self.heading) * speed) + self.random.randint(-TREMOR, TREMOR),
                round(math.sin(self.heading) * speed) + self.random.randint(-TREMOR, TREMOR))
