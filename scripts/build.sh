#!/usr/bin/env bash
# Configures and builds one configuration of Tethra, or only the targets
# named:
#
#     bash scripts/build.sh CONFIG [TARGET...]
#
# CONFIG   folder          what
# native   build/native    the portable core and its unit tests (Release)
# sanitize build/sanitize  the same with clang++, AddressSanitizer and UBSan
# mingw    build/mingw     tethra.exe, its tests and the Wine tools (MinGW-w64)
# fuzz     build/fuzz      the libFuzzer targets (clang++)
#
# TETHRA_BUILD_DIR, when set, is the folder instead. Installs nothing: the
# command that calls it has done that. The tests are asked for by name
# (BUILD_TESTING=ON), so that a folder configured without them gets them
# back.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if [ $# -lt 1 ]; then
    echo "usage: bash scripts/build.sh native|sanitize|mingw|fuzz [TARGET...]" >&2
    exit 2
fi
config="$1"
shift
build="${TETHRA_BUILD_DIR:-build/$config}"

case "$config" in
    native) cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null ;;
    sanitize)
        CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DTETHRA_SANITIZE=ON >/dev/null
        ;;
    mingw)
        # The toolchain file counts only on the first run in a folder; on later
        # runs CMake would say it went unused.
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
            -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake --no-warn-unused-cli >/dev/null
        ;;
    fuzz)
        CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTETHRA_FUZZ=ON \
            >/dev/null
        ;;
    *)
        echo "build.sh: unknown configuration '$config' (native, sanitize, mingw or fuzz)" >&2
        exit 2
        ;;
esac

if [ $# -gt 0 ]; then
    cmake --build "$build" -j "$(nproc)" --target "$@"
else
    cmake --build "$build" -j "$(nproc)"
fi
