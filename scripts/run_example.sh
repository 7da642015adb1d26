#!/usr/bin/env bash
# Sets everything up, builds and starts the program on the sample project. With a display the
# main window opens on it; without one the sample is run unattended and the output is listed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
PROJECT="$PWD/examples/website/website.mgproj"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/mivotextgen "$PROJECT"
fi
build/mivotextgen "$PROJECT" -comp
echo
echo "Output written to $PWD/examples/website/output/"
