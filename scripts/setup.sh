#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the fuzzers, the benchmarks and the
# program use. Safe to run again; uses sudo only when not root. Builds nothing: each script
# builds what it needs.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6network6 libqt6test6
  libqscintilla2-qt6-dev
  libgl1-mesa-dev libglx-dev
  libgtest-dev libgmock-dev googletest
  fonts-dejavu-core adwaita-icon-theme
  clang libclang-rt-14-dev
  libbenchmark-dev python3 time
  help2man desktop-file-utils libxml2-utils shared-mime-info libglib2.0-bin appstream
  file lintian zsh fish
  chromium chromium-driver python3-selenium curl
)
# What each group is for: the build; Qt and the editor component; OpenGL headers Qt's CMake
# package asks for; the tests; a font and icons for the windows (also offscreen, in tests);
# the sanitizer and fuzzer build; the benchmarks in bench/; the man page and the install
# check (scripts/check_install.sh); cpack (it reads the programs with `file`), and the
# install check's lintian run and the shells whose completions it tries; a real browser and a
# plain client for the local server's tests.

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
