#!/bin/sh
# Runs one fuzz target for a fixed number of inputs: run_fuzzer.sh TARGET SEEDS WORK RUNS [OPTIONS]
# The seeds are only read; new inputs and any crashing one go below WORK, emptied first. Exits
# non-zero, naming the crashing input, when the target crashes, leaks or hangs.
set -eu
target="$1" seeds="$2" work="$3" runs="$4"
shift 4
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
if ! "$target" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds"; then
    echo "The fuzz target failed; the input is kept in $work/artifacts:" >&2
    ls -l "$work/artifacts" >&2
    exit 1
fi
