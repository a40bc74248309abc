#!/usr/bin/env bash
# Installs what is missing, builds, and starts Castora or the named program: ./run.sh [program [arguments]]
set -euo pipefail
root=$(dirname "$0")
program=${1:-Castora}

CASTORA_PRESET=default "$root/tools/setup.sh" "$program"
if [[ $program == Castora && ! -e "$root/build/bin/Ombrix Ndi.ini" ]]; then
    "$root/tools/sample-channel.sh" "$root/build/bin"
fi
exec "$root/build/bin/$program" "${@:2}"
