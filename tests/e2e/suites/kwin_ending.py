"""tethra on KDE Plasma under Wayland when KWin itself ends
(compositor_ending_cases.py). KWin ends with its session: each CTest test
runs one case in a session of its own."""

import unittest

from compositor_ending_cases import CompositorEndingCases


class KWinEndingTest(CompositorEndingCases, unittest.TestCase):
    COMPOSITOR_NAME = "org.kde.KWin"
    ENDED_LINE = "tethra: KWin has ended; the pointer is free\n"


if __name__ == "__main__":
    unittest.main()
