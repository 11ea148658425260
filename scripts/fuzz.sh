#!/usr/bin/env bash
# Fuzzes Tethra's portable logic with libFuzzer:
#
#     bash scripts/fuzz.sh [seconds] [jobs]
#     bash scripts/fuzz.sh --bounded
#
# seconds: how long each fuzzing process runs (default 600).
# jobs:    fuzzing processes per target, run side by side (default: the
#          cores divided by the number of targets, at least 1).
#
# Builds the targets in build/fuzz (scripts/build.sh fuzz), starts each from
# the seed corpus in fuzz/corpus/<target>/ and grows a working corpus in
# $TETHRA_FUZZ_WORK (default build/fuzz/work), never the seed corpus.
# Prints executions and findings per target and in total; exits non-zero
# on any finding, which is kept in $TETHRA_FUZZ_WORK/findings/<time>/.
#
# --bounded is the test command's run: one process per target for
# TETHRA_FUZZ_SECONDS (default 60) on a scratch copy of the seed corpus;
# findings are kept in build/fuzz/bounded-findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Run on its own, it installs what it needs; scripts/test.sh has done that.
if [ -z "${TETHRA_DEPS_READY:-}" ]; then
    bash scripts/install-deps.sh test
fi

if [ "${1:-}" = "--bounded" ]; then
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    status=0
    TETHRA_DEPS_READY=1 TETHRA_FUZZ_WORK="$scratch" bash "$root/scripts/fuzz.sh" "${TETHRA_FUZZ_SECONDS:-60}" 1 ||
        status=$?
    if [ "$status" -ne 0 ] && [ -d "$scratch/findings" ]; then
        mkdir -p "$root/build/fuzz/bounded-findings"
        cp -r "$scratch/findings/." "$root/build/fuzz/bounded-findings/"
        echo "findings kept in build/fuzz/bounded-findings/" >&2
    fi
    exit "$status"
fi

targets=(number_reading command_line confinement)
seconds="${1:-600}"
jobs="${2:-$(( $(nproc) / ${#targets[@]} ))}"
if [ "$jobs" -lt 1 ]; then
    jobs=1
fi
work="${TETHRA_FUZZ_WORK:-$root/build/fuzz/work}"
findings_dir="$work/findings/$(date -u +%Y%m%dT%H%M%S)"

TETHRA_BUILD_DIR=build/fuzz bash scripts/build.sh fuzz "${targets[@]/%/_fuzzer}" >/dev/null

# Options of one target: the command-line fuzzer reaches the 32,767 units of
# the longest command line.
target_options() {
    case "$1" in
        number_reading) echo "-dict=$root/fuzz/number_reading.dict" ;;
        command_line) echo "-dict=$root/fuzz/command_line.dict -max_len=65536" ;;
        *) echo "" ;;
    esac
}

pids=()
stop_fuzzers() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap 'stop_fuzzers; exit 130' INT TERM

mkdir -p "$findings_dir" "$work/logs"
for target in "${targets[@]}"; do
    mkdir -p "$work/corpus/$target"
    for seed in "fuzz/corpus/$target/"*; do
        if [ ! -e "$work/corpus/$target/$(basename "$seed")" ]; then
            cp "$seed" "$work/corpus/$target/"
        fi
    done
    rm -f "$work/logs/$target".*.log
    for job in $(seq 1 "$jobs"); do
        # shellcheck disable=SC2046
        timeout --signal=INT $((seconds + 120)) \
            "build/fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$findings_dir/$target-" $(target_options "$target") \
            "$work/corpus/$target" >"$work/logs/$target.$job.log" 2>&1 &
        pids+=($!)
    done
done

failed_processes=0
for pid in "${pids[@]}"; do
    if ! wait "$pid"; then
        failed_processes=$((failed_processes + 1))
    fi
done
trap - INT TERM

total_executions=0
total_findings=0
printf '\n%-16s %9s %15s %9s\n' target processes executions findings
for target in "${targets[@]}"; do
    executions=0
    for log in "$work/logs/$target".*.log; do
        count="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
        executions=$((executions + ${count:-0}))
    done
    findings="$(find "$findings_dir" -name "$target-*" -type f | wc -l)"
    printf '%-16s %9d %15d %9d\n' "$target" "$jobs" "$executions" "$findings"
    total_executions=$((total_executions + executions))
    total_findings=$((total_findings + findings))
done
printf '%-16s %9d %15d %9d\n' total $((jobs * ${#targets[@]})) "$total_executions" "$total_findings"
printf '(%s s per process, %s)\n' "$seconds" "$(date -u +%F)"

if [ "$total_findings" -ne 0 ] || [ "$failed_processes" -ne 0 ]; then
    echo "fuzzing failed: $total_findings finding(s), $failed_processes process(es) ended in error" >&2
    find "$findings_dir" -type f >&2
    for log in "$work/logs/"*.log; do
        if grep -q -E '^==[0-9]+==ERROR|property broken|deadly signal' "$log"; then
            echo "---- $log" >&2
            grep -m 1 -A 30 -E '^==[0-9]+==ERROR|property broken|deadly signal' "$log" >&2
        fi
    done
    exit 1
fi
