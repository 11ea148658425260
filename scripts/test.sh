#!/usr/bin/env bash
# Runs every test of Tethra: installs what is missing, builds the native,
# sanitizer and MinGW configurations, and runs their tests (the MinGW ones
# under Wine), then the end-to-end tests of tethra.exe, the bounded fuzz
# runs and the static analysis. Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

bash scripts/install-deps.sh

section() { printf '\n==== %s ====\n' "$1"; }

section "native build and unit tests"
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure

section "native unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTETHRA_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure

section "MinGW-w64 build; unit tests under Wine"
cmake -S . -B build/mingw -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build/mingw -j "$jobs"
ctest --test-dir build/mingw --output-on-failure

for extra in tests/wine/run.sh fuzz/run-bounded.sh scripts/lint.sh; do
    if [ -f "$extra" ]; then
        section "$extra"
        bash "$extra"
    fi
done
