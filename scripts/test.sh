#!/usr/bin/env bash
# Builds everything and runs the whole test suite through ctest, headless.
# With --sanitize the suite runs once more under AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer in build/sanitize; any finding
# fails the run. The normal build in build/ is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
source scripts/ccache.sh
# The test programs are independent (each test has its own settings folder),
# so ctest runs them side by side.
parallel=-j"$(nproc)"
if [ "${1:-}" = "--sanitize" ]; then
    flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_BENCH=OFF "${kvx_cmake_start[@]}" \
        -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
    # Only what ctest runs: the editions and tools are the same code, linked
    # once more under the sanitizers for nothing.
    cmake --build build/sanitize -j"$(nproc)" --target kvx_tests
    # Leaks inside Qt and the system libraries are theirs; scripts/lsan.supp
    # names each one that shows and why it is left alone.
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    cd build/sanitize
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure "$parallel"
    exit
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${kvx_cmake_start[@]}" >/dev/null
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure "$parallel"
