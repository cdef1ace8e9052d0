#!/usr/bin/env bash
# The main job on the example module: installs what is missing, builds, checks the example's
# mapping and edits it. With a display the designer window opens on the module in the build
# tree (the sources stay as they are); without one a short script plays the developer in the
# mapping dialog, its transcript is printed, and the module is saved to example-saved.dfm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DBRELT_BUILD_TESTS=OFF
bin="$root/build/bin"
example="$root/build/examples"

echo "== brelt-designer check: what the dialog lists when it opens on the example's mapping"
"$bin/brelt-designer" check "$example/Storage.dfm" || true

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== brelt-designer open: the designer window on the example"
  "$bin/brelt-designer" open "$example/Storage.dfm"
  echo "== what the window saved of the module"
  diff "$root/examples/Storage.dfm" "$example/Storage.dfm" || true
else
  echo "== brelt-designer edit, without a display: examples/edit-example.script plays the developer"
  "$bin/brelt-designer" edit "$example/Storage.dfm" Storage.FieldMapping \
    --script "$example/edit-example.script" --output "$example/example-saved.dfm"
  if [ -f "$example/example-saved.dfm" ]; then
    echo "== what the edit changed in the module"
    diff "$example/Storage.dfm" "$example/example-saved.dfm" || true
  fi
fi
