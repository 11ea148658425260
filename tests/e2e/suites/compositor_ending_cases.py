"""tethra on a Wayland compositor when the compositor itself ends: by
SIGTERM, as a logout or a shutdown ends it, or by SIGKILL, as a crash does,
tethra says so in one line and ends with status 1, never 0, so that a
script tells the desktop's end from the user's choice. A compositor's suite
runs these cases by a TestCase on CompositorEndingCases that names the
compositor's bus name and tethra's line for its end."""

import os
import signal

import session

SERVICE_NAME = "org.tethra.Tethra"
# The compositor takes the service's name within about a second; the bound
# is for a loaded machine.
SERVICE_TIMEOUT = 30


class CompositorEndingCases:
    COMPOSITOR_NAME = None
    ENDED_LINE = None

    def end_the_compositor(self, number):
        desktop = session.current()
        desktop.bus.wait_for_owner(SERVICE_NAME, SERVICE_TIMEOUT)
        compositor = desktop.bus.process_of(desktop.bus.owner(self.COMPOSITOR_NAME))
        run = desktop.start_tethra(["100", "100", "300", "200"])
        self.addCleanup(run.end)
        run.stop_window()
        os.kill(compositor, number)
        self.assertEqual(run.exit_status(), 1)
        self.assertEqual(run.output(), ("", self.ENDED_LINE))

    def test_the_compositor_ending_by_sigterm_is_told_with_status_1(self):
        self.end_the_compositor(signal.SIGTERM)

    def test_the_compositor_ending_by_sigkill_is_told_with_status_1(self):
        self.end_the_compositor(signal.SIGKILL)
