"""Where the trap puts the pointer back, for tethra.exe and the native tethra
alike: each push beyond a side or a corner of the rectangle with the point,
one pixel inside the crossed edge, that it comes back to; the points on the
edges, where the pointer rests, for both edges belong to the rectangle; and
the command lines with a WIDTH or HEIGHT of 0, which push it to and fro.
Command lines are keyed by their argument text, as in command_line_cases.py."""

from collections import namedtuple


def coordinate_beyond(low, extent, side, distance):
    """A coordinate on one axis: side -1 below the low edge, +1 beyond the
    high edge (low + extent), 0 in the middle."""
    return {-1: low - distance, 0: low + extent // 2, 1: low + extent + distance}[side]


def coordinate_target(low, extent, side):
    """Where the worker puts that coordinate: one pixel inside the crossed
    edge, never on it."""
    return {-1: low + 1, 0: low + extent // 2, 1: low + extent - 1}[side]


def escapes(area, distances):
    """Every side and every corner, both coordinates crossing at once at the
    corners, each as far beyond the edge as each of distances; each push with
    the point the pointer must come back to. The distances are the suite's:
    the next column or row, and far off, but still on the test screen for
    every area the suite gives."""
    x, y, width, height = area
    for side_x in (-1, 0, 1):
        for side_y in (-1, 0, 1):
            if side_x == side_y == 0:
                continue
            for distance in distances:
                yield ((coordinate_beyond(x, width, side_x, distance), coordinate_beyond(y, height, side_y, distance)),
                       (coordinate_target(x, width, side_x), coordinate_target(y, height, side_y)))


def edge_points(area):
    """The four corners and a point on each side: both edges are inside."""
    x, y, width, height = area
    middle = (x + width // 2, y + height // 2)
    return [(x, y), (x + width, y), (x, y + height), (x + width, y + height),
            (x, middle[1]), (x + width, middle[1]), (middle[0], y), (middle[0], y + height)]


# A WIDTH or HEIGHT of 0 accepts one column or row only and sends the pointer
# by turns to both sides of it. Each: the argument text, the axis (0 = x),
# where the pointer is pushed to, the two targets along the axis, the other
# coordinate, and the one place left alone.
ZeroExtent = namedtuple("ZeroExtent", "text axis escape targets other alone")

ZERO_EXTENTS = [
    ZeroExtent("500 300 0 200", 0, (600, 400), {499, 501}, 400, (500, 400)),
    ZeroExtent("500 300 200 0", 1, (600, 250), {299, 301}, 600, (600, 300)),
]
