#!/usr/bin/env bash
# Every test: installs what is missing, checks the layout of the C++ sources against
# .clang-format, builds and runs the suite, runs every fuzz target briefly (scripts/fuzz.sh),
# where any finding fails the run, then builds and runs the suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), where any
# report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

jobs=$(nproc)

echo "== layout of the C++ sources (.clang-format)"
"$root/scripts/check-format.sh"

echo "== build and test"
"$root/scripts/build.sh" "$root/build" -DBRELT_BUILD_TESTS=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

echo "== fuzz every reader of outside input for a short while (clang++, libFuzzer)"
"$root/scripts/fuzz.sh" 15

# Without optimisation the instrumented build compiles in far less time, and the tests stay quick.
echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-sanitize" -DBRELT_BUILD_TESTS=ON -DBRELT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$jobs"
