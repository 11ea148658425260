#!/usr/bin/env bash
# Takes the README's pictures of the real tethra.exe under Wine, on a private
# Xvfb display: docs/images/stop-window.png and docs/images/usage.png.
# Builds in build/mingw, or in TETHRA_BUILD_DIR when that is set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
build="${TETHRA_BUILD_DIR:-build/mingw}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
fi
cmake --build "$build" --target tethra probe -j "$(nproc)" >/dev/null
python3 tests/wine/screenshots.py --tethra "$build/tethra.exe" --probe "$build/tests/wine/probe.exe" --out docs/images
echo "Wrote docs/images/stop-window.png and docs/images/usage.png"
