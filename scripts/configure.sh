#!/usr/bin/env bash
# Configures the build folder $BUILD_DIR (default build/) with the project's options plus
# $CMAKE_EXTRA_ARGS. Sourced by the other scripts, from the repository's top folder.
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  ${CMAKE_EXTRA_ARGS:-} >/dev/null
