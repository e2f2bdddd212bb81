#!/usr/bin/env bash
# Writes the README's picture of the deviation plot (docs/abweichung.png)
# from the real windows on the default bench, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kvx_bildschirmfoto
build/tests/kvx_bildschirmfoto docs/abweichung.png
