"""A private, headless GNOME Shell 43 session (Wayland, with Xwayland) for a
suite: gnome_session.sh starts it with the virtual monitors and extensions
asked for, and the suite's own process runs inside it, so that its
children, the session bus, the shell and Xwayland are all within reach.

    run(command, monitors, extensions)   from outside: COMMAND's status
    inside()                             whether this process runs in one

The test probe (gnome_probe.py) is always installed with the others, and
the command starts once the probe owns its name, which it takes after the
shell's start-up. The session needs root for its namespaces; unavailable()
says why it cannot run, for a suite to be skipped with that reason."""

import os
import shutil
import subprocess
import tempfile

import gnome_probe
import processes

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome_session.sh")
REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
# The Shell extension that confines the pointer, as the tree holds it.
TETHRA_EXTENSION = os.path.join(REPOSITORY, "gnome-shell", "tethra@tethra")
TETHRA_UUID = "tethra@tethra"
DEFAULT_MONITORS = ("1280x1024",)
# Set for the command inside, with the monitors it was started with.
INSIDE_VARIABLE = "TETHRA_GNOME_MONITORS"
# gnome_session.sh's status when the shell did not come up.
SHELL_FAILED = 125
# Each program the session needs, and the Debian package that has it.
NEEDED = (("gnome-shell", "gnome-shell"), ("Xwayland", "xwayland"), ("dbus-run-session", "dbus-daemon"),
          ("gdbus", "libglib2.0-bin"), ("gsettings", "libglib2.0-bin"), ("unshare", "util-linux"))


def unavailable():
    """Why no session can be started here (no root), or None."""
    if os.geteuid() != 0:
        return "the GNOME Shell session needs root (new mount, network and process namespaces)"
    return None


def check_installed():
    for program, package in NEEDED:
        processes.installed([program], package)


def run(command, monitors=DEFAULT_MONITORS, extensions=(), kept=(), disabled_extensions=()):
    """Runs command (an argv) inside a new session with a virtual monitor
    of each size ("WxH", left to right) and the probe and extensions (their
    folders) installed and enabled, and disabled_extensions installed but not
    enabled; returns its exit status. The session
    has a /tmp of its own: kept names the folders of the real one that it
    sees too. The session ends with the command, or when this process is
    asked to end."""
    check_installed()
    share = tempfile.mkdtemp(prefix="tethra-gnome-")
    argv = [SCRIPT]
    for size in monitors:
        argv += ["-m", size]
    for folder in kept:
        argv += ["-b", folder]
    for extension in (gnome_probe.EXTENSION, *extensions):
        argv += ["-e", extension]
    for extension in disabled_extensions:
        argv += ["-i", extension]
    argv += ["-w", gnome_probe.BUS_NAME, "--", *command]
    environment = dict(os.environ, GS_SHARE=share)
    environment[INSIDE_VARIABLE] = ",".join(monitors)
    process = subprocess.Popen(argv, env=environment)
    try:
        return process.wait()
    finally:
        # Ending the namespace's first process ends every process in it.
        processes.stop(process)
        shutil.rmtree(share, ignore_errors=True)


def inside():
    return INSIDE_VARIABLE in os.environ


def monitor_sizes():
    """The virtual monitors' sizes, (width, height) left to right, inside."""
    return [tuple(int(n) for n in size.split("x")) for size in os.environ[INSIDE_VARIABLE].split(",")]


def shell_log():
    """The shell's log so far, inside."""
    with open(os.environ["GS_LOG"], encoding="utf-8", errors="replace") as log:
        return log.read()
