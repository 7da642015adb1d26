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
cp "$CORPUS/bench.mgproj" "$CORPUS/pristine_log.mgproj"
cp "$CORPUS/bench_empty.mgproj" "$CORPUS/pristine_empty.mgproj"

# The program's settings go to a folder of the benchmark's own, never the user's.
export HOME="$CORPUS/home" XDG_CONFIG_HOME="$CORPUS/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds

# Every measurement starts from the same state: no output tree, a fresh copy of the project
# (a run appends its log lines to the project file).
run_project() {  # $1: project file name
  rm -rf "$CORPUS/out"
  cp "$CORPUS/pristine_${2}.mgproj" "$CORPUS/$1"
  local t0 t1
  t0=$(now)
  "$PROGRAM" "$CORPUS/$1" -comp >/dev/null
  t1=$(now)
  echo $((t1 - t0))
}
copy_tree() {
  rm -rf "$CORPUS/cp_out"
  local t0 t1
  t0=$(now)
  cp -r "$CORPUS/src" "$CORPUS/cp_out"
  t1=$(now)
  echo $((t1 - t0))
}
copy_and_sed() {
  rm -rf "$CORPUS/sed_out"
  local t0 t1
  t0=$(now)
  cp -r "$CORPUS/src" "$CORPUS/sed_out"
  find "$CORPUS/sed_out" -type f -exec sed -i -f "$CORPUS/subst.sed" {} +
  t1=$(now)
  echo $((t1 - t0))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

# One round to warm the caches, not counted.
run_project bench.mgproj log >/dev/null
copy_tree >/dev/null
copy_and_sed >/dev/null

declare -a T_LOG T_EMPTY T_CP T_SED
for ((r = 1; r <= ROUNDS; r++)); do
  T_LOG+=("$(run_project bench.mgproj log)")
  T_EMPTY+=("$(run_project bench_empty.mgproj empty)")
  T_CP+=("$(copy_tree)")
  T_SED+=("$(copy_and_sed)")
  echo "round $r/$ROUNDS: run ${T_LOG[-1]} us, run (empty log) ${T_EMPTY[-1]} us, cp -r ${T_CP[-1]} us, cp -r + sed ${T_SED[-1]} us" >&2
done

M_LOG=$(printf '%s\n' "${T_LOG[@]}" | median)
M_EMPTY=$(printf '%s\n' "${T_EMPTY[@]}" | median)
M_CP=$(printf '%s\n' "${T_CP[@]}" | median)
M_SED=$(printf '%s\n' "${T_SED[@]}" | median)

# Peak memory of one run with the 5,000-line log.
rm -rf "$CORPUS/out"
cp "$CORPUS/pristine_log.mgproj" "$CORPUS/bench.mgproj"
PEAK_KB=$(/usr/bin/time -v "$PROGRAM" "$CORPUS/bench.mgproj" -comp 2>&1 >/dev/null |
          awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')

FILES=$(find "$CORPUS/src" -type f | wc -l)
OUTS=$(find "$CORPUS/out" -type f | wc -l)
[ "$FILES" = "$OUTS" ] || echo "run_bench: warning: $OUTS outputs for $FILES sources" >&2

awk -v log="$M_LOG" -v empty="$M_EMPTY" -v cp="$M_CP" -v sed="$M_SED" -v peak="$PEAK_KB" \
    -v rounds="$ROUNDS" -v files="$FILES" '
function ms(us) { return sprintf("%8.1f ms", us / 1000) }
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
  printf "Corpus: %d files, median of %d rounds\n", files, rounds
  printf "  run, 5,000-line log   %s\n", ms(log)
  printf "  run, empty log        %s\n", ms(empty)
  printf "  cp -r                 %s\n", ms(cp)
  printf "  cp -r + sed -i        %s\n", ms(sed)
  printf "  peak memory of a run  %8.1f MiB\n", peak / 1024
  printf "Goals\n"
  printf "  run / cp -r           %6.2f   (goal <= 2.00)  %s\n", log / cp, verdict(log <= 2 * cp)
  printf "  (cp -r + sed) / run   %6.2f   (goal >= 5.00)  %s\n", sed / log, verdict(sed >= 5 * log)
  printf "  peak memory           %6.1f MiB (goal < 100)  %s\n", peak / 1024, verdict(peak < 100 * 1024)
  printf "  5,000-line log / empty %5.2f   (goal <= 1.10)  %s\n", log / empty, verdict(log <= 1.1 * empty)
}'
