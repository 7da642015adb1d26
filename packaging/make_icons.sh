#!/usr/bin/env bash
# Renders the desktop icons of the install (the program's and the project file's) from the
# pictures the window uses, in the hicolor sizes a desktop asks for. Run after changing
# src/ui/icons/mivotextgen.svg or project.svg; needs rsvg-convert (librsvg2-bin). The PNGs are
# kept in the repository so that a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
out=packaging/icons
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$out/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" -o "$out/${size}x${size}/mivotextgen.png" \
    src/ui/icons/mivotextgen.svg
  rsvg-convert -w "$size" -h "$size" -o "$out/${size}x${size}/application-x-mivotextgen-project.png" \
    src/ui/icons/project.svg
done
