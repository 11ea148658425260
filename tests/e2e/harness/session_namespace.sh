# session_namespace.sh: the private view a desktop session of the harness
# runs in, sourced by gnome_session.sh (GNOME Shell, this machine's or a
# Debian root filesystem's) and kwin_session.sh (KWin in a Debian root
# filesystem).
#
#   enter_session VARIABLE SCRIPT ARGS...
#                                  a session script's start: outside,
#                                  in_namespaces with the run folder
#                                  VARIABLE names exported, absolute
#   in_namespaces SCRIPT ARGS...   runs SCRIPT --inner ARGS in new mount,
#                                  network and process namespaces
#   private_view ROOT FOLDER...    inside them: ROOT ("" for this machine's
#                                  own filesystem, else a root filesystem to
#                                  chroot into) gets a /proc, an empty
#                                  /run/dbus, a /tmp of its own (own X
#                                  sockets and lock files) and each FOLDER of
#                                  the real filesystem in view at its own path
#   system_bus_config FILE         an empty, permissive system bus's config
#
# When the namespace's first process ends, the kernel ends every process
# left in it, and its mounts go with it. Needs root.

# enter_session SHARE_VARIABLE SCRIPT ARGS...: a session script's start.
# Outside the namespaces (ARGS not starting with --inner) it checks that
# the run folder SHARE_VARIABLE names is set, exports it as an absolute path
# and runs SCRIPT --inner ARGS in them, never coming back; inside, it
# returns at once.
enter_session() {
    local share=$1 script=$2
    shift 2
    [[ ${1:-} == --inner ]] && return
    [[ -n ${!share:-} ]] || { echo "$share: a folder for the run" >&2; exit 1; }
    export "${share?}"
    printf -v "$share" %s "$(cd "${!share}" && pwd)"
    in_namespaces "$(cd "$(dirname "$script")" && pwd)/$(basename "$script")" "$@"
}

in_namespaces() {
    local script=$1
    shift
    exec unshare --mount --net --pid --fork --kill-child --propagation private -- "$script" --inner "$@"
}

private_view() {
    local root=$1 keep=() k j
    shift
    # Each folder is carried over once, and one inside another with it.
    for k in "$@"; do
        for j in "$@"; do
            [[ $k == "$j"/* ]] && continue 2
        done
        for j in "${keep[@]}"; do [[ $k == "$j" ]] && continue 2; done
        keep+=("$k")
    done
    if [[ -z $root ]]; then
        private_tmp "${keep[@]}"
    else
        private_root "$root" "${keep[@]}"
    fi
    ip link set lo up 2>/dev/null || true
}

# A private /tmp (own X sockets and lock files), with each folder given kept
# at its path.
private_tmp() {
    local keep=("$@") i
    mount -t proc proc /proc
    mount -t tmpfs -o mode=755 tmpfs /run/systemd
    mount -t tmpfs -o mode=755 tmpfs /run/dbus
    for i in "${!keep[@]}"; do mkdir /run/dbus/.keep$i && mount --bind "${keep[$i]}" /run/dbus/.keep$i; done
    mount -t tmpfs -o mode=1777 tmpfs /tmp
    for i in "${!keep[@]}"; do
        mkdir -p "${keep[$i]}" && mount --move /run/dbus/.keep$i "${keep[$i]}" && rmdir /run/dbus/.keep$i
    done
    mkdir -m 1777 /tmp/.X11-unix
}

# ROOT's own /proc, /dev, /sys, and a private /run and /tmp, with each
# folder given after ROOT in view at its path. The mounts end with the
# namespace, so sessions side by side share ROOT without seeing each other.
private_root() {
    local root=$1 k
    shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    mkdir -p "$root/run/dbus" "$root/run/lock" "$root/run/user"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mkdir -m 1777 "$root/tmp/.X11-unix"
    for k in "$@"; do mkdir -p "$root$k" && mount --bind "$k" "$root$k"; done
}

system_bus_config() {
    cat >"$1" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/> <allow own="*"/> <allow send_type="method_call"/>
    <allow send_destination="*" eavesdrop="true"/> <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
}
