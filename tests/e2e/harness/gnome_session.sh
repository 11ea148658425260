#!/bin/bash
# gnome_session.sh: runs COMMAND inside a private, headless GNOME Shell (Wayland)
# session of its own, with Xwayland, a session bus and a system bus, and tears
# it all down when COMMAND ends. The harness's gnome_session.py runs it.
#
#   gnome_session.sh [-r ROOT [-o]] [-m WxH]... [-e EXTENSION_DIR]... [-i EXTENSION_DIR]... [-b DIR]...
#                    [-w BUS_NAME] -- COMMAND [ARGS]
#
#   -r ROOT  run the session's programs, COMMAND among them, from the Debian
#            root filesystem ROOT (scripts/make-rootfs.sh) instead of this
#            machine: chrooted there, with ROOT's /proc, /dev, /sys, /run
#            and /tmp its own
#   -o       ROOT is writable for the session alone: an overlay whose upper
#            layer lives in the run folder (a package installed there)
#   -m WxH   a virtual monitor (repeat: laid out left to right; default 1280x1024)
#   -e DIR   install the extension in DIR (its folder's name is its UUID), enabled
#   -i DIR   install the extension in DIR, not enabled (the shell knows it, disabled)
#   -b DIR   keep DIR in view at the same path: a folder under the real /tmp,
#            or with -r, any folder (COMMAND's files)
#   -w NAME  wait until NAME is owned on the session bus before COMMAND runs
#            (default org.gnome.Shell)
#
# Needs root: the session runs in new mount, network and process namespaces,
# so it has a /tmp, a /run/dbus, a display number (:0) and an abstract-socket
# namespace of its own, and when COMMAND ends the kernel ends every process
# left in it. Of the real /tmp only $GS_SHARE (a folder for the run: the
# session's home, runtime folder and the shell's log, $GS_SHARE/gnome-shell.log)
# and each -b folder stay in view; folders outside /tmp are seen as they are,
# but with -r only the -b folders are.
# COMMAND gets WAYLAND_DISPLAY, DISPLAY, XAUTHORITY, DBUS_SESSION_BUS_ADDRESS,
# XDG_RUNTIME_DIR, HOME, GS_LOG (the shell's log), and GS_SHELL_COMMAND and
# GS_SHELL_PID (the shell's command line and process).
# Exit status: COMMAND's, or 125 when the shell did not come up (the log's
# tail is printed).

# The namespaces and the private view (session_namespace.sh).
# shellcheck source=tests/e2e/harness/session_namespace.sh
. "$(dirname "$0")/session_namespace.sh"

# The shell owns its name within about a second; this is the bound for a
# loaded machine.
SHELL_TIMEOUT=60

