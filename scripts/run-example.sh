#!/usr/bin/env bash
# The main job on the example module: installs what is missing, builds, checks the example's
# mapping and edits it. With a display the mapping dialog opens in a window; without one a
# short script plays the developer, and its transcript is printed. The module in the build
# tree is saved to example-saved.dfm beside it, so the sources stay as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DBRELT_BUILD_TESTS=OFF
bin="$root/build/bin"
example="$root/build/examples"

echo "== brelt-designer check: what the dialog lists when it opens on the example's mapping"
"$bin/brelt-designer" check "$example/Storage.dfm" || true

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== brelt-designer edit: the mapping dialog"
  "$bin/brelt-designer" edit "$example/Storage.dfm" Storage.FieldMapping --output "$example/example-saved.dfm"
else
  echo "== brelt-designer edit, without a display: examples/edit-example.script plays the developer"
  "$bin/brelt-designer" edit "$example/Storage.dfm" Storage.FieldMapping \
    --script "$example/edit-example.script" --output "$example/example-saved.dfm"
fi
if [ -f "$example/example-saved.dfm" ]; then
  echo "== what the edit changed in the module"
  diff "$example/Storage.dfm" "$example/example-saved.dfm" || true
fi
