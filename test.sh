#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
while [ $# -gt 0 ]; do
    case "$1" in
        --data-dir) export QELM_DATA_DIR="$2"; shift 2 ;;
        *) echo "uso: ./test.sh [--data-dir DIR]" >&2; exit 2 ;;
    esac
done
"$root/scripts/build.sh"
cd "${QELM_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)"
