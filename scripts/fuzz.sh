#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET SECONDS
# (targets: datapacket protocol reportfile versionlist jetreader linhaestab arquivoenvio
# dispositivospublicados). Builds
# with clang into build-fuzz/ (or QELM_FUZZ_BUILD_DIR); new inputs go to
# build-fuzz/fuzz-corpus/TARGET, crashes to build-fuzz/fuzz-artifacts/TARGET. A finding worth
# keeping goes into fuzz/corpus/TARGET.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 2 ]; then
    echo "uso: scripts/fuzz.sh ALVO SEGUNDOS" >&2
    exit 2
fi
target="$1"
seconds="$2"
[ -d "$root/fuzz/corpus/$target" ] || { echo "alvo desconhecido: $target" >&2; exit 2; }

build="$("$root/scripts/fuzz-build.sh" "fuzz_$target")"
corpus="$build/fuzz-corpus/$target"
artifacts="$build/fuzz-artifacts/$target"
mkdir -p "$corpus" "$artifacts"
export QT_QPA_PLATFORM=offscreen
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/corpus/$target"
