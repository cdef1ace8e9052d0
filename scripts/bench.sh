#!/usr/bin/env bash
# Builds the benchmark programs of bench/ optimised, in build-bench, and runs every one of
# them; arguments go to each program (--benchmark_filter=..., --benchmark_format=json, ...).
# Figures are only comparable on one machine at rest: run nothing else meanwhile.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" bench
build="$root/build-bench"
# Release at -O2: g++ 12 at -O3 reports false -Wrestrict warnings inside std::string.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DBRELT_WERROR=ON -DBRELT_BUILD_TESTS=OFF -DBRELT_BENCH=ON >/dev/null
cmake --build "$build" --target brelt_benchmarks --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
for program in bench_form_reading bench_mapping_dialog bench_package bench_module bench_window bench_notification bench_project; do
  echo "== $program"
  "$build/bin/$program" "$@"
done
