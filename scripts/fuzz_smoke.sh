#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitized clang build build-asan/ (shared with
# scripts/test_sanitize.sh) and runs each one for about a minute on its seeds from
# fuzz/corpus/<target>/. A crash, a sanitizer report, a broken
# invariant or a hang fails the run. FUZZ_SECONDS changes the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-60}"
TARGETS=(ini_store replace_all_no_case mask_extensions expand_tags expand_tags_one_pass line_ends data_file)

bash scripts/setup.sh
export BUILD_DIR="${SANITIZE_BUILD_DIR:-build-asan}"
export CMAKE_EXTRA_ARGS="-DMIVO_FUZZ=ON -DMIVO_BUILD_BENCH=OFF ${CMAKE_EXTRA_ARGS:-}"
CC=clang CXX=clang++ . scripts/configure.sh
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${TARGETS[@]/#/fuzz_}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The stores fuzzed write real files; a memory file system keeps that quick.
scratch="${FUZZ_TMPDIR:-/dev/shm}"
[ -d "$scratch" ] && [ -w "$scratch" ] || scratch="${TMPDIR:-/tmp}"
failed=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$work/$t"
  # An expansion can include files a thousand times over: short texts keep it quick.
  max_len=4096
  [ "${t#expand_tags}" != "$t" ] && max_len=512
  echo "fuzz: $t for ${SECONDS_EACH}s"
  # New inputs go to a scratch folder; the seeds in the repository stay as they are.
  if ! TMPDIR="$scratch" "$BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" \
       -timeout=30 -rss_limit_mb=2560 -max_len="$max_len" -print_final_stats=1 \
       -artifact_prefix="$work/$t-" "$work/$t" "$PWD/fuzz/corpus/$t" >"$work/$t.log" 2>&1; then
    tail -n 60 "$work/$t.log"
    for a in "$work/$t"-*; do [ -e "$a" ] && { echo "crash input ($a):"; od -c "$a" | head -20; }; done
    failed=1
  else
    grep -E "stat::number_of_executed_units|Done" "$work/$t.log" | tail -n 2
  fi
done
exit $failed
