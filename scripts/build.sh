#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh DIR [cmake options...] [--target NAME]...
# Without --target it builds everything. The build uses every processor unless
# CMAKE_BUILD_PARALLEL_LEVEL says how many jobs. On a terminal ninja shows its progress on one
# line; otherwise only what fails is printed. Either way the last line says what came of it, or
# that nothing needed building.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
options=()
targets=()
while [ "$#" -gt 0 ]; do
  case "$1" in
    --target)
      targets+=(--target "$2")
      shift 2
      ;;
    *)
      options+=("$1")
      shift
      ;;
  esac
done
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRELT_WERROR=ON "${options[@]}" >/dev/null
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Asked of ninja without building anything.
plan=$(cmake --build "$dir" "${targets[@]}" -- -n 2>/dev/null || true)
if [[ $plan == *"ninja: no work to do"* ]]; then
  echo "build: nothing needed building in $dir"
  exit 0
fi
if [ -t 1 ]; then
  cmake --build "$dir" "${targets[@]}" --parallel "$jobs"
else
  cmake --build "$dir" "${targets[@]}" --parallel "$jobs" -- --quiet
fi
echo "build: $dir is built"
