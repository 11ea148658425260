#!/usr/bin/env bash
# Makes, once, a Debian root filesystem for the suites that run a desktop
# newer than this machine's (GNOME Shell 48 on Debian 13, KWin 6), and
# prints its path:
#
#     bash scripts/make-rootfs.sh SET [SUITE]
#
# SET      what it holds
# gnome    GNOME Shell, Xwayland and the session tools
# kwin     KWin for Wayland with its development files (to build the plugin
#          against), Xwayland and the session tools
#
# SUITE is a Debian suite (default trixie). The root filesystem lies outside
# the clone, in $TETHRA_ROOTFS_CACHE (default /var/cache/tethra/rootfs), in a
# folder named after the suite, the set and the package list, so a changed
# list makes a new one; a missing one is made again (about 45 s, 350 MB of
# downloads). A failure to make it is an error, never a skip. Needs root and
# mmdebstrap.
set -euo pipefail
set_name="${1:?usage: bash scripts/make-rootfs.sh gnome|kwin [SUITE]}"
suite="${2:-trixie}"

# What every set needs to run a session and the test harness inside it.
common=(xwayland dbus-daemon dbus-user-session libglib2.0-bin util-linux procps iproute2
        python3 python3-xlib python3-gi gir1.2-glib-2.0 x11-utils fonts-dejavu-core
        libx11-6 libx11-xcb1 libxi6 libxrandr2 libxfixes3 libxft2 libfontconfig1 libglib2.0-0)
case "$set_name" in
    gnome) packages=(gnome-shell mutter gjs dconf-service gsettings-desktop-schemas) ;;
    kwin) packages=(kwin-wayland kwin-dev qt6-base-dev qt6-declarative-dev extra-cmake-modules libei-dev
                    libwayland-dev plasma-wayland-protocols g++ make cmake pkg-config dpkg-dev)
          # unstable's kwin-dev needs libdrm-dev beside it, and its smallest
          # system no longer has useradd (passwd)
          [ "$suite" = trixie ] || packages+=(libdrm-dev passwd) ;;
    *) echo "make-rootfs.sh: unknown set '$set_name' (gnome or kwin)" >&2; exit 2 ;;
esac
packages+=("${common[@]}")

cache="${TETHRA_ROOTFS_CACHE:-/var/cache/tethra/rootfs}"
key=$(printf '%s\n' "${packages[@]}" | sort | sha256sum | cut -c1-12)
dir="$cache/$suite-$set_name-$key"
# Suites side by side ask for the same one: the first makes it, the others
# wait for it.
mkdir -p "$cache"
exec 9>"$dir.lock"
flock 9
if [ -x "$dir/bin/sh" ] && [ -e "$dir/.complete" ]; then
    echo "$dir"
    exit 0
fi

if ! command -v mmdebstrap >/dev/null; then
    echo "make-rootfs.sh: mmdebstrap is missing (bash scripts/install-deps.sh test installs it)" >&2
    exit 1
fi
partial="$dir.partial"
rm -rf "$partial"
include=$(IFS=,; echo "${packages[*]}")
# A session user (uid 1000) for sessions that do not run as root, and a
# machine id for D-Bus. Documentation and translations are left out.
if ! nice -n 10 mmdebstrap --quiet --variant=apt --include="$include" \
    --aptopt='Acquire::Check-Valid-Until "false"' --aptopt='Acquire::Languages "none"' \
    --dpkgopt='path-exclude=/usr/share/man/*' --dpkgopt='path-exclude=/usr/share/doc/*' \
    --dpkgopt='path-exclude=/usr/share/locale/*' --dpkgopt='path-include=/usr/share/locale/locale.alias' \
    --customize-hook='chroot "$1" useradd -m -u 1000 -s /bin/bash tester' \
    --customize-hook='chroot "$1" sh -c "dbus-uuidgen > /etc/machine-id"' \
    "$suite" "$partial" >&2; then
    rm -rf "$partial"
    echo "make-rootfs.sh: could not make the $suite root filesystem for $set_name" >&2
    exit 1
fi
touch "$partial/.complete"
rm -rf "$dir"
mv "$partial" "$dir"
echo "$dir"
