"""A private, headless KWin session (Wayland, with Xwayland) for a suite,
every program of it from a Debian root filesystem (scripts/make-rootfs.sh
kwin): kwin_session.sh starts it with the virtual outputs asked for and the
plugins of a folder on QT_PLUGIN_PATH, and the suite's own process runs
inside it (the root filesystem's python3, the tree in view at its own path),
so that its children, the session bus, KWin and Xwayland are all within
reach.

    run(command, root, plugins, outputs)   from outside: COMMAND's status
    inside()                               whether this process runs in one

The test probe (kwin_probe.py drives it) is among the plugins, and the
command starts once the probe owns its name. The session needs root; unavailable() says why it cannot
run, for a suite to be skipped with that reason."""

import os
import subprocess
import tempfile

import processes
import session_script

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kwin_session.sh")
REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
DEFAULT_OUTPUT_SIZE = (1280, 1024)
# Set for the command inside (by kwin_session.sh): the outputs' sizes, left
# to right.
INSIDE_VARIABLE = "KS_OUTPUTS"
# kwin_session.sh's status when KWin did not come up.
KWIN_FAILED = 125


def unavailable():
    """Why no session can be started here (no root), or None."""
    if os.geteuid() != 0:
        return "the KWin session needs root (new mount, network and process namespaces, a chroot)"
    return None


def root_filesystem(suite):
    """The KWin root filesystem of Debian suite (trixie, sid), made by
    scripts/make-rootfs.sh if it is missing."""
    return subprocess.run(["bash", os.path.join(REPOSITORY, "scripts", "make-rootfs.sh"), "kwin", suite],
                          check=True, capture_output=True, text=True).stdout.strip()


def run(command, root, plugins, outputs=1, output_size=DEFAULT_OUTPUT_SIZE, kept=(), packages=()):
    """Runs command (an argv, as seen inside root) in a new session of
    outputs virtual outputs of output_size, left to right, with the plugins
    of the folders plugins (QT_PLUGIN_PATH entries) loaded and packages
    (.deb files) installed in a layer of the session's own; returns its
    exit status. The tree and kept are in view inside root at their own
    paths."""
    processes.installed(["unshare"], "util-linux")
    share = tempfile.mkdtemp(prefix="tethra-kwin-")
    width, height = output_size
    argv = [SCRIPT, "-r", root, "-o", str(outputs), "-s", f"{width}x{height}", "-b", REPOSITORY]
    for folder in plugins:
        argv += ["-p", folder]
    for package in packages:
        argv += ["-d", package]
    for folder in kept:
        argv += ["-b", folder]
    return session_script.run(argv, command, share, "KS_SHARE")


def inside():
    return INSIDE_VARIABLE in os.environ


def output_sizes():
    """The virtual outputs' sizes, (width, height) left to right, inside."""
    return [tuple(int(n) for n in size.split("x")) for size in os.environ[INSIDE_VARIABLE].split(",")]


def kwin_log():
    """KWin's log so far, inside."""
    with open(os.environ["KS_LOG"], encoding="utf-8", errors="replace") as log:
        return log.read()


def kwin_version():
    """The running KWin's version, as kwin_wayland says it, inside."""
    return subprocess.run(["kwin_wayland", "--version"], capture_output=True, text=True, check=True,
                          timeout=30).stdout.split()[-1]
