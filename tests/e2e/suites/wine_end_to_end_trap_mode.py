"""Trap mode: the worker brings a pointer that has left the rectangle back
one pixel inside the crossed edge, and leaves the edges themselves alone."""

import unittest

import session
from command_line_cases import EVERY_SIDE, SHARED
from pointer import correction_seconds, expect_alternation, expect_left_alone, expect_rectangle

# The rectangles of the command lines shared with the native program (see
# command_line_cases.py), each given to tethra.exe after its name.
AREAS = [("tethra.exe " + row.text, row.area, row.why) for row in EVERY_SIDE]
FORMS = [("tethra.exe " + row.text, row.area, row.why) for row in SHARED]

# How far beyond an edge each push goes: the next column or row, and far off.
DISTANCES = [1, 40]


def coordinate_beyond(low, extent, side, distance):
    """A coordinate on one axis: side -1 below the low edge, +1 beyond the
    high edge (low + extent), 0 in the middle."""
    return {-1: low - distance, 0: low + extent // 2, 1: low + extent + distance}[side]


def coordinate_target(low, extent, side):
    """Where the worker puts that coordinate: one pixel inside the crossed
    edge, never on it."""
    return {-1: low + 1, 0: low + extent // 2, 1: low + extent - 1}[side]


def escapes(area):
    """Every side and every corner, both coordinates crossing at once at the
    corners; each push with the point the pointer must come back to."""
    x, y, width, height = area
    for side_x in (-1, 0, 1):
        for side_y in (-1, 0, 1):
            if side_x == side_y == 0:
                continue
            for distance in DISTANCES:
                yield ((coordinate_beyond(x, width, side_x, distance), coordinate_beyond(y, height, side_y, distance)),
                       (coordinate_target(x, width, side_x), coordinate_target(y, height, side_y)))


def edge_points(area):
    """The four corners and a point on each side: both edges are inside."""
    x, y, width, height = area
    middle = (x + width // 2, y + height // 2)
    return [(x, y), (x + width, y), (x, y + height), (x + width, y + height),
            (x, middle[1]), (x + width, middle[1]), (middle[0], y), (middle[0], y + height)]


# A WIDTH or HEIGHT of 0 accepts one column or row only and sends the pointer
# by turns to both sides of it.
ZERO_EXTENTS = [
    # command line, axis (0 = x), pushed to, the two targets, the other coordinate, the one place left alone
    ("tethra.exe 500 300 0 200", 0, (600, 400), {499, 501}, 400, (500, 400)),
    ("tethra.exe 500 300 200 0", 1, (600, 250), {299, 301}, 600, (600, 300)),
]


class TrapModeTest(unittest.TestCase):
    def test_pointer_beyond_each_side_and_corner_comes_back_and_edges_stay(self):
        wine = session.current()
        for line, area, why in AREAS:
            with self.subTest(why, line=line), wine.start(line) as run:
                window = run.stop_window()
                x, y, width, height = area
                inside = (x + width // 3, y + height // 3)
                for escape, target in escapes(area):
                    correction_seconds(wine, inside, escape, target)
                for point in edge_points(area):
                    expect_left_alone(wine, point)
                run.close_stop_window(window)
                self.assertEqual(run.exit_code(), 0)

    def test_each_number_form_reads_back_as_its_rectangle(self):
        wine = session.current()
        for line, area, why in FORMS:
            with self.subTest(why, line=line), wine.start(line) as run:
                window = run.stop_window()
                expect_rectangle(wine, area)
                run.close_stop_window(window)
                self.assertEqual(run.exit_code(), 0)

    def test_zero_width_or_height_alternates_around_the_one_column_or_row(self):
        wine = session.current()
        for line, axis, escape, targets, other, alone in ZERO_EXTENTS:
            with self.subTest(line=line), wine.start(line) as run:
                window = run.stop_window()
                expect_alternation(wine, escape, axis, targets, other)
                expect_left_alone(wine, alone)
                run.close_stop_window(window)
                self.assertEqual(run.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
