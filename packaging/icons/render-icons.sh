#!/usr/bin/env bash
# Renders the PNG icons of the hicolor theme from the scalable icon. The PNGs
# are kept in the tree so that building the package needs no SVG renderer;
# run this after changing the SVG (needs rsvg-convert from librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/hicolor"
for size in 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" scalable/apps/trellin-media-converter.svg \
    -o "${size}x${size}/apps/trellin-media-converter.png"
done
