#!/usr/bin/env bash
# The bounded fuzz run of the test command: every libFuzzer target for about
# a minute, side by side, from a scratch copy of the seed corpus (the seed
# corpus in the repository is never grown here). Fails on any finding; the
# input that caused it is kept under build/fuzz/bounded-findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

status=0
TETHRA_FUZZ_WORK="$scratch" bash "$root/scripts/fuzz.sh" "${TETHRA_FUZZ_SECONDS:-60}" 1 || status=$?
if [ "$status" -ne 0 ] && [ -d "$scratch/findings" ]; then
    mkdir -p "$root/build/fuzz/bounded-findings"
    cp -r "$scratch/findings/." "$root/build/fuzz/bounded-findings/"
    echo "findings kept in build/fuzz/bounded-findings/" >&2
fi
exit "$status"
