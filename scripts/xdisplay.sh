#!/usr/bin/env bash
# A real X display for the tests that need one: an Xvfb server on a free display number with a
# window manager (openbox) on it, so that windows are framed, activated and closed as on a
# desktop. The test suite starts it before those tests and stops it after them, also when a
# test failed.
#
#   scripts/xdisplay.sh start DIR   the display's name goes into DIR/display
#   scripts/xdisplay.sh stop DIR    ends both programs and removes DIR
set -euo pipefail
command=$1
dir=$2

stop() {
  local pids=()
  for name in openbox xvfb; do
    [ -f "$dir/$name.pid" ] && pids+=("$(cat "$dir/$name.pid")")
  done
  if [ "${#pids[@]}" -gt 0 ]; then
    kill "${pids[@]}" 2>/dev/null || true
    for pid in "${pids[@]}"; do
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    done
    kill -9 "${pids[@]}" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

case "$command" in
start)
  # A display left by a run that was killed goes first.
  stop
  mkdir -p "$dir"
  # Xvfb picks a free display number itself and writes it to the descriptor it is given.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/number" >"$dir/xvfb.log" 2>&1 &
  echo $! >"$dir/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$dir/number" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    stop
    exit 1
  fi
  display=":$(tr -d '\n' <"$dir/number")"
  DISPLAY=$display openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  echo $! >"$dir/openbox.pid"
  # The window manager is up when it owns the screen's manager selection. On a busy machine
  # that has taken more than ten seconds; a display without it cannot activate or close a
  # window, so the start fails rather than leave the tests a display that looks ready.
  wm_up=""
  for _ in $(seq 600); do
    if DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      wm_up=yes
      break
    fi
    kill -0 "$(cat "$dir/openbox.pid")" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wm_up" ]; then
    echo "openbox did not take the display $display (within a minute, or it ended):" >&2
    cat "$dir/openbox.log" >&2
    stop
    exit 1
  fi
  echo "$display" >"$dir/display"
  ;;
stop)
  stop
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
