#!/bin/bash
# kwin_session.sh: runs COMMAND inside a private, headless KWin (Wayland)
# session of its own, every program of it from a Debian root filesystem
# (make-rootfs.sh kwin), with Xwayland and a session bus, and tears it all
# down when COMMAND ends. The harness's kwin_session.py runs it.
#
#   kwin_session.sh -r ROOT [-o COUNT] [-s WxH] [-p DIR]... [-d DEB]... [-b DIR]... [-w BUS_NAME] -- COMMAND [ARGS]
#
#   -r ROOT  the root filesystem (required)
#   -o COUNT virtual outputs, left to right (default 1), each -s WxH (default 1280x1024)
#   -p DIR   a folder on KWin's QT_PLUGIN_PATH (repeat): its kwin/plugins folder holds plugins to load
#   -d DEB   install the package DEB first, in a layer over ROOT that goes with the session
#   -b DIR   keep DIR, a folder of the real filesystem, in view inside ROOT at the same path
#   -w NAME  wait until NAME is owned on the session bus before COMMAND runs
#            (default org.kde.KWin)
#
# Needs root. The session sees a /tmp of its own; of the real filesystem
# only $KS_SHARE (a folder for the run: the session's home, runtime folder
# and KWin's log, $KS_SHARE/kwin.log) and each -b folder, at their paths.
# COMMAND runs inside ROOT and gets WAYLAND_DISPLAY, DISPLAY, XAUTHORITY (when
# KWin made one), DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, HOME, KS_LOG and
# KS_OUTPUTS (the outputs' sizes, WxH,WxH...).
# Exit status: COMMAND's, or 125 when KWin did not come up (the log's tail is
# printed).

# shellcheck source=tests/e2e/harness/session_namespace.sh
. "$(dirname "$0")/session_namespace.sh"

# KWin owns its name within a second; this is the bound for a loaded machine.
KWIN_TIMEOUT=60

main() {
    set -euo pipefail
    enter_session KS_SHARE "$0" "$@"
    shift

    local root='' count=1 size=1280x1024 plugins=() debs=() binds=() wait=org.kde.KWin o
    while getopts "r:o:s:p:d:b:w:" o; do
        case $o in
            r) root=$(cd "$OPTARG" && pwd) ;;
            o) count=$OPTARG ;;
            s) size=$OPTARG ;;
            p) plugins+=("$(cd "$OPTARG" && pwd)") ;;
            d) debs+=("$(cd "$(dirname "$OPTARG")" && pwd)/$(basename "$OPTARG")") ;;
            b) binds+=("$(cd "$OPTARG" && pwd)") ;;
            w) wait=$OPTARG ;;
            *) exit 2 ;;
        esac
    done
    shift $((OPTIND - 1))
    [[ ${1:-} == -- ]] && shift
    [[ -n $root && -x $root/usr/bin/kwin_wayland ]] || { echo "kwin_session: -r ROOT with kwin_wayland needed" >&2; exit 2; }
    local run=$KS_SHARE
    mkdir -p "$run/home/.config" "$run/home/.cache"
    # KWin holds a pointer crossing from one output to the next for 100
    # pixels by default (and warps and absolute moves with it): off, so that
    # a test's pointer goes where it is sent.
    printf '[EdgeBarrier]\nEdgeBarrier=0\nCornerBarrier=false\n' >"$run/home/.config/kwinrc"
    mkdir -m 700 "$run/xdg"
    # The session script inside ROOT is this file's session().
    declare -f session >"$run/session.sh"

    if (( ${#debs[@]} )); then
        # Packages go into a layer of the session's own: the root
        # filesystem, shared by every run, stays as it was made.
        mkdir -p "$run/layer/upper" "$run/layer/work" "$run/layer/root"
        mount -t overlay overlay -o "lowerdir=$root,upperdir=$run/layer/upper,workdir=$run/layer/work" "$run/layer/root"
        root=$run/layer/root
        local d
        for d in "${debs[@]}"; do
            mkdir -p "$root/run/debs" && cp "$d" "$root/run/debs/"
        done
        chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 \
            sh -c 'dpkg -i /run/debs/*.deb && rm -r /run/debs' >>"$run/kwin.log" 2>&1 ||
            { echo "kwin_session: could not install ${debs[*]}" >&2; tail -20 "$run/kwin.log" >&2; exit 125; }
    fi
    private_view "$root" "$run" "${binds[@]}" "${plugins[@]}"

    set +e
    # dbus-run-session closes every other descriptor: COMMAND finds this
    # script's error output by its path.
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 \
        HOME="$run/home" XDG_RUNTIME_DIR="$run/xdg" XDG_CONFIG_HOME="$run/home/.config" \
        XDG_CACHE_HOME="$run/home/.cache" XDG_SESSION_TYPE=wayland KDE_FULL_SESSION=true \
        XDG_CURRENT_DESKTOP=KDE QT_PLUGIN_PATH="$(IFS=:; echo "${plugins[*]}")" KS_RUN="$run" KS_LOG="$run/kwin.log" \
        KS_WAIT="$wait" KS_TIMEOUT="$KWIN_TIMEOUT" KS_ERRORS="/proc/$$/fd/2" \
        KS_ARGS="--output-count $count --width ${size%x*} --height ${size#*x}" \
        KS_OUTPUTS="$(printf "$size,%.0s" $(seq "$count") | sed 's/,$//')" \
        dbus-run-session -- /bin/bash -c '. "$KS_RUN/session.sh"; session "$@"' kwin_session "$@" \
        2>>"$run/kwin.log"
    local rc=$?
    if [[ $rc == 125 ]]; then echo "---- $run/kwin.log (tail)" >&2; tail -40 "$run/kwin.log" >&2; fi
    exit $rc
}

# Runs inside ROOT under dbus-run-session; its own error output goes to
# KWin's log, COMMAND's to the caller.
session() {
    set -u
    local kwin rc i
    [[ -n $QT_PLUGIN_PATH ]] || unset QT_PLUGIN_PATH
    # shellcheck disable=SC2086
    kwin_wayland --virtual --xwayland $KS_ARGS --no-lockscreen --socket tethra-wl >>"$KS_LOG" 2>&1 &
    kwin=$!
    if ! gdbus wait --session --timeout "$KS_TIMEOUT" "$KS_WAIT"; then
        echo "kwin_session: $KS_WAIT did not appear within $KS_TIMEOUT s" >>"$KS_LOG"
        kill -TERM $kwin; wait $kwin; return 125
    fi
    export WAYLAND_DISPLAY=tethra-wl DISPLAY=:0
    # KWin listens for X clients shortly after it owns its name, and starts
    # Xwayland for the first one.
    for i in $(seq 200); do [[ -S /tmp/.X11-unix/X0 ]] && break; sleep 0.05; done
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/xauth_* 2>/dev/null | head -1)
    if [[ -n $XAUTHORITY ]]; then export XAUTHORITY; else unset XAUTHORITY; fi
    unset KS_ARGS KS_WAIT KS_TIMEOUT
    "$@" 2>>"$KS_ERRORS"; rc=$?
    kill -TERM $kwin; wait $kwin 2>/dev/null
    return $rc
}

main "$@"; exit
