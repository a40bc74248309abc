#!/usr/bin/env bash
# Installs the missing packages of packages.txt, then builds the named targets (all, when none is named).
# CASTORA_PRESET chooses a preset of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${CASTORA_PRESET:-default}
folder=build-$preset
folder=${folder%-default}
mkdir -p "$folder"
log=$PWD/$folder/setup.log

# Runs a step with its output in the log; when it fails, shows the end of the log.
quietly() {
    local what=$1
    shift
    echo "  $what"
    if ! "$@" >>"$log" 2>&1; then
        echo "Failed: $what. The end of $log:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
}

missing=()
for package in $(sed 's/#.*//' packages.txt); do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing ${#missing[@]} packages; apt's output goes to $log"
    : >"$log"
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    quietly "updating the package lists" "${as_root[@]}" apt-get update -q
    quietly "installing ${missing[*]:0:5}${missing[5]:+ and $((${#missing[@]} - 5)) more}" \
        "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

echo "Building ${*:-everything} in $folder"
cmake --preset "$preset" --log-level=WARNING
cmake --build "$folder" --target "${@:-all}"
