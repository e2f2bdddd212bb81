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
    cat >&2 <<EOF
No display: neither DISPLAY nor WAYLAND_DISPLAY is set.
$ausgabe starts on an invisible virtual screen (xvfb-run): nothing will show,
and this command returns only when the program ends. Stop it with Ctrl+C.
To see the program, run this on a desktop, or log in with "ssh -X".
EOF
    exec xvfb-run -a "./build/$ausgabe"
fi
exec "./build/$ausgabe"
