#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Arguments go to ctest (-R playout).
# CASTORA_PRESET=asan or tsan runs the tests under a sanitizer.
set -euo pipefail
cd "$(dirname "$0")"

tools/setup.sh
folder=build-${CASTORA_PRESET:-default}
ctest --test-dir "${folder%-default}" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
