"""Running a desktop session's script (gnome_session.sh, kwin_session.sh)
from outside: the command runs once the probe owns its bus name, and the
run folder, the session's home and logs, goes when the session ends."""

import os
import shutil
import subprocess

import gnome_probe
import processes


def run(argv, command, share, share_variable, variables=None):
    """Runs the session script's argv (its options) with command after
    them, share (the run folder) given in share_variable and variables
    (name: text) in the environment; returns its exit status. The session
    ends with the command, or when this process is asked to end; share is
    removed either way."""
    argv = [*argv, "-w", gnome_probe.BUS_NAME, "--", *command]
    environment = dict(os.environ, **{share_variable: share}, **(variables or {}))
    process = subprocess.Popen(argv, env=environment)
    try:
        return process.wait()
    finally:
        # Ending the namespace's first process ends every process in it.
        processes.stop(process)
        shutil.rmtree(share, ignore_errors=True)
