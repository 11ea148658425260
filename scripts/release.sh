#!/usr/bin/env bash
# Makes a release of the committed HEAD in dist/: the Windows zip, the Linux
# tarball, the bare tethra.exe, SHA256SUMS over those three and BUILDINFO
# (the tools that made them). Everything is built in a temporary clone, and
# the archives are made without anything of the moment or the machine in
# them (names sorted, times from the commit, owner 0, fixed modes), so the
# same commit built with the same Debian packages gives the same SHA256SUMS.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

if [ -n "$(git status --porcelain)" ]; then
    echo "release: the tree has uncommitted changes; a release is made from commits only" >&2
    git status --short >&2
    exit 1
fi

bash scripts/install-deps.sh

commit="$(git rev-parse HEAD)"
version="$(tr -d '\n' <VERSION)"
if ! [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "release: VERSION holds '$version', not MAJOR.MINOR.PATCH" >&2
    exit 1
fi
# Every file in the archives carries the commit's time.
epoch="$(git log -1 --format=%ct "$commit")"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-release.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
echo "release $version of the committed HEAD $commit, built in a clone"
git clone --quiet --no-checkout "$root" "$tree"
git -C "$tree" -c advice.detachedHead=false checkout --quiet "$commit"

cmake -S "$tree" -B "$tree/build/mingw" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$tree/build/mingw" -j "$jobs" --target tethra >/dev/null
cmake -S "$tree" -B "$tree/build/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets="$(cmake --build "$tree/build/native" --target help)"
if ! grep -qx '\.\.\. tethra' <<<"$targets"; then
    echo "release: this commit has no native tethra target, so there is no Linux program to release" >&2
    exit 1
fi
if [ ! -f "$tree/docs/tethra.1" ]; then
    echo "release: this commit has no man page docs/tethra.1 for the Linux tarball" >&2
    exit 1
fi
cmake --build "$tree/build/native" -j "$jobs" --target tethra >/dev/null

# The archives' contents, with modes and times of their own rather than
# whatever the umask and the clock gave.
windows="tethra-$version-windows-x64"
linux="tethra-$version-linux-x86_64"
stage="$scratch/stage"
mkdir -p "$stage/$windows" "$stage/$linux"
install -m 0755 "$tree/build/mingw/tethra.exe" "$stage/$windows/tethra.exe"
# Notepad of older Windows shows LF-only text as one line.
sed 's/$/\r/' "$tree/README.md" >"$stage/$windows/README.txt"
chmod 0644 "$stage/$windows/README.txt"
install -m 0755 "$tree/build/native/tethra" "$stage/$linux/tethra"
install -m 0644 "$tree/docs/tethra.1" "$stage/$linux/tethra.1"
install -m 0644 "$tree/README.md" "$stage/$linux/README.md"
# Users get the README and the pictures it shows, at the paths its links
# name, so that they show beside it; the developer docs stay in the source.
pictures="$(grep -o '](docs/images/[^)]*)' "$tree/README.md" | sed 's/^](//; s/)$//' | sort -u || true)"
for folder in "$windows" "$linux"; do
    for picture in $pictures; do
        install -m 0644 -D "$tree/$picture" "$stage/$folder/$picture"
    done
done
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -exec touch --no-dereference --date="@$epoch" {} +

rm -rf dist
mkdir dist
(cd "$stage" && tar --sort=name --format=gnu --mtime="@$epoch" --owner=0 --group=0 --numeric-owner -cf - "$linux") |
    gzip -9 -n >"dist/$linux.tar.gz"
# zip through Python's zipfile: fixed entry times in UTC, Unix modes, sorted
# names, and no extra fields (zip(1) would add times in local time).
python3 - "$stage" "$windows" "$epoch" "dist/$windows.zip" <<'EOF'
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
EOF
cp "$stage/$windows/tethra.exe" dist/tethra.exe
chmod 0644 "dist/$linux.tar.gz" "dist/$windows.zip"
(cd dist && sha256sum "$linux.tar.gz" "$windows.zip" tethra.exe >SHA256SUMS)

package_version() {
    dpkg-query -W -f='${Package} ${Version}' "$1"
}
{
    echo "Tethra $version, commit $commit ($(git log -1 --format=%cI "$commit"))"
    echo "Debian $(cat /etc/debian_version), $(uname -m)"
    echo "tethra.exe: $(x86_64-w64-mingw32-g++-posix --version | head -1); $(package_version g++-mingw-w64-x86-64-posix)"
    echo "  $(x86_64-w64-mingw32-ld --version | head -1); $(package_version binutils-mingw-w64-x86-64); $(package_version mingw-w64-x86-64-dev)"
    echo "tethra: $(g++ --version | head -1); $(package_version g++)"
    echo "  $(ld --version | head -1); $(package_version binutils)"
    echo "archives: $(package_version tar); $(package_version gzip); $(package_version python3); $(package_version zlib1g)"
} >dist/BUILDINFO

echo "dist/:"
cat dist/SHA256SUMS
