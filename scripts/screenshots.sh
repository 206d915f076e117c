#!/usr/bin/env bash
# Builds the program and saves PNG pictures of its main windows on the demo data, drawn by a
# virtual X server, into screenshots/ (or the folder given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/screenshots}"
"$root/scripts/deps.sh" xvfb xauth
"$root/scripts/build.sh"
build="${QELM_BUILD_DIR:-$root/build}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/qelm-cli" demo "$data" >/dev/null
# Nothing listens on the discard port: the version check gives up at once.
QELM_VERSION_URL="http://127.0.0.1:9/versis.xml" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24" "$build/qelm-screenshots" "$data" "$out"
