#!/usr/bin/env bash
# Times an unattended run of the benchmark corpus against plain copies of the same tree.
#
# Each round runs, one after the other: the run with a 5,000-line log, the run with an empty
# log, `cp -r` of the source tree, and `cp -r` followed by `sed -i` with the same
# substitutions. It prints the median of each over the rounds, the ratios against the goals,
# and the peak memory of one run. Build a Release tree first, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-release
#   BUILD_DIR=build-release bench/run_bench.sh
#
# Settings: BUILD_DIR (default build), ROUNDS (default 7), CORPUS (a folder to reuse; default a
# fresh temporary folder, removed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
ROUNDS="${ROUNDS:-7}"
PROGRAM="$(realpath "$BUILD_DIR/mivotextgen")"
[ -x "$PROGRAM" ] || { echo "run_bench: $PROGRAM not found; build it first" >&2; exit 2; }

if [ -n "${CORPUS:-}" ]; then
  mkdir -p "$CORPUS"
  KEEP=1
else
  CORPUS="$(mktemp -d)"
  KEEP=0
fi
CORPUS="$(realpath "$CORPUS")"
cleanup() { [ "$KEEP" = 1 ] || rm -rf "$CORPUS"; }
trap cleanup EXIT

[ -d "$CORPUS/src" ] || python3 bench/make_corpus.py "$CORPUS" >/dev/null
# The projects as generated; every run starts from these (a run appends to the project's log).
[ -f "$CORPUS/pristine_log.mgproj" ] || cp "$CORPUS/bench.mgproj" "$CORPUS/pristine_log.mgproj"
[ -f "$CORPUS/pristine_empty.mgproj" ] || cp "$CORPUS/bench_empty.mgproj" "$CORPUS/pristine_empty.mgproj"

# The program's settings go to a folder of the benchmark's own, never the user's.
export HOME="$CORPUS/home" XDG_CONFIG_HOME="$CORPUS/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds
TIMES="$CORPUS/times.txt"

# Runs a command; prints its wall time and its processor time (user + system, children
# included), both in microseconds. The processor time is the steadier figure on a busy machine.
measure() {
  local t0 t1
  t0=$(now)
  /usr/bin/time -f "%U %S" -o "$TIMES" "$@" >/dev/null ||
    { echo "run_bench: failed: $*" >&2; kill "$$"; exit 1; }
  t1=$(now)
  echo "$((t1 - t0)) $(awk '{printf "%d", ($1 + $2) * 1000000}' "$TIMES")"
}

# Every measurement starts from the same state: no output tree, a fresh copy of the project
# (a run appends its log lines to the project file).
run_project() {  # $1: project file, $2: its pristine copy
  rm -rf "$CORPUS/out"
  cp "$CORPUS/pristine_$2.mgproj" "$CORPUS/$1"
  measure "$PROGRAM" "$CORPUS/$1" -comp
}
copy_tree() {
  rm -rf "$CORPUS/cp_out"
  measure cp -r "$CORPUS/src" "$CORPUS/cp_out"
}
copy_and_sed() {
  rm -rf "$CORPUS/sed_out"
  measure bash -c 'cp -r "$1/src" "$1/sed_out" && find "$1/sed_out" -type f -exec sed -i -f "$1/subst.sed" {} +' \
    _ "$CORPUS"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

# One round to warm the caches, not counted.
run_project bench.mgproj log >/dev/null
copy_tree >/dev/null
copy_and_sed >/dev/null

: >"$CORPUS/rounds.txt"
for ((r = 1; r <= ROUNDS; r++)); do
  line="$(run_project bench.mgproj log) $(run_project bench_empty.mgproj empty) $(copy_tree) $(copy_and_sed)"
  echo "$line" >>"$CORPUS/rounds.txt"
  echo "$line" | awk -v r="$r" -v n="$ROUNDS" '{printf "round %d/%d (wall/cpu ms): run %.0f/%.0f, run with empty log %.0f/%.0f, cp -r %.0f/%.0f, cp -r + sed %.0f/%.0f\n", r, n, $1/1000, $2/1000, $3/1000, $4/1000, $5/1000, $6/1000, $7/1000, $8/1000}' >&2
done
col() { awk -v c="$1" '{print $c}' "$CORPUS/rounds.txt" | median; }
W_LOG=$(col 1); C_LOG=$(col 2); W_EMPTY=$(col 3); C_EMPTY=$(col 4)
W_CP=$(col 5); C_CP=$(col 6); W_SED=$(col 7); C_SED=$(col 8)

# Peak memory of one run with the 5,000-line log.
rm -rf "$CORPUS/out"
cp "$CORPUS/pristine_log.mgproj" "$CORPUS/bench.mgproj"
PEAK_KB=$(/usr/bin/time -v "$PROGRAM" "$CORPUS/bench.mgproj" -comp 2>&1 >/dev/null |
          awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')

FILES=$(find "$CORPUS/src" -type f | wc -l)
OUTS=$(find "$CORPUS/out" -type f | wc -l)
[ "$FILES" = "$OUTS" ] || echo "run_bench: warning: $OUTS outputs for $FILES sources" >&2

awk -v wl="$W_LOG" -v cl="$C_LOG" -v we="$W_EMPTY" -v ce="$C_EMPTY" -v wc="$W_CP" -v cc="$C_CP" \
    -v ws="$W_SED" -v cs="$C_SED" -v peak="$PEAK_KB" -v rounds="$ROUNDS" -v files="$FILES" '
function verdict(ok) { return ok ? "met" : "MISSED" }
function ratio(a, b) { return b > 0 ? a / b : 0 }
BEGIN {
  printf "Corpus: %d files; medians of %d rounds         wall        cpu\n", files, rounds
  printf "  run, 5,000-line log                   %8.1f ms %8.1f ms\n", wl / 1000, cl / 1000
  printf "  run, empty log                        %8.1f ms %8.1f ms\n", we / 1000, ce / 1000
  printf "  cp -r                                 %8.1f ms %8.1f ms\n", wc / 1000, cc / 1000
  printf "  cp -r + sed -i                        %8.1f ms %8.1f ms\n", ws / 1000, cs / 1000
  printf "Goals                                       wall      cpu\n"
  printf "  run / cp -r               (<= 2.00)   %6.2f %s  %6.2f %s\n", ratio(wl, wc), verdict(wl <= 2 * wc), ratio(cl, cc), verdict(cl <= 2 * cc)
  printf "  (cp -r + sed) / run       (>= 5.00)   %6.2f %s  %6.2f %s\n", ratio(ws, wl), verdict(ws >= 5 * wl), ratio(cs, cl), verdict(cs >= 5 * cl)
  printf "  5,000-line log / empty    (<= 1.10)   %6.2f %s  %6.2f %s\n", ratio(wl, we), verdict(wl <= 1.1 * we), ratio(cl, ce), verdict(cl <= 1.1 * ce)
  printf "  peak memory of a run      (< 100 MiB) %6.1f MiB %s\n", peak / 1024, verdict(peak < 100 * 1024)
}'
