#!/usr/bin/env bash
# Installs what the build needs and is missing, from Debian's packages.
set -euo pipefail
pakete=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
        # the journal of writes
        libqt6sql6-sqlite
        qt6-tools-dev qt6-translations-l10n libgl-dev libgtest-dev googletest xvfb xauth
        fonts-dejavu-core poppler-utils libbenchmark-dev
        # the fuzz targets: clang with its libFuzzer and sanitizer runtimes
        clang libclang-rt-14-dev
        # the Debian package and its checks
        dpkg-dev file desktop-file-utils appstream lintian
        # a second build of the same sources compiles nothing twice
        ccache)
fehlend=()
for p in "${pakete[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
    echo "installing: ${fehlend[*]}"
    als_root=()
    [ "$(id -u)" -eq 0 ] || als_root=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${als_root[@]}" apt-get update -q
    "${als_root[@]}" apt-get install -y -q --no-install-recommends "${fehlend[@]}"
fi
