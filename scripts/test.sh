#!/usr/bin/env bash
# Runs every test of Tethra: installs what is missing, builds the native,
# sanitizer and MinGW configurations (scripts/build.sh) and runs their tests
# (the native ones, the end-to-end tests of tethra on private X displays
# among them; the MinGW ones, those of tethra.exe among them, under Wine),
# then the bounded fuzz runs and the static analysis. Every suite runs even
# when an earlier one fails; the run exits non-zero when any of them failed.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh test || exit 1
# The suites below that install by themselves when run alone need not.
export TETHRA_DEPS_READY=1
# Each configuration in its own folder, whatever TETHRA_BUILD_DIR says.
unset TETHRA_BUILD_DIR

# Tests side by side: each end-to-end suite has a display (and a Wine
# prefix) of its own. The look ahead (the GNOME suites on Debian unstable's
# shell) is left out: unstable changes daily.
configuration() {
    bash scripts/build.sh "$1" && ctest --test-dir "build/$1" --output-on-failure -j "$(nproc)" -LE look-ahead
}

passed=0
failed=0
failures=()
suite() {
    local name="$1"
    shift
    printf '\n==== %s ====\n' "$name"
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        failures+=("$name")
    fi
}

suite "native build, unit tests and end-to-end tests of tethra on X11" configuration native
suite "native unit tests and hostile command lines under AddressSanitizer and UndefinedBehaviorSanitizer" configuration sanitize
suite "MinGW-w64 build; unit tests and end-to-end tests of tethra.exe under Wine" configuration mingw
suite "bounded fuzzing" bash scripts/fuzz.sh --bounded
suite "static analysis" bash scripts/lint.sh

printf '\n'
for name in "${failures[@]}"; do
    printf 'FAILED: %s\n' "$name"
done
printf 'suites: %d passed, %d failed\n' "$passed" "$failed"
[ "$failed" -eq 0 ]
