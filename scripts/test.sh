#!/usr/bin/env bash
# Runs every test of Tethra: installs what is missing, builds the native,
# sanitizer and MinGW configurations and runs their tests (the native ones,
# the end-to-end tests of tethra on private X displays among them; the
# MinGW ones, those of tethra.exe among them, under Wine), then the bounded
# fuzz runs and the static analysis. Every suite runs even when an
# earlier one fails; the run exits non-zero when any of them failed.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

bash scripts/install-deps.sh || exit 1

native() {
    # Side by side: each end-to-end suite has an X display of its own.
    cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build build/native -j "$jobs" &&
        ctest --test-dir build/native -j "$jobs" --output-on-failure
}

sanitized() {
    CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTETHRA_SANITIZE=ON >/dev/null &&
        cmake --build build/sanitize -j "$jobs" &&
        ctest --test-dir build/sanitize --output-on-failure
}

windows() {
    cmake -S . -B build/mingw -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        >/dev/null &&
        cmake --build build/mingw -j "$jobs" &&
        ctest --test-dir build/mingw --output-on-failure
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

suite "native build, unit tests and end-to-end tests of tethra on X11" native
suite "native unit tests and hostile command lines under AddressSanitizer and UndefinedBehaviorSanitizer" sanitized
suite "MinGW-w64 build; unit tests and end-to-end tests of tethra.exe under Wine" windows
suite "bounded fuzzing" bash fuzz/run-bounded.sh
suite "static analysis" bash scripts/lint.sh

printf '\n'
for name in "${failures[@]}"; do
    printf 'FAILED: %s\n' "$name"
done
printf 'suites: %d passed, %d failed\n' "$passed" "$failed"
[ "$failed" -eq 0 ]
