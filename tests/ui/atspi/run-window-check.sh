#!/usr/bin/env bash
# Runs check-window.py on the window program under a virtual display and a
# private session bus, with Qt's accessibility bridge switched on.
#
#   run-window-check.sh PROGRAM
#
# The program is copied into a folder of its own, without a converter beside
# it, so that Convert is refused at once.
set -euo pipefail
program=${1:?usage: run-window-check.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${TRELLIN_ATSPI_SESSION:-}" ]; then
  export TRELLIN_ATSPI_SESSION=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/"
printf 'not a real video' >"$work/input.avi"
export XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
cd "$work"
/usr/bin/python3 "$here/check-window.py" "$work/$(basename "$program")" input.avi
