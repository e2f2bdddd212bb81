#!/usr/bin/env bash
# Builds and starts the program; the edition is the first argument
# (KVXKonfig, KVXKonfig_ZT, WRPKonfig or NIVRA; default KVXKonfig).
set -euo pipefail
cd "$(dirname "$0")/.."
ausgabe="${1:-KVXKonfig}"
bash scripts/abhaengigkeiten.sh
source scripts/ccache.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${kvx_cmake_start[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target "$ausgabe"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    # Nobody sees a virtual screen: say so before the program sits there.
    cat >&2 <<HINWEIS
No display found: $ausgabe starts on an invisible virtual X server (xvfb-run)
and runs until it is stopped. Stop it with Ctrl+C. To see the program, run
this script in a desktop session or with DISPLAY set (ssh -X, for example).
HINWEIS
    exec xvfb-run -a "./build/$ausgabe"
fi
exec "./build/$ausgabe"
