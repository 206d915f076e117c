#!/usr/bin/env bash
# Replays every fuzz corpus once through its instrumented target (a few seconds once built):
# any crash, leak or sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=()
for dir in "$root"/fuzz/corpus/*/; do
    targets+=("fuzz_$(basename "$dir")")
done
build="$("$root/scripts/fuzz-build.sh" "${targets[@]}")"
cd "$build"
ctest --output-on-failure -L fuzz
