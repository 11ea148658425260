"""Ending a process that the harness started itself (an X server, a window
manager, a program a failed test left running), and only that one: by its
Popen, never by name."""

import subprocess

STOP_TIMEOUT = 10


def stop(process, timeout=STOP_TIMEOUT):
    """Asks the process to end (SIGTERM), and kills it if it has not within
    timeout seconds; then it has ended. Safe to call on one that has."""
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        kill(process, timeout)


def kill(process, timeout=STOP_TIMEOUT):
    """SIGKILL, for a process that must not go on a moment longer, and the
    wait for its end, at most timeout seconds. Safe to call on one that has
    ended."""
    if process.poll() is None:
        process.kill()
    process.wait(timeout=timeout)
