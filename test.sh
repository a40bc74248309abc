#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Arguments go to ctest (-R playout).
# CASTORA_PRESET=asan or tsan runs the tests under a sanitizer.
set -euo pipefail
cd "$(dirname "$0")"

tools/setup.sh
# What the sanitizers must bear in third-party libraries. Races found on one address again are still reported: the
# list by which the thread sanitizer would drop them grows with every frame, until a real-time test falls behind.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/e2e/leaks.txt:print_suppressions=0}
export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$PWD/tests/e2e/races.txt:suppress_equal_addresses=0}
folder=build-${CASTORA_PRESET:-default}
if ! ctest --test-dir "${folder%-default}" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"; then
    echo "Some tests failed; their output is above, and ctest's log is ${folder%-default}/Testing/Temporary/LastTest.log."
    exit 1
fi
echo "All is built and tested. Next: ./run.sh starts Castora on its sample channel; README.md's \"A first hour\" goes on."
