"""A private, headless GNOME Shell session (Wayland, with Xwayland) for a
suite: gnome_session.sh starts it with the virtual monitors and extensions
asked for, and the suite's own process runs inside it, so that its
children, the session bus, the shell and Xwayland are all within reach.
The shell is this machine's (Debian 12: GNOME Shell 43), or that of a
Debian root filesystem that scripts/make-rootfs.sh makes (trixie: 48),
where the session and the suite run chrooted.

    root_filesystem(suite)                       a Debian suite's, made when missing
    run(command, monitors, extensions, kept, root, disabled_extensions, writable)
                                                 from outside: COMMAND's status
    inside()                                     whether this process runs in one
    restart_shell()                              inside: the shell ended and started again

The test probe (gnome_probe.py) is always installed with the others, and
the command starts once the probe owns its name, which it takes after the
shell's start-up. Each extension is installed from its source folder as a
user installs it, by gnome-shell/install-extension.sh, with the entry for
the session's GNOME Shell. The session needs root for its namespaces; unavailable()
says why it cannot run, for a suite to be skipped with that reason."""

import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile

import gnome_probe
import processes
import session_script
from waiting import wait_for

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome_session.sh")
REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
# The Shell extension that confines the pointer, as the tree holds it.
TETHRA_EXTENSION = os.path.join(REPOSITORY, "gnome-shell", "tethra@tethra")
TETHRA_UUID = "tethra@tethra"
# Makes an extension's installed folder for a version of GNOME Shell.
INSTALL_EXTENSION = os.path.join(REPOSITORY, "gnome-shell", "install-extension.sh")
# Makes a Debian root filesystem with GNOME Shell, once, outside the clone.
MAKE_ROOTFS = os.path.join(REPOSITORY, "scripts", "make-rootfs.sh")
# Making one downloads some 350 MB and installs it: a minute here, more on a
# slow mirror.
ROOTFS_TIMEOUT = 900
DEFAULT_MONITORS = ("1280x1024",)
# Set for the command inside, with the monitors it was started with, and the
# shell's major version.
INSIDE_VARIABLE = "TETHRA_GNOME_MONITORS"
SHELL_VARIABLE = "TETHRA_GNOME_SHELL"
# gnome-shell --version and install-extension.sh end at once; the bound is
# for a loaded machine.
SHELL_VERSION_TIMEOUT = 30
# A shell ends, and starts with its Xwayland, within a second; the bound is
# for a loaded machine.
SHELL_TIMEOUT = 60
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


def check_installed(root):
    if root is None:
        for program, package in NEEDED:
            processes.installed([program], package)
    else:
        processes.installed(["unshare"], "util-linux")
        processes.installed(["chroot"], "coreutils")


def root_filesystem(suite):
    """The path of the GNOME root filesystem of a Debian suite (trixie,
    sid), made first when it is missing; a failure to make it fails."""
    done = subprocess.run(["bash", MAKE_ROOTFS, "gnome", suite], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          text=True, timeout=ROOTFS_TIMEOUT)
    printed = done.stdout.strip().splitlines()
    if done.returncode != 0 or not printed or not os.path.isfile(os.path.join(printed[-1], "usr/bin/gnome-shell")):
        raise AssertionError(f"make-rootfs.sh gnome {suite} ended with status {done.returncode} "
                             f"and printed {done.stdout!r}: no root filesystem with GNOME Shell")
    return printed[-1]


def shell_major(root=None):
    """The major version of the GNOME Shell the session runs: this
    machine's, or root's."""
    chrooted = [] if root is None else ["chroot", root]
    printed = processes.run_to_end([*chrooted, "gnome-shell", "--version"], SHELL_VERSION_TIMEOUT)
    found = re.match(r"GNOME Shell (\d+)", printed)
    if not found:
        raise AssertionError(f"gnome-shell --version printed {printed!r}")
    return int(found.group(1))


