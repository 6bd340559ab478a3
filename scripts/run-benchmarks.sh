#!/usr/bin/env bash
# Runs every benchmark program (bench_*) in the given bin folder; each prints
# its figures as "name: value unit".
set -euo pipefail
bin=${1:-build/bin}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
status=0
for b in "$bin"/bench_*; do
  [ -x "$b" ] || continue
  echo "# $(basename "$b")"
  "$b" || status=1
done
exit $status
