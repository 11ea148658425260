"""tethra on GNOME Shell under Wayland when the shell itself ends
(compositor_ending_cases.py). The shell ends with its session: each CTest
test runs one case in a session of its own."""

import unittest

from compositor_ending_cases import CompositorEndingCases


class ShellEndingTest(CompositorEndingCases, unittest.TestCase):
    COMPOSITOR_NAME = "org.gnome.Shell"
    ENDED_LINE = "tethra: GNOME Shell has ended; the pointer is free\n"


if __name__ == "__main__":
    unittest.main()
