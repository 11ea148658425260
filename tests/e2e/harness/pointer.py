"""Checks on the live pointer while a program confines it: a pointer pushed
out comes back to a given point (and how long that took); a pointer put
somewhere stays; the rectangle read back through the pointer.

Each move is a warp unless by="motion" asks for an XTest motion (see
x_input.py: only a motion makes XInput2 raw motion)."""

import statistics
import time

from waiting import hold, wait_for

# Both ways a pointer is moved, in the order the X11 suites check each
# correction.
MOVES = ("motion", "warp")
CORRECTION_TIMEOUT = 5
# A wrong move shows within one pass of the worker, a millisecond or two
# after the program has seen the pointer; the watch is many times the
# slowest correction of this run, so a slow machine stretches it too.
SHORTEST_HOLD = 0.25
HOLD_FACTOR = 5
# Some passes of the worker: longer than it takes a correction made from a
# position read just before a move to arrive.
PLACE_QUIET = 0.02


def move(session, point, by="warp"):
    {"warp": session.x.warp, "motion": session.x.motion}[by](point)


def settle_time(session):
    return max(SHORTEST_HOLD, HOLD_FACTOR * session.slowest_correction)


def place(session, point, by="warp"):
    """Moves the pointer to a point the worker leaves alone, and waits until
    X has reported it there for PLACE_QUIET seconds on end. The move is made
    again while the pointer is elsewhere: a worker that alternates may have
    read the old position just before the move and put its answer over it,
    which can land just after the pointer was first seen at the point."""
    since = [None]

    def observe():
        position = session.x.pointer()
        now = time.monotonic()
        if position != point:
            since[0] = None
            move(session, point, by)
        elif since[0] is None:
            since[0] = now
        return position, since[0] is not None and now - since[0] >= PLACE_QUIET

    move(session, point, by)
    wait_for(observe, lambda seen: seen[1], CORRECTION_TIMEOUT, f"pointer at {point} for {PLACE_QUIET:g} s")


def correction_seconds(session, inside, escape, target, by="warp", timeout=CORRECTION_TIMEOUT):
    """From a resting point inside, moves the pointer to escape and returns
    the seconds until X reports it at target; fails after timeout seconds.
    Starting inside makes sure the target seen is the worker's answer to this
    move, not a leftover."""
    place(session, inside, by)
    started = time.monotonic()
    move(session, escape, by)
    wait_for(session.x.pointer, lambda p: p == target, timeout, f"pointer moved to {escape} back at {target}")
    elapsed = time.monotonic() - started
    session.slowest_correction = max(session.slowest_correction, elapsed)
    return elapsed


def typical(seconds):
    return statistics.median(seconds)


def expect_left_alone(session, point, by="warp"):
    place(session, point, by)
    hold(session.x.pointer, lambda p: p == point, settle_time(session), f"pointer resting at {point}")


def expect_free_at_once(session, point, by="warp"):
    """The pointer goes where it is put and stays there from the first look
    on: nothing corrects it any more."""
    move(session, point, by)
    hold(session.x.pointer, lambda p: p == point, settle_time(session), f"free pointer at {point}")


def expect_alternation(session, escape, axis, targets, other, by="warp"):
    """Moves the pointer to escape and waits until it has been seen at both
    targets along axis (0 for x, 1 for y), and only there, while the other
    coordinate stays at other."""
    move(session, escape, by)
    seen = set()

    def observe():
        position = session.x.pointer()
        if not seen and position[1 - axis] != other:
            # Here the worker moves the pointer in every pass, from what it
            # last read; a move of ours that it read too late was overwritten
            # by a correction of the old position, so it is made again.
            move(session, escape, by)
            return set(seen)
        if position[axis] != escape[axis]:
            if position[axis] not in targets or position[1 - axis] != other:
                raise AssertionError(f"pointer at {position}, expected it to alternate between "
                                     f"{sorted(targets)} along {'xy'[axis]} at {other}")
            seen.add(position[axis])
        return set(seen)

    wait_for(observe, lambda s: s == set(targets), CORRECTION_TIMEOUT, f"pointer alternating between {sorted(targets)}")


def checkable(session, area):
    """Whether both corner pushes of expect_rectangle land on the screen and
    the rectangle has an inside distinct from its correction targets."""
    x, y, width, height = area
    screen_width, screen_height = session.screen_size
    return (width >= 2 and height >= 2 and x >= 1 and y >= 1
            and x + width + 1 < screen_width and y + height + 1 < screen_height)


def expect_rectangle(session, area, by="warp"):
    """Pushes the pointer one pixel beyond the low corner and one beyond the
    high corner. The worker puts it one pixel short of each crossed edge, so
    the two places it comes back to give X, Y, X + WIDTH and Y + HEIGHT."""
    if not checkable(session, area):
        raise AssertionError(f"the rectangle {area} cannot be read back on the {session.screen_size} test screen; "
                             "choose a command line whose values lie on it")
    x, y, width, height = area
    inside = (x + width // 2, y + height // 2)
    correction_seconds(session, inside, (x - 1, y - 1), (x + 1, y + 1), by)
    correction_seconds(session, inside, (x + width + 1, y + height + 1), (x + width - 1, y + height - 1), by)
