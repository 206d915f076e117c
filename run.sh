#!/usr/bin/env bash
# Sets up, builds and starts the program on the demo data (or on --data-dir DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
data_dir="$root/demo-data"
while [ $# -gt 0 ]; do
    case "$1" in
        --data-dir) data_dir="$2"; shift 2 ;;
        *) echo "uso: ./run.sh [--data-dir DIR]" >&2; exit 2 ;;
    esac
done
"$root/scripts/build.sh"
build="${QELM_BUILD_DIR:-$root/build}"
if [ "$data_dir" = "$root/demo-data" ] && [ ! -f "$data_dir/Requinfo.mdb" ]; then
    "$build/qelm-cli" demo "$data_dir"
fi
# The demo transmits through the stand-in of the regulator's program (password demo1234).
if [ "$data_dir" = "$root/demo-data" ] && [ -z "${QELM_JRT_PATH:-}" ]; then
    mkdir -p "$data_dir/jrt"
    cp "$build/jrt-sim" "$data_dir/jrt/jrt-sim"
    export QELM_JRT_PATH="$data_dir/jrt/jrt-sim"
fi
if [ -x "$build/qelm" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$build/qelm" --data-dir "$data_dir"
fi
"$build/qelm-cli" --data-dir "$data_dir" info
echo
echo "As janelas do programa precisam de uma tela gráfica; sem ela, use por exemplo: xvfb-run ./run.sh"
