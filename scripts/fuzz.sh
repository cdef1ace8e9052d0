#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang++ in build-instrumented, the tree whose
# suite scripts/test.sh runs under the sanitizers (scripts/instrumented-tree.sh), and only
# them, then runs each for a while on a copy of its seed corpus (fuzz/corpus/<target>/), so
# that the corpus in the repository stays as it is. Any finding (a crash, an exception that is
# no Exception, a sanitizer report, a leak, a hang, a broken promise of a reader) fails the run;
# its input is kept in build-instrumented/findings/.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]     SECONDS per target, 15 when not given
#
# BRELT_FUZZ_SEED=N makes every target draw its mutations from seed N, so that runs on two
# machines start alike and a finding of one is soon found again by the other with the same seed
# (not byte for byte: what the readers keep at an address differs from run to run). Unset, each
# run draws a seed of its own and goes where no earlier run went.
# The targets run side by side, as many at a time as there are processors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-15}
shift || true
# shellcheck source=scripts/instrumented-tree.sh
. "$root/scripts/instrumented-tree.sh"
build=$instrumented_tree
findings="$build/findings"
# Each target with its dictionary and its own options.
all_targets=(
  "form_parser form.dict"
  "form_loader form.dict"
  "tolerant_loader form.dict"
  "form_editor form.dict"
  "binary_form binary.dict"
  "script script.dict"
  "package_info package.dict"
  "package_options package.dict"
  "version_info package.dict"
  "package_description -"
  "bitmap - -use_value_profile=1"
  "connection_defs -"
  "statement_text -"
  "sqlite_schema -"
  "library_image - -use_value_profile=1"
)
wanted=("$@")

# Only the targets that run are built, each with the instrumented libraries it calls.
entries=()
targets=()
known=()
for entry in "${all_targets[@]}"; do
  read -r name _ <<<"$entry"
  known+=("$name")
  if [ "${#wanted[@]}" -eq 0 ] || [[ " ${wanted[*]} " == *" $name "* ]]; then
    entries+=("$entry")
    targets+=(--target "fuzz_$name")
  fi
done
for name in "${wanted[@]}"; do
  if [[ ! " ${known[*]} " == *" $name "* ]]; then
    echo "fuzz.sh: no fuzz target $name" >&2
    exit 2
  fi
done
"$root/scripts/build.sh" "$build" "${instrumented_options[@]}" "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

# Runs one target; its log goes to $work/<name>.log and its status to $work/<name>.rc.
run_one() {
  local name=$1 dict=$2
  shift 2
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -seed="${BRELT_FUZZ_SEED:-0}" -artifact_prefix="$findings/$name-" "$@")
  if [ "$dict" != "-" ]; then
    options+=(-dict="$root/fuzz/$dict")
  fi
  cp -r "$root/fuzz/corpus/$name" "$work/$name-corpus"
  local rc=0
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/bin/fuzz_$name" "${options[@]}" "$work/$name-corpus" >"$work/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$name.rc"
}

names=()
for entry in "${entries[@]}"; do
  read -r name dict options <<<"$entry"
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  # shellcheck disable=SC2086 # the options are words of their own
  run_one "$name" "$dict" $options &
done
wait

failed=0
for name in "${names[@]}"; do
  rc=$(cat "$work/$name.rc")
  runs=$(grep -o '^stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo "?")
  coverage=$(grep -o 'DONE *cov: [0-9]* ft: [0-9]*' "$work/$name.log" | tail -1 | sed 's/DONE *//' || true)
  if [ "$rc" -eq 0 ]; then
    echo "fuzz_$name: ${seconds}s, $runs runs, $coverage, no finding"
  else
    failed=1
    echo "fuzz_$name: FINDING (exit $rc); input kept in $findings/"
    grep -v '^#' "$work/$name.log" | tail -40
  fi
done
exit "$failed"
