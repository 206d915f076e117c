#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole test suite there. Any finding, in a test or in a qelm-cli or jrt-sim it starts,
# fails the run; the reports are printed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
build="${QELM_SANITIZE_DIR:-$root/build-sanitize}"
# Debug keeps Qt's and our assertions on; -O1 keeps the suite's run time near the normal one.
flags="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"

# Address and leak reports go to files, so that one in a child process is seen even when its test
# only looks at the exit code. Undefined behaviour is reported on stderr (this runtime ignores a log
# path for it when combined with the address checks) and ends the process with exit code 87.
logs="$build/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:exitcode=86:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

status=0
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)") || status=$?
findings=0
for report in "$logs"/*; do
    [ -e "$report" ] || continue
    # The conversion child exists so that libmdb may crash on a damaged file without ending the
    # program; such a crash, inside libmdb, is the outcome its tests expect.
    if grep -q '#0 .* in mdb_.*libmdb' "$report" && grep -q 'ConvertAccessChildCommand::run' "$report"; then
        continue
    fi
    echo "==== $(basename "$report")"
    cat "$report"
    findings=1
done
if [ "$findings" -ne 0 ]; then
    echo "Os sanitizadores acusaram problemas (relatórios acima)." >&2
    exit 1
fi
exit "$status"
