"""The trap rectangle read back through the live pointer, the worker's pace
as the time a correction takes, and a pointer that nobody confines."""

import statistics
import time

from display import SCREEN_SIZE
from pointer import CORRECTION_TIMEOUT, HOLD_FACTOR, SHORTEST_HOLD, expect_correction, place
from waiting import hold, wait_for


def checkable(area):
    """Whether both corner pushes of expect_rectangle land on the screen and
    the rectangle has an inside distinct from its correction targets."""
    x, y, width, height = area
    screen_width, screen_height = SCREEN_SIZE
    return (width >= 2 and height >= 2 and x >= 1 and y >= 1
            and x + width + 1 < screen_width and y + height + 1 < screen_height)


def expect_rectangle(session, area):
    """Pushes the pointer one pixel beyond the low corner and one beyond the
    high corner. The worker puts it one pixel short of each crossed edge, so
    the two places it comes back to give X, Y, X + WIDTH and Y + HEIGHT."""
    if not checkable(area):
        raise AssertionError(f"the rectangle {area} cannot be read back on the {SCREEN_SIZE} test screen; "
                             "choose a command line whose values lie on it")
    x, y, width, height = area
    inside = (x + width // 2, y + height // 2)
    expect_correction(session, inside, (x - 1, y - 1), (x + 1, y + 1))
    expect_correction(session, inside, (x + width + 1, y + height + 1), (x + width - 1, y + height - 1))


def correction_seconds(session, area):
    """How long the worker takes to put back a pointer pushed beyond the
    high corner: from the push to the moment X reports it back."""
    x, y, width, height = area
    place(session, (x + width // 2, y + height // 2))
    started = time.monotonic()
    session.input.move((x + width + 1, y + height + 1))
    target = (x + width - 1, y + height - 1)
    wait_for(session.input.pointer, lambda p: p == target, CORRECTION_TIMEOUT, f"pointer back at {target}")
    elapsed = time.monotonic() - started
    session.slowest_correction = max(session.slowest_correction, elapsed)
    return elapsed


def typical(seconds):
    return statistics.median(seconds)


def expect_free_at_once(session, point):
    """The pointer goes where it is put and stays there from the first look
    on: nothing corrects it any more."""
    session.input.move(point)
    settle = max(SHORTEST_HOLD, HOLD_FACTOR * session.slowest_correction)
    hold(session.input.pointer, lambda p: p == point, settle, f"free pointer at {point}")
