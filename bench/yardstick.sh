#!/usr/bin/env bash
# Times brelt-designer beside a yardstick, as whole processes, on the family of generated
# module shapes (bench/ModuleShapes.h: datasets and a storage, many small datasets, controls,
# string lists, binary data, collections, a descendant form with frames), each as a text module
# file and as a binary one. The yardstick is bench/Yardstick.pas: Free Pascal's
# ObjectTextToBinary over a text file, ObjectBinaryToText over a binary one. Runs alternate
# (yardstick, check, inspect, inspect --json, then again), so that a drift of the machine's
# speed falls on all alike; each ratio is the median of the ratios of one round. Then the peak
# memory of check on each module, and of edit on the one with a storage, above that of an
# empty module.
#
#   bench/yardstick.sh [--runs N] [--shapes 'data controls ...'] [--text-only] [BYTES...]
#
# Default: 5 runs on modules of 5,000,000 bytes of text (a binary module is the same module
# saved in binary, smaller). It builds what it needs optimised in build-bench (as
# scripts/bench.sh does) and compiles the yardstick there with fpc. Run nothing else meanwhile.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
sizes=()
shapes="data datasets controls strings binary collections inherited"
forms="text binary"
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --shapes) shapes=$2; shift 2 ;;
    --text-only) forms=text; shift ;;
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
echo "yardstick: Free Pascal $(fpc -iV) Classes.ObjectTextToBinary (text), ObjectBinaryToText (binary);" \
  "$runs runs each, alternating; $(nproc) processors"
echo "ratios: the yardstick's time over brelt-designer's (higher is faster)"
printf '%-12s %-6s %10s %9s %8s %8s %8s %14s\n' shape form bytes "yard s" check inspect json "check/inspect"
modules=()
for bytes in "${sizes[@]}"; do
  for shape in $shapes; do
    for form in $forms; do
      folder="$work/$shape-$bytes-$form"
      module=$("$build/bin/bench_write_module" shape "$shape" "$bytes" "$folder" $([ $form = binary ] && echo binary))
      modules+=("$shape $form $module")
      : >"$work/times"
      run yardstick "$module" >/dev/null # the file in the page cache for all alike
      for ((i = 0; i < runs; ++i)); do
        line=$(wall run yardstick "$module")
        for c in "${commands[@]}"; do line="$line $(wall run "$c" "$module")"; done
        echo "$line" >>"$work/times"
      done
      ratios=""
      for col in 2 3 4; do
        ratios="$ratios $(awk -v c=$col '{ printf "%.6f\n", $1 / $c }' "$work/times" | median)"
      done
      # check's time over inspect's, round by round: at most 1 when check costs no more.
      ci=$(awk '{ printf "%.6f\n", $2 / $3 }' "$work/times" | median)
      printf '%-12s %-6s %10s %9.4f %7.2fx %7.2fx %7.2fx %14.2f\n' "$shape" "$form" "$(stat -c %s "$module")" \
        "$(cut -d' ' -f1 "$work/times" | median)" $ratios "$ci"
    done
  done
done

echo "== peak memory, KiB, and bytes per byte of the module file above the empty module's"
base_check=$(peak "$designer" check "$work/empty.dfm")
printf '%-12s %-6s %10s %10s %10s %7s %10s %7s\n' shape form bytes yardstick check "B/B" edit "B/B"
echo "(empty module: check $base_check KiB)"
per_byte() { awk -v p=$1 -v b=$base_check -v s=$2 'BEGIN { printf "%.2f", (p - b) * 1024 / s }'; }
for entry in "${modules[@]}"; do
  read -r shape form module <<<"$entry"
  size=$(stat -c %s "$module")
  y=$(peak "$yardstick" "$module")
  c=$(peak "$designer" check "$module")
  e=- eb=-
  # Only the data module has a storage whose mapping an edit can change.
  if [ "$shape" = data ]; then
    e=$(peak "$designer" edit "$module" Storage.FieldMapping --script "$work/edit.script" --output "$work/saved.dfm")
    eb=$(per_byte "$e" "$size")
  fi
  printf '%-12s %-6s %10s %10s %10s %7s %10s %7s\n' "$shape" "$form" "$size" "$y" "$c" "$(per_byte "$c" "$size")" "$e" "$eb"
done
