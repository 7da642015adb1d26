#!/usr/bin/env bash
# Builds the program, the tests and the fuzzers with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (the one sanitized build, shared with
# scripts/fuzz_smoke.sh) and runs every test there. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR="${SANITIZE_BUILD_DIR:-build-asan}"
export CMAKE_EXTRA_ARGS="-DMIVO_FUZZ=ON -DMIVO_BUILD_BENCH=OFF ${CMAKE_EXTRA_ARGS:-}"
CC=clang CXX=clang++ . scripts/configure.sh
cmake --build "$BUILD_DIR" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
# Leak reports stay on.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=0:strict_string_checks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
