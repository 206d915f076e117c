#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, and any named as
# arguments; does nothing when all are present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins
    mdbtools mdbtools-dev libxlsxwriter-dev libssl-dev zlib1g-dev
    sqlite3 libsqlite3-dev time poppler-utils unrtf fonts-liberation fonts-liberation2 fonts-dejavu-core
    qt6-translations-l10n
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Instalando pacotes: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
else
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
