#!/usr/bin/env bash
# Every test: installs what is missing, checks the layout of the C++ sources against
# .clang-format, builds and runs the suite, runs every fuzz target briefly (scripts/fuzz.sh),
# where any finding fails the run, then builds and runs the suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), with the text
# that a module's load gives back poisoned, where any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" tests

jobs=$(nproc)

echo "== layout of the C++ sources (.clang-format)"
"$root/scripts/check-format.sh"

echo "== build and test"
"$root/scripts/build.sh" "$root/build" -DBRELT_BUILD_TESTS=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

echo "== fuzz every reader of outside input for a short while (clang++, libFuzzer)"
"$root/scripts/fuzz.sh" 15

# Without optimisation the instrumented build compiles in far less time, and the tests stay quick.
# The text a module's load passes is given back as it goes and overwritten (BRELT_RELEASED_TEXT,
# ReleasedText.h), so that every test of a module's output shows a view of it kept past the load.
# The sanitizer keeps no record of dynamic thread-local blocks (intercept_tls_get_addr=0): a
# library that a test's process loads and unloads again (Firebird's engine and the ICU libraries
# at fb_shutdown, the toolkit's plugins) leaves its record behind, and the leak check at the exit
# reads it and fails ("Tracer caught signal 11") wherever its memory has gone, which depends on
# the layout of the program alone.
echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer, the text given back poisoned"
"$root/scripts/build.sh" "$root/build-sanitize" -DBRELT_BUILD_TESTS=ON -DBRELT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
BRELT_RELEASED_TEXT=poison \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$jobs"
