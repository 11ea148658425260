#!/usr/bin/env bash
# Makes the Debian package of the native tethra in BUILD_DIR for a Debian
# release (12, the default, or 13):
#
#     bash scripts/package-deb.sh BUILD_DIR OUT_DIR [RELEASE]
#
# writes OUT_DIR/tethra_VERSION-1+debRELEASE_amd64.deb (VERSION from the
# VERSION file) and prints its path. The man page, the licence and the
# changelog come from this script's tree, and so does the GNOME Shell
# extension, installed from gnome-shell/tethra@tethra by
# gnome-shell/install-extension.sh for the release's GNOME Shell (the entry
# a script for Debian 12's 43, an ES module for Debian 13's 48), where GNOME
# looks for every user's extensions. A package per release, rather than
# one that picks the entry when it is installed: dpkg then owns every file,
# and no maintainer script has to follow gnome-shell's upgrades. The same
# tethra serves both: built on Debian 12, it runs on 13. Every time stamp is SOURCE_DATE_EPOCH, or the time of
# the tree's last commit when that is not set; modes, owners, the order of
# the entries and the compression are fixed too, so that the same program
# and tree give the same bytes on any machine. Needs dpkg-dev.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
umask 022
export LC_ALL=C.UTF-8 TZ=UTC
# shellcheck source=scripts/deb_package.sh
. "$root/scripts/deb_package.sh"

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: bash scripts/package-deb.sh BUILD_DIR OUT_DIR [RELEASE]" >&2
    exit 2
fi
program="$1/tethra"
out="$2"
release="${3:-12}"
# Each release's GNOME Shell.
case "$release" in
    12) gnome_shell=43 ;;
    13) gnome_shell=48 ;;
    *) echo "package-deb: no Debian release '$release' (12 or 13)" >&2; exit 2 ;;
esac
if [ ! -x "$program" ]; then
    echo "package-deb: $program does not exist; build the native configuration first" >&2
    exit 1
fi
for tool in dpkg-deb dpkg-shlibdeps strip; do
    if ! command -v "$tool" >/dev/null; then
        echo "package-deb: $tool not found; run scripts/install-deps.sh release" >&2
        exit 1
    fi
done

version="$(tr -d '\n' <"$root/VERSION")"
package_version="$version-1+deb$release"
deb_source_date_epoch package-deb "$root"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-deb.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
package="$scratch/root"
doc="$package/usr/share/doc/tethra"
mkdir -p "$package/DEBIAN" "$package/usr/bin" "$package/usr/share/man/man1" "$doc"

# As dh_strip does: no symbols, no compiler's comment.
strip --remove-section=.comment --remove-section=.note --strip-unneeded -o "$package/usr/bin/tethra" "$program"
gzip -9n <"$root/docs/tethra.1" >"$package/usr/share/man/man1/tethra.1.gz"
sh "$root/gnome-shell/install-extension.sh" -s "$gnome_shell" "$package/usr/share/gnome-shell/extensions" >/dev/null
gzip -9n <"$root/CHANGELOG.md" >"$doc/changelog.gz"
deb_documents tethra "$doc" "$package_version" \
    "Tethra $version; its changes are in /usr/share/doc/tethra/changelog.gz." \
    $'The program, its manual and the GNOME Shell extension tethra@tethra\n in /usr/share/gnome-shell/extensions/tethra@tethra.' \
    "$root"

# dpkg-shlibdeps reads the package's name from a debian/control; this one
# exists only for it.
mkdir -p "$scratch/source/debian"
cat >"$scratch/source/debian/control" <<'EOF'
Source: tethra

Package: tethra
Architecture: amd64
EOF
depends="$(cd "$scratch/source" && dpkg-shlibdeps -O -e"$package/usr/bin/tethra" 2>"$scratch/shlibdeps.log")" || {
    cat "$scratch/shlibdeps.log" >&2
    exit 1
}
depends="${depends#shlibs:Depends=}"
if [ -z "$depends" ]; then
    echo "package-deb: dpkg-shlibdeps found no library tethra links" >&2
    exit 1
fi
# The label's face, which tethra opens by name at run time.
depends="$depends, fonts-dejavu-core"

installed_size="$(deb_installed_size "$package")"

cat >"$package/DEBIAN/control" <<EOF
Package: tethra
Version: $package_version
Architecture: amd64
Maintainer: $TETHRA_MAINTAINER
Installed-Size: $installed_size
Depends: $depends
Suggests: gnome-shell
Section: x11
Priority: optional
Description: keep the mouse pointer inside a rectangle of the screen
 Tethra keeps the mouse pointer inside a rectangle of an X11 desktop, given
 on the command line as X Y WIDTH HEIGHT or as the name of a monitor, until
 its small stop window is closed: whenever the pointer leaves the rectangle
 it is put back just inside the edge it crossed. It helps with games and
 programs that let the pointer slip onto another monitor, and with screens
 whose edges the pointer should not reach.
 .
 On GNOME under Wayland the pointer is kept in by the GNOME Shell extension
 tethra@tethra, which this package installs for every user, made for Debian
 $release's GNOME Shell $gnome_shell; each user enables it once with
 gnome-extensions enable tethra@tethra (and logs in again when the package
 came during the session).
EOF
deb="$out/tethra_${package_version}_amd64.deb"
deb_build "$package" "$deb" usr/bin/tethra
echo "$deb"
