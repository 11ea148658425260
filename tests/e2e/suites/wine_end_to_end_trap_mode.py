"""Trap mode: the worker brings a pointer that has left the rectangle back
one pixel inside the crossed edge, and leaves the edges themselves alone."""

import unittest

import session
from command_line_cases import EVERY_SIDE, SHARED
from pointer import correction_seconds, expect_alternation, expect_left_alone, expect_rectangle
from trap_cases import ZERO_EXTENTS, edge_points, escapes

# The rectangles of the command lines shared with the native program (see
# command_line_cases.py), each given to tethra.exe after its name.
AREAS = [("tethra.exe " + row.text, row.area, row.why) for row in EVERY_SIDE]
FORMS = [("tethra.exe " + row.text, row.area, row.why) for row in SHARED]

# How far beyond an edge each push goes: the next column or row, and far off
# (AREAS come within 50 pixels of the screen's top).
DISTANCES = [1, 40]


class TrapModeTest(unittest.TestCase):
    def test_pointer_beyond_each_side_and_corner_comes_back_and_edges_stay(self):
        wine = session.current()
        for line, area, why in AREAS:
            with self.subTest(why, line=line), wine.start(line) as run:
                window = run.stop_window()
                x, y, width, height = area
                inside = (x + width // 3, y + height // 3)
                for escape, target in escapes(area, DISTANCES):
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
        for case in ZERO_EXTENTS:
            line = "tethra.exe " + case.text
            with self.subTest(line=line), wine.start(line) as run:
                window = run.stop_window()
                expect_alternation(wine, case.escape, case.axis, case.targets, case.other)
                expect_left_alone(wine, case.alone)
                run.close_stop_window(window)
                self.assertEqual(run.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
