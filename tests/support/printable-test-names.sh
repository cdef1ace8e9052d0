#!/usr/bin/env bash
# Fails when a test program lists a parameter as the bytes of an object: such names change from
# build to build (they hold pointers) and bury CTest's lines in padding.
#   printable-test-names.sh PROGRAM...
set -euo pipefail
status=0
for program in "$@"; do
  if "$program" --gtest_list_tests | grep -E "byte object <" >&2; then
    echo "$(basename "$program") prints parameters as bytes; give them a PrintTo" >&2
    status=1
  fi
done
exit $status
