#!/usr/bin/env bash
# Runs the graphics, output, render server, designer, trimmer and checker tests, those of the picture scaler's and the
# player's threads (media/core, media/player), of the decoders and their shared pictures (media/source), of the clip
# checks (media/check) and of the program model, whose clip checker works beside the window thread, and every
# end-to-end script that starts one of the five programs, under the thread sanitizer: tools/race-check.sh [ctest args]
# Builds into build-tsan. Fails on any report: a unit test fails on one by itself, but the programs that a script
# starts are killed at its end, so their reports are found in ctest's log.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(graphics/compositor graphics/draw2d graphics/image graphics/objects media/core media/player media/source
    media/output media/check playout/model renderserver designer designer/grid designer/treelist trimmer checker)
targets=("${folders[@]//\//_}")
scripts=$(grep -l -E 'Castora|Pixmere|Glyphon|Snipora|Probexa' tests/e2e/test_*.py | xargs -n1 basename -s .py)

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
CASTORA_PRESET=tsan tools/setup.sh "${targets[@]/%/_test}" Castora Pixmere Glyphon Snipora Probexa

export TSAN_OPTIONS=suppressions=$PWD/tests/e2e/races.txt:suppress_equal_addresses=0
pattern="^($(IFS='|'; echo "${folders[*]}"))/|^e2e/($(echo $scripts | tr ' ' '|'))\$"
log=build-tsan/Testing/Temporary/LastTest.log
status=0
ctest --test-dir build-tsan --parallel 3 --output-on-failure --no-tests=error -R "$pattern" "$@" || status=$?
reports=$(grep -c '^WARNING: ThreadSanitizer' "$log" || true)
if ((reports)); then
    echo "The thread sanitizer reported $reports times; the reports are in $log." >&2
    exit 1
fi
((status == 0)) && echo "No race reported."
exit "$status"
