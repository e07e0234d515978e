#!/usr/bin/env bash
# Renders the program icon (src/ui/resources/tovex.svg) into the PNG sizes of
# the desktop icon theme: packaging/icons/SIZE/tovex.png. Rerun after the SVG
# changes; needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "packaging/icons/$size"
  rsvg-convert -w "$size" -h "$size" src/ui/resources/tovex.svg -o "packaging/icons/$size/tovex.png"
done
