#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, and only what is missing, so that a
# second run costs nothing. Runs as root, or through sudo for another user; never prompts.
#
#   scripts/setup.sh         what the build and the main job need: the compiler and CMake, the
#                            libraries the program builds on, the database client libraries (and
#                            Firebird's embedded engine, which opens a database file)
#   scripts/setup.sh bench   that, and what the benchmarks need: Google Benchmark, and Free
#                            Pascal and time for their yardsticks
#   scripts/setup.sh tests   all of that, and what only the tests need: GoogleTest, clang for
#                            the fuzz targets and the layout check, the X server and tools of
#                            the window tests, the database servers they start, acl, groff,
#                            man and zsh
#
# It says in one line what it installs; apt's output goes to build/setup.log, which is shown
# whole when apt fails.
#
# The servers' own system services never start: the tests make throwaway servers of their own.
# The packages go in under a policy-rc.d that refuses every start, and a service that runs all
# the same (from an install made before) is stopped and disabled.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev sqlite3
  libpq-dev
  libmariadb-dev libmariadb3
  libfbclient2 firebird-dev firebird3.0-server-core
  nlohmann-json3-dev
  qt6-base-dev
  fonts-wine
)

# Google Benchmark, and Free Pascal and time for the yardsticks that the benchmarks time
# beside the host's commands. The tests' build configures bench/ too.
bench_packages=(
  libbenchmark-dev
  fp-compiler time
)

# What only the tests need: GoogleTest, clang with libFuzzer and clang-format, Xvfb with a
# window manager and the X tools of the window tests; the servers whose throwaway instances the
# test command runs (their system services below) with Firebird's isql and ss to find a free
# port for it, setfacl and getfacl for the tests of what a save keeps, groff, man and zsh for
# the tests of the manual page and the shell completions, Python's JSON schema validator for
# the test of the SARIF output against the standard's schema, and patch for the test that fix's
# dry run is a diff that applies.
test_packages=(
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev clang-format
  xvfb openbox xdotool x11-utils imagemagick
  postgresql
  mariadb-server
  acl
  firebird3.0-server firebird3.0-utils iproute2
  groff-base man-db zsh
  python3-jsonschema
  patch
)
services=(postgresql mariadb firebird3.0)

case "${1:-}" in
  "") ;;
  bench) packages+=("${bench_packages[@]}") ;;
  tests) packages+=("${bench_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "setup.sh: unknown argument $1 (none, 'bench' or 'tests')" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

if [ "${#missing[@]}" -gt 0 ]; then
  policy=/usr/sbin/policy-rc.d
  made_policy=""
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# Left by scripts/setup.sh while it installs: no service starts.\nexit 101\n' |
      $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    made_policy=yes
    trap '$sudo rm -f "$policy"' EXIT
  fi
  mkdir -p "$root/build"
  log="$root/build/setup.log"
  echo "setup: installing ${#missing[@]} packages (apt's output in build/setup.log): ${missing[*]}"
  if ! {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
      $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}"
  } >"$log" 2>&1 </dev/null; then
    cat "$log" >&2
    echo "setup: apt-get failed; its whole output is above, and in $log" >&2
    exit 1
  fi
  if [ -n "$made_policy" ]; then
    $sudo rm -f "$policy"
    trap - EXIT
  fi
fi

if [ "${1:-}" = tests ]; then
  for s in "${services[@]}"; do
    [ -e "/etc/init.d/$s" ] || [ -e "/lib/systemd/system/$s.service" ] || continue
    if command -v systemctl >/dev/null && [ -d /run/systemd/system ]; then
      $sudo systemctl stop "$s" >/dev/null 2>&1 || true
    elif [ -x "/etc/init.d/$s" ] && "/etc/init.d/$s" status >/dev/null 2>&1; then
      $sudo "/etc/init.d/$s" stop >/dev/null 2>&1 || true
    fi
    # Without systemd running, systemctl still removes the links that would start it at boot.
    if command -v systemctl >/dev/null; then
      $sudo systemctl disable "$s" >/dev/null 2>&1 || true
    elif [ -x "/etc/init.d/$s" ]; then
      $sudo update-rc.d "$s" disable >/dev/null 2>&1 || true
    fi
  done
fi
