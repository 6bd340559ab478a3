#!/usr/bin/env bash
# Builds the Debian package from the build tree into a folder of its own, as
# `make package` does, for the other packaging tests.
#   build-package.sh CPACK BUILD_DIR OUT_DIR
set -euo pipefail
cpack=$1 build_dir=$2 out_dir=$3
rm -rf "$out_dir"
mkdir -p "$out_dir"
"$cpack" --config "$build_dir/CPackConfig.cmake" -B "$out_dir"
