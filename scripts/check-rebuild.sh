#!/usr/bin/env bash
# Builds the committed HEAD twice, in two clones whose paths differ in
# length, the second build starting at least 2 s after the first ended, and
# compares the programs byte for byte: tethra.exe, and the native tethra
# when the tree has that target. Uncommitted changes are not part of HEAD
# and so are not what is checked.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

commit="$(git -C "$root" rev-parse HEAD)"
echo "rebuild check of the committed HEAD $commit (uncommitted changes are not checked)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-rebuild.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# Builds the programs of the commit in a fresh clone at $1 and prints the
# paths of those it built, relative to the clone. Nothing is set for the
# occasion (no SOURCE_DATE_EPOCH): a plain build must give the same bytes.
build_clone() {
    local tree="$1"
    git clone --quiet --no-checkout "$root" "$tree"
    git -C "$tree" -c advice.detachedHead=false checkout --quiet "$commit"
    cmake -S "$tree" -B "$tree/build/mingw" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$tree/build/mingw" -j "$jobs" --target tethra >/dev/null
    echo build/mingw/tethra.exe
    cmake -S "$tree" -B "$tree/build/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
    local targets
    targets="$(cmake --build "$tree/build/native" --target help)"
    if grep -qx '\.\.\. tethra' <<<"$targets"; then
        cmake --build "$tree/build/native" -j "$jobs" --target tethra >/dev/null
        echo build/native/tethra
    fi
}

first="$scratch/a"
second="$scratch/a-clone-at-a-longer-path"
programs="$(build_clone "$first")"
first_done="$(date +%s%N)"
# The second build may not share the first one's seconds, or a time stamp
# taken from the clock could match by chance.
while [ $(($(date +%s%N) - first_done)) -lt 2000000000 ]; do
    sleep 0.1
done
second_programs="$(build_clone "$second")"

if [ "$programs" != "$second_programs" ]; then
    echo "the two clones built different programs: [$programs] and [$second_programs]"
    exit 1
fi
if ! grep -qx build/native/tethra <<<"$programs"; then
    echo "no native tethra target in this tree: only tethra.exe is compared"
fi
status=0
while read -r program; do
    if cmp "$first/$program" "$second/$program"; then
        echo "same bytes: $program ($(stat -c %s "$first/$program") bytes)"
    else
        echo "DIFFERENT: $program"
        status=1
    fi
done <<<"$programs"
exit "$status"
