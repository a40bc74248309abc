#!/usr/bin/env bash
# Installs what is missing, builds, and starts Castora or the named program: ./run.sh [program [arguments]]
set -euo pipefail
root=$(dirname "$0")
program=${1:-Castora}

CASTORA_PRESET=default "$root/tools/setup.sh" "$program"
exec "$root/build/bin/$program" "${@:2}"
