#!/usr/bin/env bash
# Fuzzes the readers of outside data: tools/fuzz.sh [seconds each] [reader ...]
# Installs Clang's fuzzer where it is missing. Logs and findings are left in build-fuzz/runs.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for package in clang-19 libclang-rt-19-dev llvm-19; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
if ((${#missing[@]})); then
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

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
