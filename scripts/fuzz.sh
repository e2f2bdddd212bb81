#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into build/fuzz and runs them.
#   scripts/fuzz.sh SECONDS     each target that long, from its checked-in
#                               corpus; what it finds new stays in
#                               build/fuzz/neu/<target>, crashes in
#                               build/fuzz/funde/
#   scripts/fuzz.sh --ci RUNS   each target over its corpus, then RUNS inputs
#                               from seed 1, so that a run repeats exactly
# A crash fails the script; its input belongs in fuzz/korpus/<target>/ once
# the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
source scripts/ccache.sh
ziele=(pruefstand kurvendatei liddatei zahleingabe codepage)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKVX_FUZZ=ON -DKVX_TESTS=OFF -DKVX_BENCH=OFF "${kvx_cmake_start[@]}" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target "${ziele[@]/#/fuzz_}"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
mkdir -p build/fuzz/funde
for z in "${ziele[@]}"; do
    korpus=fuzz/korpus/$z
    neu=build/fuzz/neu/$z
    mkdir -p "$neu"
    optionen=(-artifact_prefix=build/fuzz/funde/"$z"- -print_final_stats=1 -max_len=8192)
    if [ "${1:-}" = "--ci" ]; then
        echo "== $z: corpus"
        build/fuzz/fuzz/fuzz_"$z" "${optionen[@]}" -runs=0 "$korpus"
        echo "== $z: ${2:-20000} runs from seed 1"
        rm -rf "$neu" && mkdir -p "$neu"
        build/fuzz/fuzz/fuzz_"$z" "${optionen[@]}" -seed=1 -runs="${2:-20000}" "$neu" "$korpus"
    else
        echo "== $z: ${1:-60} s"
        build/fuzz/fuzz/fuzz_"$z" "${optionen[@]}" -max_total_time="${1:-60}" "$neu" "$korpus"
    fi
done
