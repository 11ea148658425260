#!/usr/bin/env bash
# Tethra's benchmark, run on demand (not by CI):
#
#     bash scripts/bench.sh [escapes per row, default 500] [--without-wine]
#
# Installs what is missing, builds the native and MinGW configurations in
# Release with the benchmark's programs (build/bench/), then measures every
# program beside its minimal loop on one private Xvfb display (bench/bench.py)
# and prints the table. Raw samples and the table go to build/bench/results/,
# the plot to docs/images/bench-latency.png. The native program's row reads
# build/bench/native/tethra, or TETHRA_NATIVE_PROGRAM when that is set; the
# tethra.exe rows read build/bench/mingw/tethra.exe, or TETHRA_WINDOWS_PROGRAM;
# --without-wine leaves them out. The native program is also measured beside
# its build without pointer barriers (bench/no_pointer_barriers.cpp), and
# with pushes of relative motion.
# The GNOME rows (bench/gnome_bench.py) run the native program in a private
# GNOME Shell session, once on this machine's GNOME Shell (Debian 12: 43),
# once on Debian 13's (48, in a root filesystem that scripts/make-rootfs.sh
# makes when it is missing); the KWin rows (bench/kwin_bench.py) the KWin
# plugin in a private KWin in the Debian 13 root filesystem; both need root:
# without it they say so.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
escapes="${1:-500}"
only=()
if [ "${2:-}" = "--without-wine" ]; then
    only=(--without-wine)
fi

bash scripts/install-deps.sh bench

cmake -S . -B build/bench/native -DCMAKE_BUILD_TYPE=Release -DTETHRA_BENCH=ON >/dev/null
cmake --build build/bench/native -j "$jobs" >/dev/null
cmake -S . -B build/bench/mingw -DCMAKE_BUILD_TYPE=Release -DTETHRA_BENCH=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake --no-warn-unused-cli >/dev/null
cmake --build build/bench/mingw -j "$jobs" --target tethra windows_loop empty_program >/dev/null

# Debian's own python3, as the test harness uses: it has python3-xlib.
python=/usr/bin/python3
if [ ! -x "$python" ]; then
    python=python3
fi

rm -rf build/bench/results
"$python" bench/bench.py \
    --tool build/bench/native/bench/escape_latency \
    --native-loop build/bench/native/bench/native_loop \
    --native-program "${TETHRA_NATIVE_PROGRAM:-build/bench/native/tethra}" \
    --native-without-barriers build/bench/native/bench/tethra_without_barriers \
    --tethra-exe "${TETHRA_WINDOWS_PROGRAM:-build/bench/mingw/tethra.exe}" \
    --windows-loop build/bench/mingw/bench/windows_loop.exe \
    --empty-exe build/bench/mingw/bench/empty_program.exe \
    --results build/bench/results \
    --plot docs/images/bench-latency.png \
    --escapes "$escapes" "${only[@]}"
for shell in "" "--root-filesystem trixie"; do
    # shellcheck disable=SC2086
    "$python" bench/gnome_bench.py \
        --program "${TETHRA_NATIVE_PROGRAM:-build/bench/native/tethra}" \
        --results build/bench/results \
        --pushes "$(( (escapes + 4) / 5 ))" $shell
done
"$python" bench/kwin_bench.py \
    --program "${TETHRA_NATIVE_PROGRAM:-build/bench/native/tethra}" \
    --results build/bench/results \
    --pushes "$(( (escapes + 4) / 5 ))"
