#!/usr/bin/env bash
# Makes a release of the committed HEAD in dist/: the Windows zip and the
# Linux tarball (scripts/make-archives.sh), the bare tethra.exe, the Debian
# packages for Debian 12 and 13 (scripts/package-deb.sh), SHA256SUMS over
# those five and BUILDINFO (the tools that made them). Each package is
# installed with apt in a root filesystem of its release with GNOME Shell,
# and its extension enabled and confining there (the gnome_debian_package
# suite), before the release is made.
# Everything is built in a temporary clone with the tests off, and the
# archives are made without anything of the moment or the machine in them
# (names sorted, times from the commit, owner 0, fixed modes), so the same
# commit built with the same Debian packages gives the same SHA256SUMS.
#
# It refuses to start when the top entry of CHANGELOG.md is not the version
# in VERSION. Each step says its name; a step that fails stops the release,
# names itself, and leaves dist/ as it was: the new dist/ is made in the
# scratch folder and takes the old one's place only at the end.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

current_step=""
scratch=""
step() {
    current_step="$1"
    echo "release: $current_step"
}
finish() {
    local status=$?
    if [ -n "$scratch" ]; then
        rm -rf "$scratch"
    fi
    rm -rf "$root/dist.new"
    if [ "$status" -ne 0 ]; then
        echo "release: FAILED at step \"$current_step\" (status $status); dist/ is as it was" >&2
    fi
}
trap finish EXIT

step "check that the tree is committed"
if [ -n "$(git status --porcelain)" ]; then
    echo "release: the tree has uncommitted changes; a release is made from commits only" >&2
    git status --short >&2
    exit 1
fi

step "check VERSION against CHANGELOG.md"
commit="$(git rev-parse HEAD)"
version="$(tr -d '\n' <VERSION)"
if ! [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "release: VERSION holds '$version', not MAJOR.MINOR.PATCH" >&2
    exit 1
fi
top_entry="$(grep -m 1 '^## ' CHANGELOG.md || true)"
if ! [[ "$top_entry" =~ ^##\ ([^ ]+)\ -\ ([0-9]{4}-[0-9]{2}-[0-9]{2})$ ]] ||
    ! date -d "${BASH_REMATCH[2]}" >/dev/null 2>&1; then
    echo "release: the top entry of CHANGELOG.md is '$top_entry', not '## $version - YYYY-MM-DD'" >&2
    exit 1
fi
if [ "${BASH_REMATCH[1]}" != "$version" ]; then
    echo "release: the top entry of CHANGELOG.md is ${BASH_REMATCH[1]}, but VERSION holds $version" >&2
    exit 1
fi
# Every file in the archives and the package carries the commit's time.
epoch="$(git log -1 --format=%ct "$commit")"
commit_date="$(git log -1 --format=%cI "$commit")"

step "install the release job's packages"
bash scripts/install-deps.sh release

step "clone the commit"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-release.XXXXXX")"
tree="$scratch/tree"
new_dist="$scratch/dist"
echo "release $version of the committed HEAD $commit, built in a clone"
git clone --quiet --no-checkout "$root" "$tree"
git -C "$tree" -c advice.detachedHead=false checkout --quiet "$commit"

step "build tethra.exe"
cmake -S "$tree" -B "$tree/build/mingw" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$tree/build/mingw" -j "$jobs" --target tethra >/dev/null
step "build tethra"
cmake -S "$tree" -B "$tree/build/native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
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

mkdir "$new_dist"
step "make the Debian packages"
deb="$(SOURCE_DATE_EPOCH="$epoch" bash "$tree/scripts/package-deb.sh" "$tree/build/native" "$new_dist" 12)"
deb13="$(SOURCE_DATE_EPOCH="$epoch" bash "$tree/scripts/package-deb.sh" "$tree/build/native" "$new_dist" 13)"
step "check the Debian packages with lintian"
lintian --fail-on error,warning "$deb" "$deb13"
step "check each package installed and enabled on its release's GNOME Shell"
for check in "bookworm $deb" "trixie $deb13"; do
    read -r suite package <<<"$check"
    python3 "$tree/tests/e2e/run_suite.py" --backend gnome --suite gnome_debian_package --root-filesystem "$suite" \
        --writable-root --tool "deb=$package"
done

step "make the archives"
# After the package, whose Depends the Linux archive's text names.
SOURCE_DATE_EPOCH="$epoch" bash "$tree/scripts/make-archives.sh" "$tree" "$tree/build/mingw/tethra.exe" \
    "$tree/build/native/tethra" "$deb" "$new_dist" >/dev/null
install -m 0755 "$tree/build/mingw/tethra.exe" "$new_dist/tethra.exe"
touch --date="@$epoch" "$new_dist/tethra.exe"
linux="tethra-$version-linux-x86_64"
windows="tethra-$version-windows-x64"

step "write SHA256SUMS and BUILDINFO"
(cd "$new_dist" && sha256sum "$linux.tar.gz" "$windows.zip" tethra.exe "$(basename "$deb")" "$(basename "$deb13")" \
    >SHA256SUMS)

package_version() {
    dpkg-query -W -f='${Package} ${Version}' "$1"
}
{
    echo "Tethra $version, commit $commit ($commit_date)"
    echo "Debian $(cat /etc/debian_version), $(uname -m)"
    echo "tethra.exe: $(x86_64-w64-mingw32-g++-posix --version | head -1); $(package_version g++-mingw-w64-x86-64-posix)"
    echo "  $(x86_64-w64-mingw32-ld --version | head -1); $(package_version binutils-mingw-w64-x86-64); $(package_version mingw-w64-x86-64-dev)"
    echo "tethra: $(g++ --version | head -1); $(package_version g++)"
    echo "  $(ld --version | head -1); $(package_version binutils)"
    echo "archives: $(package_version tar); $(package_version gzip); $(package_version python3); $(package_version zlib1g)"
    echo "package: $(package_version dpkg); $(package_version dpkg-dev); $(package_version liblzma5)"
} >"$new_dist/BUILDINFO"

step "replace dist/"
# Copied next to dist/ first, so that the swap is two renames.
rm -rf dist.new dist.previous
cp -r "$new_dist" dist.new
if [ -e dist ]; then
    mv dist dist.previous
fi
mv dist.new dist
rm -rf dist.previous

echo "dist/:"
cat dist/SHA256SUMS
