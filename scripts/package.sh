#!/usr/bin/env bash
# Builds the program for release (in build/paket, without the tests) and the
# Debian package from it, and puts the package at build/<package>.deb:
#   apt-get install ./build/<package>.deb
# The package's path is the last line printed. With KVX_PAKET_ORDNER set to
# a build folder that is already configured (CI: the test build), the package
# is made from that folder instead of a release build of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
source scripts/ccache.sh
ordner=${KVX_PAKET_ORDNER:-build/paket}
if [ -z "${KVX_PAKET_ORDNER:-}" ]; then
    cmake -S . -B "$ordner" -DCMAKE_BUILD_TYPE=Release -DKVX_TESTS=OFF -DKVX_BENCH=OFF \
        "${kvx_cmake_start[@]}" >/dev/null
fi
cmake --build "$ordner" -j"$(nproc)" --target KVXKonfig KVXKonfig_ZT WRPKonfig NIVRA
rm -f "$ordner"/*.deb
(cd "$ordner" && cpack -G DEB)
pakete=("$ordner"/*.deb)
if [ ${#pakete[@]} -ne 1 ] || [ ! -f "${pakete[0]}" ]; then
    echo "cpack made no single package: ${pakete[*]}" >&2
    exit 1
fi
name=$(basename "${pakete[0]}")
if [ "$(realpath "$ordner")" != "$(realpath build)" ]; then
    rm -f build/"$(dpkg-deb -f "${pakete[0]}" Package)"_*.deb
    cp "${pakete[0]}" "build/$name"
fi
echo "build/$name"
