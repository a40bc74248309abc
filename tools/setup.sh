#!/usr/bin/env bash
# Installs the missing packages of packages.txt, then builds the named targets (all, when none is named).
# CASTORA_PRESET chooses a preset of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for package in $(sed 's/#.*//' packages.txt); do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset=${CASTORA_PRESET:-default}
folder=build-$preset
cmake --preset "$preset" --log-level=WARNING
cmake --build "${folder%-default}" --target "${@:-all}"
