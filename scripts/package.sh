#!/usr/bin/env bash
# Builds the program for release (in build/paket, without the tests) and the
# Debian package from it, and puts the package at build/<package>.deb:
#   apt-get install ./build/<package>.deb
# The package's path is the last line printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
ordner=build/paket
cmake -S . -B "$ordner" -DCMAKE_BUILD_TYPE=Release -DKVX_TESTS=OFF -DKVX_BENCH=OFF >/dev/null
cmake --build "$ordner" -j"$(nproc)"
rm -f "$ordner"/*.deb
(cd "$ordner" && cpack -G DEB)
pakete=("$ordner"/*.deb)
if [ ${#pakete[@]} -ne 1 ] || [ ! -f "${pakete[0]}" ]; then
    echo "cpack made no single package: ${pakete[*]}" >&2
    exit 1
fi
name=$(basename "${pakete[0]}")
rm -f build/"$(dpkg-deb -f "${pakete[0]}" Package)"_*.deb
cp "${pakete[0]}" "build/$name"
echo "build/$name"
