#!/usr/bin/env bash
# Renders the window's pictures from their SVG sources, at their own size and
# twice as large ("@2x", for screens with two device pixels per point). The
# JPEGs are kept in the tree so that building needs no SVG renderer; run this
# after changing an SVG (needs rsvg-convert from librsvg2-bin and ImageMagick).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
render() {
  local name=$1 width=$2 height=$3
  rsvg-convert -w "$width" -h "$height" "$name.svg" -o "$work/$name.png"
  convert "$work/$name.png" -strip -quality 92 "$name.jpg"
  rsvg-convert -w $((width * 2)) -h $((height * 2)) "$name.svg" -o "$work/$name@2x.png"
  convert "$work/$name@2x.png" -strip -quality 92 "$name@2x.jpg"
}
render banner 448 94
render convert-picture 53 43
