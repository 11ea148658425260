"""What the core reads from a command line, as each back-end's core_reading
tool prints it (native_core_reading for x11, core_reading.exe for wine): one
JSON line with the parameter count and the rectangle. The back-ends start
their tool (native_run.core_reading, wine_run.core_reading); the reading is
one thing for both."""

import json
from collections import namedtuple

CoreReading = namedtuple("CoreReading", "count area")  # area: X, Y, WIDTH, HEIGHT


def parse(line):
    """The tool's line of output: the CoreReading, and every field the tool
    printed, for what a back-end checks beyond it."""
    fields = json.loads(line)
    return CoreReading(fields["count"], tuple(fields["area"])), fields
