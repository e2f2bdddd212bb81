#!/usr/bin/env bash
# Builds and starts the program; the edition is the first argument
# (KVXKonfig, KVXKonfig_ZT, WRPKonfig or NIVRA; default KVXKonfig).
set -euo pipefail
cd "$(dirname "$0")/.."
ausgabe="${1:-KVXKonfig}"
bash scripts/abhaengigkeiten.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$ausgabe"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "no display found: starting under a virtual X server (xvfb-run)"
    exec xvfb-run -a "./build/$ausgabe"
fi
exec "./build/$ausgabe"
