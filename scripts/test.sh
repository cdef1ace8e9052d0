#!/usr/bin/env bash
# Every test, in two build trees: installs what is missing, checks the layout of the C++
# sources against .clang-format, builds the tree with g++ and runs the suite, then builds the
# tree again with clang++, every library and program instrumented (AddressSanitizer,
# UndefinedBehaviorSanitizer, leaks, libFuzzer's coverage), runs every fuzz target there
# briefly (scripts/fuzz.sh), where any finding fails the run, and the suite again under the
# sanitizers with the text that a module's load gives back poisoned, where any report fails the
# run. The checks that read only the sources (ctest label "sources") run in the first tree only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" tests
# shellcheck source=scripts/instrumented-tree.sh
. "$root/scripts/instrumented-tree.sh"

jobs=$(nproc)

echo "== layout of the C++ sources (.clang-format)"
"$root/scripts/check-format.sh"

echo "== build and test (g++)"
"$root/scripts/build.sh" "$root/build" -DBRELT_BUILD_TESTS=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

echo "== build everything instrumented (clang++, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer)"
"$root/scripts/build.sh" "$instrumented_tree" "${instrumented_options[@]}"

# A fixed seed: the test command's runs start alike on every machine, so that a finding of CI's is
# found again here; scripts/fuzz.sh without it explores.
echo "== fuzz every reader of outside input for a short while"
BRELT_FUZZ_SEED=1 "$root/scripts/fuzz.sh" 15

# The text a module's load passes is given back as it goes and overwritten (BRELT_RELEASED_TEXT,
# ReleasedText.h), so that every test of a module's output shows a view of it kept past the load.
# The sanitizer keeps no record of dynamic thread-local blocks (intercept_tls_get_addr=0): a
# library that a test's process loads and unloads again (Firebird's engine and the ICU libraries
# at fb_shutdown, the toolkit's plugins) leaves its record behind, and the leak check at the exit
# reads it and fails ("Tracer caught signal 11") wherever its memory has gone, which depends on
# the layout of the program alone.
echo "== test under AddressSanitizer and UndefinedBehaviorSanitizer, the text given back poisoned"
BRELT_RELEASED_TEXT=poison \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$instrumented_tree" --output-on-failure --parallel "$jobs" --label-exclude sources
