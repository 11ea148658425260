#!/usr/bin/env bash
# Builds Tethra and runs it on your X display:
#
#     bash scripts/run.sh X Y WIDTH HEIGHT          the native X11 program
#     bash scripts/run.sh --wine X Y WIDTH HEIGHT   tethra.exe under Wine
#
# The parameters go to the program as they are (with fewer than four it shows
# its usage message). Installs what it needs first, and only that
# (scripts/install-deps.sh run, or wine). Builds the program alone, without
# the tests, in a folder of its own (build/run, or build/run-wine), so that
# it never changes a test build's settings. Under Wine it runs in your
# default Wine prefix, or in WINEPREFIX.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

config=native
if [ "${1:-}" = "--wine" ]; then
    config=wine
    shift
fi

# The native program says so itself, as its usage text needs no display;
# Wine would only print a driver error.
if [ "$config" = wine ] && [ -z "${DISPLAY:-}" ]; then
    cat >&2 <<'MESSAGE'
run.sh: no X display (DISPLAY is not set), so Wine has nowhere to show Tethra's window.
Run it from a desktop session, set DISPLAY to a running X server (for example DISPLAY=:0),
or give it a virtual one:  xvfb-run -a bash scripts/run.sh --wine X Y WIDTH HEIGHT
MESSAGE
    exit 2
fi

if [ "$config" = native ]; then
    bash scripts/install-deps.sh run
    build=build/run
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
else
    bash scripts/install-deps.sh wine
    build=build/run-wine
    # The toolchain file counts only on the first run in a folder; on later
    # runs CMake would say it went unused.
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake --no-warn-unused-cli >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target tethra >/dev/null

if [ "$config" = native ]; then
    exec "$build/tethra" "$@"
fi

# Debian's wine64 runs 64-bit programs without the wrapper's warning about a
# missing 32-bit Wine.
wine=/usr/lib/wine/wine64
if [ ! -x "$wine" ]; then
    wine="$(command -v wine64 || command -v wine)"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
# A first run makes the prefix; this keeps it from asking to install Mono or Gecko.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec "$wine" "$build/tethra.exe" "$@"
