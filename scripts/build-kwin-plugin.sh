#!/usr/bin/env bash
# Builds the KWin plugin (kwin/) inside the root filesystem of Debian SUITE
# (trixie: Debian 13, sid: unstable) that make-rootfs.sh kwin makes (once;
# again when missing), against that KWin's development files, and prints
# the build folder:
#
#     bash scripts/build-kwin-plugin.sh SUITE BUILD_DIR [CMAKE_OPTION...]
#
# The tree is seen inside ROOTFS at its own path (a private mount
# namespace), so BUILD_DIR (in the tree or under /tmp) holds the result:
# BUILD_DIR/plugins is a folder for QT_PLUGIN_PATH. Needs root.
set -euo pipefail
suite="${1:?usage: build-kwin-plugin.sh SUITE BUILD_DIR [CMAKE_OPTION...]}"
build="${2:?usage: build-kwin-plugin.sh SUITE BUILD_DIR [CMAKE_OPTION...]}"
shift 2
tree=$(cd "$(dirname "$0")/.." && pwd)
root=$(bash "$tree/scripts/make-rootfs.sh" kwin "$suite")
mkdir -p "$build"
build=$(cd "$build" && pwd)
unshare --mount --propagation private -- bash -euo pipefail -c '
    root=$1 tree=$2 build=$3; shift 3
    mount -t proc proc "$root/proc"
    for d in "$tree" "$build"; do mkdir -p "$root$d"; mount --bind "$d" "$root$d"; done
    chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
        cmake -S "$tree/kwin" -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >&2
    chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
        cmake --build "$build" -j "$(nproc)" >&2
' build-kwin-plugin "$root" "$tree" "$build" "$@"
echo "$build"
