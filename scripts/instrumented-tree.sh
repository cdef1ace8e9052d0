# shellcheck shell=bash
# Sourced by scripts/test.sh and scripts/fuzz.sh once they have set root: the one build tree
# that instruments everything, and the settings both configure it with, so that what one of
# them built the other reuses. clang++ puts libFuzzer's coverage counters, AddressSanitizer
# (leaks included) and UndefinedBehaviorSanitizer into every library and program, and the tree
# holds the fuzz targets and the whole suite; warnings are errors, as in every tree.
# Optimised, for the fuzz targets: unoptimised they run a fifth as many inputs in their seconds.
# shellcheck disable=SC2034,SC2154 # read by the scripts that source this, whose root it is
instrumented_tree="$root/build-instrumented"
# shellcheck disable=SC2034
instrumented_options=(-DCMAKE_CXX_COMPILER=clang++ -DBRELT_FUZZ=ON -DBRELT_BUILD_TESTS=ON
  -DCMAKE_BUILD_TYPE=RelWithDebInfo)
