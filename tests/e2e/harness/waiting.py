"""Bounded waits on what the tests observe: a condition with a timeout in
place of a sleep, and a hold that a condition must survive."""

import time

# Short enough to catch a pointer the worker moves within a millisecond or
# two, long enough not to flood the X server and the wineserver.
POLL_INTERVAL = 0.005


def wait_for(observe, accept, timeout, what):
    """Observes until accept(observation) holds and returns that observation;
    fails with the last observation once timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        observation = observe()
        if accept(observation):
            return observation
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}; last seen: {observation!r}")
        time.sleep(POLL_INTERVAL)


def hold(observe, accept, duration, what):
    """Fails as soon as accept(observation) does not hold during duration
    seconds: the check for something that must not happen."""
    deadline = time.monotonic() + duration
    while True:
        observation = observe()
        if not accept(observation):
            raise AssertionError(f"{what} did not hold: saw {observation!r}")
        if time.monotonic() >= deadline:
            return observation
        time.sleep(POLL_INTERVAL)


def wait_for_window(run, accept, what, timeout):
    """Waits for a window of a started program (a NativeRun or a WineRun)
    that accept() takes; a program that ends before showing it fails at once,
    saying how it ended."""
    def observe():
        if run.ended():
            raise AssertionError(f"{run.how_it_ended()} before showing {what}")
        return [w for w in run.windows() if accept(w)]
    return wait_for(observe, bool, timeout, what)[0]
