#!/usr/bin/env bash
# Prints the URL of a running network video sender: Castora's output NDI0, or the one named. ffplay "$(tools/output-url.sh)"
# The folder is found as the programs find it: $CASTORA_RUNTIME_DIR, else $XDG_RUNTIME_DIR/castora, else /dev/shm.
set -euo pipefail
name=${1:-NDI0}
folder=${CASTORA_RUNTIME_DIR:-${XDG_RUNTIME_DIR:+$XDG_RUNTIME_DIR/castora}}
encoded=${name//%/%25}
file=${folder:-/dev/shm/castora-$(id -u)}/video/${encoded//\//%2F}
# A sender holds a lock on its file while it runs; a file without one was left by a sender that has ended.
if [[ ! -f $file ]] || flock --nonblock --shared "$file" true; then
    echo "No sender named $name is running (looked in ${file%/*})." >&2
    exit 1
fi
cat "$file"
