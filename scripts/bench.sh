#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all; prints the table and
# writes build/bench/results.json.
#   bash scripts/bench.sh           the full run (medians of several runs)
#   bash scripts/bench.sh --smoke   each once with few iterations (CI): shows
#                                   they run, measures nothing worth keeping
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
ordner=build/bench
cmake -S . -B "$ordner" -DCMAKE_BUILD_TYPE=Release -DKVX_TESTS=OFF >/dev/null
cmake --build "$ordner" -j"$(nproc)" --target kvx_bench_bare kvx_bench_start kvx_bench_mikro kvx_bench_lauf
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--smoke" ]; then
    "$ordner/bench/kvx_bench_mikro" --ausgabe="$ordner/mikro.json" \
        --benchmark_min_time=0.001 --benchmark_repetitions=1
    "$ordner/bench/kvx_bench_lauf" "$ordner/bench/kvx_bench_start" "$ordner/bench/kvx_bench_bare" \
        "$ordner/mikro.json" "$ordner/results.json" 1 1
else
    "$ordner/bench/kvx_bench_mikro" --ausgabe="$ordner/mikro.json" \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
    "$ordner/bench/kvx_bench_lauf" "$ordner/bench/kvx_bench_start" "$ordner/bench/kvx_bench_bare" \
        "$ordner/mikro.json" "$ordner/results.json" 9 10
fi
echo "written: $ordner/results.json"
