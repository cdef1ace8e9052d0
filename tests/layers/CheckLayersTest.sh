#!/usr/bin/env bash
# scripts/check-layers.sh on small trees of its own: a tree whose includes look down passes,
# and an include of a higher layer, or of a sibling layer, or of a Qt header in a layer that does
# not link Qt, fails naming the file and the line.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/low" "$tree/mid/deep" "$tree/high" "$tree/side" "$tree/window"
cat >"$tree/layers.txt" <<'LAYERS'
# a comment
low:
mid: low
mid/deep: mid low
high: mid low
side: low
window: mid low <Qt>
LAYERS
printf '#include "low/Base.h"\n#include <vector>\n' >"$tree/mid/Middle.h"
printf '#include "mid/Middle.h"\n#include "low/Base.h"\n' >"$tree/high/Top.cpp"
printf '#include "mid/Middle.h"\n' >"$tree/mid/deep/Deep.h"
printf '#pragma once\n' >"$tree/low/Base.h"
printf '#include "low/Base.h"\n' >"$tree/side/Side.cpp"
printf '#include "mid/Middle.h"\n#include <QWidget>\n#include <QtCore/QString>\n' >"$tree/window/Window.cpp"

fail() { echo "FAILED: $*" >&2; exit 1; }

"$check" "$tree/layers.txt" "$tree" || fail "a tree whose includes look down must pass"

expect_violation() {
    local file=$1 include=$2 expected=$3
    printf '// why\n#include "%s"\n' "$include" >"$tree/$file"
    local output status=0
    output=$("$check" "$tree/layers.txt" "$tree" 2>&1) || status=$?
    rm "$tree/$file"
    [[ $status -eq 1 ]] || fail "$file including $include must fail with 1, not $status: $output"
    [[ "$output" == *"$expected"* ]] || fail "the report must say '$expected': $output"
}

expect_violation low/Up.cpp mid/Middle.h "low/Up.cpp:2: includes mid/Middle.h, of layer mid"
expect_violation mid/Up.h high/Top.cpp "mid/Up.h:2: includes high/Top.cpp, of layer high"
expect_violation mid/Down.cpp mid/deep/Deep.h "mid/Down.cpp:2: includes mid/deep/Deep.h, of layer mid/deep"
expect_violation side/Across.cpp mid/Middle.h "side/Across.cpp:2: includes mid/Middle.h"

expect_qt_violation() {
    local file=$1 include=$2 expected=$3
    printf '// why\n#include <%s>\n' "$include" >"$tree/$file"
    local output status=0
    output=$("$check" "$tree/layers.txt" "$tree" 2>&1) || status=$?
    rm "$tree/$file"
    [[ $status -eq 1 ]] || fail "$file including <$include> must fail with 1, not $status: $output"
    [[ "$output" == *"$expected"* ]] || fail "the report must say '$expected': $output"
}

expect_qt_violation mid/Widget.cpp QApplication "mid/Widget.cpp:2: includes <QApplication>, a Qt header, which layer mid does not link"
expect_qt_violation high/Core.h QtCore/QObject "high/Core.h:2: includes <QtCore/QObject>, a Qt header"
echo "check-layers: passes a tree that looks down, fails on each include that does not and on Qt outside its layers"
