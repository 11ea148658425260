"""The processes the harness starts itself (X servers, a window manager,
Wine, the programs under test): where their programs are installed, and
ending one, and only that one: by its Popen, never by name."""

import os
import shutil
import subprocess

STOP_TIMEOUT = 10


def installed(candidates, package):
    """The first of candidates (a path, or a name looked up on PATH) that is
    an executable file; fails naming the Debian package that
    scripts/install-deps.sh installs it from."""
    for candidate in candidates:
        if os.sep not in candidate:
            found = shutil.which(candidate)
        else:
            found = candidate if os.access(candidate, os.X_OK) else None
        if found:
            return found
    raise RuntimeError(f"{os.path.basename(candidates[0])} not found; run scripts/install-deps.sh "
                       f"(Debian package {package})")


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


def _status_value(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(f"{field}:"):
                return int(line.split()[1])
    raise AssertionError(f"/proc/{pid}/status has no {field}")


def voluntary_switches(pid):
    """How often the process has given up the processor of its own accord
    (a sleep, a poll, a wait): what tells a program at rest from one that
    polls."""
    return _status_value(pid, "voluntary_ctxt_switches")


def resident_kb(pid):
    """The process's resident size now (VmRSS), in kB."""
    return _status_value(pid, "VmRSS")


def run_to_end(command, timeout, **options):
    """Runs a tool to its end and gives what it printed, both streams in one;
    fails with that output unless it succeeds."""
    done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=timeout, **options)
    if done.returncode != 0:
        raise AssertionError(f"{command!r} ended with status {done.returncode}:\n{done.stdout}")
    return done.stdout
