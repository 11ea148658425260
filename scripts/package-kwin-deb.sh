#!/usr/bin/env bash
# Makes the Debian package of the KWin plugin, tethra-kwin, for the KWin of
# Debian SUITE (trixie: Debian 13), built in that suite's root filesystem
# (scripts/build-kwin-plugin.sh) against its kwin-dev:
#
#     bash scripts/package-kwin-deb.sh SUITE OUT_DIR
#
# writes OUT_DIR/tethra-kwin_VERSION-1+kwinKWIN_amd64.deb and prints its
# path. KWin loads a plugin only if it was built for its exact version,
# patch number included, so the package depends on that KWin version (any
# Debian revision of it) and apt never leaves it beside a KWin that cannot
# load it. tethra's own package does not depend on this one: a GNOME system
# never gets KWin. Time stamps are SOURCE_DATE_EPOCH (default: the tree's
# last commit). Needs root (the chroot), dpkg-dev.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
umask 022
export LC_ALL=C.UTF-8 TZ=UTC
# shellcheck source=scripts/deb_package.sh
. "$root/scripts/deb_package.sh"

if [ $# -ne 2 ]; then
    echo "usage: bash scripts/package-kwin-deb.sh SUITE OUT_DIR" >&2
    exit 2
fi
suite="$1"
out="$2"
version="$(tr -d '\n' <"$root/VERSION")"
deb_source_date_epoch package-kwin-deb "$root"

rootfs="$(bash "$root/scripts/make-rootfs.sh" kwin "$suite")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-kwin-deb.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
bash "$root/scripts/build-kwin-plugin.sh" "$suite" "$scratch/build" >/dev/null 2>"$scratch/build.log" || {
    cat "$scratch/build.log" >&2
    exit 1
}

# The KWin it was built for, as its library's package names it: 4:6.3.6-1+deb13u1.
kwin_package="$(chroot "$rootfs" dpkg-query -W -f='${Version}' libkwin6)"
kwin_epoch="${kwin_package%%:*}"
kwin="${kwin_package#*:}"
kwin="${kwin%%-*}"
next="${kwin%.*}.$(( ${kwin##*.} + 1 ))"
package_version="$version-1+kwin$kwin"
plugin_dir="$(sed -n 's/^TETHRA_KWIN_PLUGIN_DIR:STRING=//p' "$scratch/build/CMakeCache.txt")"

package="$scratch/root"
doc="$package/usr/share/doc/tethra-kwin"
mkdir -p "$package/DEBIAN" "$package/usr/$plugin_dir"
strip --remove-section=.comment --remove-section=.note --strip-unneeded \
    -o "$package/usr/$plugin_dir/tethra.so" "$scratch/build/plugins/kwin/plugins/tethra.so"
deb_documents tethra-kwin "$doc" "$package_version" "Tethra $version's KWin plugin, built for KWin $kwin." \
    "Tethra's KWin plugin." "$root"

# The libraries' packages, as the root filesystem's dpkg-shlibdeps finds
# them (a debian/control that exists only for it).
mkdir -p "$scratch/source/debian"
printf 'Source: tethra-kwin\n\nPackage: tethra-kwin\nArchitecture: amd64\n' >"$scratch/source/debian/control"
depends="$(unshare --mount --propagation private -- bash -euo pipefail -c '
    mkdir -p "$1$2" && mount --bind "$2" "$1$2"
    chroot "$1" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 sh -c "cd \"\$1/source\" && dpkg-shlibdeps -O -e\"\$1/root/usr/$3/tethra.so\"" sh "$2"
' package-kwin-deb "$rootfs" "$scratch" "$plugin_dir" 2>"$scratch/shlibdeps.log")" || {
    cat "$scratch/shlibdeps.log" >&2
    exit 1
}
depends="${depends#shlibs:Depends=}"
# Exactly the KWin it was built for, whatever the Debian revision.
case "$depends" in
    *"libkwin6 (>= $kwin_epoch:$kwin)"*) ;;
    *) echo "package-kwin-deb: dpkg-shlibdeps did not ask for libkwin6 (>= $kwin_epoch:$kwin): $depends" >&2; exit 1 ;;
esac
depends="$depends, libkwin6 (<< $kwin_epoch:$next~), kwin-wayland (>= $kwin_epoch:$kwin), kwin-wayland (<< $kwin_epoch:$next~)"

installed_size="$(deb_installed_size "$package")"
cat >"$package/DEBIAN/control" <<TEXT
Package: tethra-kwin
Source: tethra
Version: $package_version
Architecture: amd64
Maintainer: $TETHRA_MAINTAINER
Installed-Size: $installed_size
Depends: $depends
Recommends: tethra
Section: x11
Priority: optional
Description: KWin plugin that keeps the pointer inside a rectangle for tethra
 Tethra keeps the mouse pointer inside a rectangle of the desktop until its
 small stop window is closed. On KDE Plasma under Wayland no program may
 hold the pointer: this plugin, loaded by KWin $kwin, does it from inside
 the compositor, offering tethra the same bus service as Tethra's GNOME
 Shell extension. KWin loads it when it starts: log out and in once after
 installing it.
TEXT
deb="$out/tethra-kwin_${package_version}_amd64.deb"
deb_build "$package" "$deb"
echo "$deb"
