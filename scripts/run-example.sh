#!/usr/bin/env bash
# The main job on the example module: installs what is missing, builds, checks the example's
# mapping and edits it. With a display the designer window opens on the module in the build
# tree (the sources stay as they are); without one a short script plays the developer in the
# mapping dialog, its transcript is printed as a person reads the dialog, and the module is
# saved to example-saved.dfm. It ends with a summary: the module, its problems before and after,
# the lines the save changed, and where the saved module is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DBRELT_BUILD_TESTS=OFF -DBRELT_BENCH=OFF
bin="$root/build/bin"
example="$root/build/examples"

# The problems check prints of a module, one a line (its notes are no problems).
problems() {
  "$bin/brelt-designer" check "$1" | grep -c ': error: \|: warning: ' || true
}

echo
echo "== brelt-designer check: what the dialog lists when it opens on the example's mapping"
"$bin/brelt-designer" check "$example/Storage.dfm" || true
before=$(problems "$example/Storage.dfm")

echo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== brelt-designer open: the designer window on the example (File > Save, then close it)"
  cp "$example/Storage.dfm" "$example/Storage.dfm.opened"
  "$bin/brelt-designer" open "$example/Storage.dfm"
  original="$example/Storage.dfm.opened"
  saved="$example/Storage.dfm"
else
  echo "== brelt-designer edit, without a display: examples/edit-example.script plays the developer"
  rm -f "$example/example-saved.dfm"
  "$bin/brelt-designer" edit "$example/Storage.dfm" Storage.FieldMapping --format text \
    --script "$example/edit-example.script" --output "$example/example-saved.dfm"
  original="$example/Storage.dfm"
  saved="$example/example-saved.dfm"
fi

echo
echo "== summary"
echo "module:   $original"
if [ -f "$saved" ] && ! cmp -s "$original" "$saved"; then
  echo "problems: $before before the edit, $(problems "$saved") after"
  echo "saved:    $saved, these lines changed:"
  diff -u --label "before" --label "after" "$original" "$saved" | tail -n +3 || true
else
  echo "problems: $before, as nothing was saved"
fi
