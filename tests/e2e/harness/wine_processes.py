"""The Unix side of the run's Wine prefix: every Windows program of the
prefix is a Unix process carrying the prefix in its environment, so a
program that outlived its end shows there even when Windows no longer
lists its windows."""

import os

from waiting import wait_for

GONE_TIMEOUT = 10
WINE_SYSTEM_DIRECTORY = "c:\\windows\\"


def prefix_processes(session):
    """Unix pid -> argv of the processes that run in this session's prefix."""
    marker = ("WINEPREFIX=" + session.prefix.path).encode()
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if marker not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                argv = [part.decode(errors="replace") for part in cmdline.read().split(b"\0") if part]
        except OSError:
            continue  # ended while being looked at, or not ours to read
        found[int(entry)] = argv
    return found


def wine_service(argv):
    """Wine's own programs (services, device drivers, the desktop), which
    the first program of a prefix brings up and which stay for its life."""
    return bool(argv) and argv[0].lower().startswith(WINE_SYSTEM_DIRECTORY)


def new_processes(session, before):
    return {pid: argv for pid, argv in prefix_processes(session).items()
            if pid not in before and not wine_service(argv)}


def expect_no_new_processes(session, before, what):
    """Waits until every process of the prefix that was not there before,
    Wine's own services aside, has ended."""
    wait_for(lambda: new_processes(session, before), lambda left: not left, GONE_TIMEOUT,
             f"end of every process started since {what}")
