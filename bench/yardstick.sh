#!/usr/bin/env bash
# Times brelt-designer beside a yardstick, as whole processes on the same generated data
# modules (datasets with field definitions and persistent fields, data sources, a storage):
# the yardstick is bench/Yardstick.pas, Free Pascal's ObjectTextToBinary over the file. Runs
# alternate (yardstick, check, inspect, inspect --json, then again), so that a drift of the
# machine's speed falls on all alike; each ratio is the median of the ratios of one round.
# Then the peak memory of check and of edit on each module, above that of an empty module.
#
#   bench/yardstick.sh [--runs N] [BYTES...]      default: 10 runs on a 5,000,000-byte module
#
# It builds what it needs optimised in build-bench (as scripts/bench.sh does) and compiles the
# yardstick there with fpc. Run nothing else meanwhile.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=10
sizes=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    *) sizes+=("$1"); shift ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(5000000)

"$root/scripts/setup.sh"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DBRELT_WERROR=ON -DBRELT_BUILD_TESTS=OFF -DBRELT_BENCH=ON >/dev/null
cmake --build "$build" --target brelt-designer VexaBreltPkgDED2011 VexaBreltPkgD2011 bench_write_module \
  --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
mkdir -p "$build/yardstick"
fpc -O2 -v0 -l- -FE"$build/yardstick" -FU"$build/yardstick" "$root/bench/Yardstick.pas" >/dev/null
yardstick="$build/yardstick/Yardstick"
designer="$build/bin/brelt-designer"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall seconds of one run, its output thrown away; a failing run stops the script.
wall() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null || { echo "failed: $*" >&2; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}
# Peak resident memory of one run in KiB.
peak() {
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null || { echo "failed: $*" >&2; exit 1; }
  tail -n 1 "$work/peak"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The edit plays the dialog and saves: one role changes to another field that fits it.
printf 'type IETagField ContentType\nclick OK\n' >"$work/edit.script"
commands=(check inspect inspect-json)
run() { # command module
  case $1 in
    yardstick) "$yardstick" "$2" ;;
    check) "$designer" check "$2" ;;
    inspect) "$designer" inspect "$2" ;;
    inspect-json) "$designer" --json inspect "$2" ;;
  esac
}

"$build/bin/bench_write_module" empty 0 "$work/empty.dfm"
echo "yardstick: Free Pascal $(fpc -iV) Classes.ObjectTextToBinary; $runs runs each, alternating; $(nproc) processors"
for bytes in "${sizes[@]}"; do
  module="$work/module-$bytes.dfm"
  "$build/bin/bench_write_module" data "$bytes" "$module"
  : >"$work/times"
  run yardstick "$module" >/dev/null # the file in the page cache for all alike
  for ((i = 0; i < runs; ++i)); do
    y=$(wall run yardstick "$module")
    line="$y"
    for c in "${commands[@]}"; do line="$line $(wall run "$c" "$module")"; done
    echo "$line" >>"$work/times"
  done
  echo "== $(stat -c %s "$module") bytes"
  printf '  %-30s %9s %14s\n' "" "median s" "yardstick / it"
  printf '  %-30s %9.4f\n' "yardstick" "$(cut -d' ' -f1 "$work/times" | median)"
  col=2
  for c in "${commands[@]}"; do
    t=$(cut -d' ' -f$col "$work/times" | median)
    r=$(awk -v c=$col '{ printf "%.6f\n", $1 / $c }' "$work/times" | median)
    printf '  %-30s %9.4f %13.2fx\n' "brelt-designer $c" "$t" "$r"
    col=$((col + 1))
  done
done

echo "== peak memory, KiB (above the empty module's, in bytes per byte of the module)"
base_check=$(peak "$designer" check "$work/empty.dfm")
printf '  %-34s %9s\n' "check, empty module" "$base_check"
for bytes in "${sizes[@]}"; do
  module="$work/module-$bytes.dfm"
  size=$(stat -c %s "$module")
  y=$(peak "$yardstick" "$module")
  c=$(peak "$designer" check "$module")
  e=$(peak "$designer" edit "$module" Storage.FieldMapping --script "$work/edit.script" --output "$work/saved.dfm")
  printf '  %-34s %9s\n' "yardstick, $size bytes" "$y"
  printf '  %-34s %9s %6.2f\n' "check, $size bytes" "$c" "$(awk -v p=$c -v b=$base_check -v s=$size 'BEGIN { print (p - b) * 1024 / s }')"
  printf '  %-34s %9s %6.2f\n' "edit, $size bytes" "$e" "$(awk -v p=$e -v b=$base_check -v s=$size 'BEGIN { print (p - b) * 1024 / s }')"
done
