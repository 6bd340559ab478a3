#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the project's own
# sources, using the compile commands of the given build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'tools/*.cpp')
exec clang-tidy -p "$build" --quiet "${files[@]}"
