#!/usr/bin/env bash
# Fuzzes the readers of outside data: tools/fuzz.sh [seconds each] [reader ...]
# Needs the packages clang-19, libclang-rt-19-dev and llvm-19. Logs and findings are left in build-fuzz/runs.
set -euo pipefail
cd "$(dirname "$0")/.."

CASTORA_PRESET=fuzz tools/setup.sh fuzz_readers
export fuzzer=$PWD/build-fuzz/tests/fuzz_readers seconds=${1:-180}
readers=${*:2}

fuzz() {
    local run=build-fuzz/runs/$1 verdict=clean
    rm -rf "$run" && mkdir -p "$run/corpus" && cd "$run"
    # A reader may ask for as much memory as a file truly describes, and must bear a refusal.
    CASTORA_FUZZ_READER=$1 ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 "$fuzzer" corpus \
        -max_total_time="$seconds" -timeout=60 -rss_limit_mb=6000 -print_final_stats=1 >log 2>&1 || verdict=FAILED
    echo "$1: $verdict after $(sed -n 's/^stat::number_of_executed_units: *//p' log) inputs"
    [[ $verdict == clean ]]
}
export -f fuzz
printf '%s\n' ${readers:-$("$fuzzer")} | xargs -P "${CASTORA_FUZZ_JOBS:-4}" -n 1 bash -c 'fuzz "$0"'