def install_extensions(sources, folder, major):
    """Each extension's source folder installed into folder for GNOME Shell
    major; the installed folders. A folder that has its metadata.json
    already (a test's ready-made extension, such as tools/gnome-faulty's)
    is copied as it is."""
    installed = []
    for source in sources:
        if os.path.isfile(os.path.join(source, "metadata.json")):
            target = os.path.join(folder, os.path.basename(source))
            shutil.copytree(source, target)
            installed.append(target)
        else:
            installed.append(processes.run_to_end(["sh", INSTALL_EXTENSION, "-s", str(major), folder, source],
                                                  SHELL_VERSION_TIMEOUT).strip())
    return installed


def run(command, monitors=DEFAULT_MONITORS, extensions=(), kept=(), root=None, disabled_extensions=(),
        writable=False):
    """Runs command (an argv) inside a new session with a virtual monitor
    of each size ("WxH", left to right) and the probe and extensions (their
    source folders) installed for its shell and enabled, and
    disabled_extensions installed but not enabled; returns its exit
    status. The session runs this machine's shell, or chrooted in root (a
    root filesystem's path). It has a /tmp of its own, and in root nothing
    of this machine: kept names the folders it sees all the same (the tree,
    the build), at their paths; writable: the session may change root (an
    overlay of its own). The session ends with the command, or when this
    process is asked to end."""
    check_installed(root)
    major = shell_major(root)
    share = tempfile.mkdtemp(prefix="tethra-gnome-")
    argv = [SCRIPT]
    if root is not None:
        argv += ["-r", root] + (["-o"] if writable else [])
    for size in monitors:
        argv += ["-m", size]
    for folder in kept:
        argv += ["-b", folder]
    for extension in install_extensions((gnome_probe.EXTENSION, *extensions), os.path.join(share, "extensions"),
                                        major):
        argv += ["-e", extension]
    for extension in install_extensions(disabled_extensions, os.path.join(share, "disabled"), major):
        argv += ["-i", extension]
    return session_script.run(argv, command, share, "GS_SHARE",
                              {INSIDE_VARIABLE: ",".join(monitors), SHELL_VARIABLE: str(major)})


def inside():
    return INSIDE_VARIABLE in os.environ


def restart_shell():
    """Ends the session's GNOME Shell and starts it again, as a user who logs
    out and in would: the same bus, home and settings, a new shell and
    Xwayland (XAUTHORITY follows it). Inside; the caller waits for the shell
    to be ready (the probe's name)."""
    old_pid = int(os.environ["GS_SHELL_PID"])
    old_authority = os.environ.get("XAUTHORITY", "")
    os.kill(old_pid, signal.SIGTERM)
    wait_for(lambda: _running(old_pid), lambda running: not running, SHELL_TIMEOUT, "the shell ended")
    with open(os.environ["GS_LOG"], "a") as log:
        shell = subprocess.Popen(os.environ["GS_SHELL_COMMAND"].split(), stdin=subprocess.DEVNULL, stdout=log,
                                 stderr=log)
    os.environ["GS_SHELL_PID"] = str(shell.pid)

    def authority():
        found = glob.glob(os.path.join(os.environ["XDG_RUNTIME_DIR"], ".mutter-Xwaylandauth.*"))
        new = [path for path in found if path != old_authority]
        return max(new, key=os.path.getmtime) if new and os.path.exists("/tmp/.X11-unix/X0") else None
    os.environ["XAUTHORITY"] = wait_for(authority, lambda path: path is not None, SHELL_TIMEOUT,
                                        "the new shell's Xwayland")


def _running(pid):
    """Whether the process is there and not a zombie."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def shell_version():
    """The major version of the session's GNOME Shell, inside."""
    return int(os.environ[SHELL_VARIABLE])


def monitor_sizes():
    """The virtual monitors' sizes, (width, height) left to right, inside."""
    return [tuple(int(n) for n in size.split("x")) for size in os.environ[INSIDE_VARIABLE].split(",")]


def shell_log():
    """The shell's log so far, inside."""
    with open(os.environ["GS_LOG"], encoding="utf-8", errors="replace") as log:
        return log.read()
