#!/usr/bin/env bash
# The main job on the example module: installs what is missing, builds, and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DBRELT_BUILD_TESTS=OFF
"$root/build/bin/brelt-example" "$root/examples/Storage.dfm"
