#!/usr/bin/env bash
# Fails when a C++ source differs from the layout .clang-format describes, naming each file and
# line. Without arguments it checks every C++ file that git tracks (or, outside a checkout, every
# one under the repository); with arguments, just those files.
#
#   scripts/check-format.sh [FILE...]
#
# To mend a difference: clang-format -i FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ "$#" -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ "${#files[@]}" -gt 0 ] || exit 0
# One clang-format for all files: the check takes a second, not a process per file.
if ! clang-format --style=file:"$root/.clang-format" --dry-run --Werror "${files[@]}"; then
  echo "check-format: files above differ from .clang-format; run clang-format -i on them" >&2
  exit 1
fi
