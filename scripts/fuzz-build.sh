#!/usr/bin/env bash
# Configures (once) and builds the named fuzz targets with clang and libFuzzer into build-fuzz/
# (or QELM_FUZZ_BUILD_DIR); prints the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" clang libclang-rt-14-dev >&2
build="${QELM_FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQELM_FUZZ=ON >&2
fi
cmake --build "$build" --parallel "$(nproc)" --target "$@" >&2
echo "$build"
