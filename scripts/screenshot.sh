#!/usr/bin/env bash
# Takes a screenshot of the main window as a PNG.
#
#   scripts/screenshot.sh [--progress] out.png [build-dir]
#
# Without a display it starts itself under xvfb-run. By default it shows the
# window as a user first sees it (an empty settings store). With --progress
# it shows the window during a conversion, with the progress bar, driven by
# the ui-screenshot-driver program of the test build.
set -euo pipefail

mode=idle
if [ "${1:-}" = "--progress" ]; then
  mode=progress
  shift
fi
out=${1:?usage: screenshot.sh [--progress] out.png [build-dir]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
case $out in /*) ;; *) out=$PWD/$out ;; esac
case $build in /*) ;; *) build=$PWD/$build ;; esac

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" $([ $mode = progress ] && echo --progress) "$out" "$build"
fi

work=$(mktemp -d)
pid=
# The window stops its converter when asked to end; wait until it has, so
# that nothing this script started is left running.
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=xcb
title="Trellin Media Converter v1.0"

if [ $mode = idle ]; then
  "$build/bin/trellin-media-converter" >"$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    xwininfo -name "$title" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1
else
  mkfifo "$work/ready"
  "$build/bin/ui-screenshot-driver" "$work" >"$work/ready" 2>"$work/log" &
  pid=$!
  if ! timeout 60 grep -q ready "$work/ready"; then
    cat "$work/log" >&2
    echo "the window did not reach the progress state" >&2
    exit 1
  fi
  sleep 0.5
fi

import -window "$title" "$out"
echo "$out"
