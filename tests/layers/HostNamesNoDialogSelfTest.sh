#!/usr/bin/env bash
# HostNamesNoDialogTest.sh finds a box's name and a text of the package where a file of the
# host would hold them, and passes a file that names neither.
set -euo pipefail
script=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '// Nothing of any package here.\nint Boxes();\n' >"$work/Clean.cpp"
bash "$script" "$root" "$work" || { echo "a clean folder failed the check" >&2; exit 1; }
printf 'auto* box = form.FindComponent("IPathField");\n' >"$work/Named.cpp"
printf '// the dialog says "Continue anyways?" on OK\n' >"$work/Texts.h"
if out=$(bash "$script" "$root" "$work"); then
    echo "names of the package were not found" >&2
    exit 1
fi
grep -q "Named.cpp:1:.*IPathField" <<<"$out" || { echo "the box name was not reported: $out" >&2; exit 1; }
grep -q "Texts.h:1:.*Continue anyways" <<<"$out" || { echo "the text was not reported: $out" >&2; exit 1; }
