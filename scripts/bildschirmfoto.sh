#!/usr/bin/env bash
# Writes the README's pictures of the plots (docs/abweichung.png,
# docs/feuchte.png, docs/verlauf.png) from the real windows on the default
# bench, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kvx_bildschirmfoto
for art in abweichung feuchte verlauf; do
    build/tests/kvx_bildschirmfoto "$art" "docs/$art.png"
done