main() {
    set -euo pipefail
    enter_session GS_SHARE "$0" "$@"
    shift

    local root='' writable=0 monitors=() extensions=() disabled=() binds=() wait=org.gnome.Shell o
    while getopts "r:om:e:i:b:w:" o; do
        case $o in
            r) root=$(cd "$OPTARG" && pwd) ;;
            o) writable=1 ;;
            m) monitors+=("$OPTARG") ;;
            e) extensions+=("$(cd "$OPTARG" && pwd)") ;;
            i) disabled+=("$(cd "$OPTARG" && pwd)") ;;
            b) binds+=("$(cd "$OPTARG" && pwd)") ;;
            w) wait=$OPTARG ;;
            *) exit 2 ;;
        esac
    done
    shift $((OPTIND - 1))
    [[ ${1:-} == -- ]] && shift
    (( ${#monitors[@]} )) || monitors=(1280x1024)
    local run=$GS_SHARE

    # The extensions are copied while the real /tmp is still in view.
    local home=$run/home e
    mkdir -p "$home/.local/share/gnome-shell/extensions" "$home/.config" "$home/.cache"
    local uuids=()
    for e in "${extensions[@]}"; do
        cp -r "$e" "$home/.local/share/gnome-shell/extensions/"
        uuids+=("'$(basename "$e")'")
    done
    for e in "${disabled[@]}"; do
        cp -r "$e" "$home/.local/share/gnome-shell/extensions/"
    done

    # The session's programs run in ROOT, or here (session_namespace.sh).
    if [[ -n $root && $writable == 1 ]]; then
        mkdir "$run/root" "$run/root-changes" "$run/root-work"
        mount -t overlay overlay -o "lowerdir=$root,upperdir=$run/root-changes,workdir=$run/root-work" "$run/root"
        root=$run/root
    fi
    private_view "$root" "$run" "${binds[@]}"
    local in_root=()
    [[ -z $root ]] || in_root=(chroot "$root")

    # The shell only needs a system bus to exist: an empty, permissive one.
    system_bus_config "$run/system-bus.conf"
    "${in_root[@]}" dbus-daemon --config-file="$run/system-bus.conf" --fork --nopidfile
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/system_bus_socket

    export HOME=$home XDG_RUNTIME_DIR=$run/xdg
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY GNOME_SETUP_DISPLAY DBUS_SESSION_BUS_ADDRESS
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME NO_AT_BRIDGE=1 GSETTINGS_BACKEND=dconf
    # chroot starts in ROOT's /: COMMAND starts in this folder when ROOT has
    # it (a kept one), so that its relative paths hold.
    export GS_LOG=$run/gnome-shell.log GS_WAIT=$wait GS_FOLDER=$PWD
    export GS_UUIDS; GS_UUIDS=$(IFS=,; echo "${uuids[*]:-}")
    export GS_VMON; GS_VMON=$(printf -- '--virtual-monitor %s ' "${monitors[@]}")

    set +e
    # dbus-run-session closes every other descriptor: COMMAND finds this
    # script's error output by its path.
    export GS_ERRORS=/proc/$$/fd/2
    "${in_root[@]}" dbus-run-session -- bash -c 'session "$@"' gnome_session "$@" 2>>"$GS_LOG"
    local rc=$?
    if [[ $rc == 125 ]]; then echo "---- $GS_LOG (tail)" >&2; tail -40 "$GS_LOG" >&2; fi
    exit $rc
}

# Runs under dbus-run-session; its own error output goes to the shell's log,
# COMMAND's to the caller.
session() {
    set -u
    # Settings are written through dconf on this session bus, and GNOME 43
    # loads only the extensions enabled before the shell starts.
    gsettings set org.gnome.shell enabled-extensions "[$GS_UUIDS]"
    gsettings set org.gnome.shell welcome-dialog-last-shown-version "'999'"
    gsettings set org.gnome.desktop.interface enable-animations false
    local shell i rc
    # The command may end the shell and start it again, as a user logging
    # out and in would (gnome_session.py's restart_shell).
    export GS_SHELL_COMMAND="gnome-shell --headless --wayland --wayland-display=tethra-wl $GS_VMON"
    $GS_SHELL_COMMAND >>"$GS_LOG" 2>&1 &
    shell=$!
    export GS_SHELL_PID=$shell
    if ! gdbus wait --session --timeout "$SHELL_TIMEOUT" "$GS_WAIT"; then
        echo "gnome_session: $GS_WAIT did not appear within $SHELL_TIMEOUT s" >>"$GS_LOG"
        kill -TERM $shell; wait $shell; return 125
    fi
    export WAYLAND_DISPLAY=tethra-wl DISPLAY=:0
    # Without a systemd user unit mutter 43 starts Xwayland at start-up.
    for i in $(seq 200); do [[ -S /tmp/.X11-unix/X0 ]] && break; sleep 0.05; done
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1); export XAUTHORITY
    cd "$GS_FOLDER" 2>/dev/null || true
    "$@" 2>>"$GS_ERRORS"; rc=$?
    kill -TERM $shell; wait $shell 2>/dev/null
    return $rc
}
export -f session
export SHELL_TIMEOUT

main "$@"; exit
