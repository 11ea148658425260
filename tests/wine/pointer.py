"""Checks on the live pointer while tethra.exe's worker runs: a pointer
pushed out comes back to a given point; a pointer put somewhere stays."""

import time

from waiting import hold, wait_for

CORRECTION_TIMEOUT = 5
# A wrong move shows within one pass of the worker, a millisecond or two
# after Wine has seen the pointer; the watch is many times the slowest
# correction of this run, so a slow machine stretches it too.
SHORTEST_HOLD = 0.25
HOLD_FACTOR = 5


def _settle_time(session):
    return max(SHORTEST_HOLD, HOLD_FACTOR * session.slowest_correction)


def place(session, point):
    """Moves the pointer to a point the worker leaves alone, and waits until
    X reports it there. The move is made again while the pointer is
    elsewhere: a worker that alternates may have read the old position just
    before the move and put its answer over it."""
    def observe():
        position = session.input.pointer()
        if position != point:
            session.input.move(point)
        return position

    session.input.move(point)
    wait_for(observe, lambda p: p == point, CORRECTION_TIMEOUT, f"pointer at {point}")


def expect_correction(session, inside, escape, target):
    """From a resting point inside, pushes the pointer to escape and waits
    for the worker to put it at target. Starting inside makes sure the
    target seen is the worker's answer to this push, not a leftover."""
    place(session, inside)
    started = time.monotonic()
    session.input.move(escape)
    wait_for(session.input.pointer, lambda p: p == target, CORRECTION_TIMEOUT,
             f"pointer pushed to {escape} back at {target}")
    session.slowest_correction = max(session.slowest_correction, time.monotonic() - started)


def expect_left_alone(session, point):
    place(session, point)
    hold(session.input.pointer, lambda p: p == point, _settle_time(session), f"pointer resting at {point}")


def expect_alternation(session, escape, axis, targets, other):
    """Pushes the pointer to escape and waits until it has been seen at both
    targets along axis (0 for x, 1 for y), and only there, while the other
    coordinate stays at other."""
    session.input.move(escape)
    seen = set()

    def observe():
        position = session.input.pointer()
        if not seen and position[1 - axis] != other:
            # Here the worker moves the pointer in every pass, from what it
            # last read; a move of ours that it read too late was overwritten
            # by a correction of the old position, so it is made again.
            session.input.move(escape)
            return set(seen)
        if position[axis] != escape[axis]:
            if position[axis] not in targets or position[1 - axis] != other:
                raise AssertionError(f"pointer at {position}, expected it to alternate between "
                                     f"{sorted(targets)} along {'xy'[axis]} at {other}")
            seen.add(position[axis])
        return set(seen)

    wait_for(observe, lambda s: s == set(targets), CORRECTION_TIMEOUT, f"pointer alternating between {sorted(targets)}")
