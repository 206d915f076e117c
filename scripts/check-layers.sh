#!/usr/bin/env bash
# Fails when a source file includes from a floor above its own (see docs/ARCHITECTURE.md, "Layout"),
# or when a subsystem's core includes windows (widgets/ or any ui/ folder).
set -euo pipefail
cd "$(dirname "$0")/../src"

floor() {
    case "$1" in
        platform) echo 0 ;;
        common) echo 1 ;;
        data) echo 2 ;;
        widgets) echo 3 ;;
        plans | network | clauses | notes_fees | reports | submission | baseupdate) echo 4 ;;
        app) echo 5 ;;
        qelm | cli) echo 6 ;;
        *) echo "" ;;
    esac
}

status=0
while IFS= read -r file; do
    own=${file%%/*}
    own_floor=$(floor "$own")
    if [ -z "$own_floor" ]; then
        echo "$file: the folder src/$own is not a known floor" >&2
        status=1
        continue
    fi
    core=1
    case "$file" in */ui/*) core=0 ;; esac
    while IFS=: read -r line target; do
        top=${target%%/*}
        [ "$top" = "$target" ] && continue # same folder
        target_floor=$(floor "$top")
        [ -z "$target_floor" ] && continue # generated or outside src
        if [ "$target_floor" -gt "$own_floor" ]; then
            echo "src/$file:$line: includes $target from a floor above its own" >&2
            status=1
        elif [ "$own_floor" -eq 4 ] && [ "$core" -eq 1 ] && { [ "$top" = widgets ] || [[ "$target" == */ui/* ]]; }; then
            echo "src/$file:$line: a subsystem's core includes the window $target" >&2
            status=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

if [ "$status" -eq 0 ]; then
    echo "Camadas: nenhuma inclusão de um andar acima."
fi
exit "$status"
