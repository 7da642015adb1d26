#!/usr/bin/env bash
# Installs what is needed, builds the program alone and starts it on a fresh copy of the
# sample project in build/example/ (the sample in examples/ is never changed). With a display
# the main window opens on it; without one the copy is run unattended and the output named.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
. scripts/configure.sh
cmake --build "$BUILD_DIR" -j"$(nproc)" --target mivotextgen

EXAMPLE="$BUILD_DIR/example"
rm -rf "$EXAMPLE"
mkdir -p "$EXAMPLE"
cp -r examples/website "$EXAMPLE/"
PROJECT="$PWD/$EXAMPLE/website/website.mgproj"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD_DIR/mivotextgen" "$PROJECT"
fi
"$BUILD_DIR/mivotextgen" "$PROJECT" -comp
echo
echo "Output written to $PWD/$EXAMPLE/website/output/"
