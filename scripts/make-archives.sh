#!/usr/bin/env bash
# Makes the release's two archives in OUT_DIR from a source tree and the
# built programs:
#     bash scripts/make-archives.sh TREE TETHRA_EXE TETHRA DEB OUT_DIR
# tethra-VERSION-windows-x64.zip: tethra.exe, README.txt (its own text for
# Windows users) and LICENSE.txt, both with CR LF line ends;
# tethra-VERSION-linux-x86_64.tar.gz: tethra, tethra.1, gnome-shell/ (the
# GNOME Shell extension's source with install-extension.sh, which installs it
# for one user and the shell they run), README.txt (its own text, naming the
# packages DEB depends on) and LICENSE. Each text is
# docs/archives/*-README.txt with @VERSION@ and @INSTALL@ filled in. Nothing
# of the moment or the machine goes in: names sorted, times from
# SOURCE_DATE_EPOCH (required), owner 0, fixed modes. Prints the two paths.
set -euo pipefail
if [ "$#" -ne 5 ] || [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "usage: SOURCE_DATE_EPOCH=SECONDS bash scripts/make-archives.sh TREE TETHRA_EXE TETHRA DEB OUT_DIR" >&2
    exit 2
fi
tree="$1"
exe="$2"
native="$3"
deb="$4"
out="$5"
epoch="$SOURCE_DATE_EPOCH"
version="$(tr -d '\n' <"$tree/VERSION")"

# The package names of the .deb's Depends (the first of any alternatives),
# as one apt command folded to fit the text.
packages="$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/^ *//; s/ *$//' | grep .)"
install_command="$(printf 'sudo apt install %s\n' "$(tr '\n' ' ' <<<"$packages" | sed 's/ $//')" |
    fold -s -w 70 | sed 's/ $/ \\/; 2,$s/^/    /; s/^/    /')"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-archives.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
windows="tethra-$version-windows-x64"
linux="tethra-$version-linux-x86_64"
mkdir -p "$scratch/$windows" "$scratch/$linux" "$out"

fill() {
    VERSION="$version" INSTALL="$install_command" python3 -c '
import os, sys
text = sys.stdin.read()
for name in ("VERSION", "INSTALL"):
    text = text.replace("@" + name + "@", os.environ[name])
sys.stdout.write(text)'
}

# Notepad of older Windows shows LF-only text as one line.
fill <"$tree/docs/archives/windows-README.txt" | sed 's/$/\r/' >"$scratch/$windows/README.txt"
sed 's/$/\r/' "$tree/LICENSE" >"$scratch/$windows/LICENSE.txt"
install -m 0755 "$exe" "$scratch/$windows/tethra.exe"
fill <"$tree/docs/archives/linux-README.txt" >"$scratch/$linux/README.txt"
install -m 0644 "$tree/LICENSE" "$scratch/$linux/LICENSE"
install -m 0755 "$native" "$scratch/$linux/tethra"
install -m 0644 "$tree/docs/tethra.1" "$scratch/$linux/tethra.1"
(cd "$tree" && find gnome-shell -type f) | while read -r file; do
    install -D -m 0644 "$tree/$file" "$scratch/$linux/$file"
done
chmod 0644 "$scratch/$windows/README.txt" "$scratch/$windows/LICENSE.txt" "$scratch/$linux/README.txt"
find "$scratch" -mindepth 1 -type d -exec chmod 0755 {} +
find "$scratch" -mindepth 1 -exec touch --no-dereference --date="@$epoch" {} +

(cd "$scratch" && tar --sort=name --format=gnu --mtime="@$epoch" --owner=0 --group=0 --numeric-owner -cf - "$linux") |
    gzip -9 -n >"$out/$linux.tar.gz"
# zip through Python's zipfile: fixed entry times in UTC, Unix modes, sorted
# names, and no extra fields (zip(1) would add times in local time).
python3 - "$scratch" "$windows" "$epoch" "$out/$windows.zip" <<'PYTHON'
import os
import sys
import time
import zipfile

stage, folder, epoch, target = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
date_time = time.gmtime(epoch)[:6]
with zipfile.ZipFile(target, "w") as archive:
    entries = []
    for directory, _, files in os.walk(os.path.join(stage, folder)):
        relative = os.path.relpath(directory, stage)
        entries += [relative + "/"] + [relative + "/" + name for name in files]
    entries.sort()
    for name in entries:
        path = os.path.join(stage, name)
        info = zipfile.ZipInfo(name, date_time)
        info.create_system = 3  # Unix, so that the modes below count
        if name.endswith("/"):
            info.external_attr = (0o40755 << 16) | 0x10
            archive.writestr(info, b"")
        else:
            info.external_attr = (os.stat(path).st_mode & 0o777 | 0o100000) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
PYTHON
chmod 0644 "$out/$linux.tar.gz" "$out/$windows.zip"
echo "$out/$linux.tar.gz"
echo "$out/$windows.zip"
