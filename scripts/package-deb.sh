#!/usr/bin/env bash
# Makes the Debian package of the native tethra in BUILD_DIR:
#
#     bash scripts/package-deb.sh BUILD_DIR OUT_DIR
#
# writes OUT_DIR/tethra_VERSION-1_amd64.deb (VERSION from the VERSION file)
# and prints its path. The man page, the licence and the changelog come from
# this script's tree, and so does the GNOME Shell extension (installed from
# gnome-shell/tethra@tethra by gnome-shell/install-extension.sh for Debian
# 12's GNOME Shell 43, where GNOME looks for every user's extensions). Every time stamp is SOURCE_DATE_EPOCH, or the time of
# the tree's last commit when that is not set; modes, owners, the order of
# the entries and the compression are fixed too, so that the same program
# and tree give the same bytes on any machine. Needs dpkg-dev.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
umask 022
export LC_ALL=C.UTF-8 TZ=UTC

if [ $# -ne 2 ]; then
    echo "usage: bash scripts/package-deb.sh BUILD_DIR OUT_DIR" >&2
    exit 2
fi
program="$1/tethra"
out="$2"
if [ ! -x "$program" ]; then
    echo "package-deb: $program does not exist; build the native configuration first" >&2
    exit 1
fi
# Debian 12's GNOME Shell.
gnome_shell=43
for tool in dpkg-deb dpkg-shlibdeps strip; do
    if ! command -v "$tool" >/dev/null; then
        echo "package-deb: $tool not found; run scripts/install-deps.sh release" >&2
        exit 1
    fi
done

version="$(tr -d '\n' <"$root/VERSION")"
package_version="$version-1"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null)"; then
        echo "package-deb: $root is no git clone; set SOURCE_DATE_EPOCH" >&2
        exit 1
    fi
fi
export SOURCE_DATE_EPOCH
maintainer="The Tethra team <team@tethra.example>"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-deb.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
package="$scratch/root"
doc="$package/usr/share/doc/tethra"
mkdir -p "$package/DEBIAN" "$package/usr/bin" "$package/usr/share/man/man1" "$doc" \
    "$package/usr/share/lintian/overrides"

# As dh_strip does: no symbols, no compiler's comment.
strip --remove-section=.comment --remove-section=.note --strip-unneeded -o "$package/usr/bin/tethra" "$program"
gzip -9n <"$root/docs/tethra.1" >"$package/usr/share/man/man1/tethra.1.gz"
sh "$root/gnome-shell/install-extension.sh" -s "$gnome_shell" "$package/usr/share/gnome-shell/extensions" >/dev/null
gzip -9n <"$root/CHANGELOG.md" >"$doc/changelog.gz"
{
    echo "tethra ($package_version) unstable; urgency=medium"
    echo
    echo "  * Tethra $version; its changes are in /usr/share/doc/tethra/changelog.gz."
    echo
    echo " -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.Debian.gz"

# Debian's machine-readable form; Expat is its name for the MIT licence.
{
    cat <<'EOF'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tethra
Upstream-Contact: The Tethra team <team@tethra.example>

Files: *
Copyright: 2026 The Tethra authors
License: Expat
Comment: The program, its manual and the GNOME Shell extension tethra@tethra
 in /usr/share/gnome-shell/extensions/tethra@tethra.

License: Expat
Comment: Expat is this format's name for the MIT licence, which LICENSE holds.
EOF
    # The licence's text from LICENSE, its title and copyright line left out,
    # blank lines written as " .".
    sed -n '/^Permission is hereby granted/,$p' "$root/LICENSE" | sed -e 's/^$/./' -e 's/^/ /'
} >"$doc/copyright"

# Lintian's warnings that do not apply, each with the reason.
cat >"$package/usr/share/lintian/overrides/tethra" <<'EOF'
# This package is published with Tethra's own releases, not uploaded to
# Debian: there is no "intent to package" bug for its first entry to close.
tethra binary: initial-upload-closes-no-bugs [usr/share/doc/tethra/changelog.Debian.gz:1]
EOF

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

# As dpkg-gencontrol counts it: KiB per file, rounded up, and one per folder.
installed_size="$(find "$package" -path "$package/DEBIAN" -prune -o -type f -printf '%s\n' -o -type d -printf '1024\n' |
    awk '{ total += int(($1 + 1023) / 1024) } END { print total }')"

cat >"$package/DEBIAN/control" <<EOF
Package: tethra
Version: $package_version
Architecture: amd64
Maintainer: $maintainer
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
 On GNOME under Wayland (GNOME Shell 42 to 44) the pointer is kept in by
 the GNOME Shell extension tethra@tethra, which this package installs for
 every user; each user enables it once and logs in again.
EOF
(cd "$package" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$package/DEBIAN/md5sums"

find "$package" -type d -exec chmod 0755 {} +
find "$package" -type f -exec chmod 0644 {} +
chmod 0755 "$package/usr/bin/tethra"
find "$package" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$out"
deb="$out/tethra_${package_version}_amd64.deb"
# xz's output depends on how many threads compress it: one, always.
dpkg-deb --root-owner-group --threads-max=1 -Zxz -z9 --build "$package" "$deb" >/dev/null
echo "$deb"
