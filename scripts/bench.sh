#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all; prints the table and
# writes build/bench/results.json.
#   bash scripts/bench.sh           the full run (medians of several runs), in
#                                   its own Release build under build/bench-release
#                                   (build/bench is the test build's benchmark
#                                   folder: a second build tree there would
#                                   take over its Makefile and run stale code)
#   bash scripts/bench.sh --smoke   each once with few iterations, in the test
#                                   build (CI): shows they run, measures
#                                   nothing worth keeping
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
source scripts/ccache.sh
ziel=build/bench
mkdir -p "$ziel"
export QT_QPA_PLATFORM=offscreen
ziele=(kvx_bench_bare kvx_bench_bare_module kvx_bench_start kvx_bench_mikro kvx_bench_lauf KVXKonfig)
# lauf BUILD RUNS IDLE_SECONDS REAL_SECONDS: the start-up, memory and
# whole-process figures, merged with the micro benchmarks'.
lauf() {
    local b=$1/bench
    "$b/kvx_bench_lauf" "$b/kvx_bench_start" "$b/kvx_bench_bare" "$b/kvx_bench_bare_module" \
        "$1/KVXKonfig" "$ziel/mikro.json" "$ziel/results.json" "$2" "$3" "$4"
}
if [ "${1:-}" = "--smoke" ]; then
    ordner=build
    cmake -S . -B "$ordner" >/dev/null
    cmake --build "$ordner" -j"$(nproc)" --target "${ziele[@]}"
    "$ordner/bench/kvx_bench_mikro" --ausgabe="$ziel/mikro.json" \
        --benchmark_min_time=0.001 --benchmark_repetitions=1
    lauf "$ordner" 1 1 1
else
    ordner=build/bench-release
    cmake -S . -B "$ordner" -DCMAKE_BUILD_TYPE=Release -DKVX_TESTS=OFF "${kvx_cmake_start[@]}" >/dev/null
    cmake --build "$ordner" -j"$(nproc)" --target "${ziele[@]}"
    "$ordner/bench/kvx_bench_mikro" --ausgabe="$ziel/mikro.json" \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
    lauf "$ordner" 9 10 60
fi
echo "written: $ziel/results.json"
