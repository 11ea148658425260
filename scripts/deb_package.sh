# shellcheck shell=bash
# deb_package.sh: what Tethra's Debian packages (package-deb.sh: tethra,
# package-kwin-deb.sh: tethra-kwin) make alike, sourced by both:
#
#   deb_source_date_epoch NAME ROOT  SOURCE_DATE_EPOCH, exported: as given, or
#                                    the last commit of the tree ROOT
#   deb_documents PACKAGE DOC VERSION LINE COMMENT ROOT
#                                    PACKAGE's changelog.Debian.gz (one entry,
#                                    VERSION, saying LINE) and copyright
#                                    (COMMENT on its files) in DOC, and its
#                                    lintian overrides, in the package's
#                                    tree, the folder DOC's usr/ is in
#   deb_build TREE DEB EXECUTABLE... md5sums, modes (EXECUTABLE, paths under
#                                    TREE, 0755), time stamps, and DEB built
#   deb_installed_size TREE          as dpkg-gencontrol counts it

TETHRA_MAINTAINER="The Tethra team <team@tethra.example>"

deb_source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        if ! SOURCE_DATE_EPOCH="$(git -C "$2" log -1 --format=%ct 2>/dev/null)"; then
            echo "$1: $2 is no git clone; set SOURCE_DATE_EPOCH" >&2
            exit 1
        fi
    fi
    export SOURCE_DATE_EPOCH
}

deb_documents() {
    local name="$1" doc="$2" version="$3" line="$4" comment="$5" root="$6"
    local tree="${doc%/usr/share/doc/*}"
    mkdir -p "$doc" "$tree/usr/share/lintian/overrides"
    {
        echo "$name ($version) unstable; urgency=medium"
        echo
        echo "  * $line"
        echo
        echo " -- $TETHRA_MAINTAINER  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
    } | gzip -9n >"$doc/changelog.Debian.gz"
    # Debian's machine-readable form; Expat is its name for the MIT licence.
    {
        cat <<TEXT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tethra
Upstream-Contact: $TETHRA_MAINTAINER

Files: *
Copyright: 2026 The Tethra authors
License: Expat
Comment: $comment

License: Expat
Comment: Expat is this format's name for the MIT licence, which LICENSE holds.
TEXT
        # The licence's text from LICENSE, its title and copyright line left
        # out, blank lines written as " .".
        sed -n '/^Permission is hereby granted/,$p' "$root/LICENSE" | sed -e 's/^$/./' -e 's/^/ /'
    } >"$doc/copyright"
    # Lintian's warnings that do not apply, each with the reason.
    cat >"$tree/usr/share/lintian/overrides/$name" <<TEXT
# This package is published with Tethra's own releases, not uploaded to
# Debian: there is no "intent to package" bug for its first entry to close.
$name binary: initial-upload-closes-no-bugs [usr/share/doc/$name/changelog.Debian.gz:1]
TEXT
}

deb_installed_size() {
    # KiB per file, rounded up, and one per folder.
    find "$1" -path "$1/DEBIAN" -prune -o -type f -printf '%s\n' -o -type d -printf '1024\n' |
        awk '{ total += int(($1 + 1023) / 1024) } END { print total }'
}

deb_build() {
    local tree="$1" deb="$2" executable
    shift 2
    (cd "$tree" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$tree/DEBIAN/md5sums"
    find "$tree" -type d -exec chmod 0755 {} +
    find "$tree" -type f -exec chmod 0644 {} +
    for executable in "$@"; do
        chmod 0755 "$tree/$executable"
    done
    find "$tree" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
    mkdir -p "$(dirname "$deb")"
    # xz's output depends on how many threads compress it: one, always.
    dpkg-deb --root-owner-group --threads-max=1 -Zxz -z9 --build "$tree" "$deb" >/dev/null
}
