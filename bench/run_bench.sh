#!/usr/bin/env bash
# Times an unattended run of the benchmark corpus against plain copies of the same tree, and
# prints the four figures the run is held to next to their goals.
#
# Each round runs, one after the other: the run with a 5,000-line log, the run with an empty
# log, the run with a 50,000-line log, `cp -r` of the source tree, `cp -r` followed by
# `sed -i` with the same substitutions, and the run with a 5,000-line log again with its
# standard output into a pipe instead of /dev/null. It prints min, median and max of each over
# the rounds, and the longest wait for the next lines on the pipe.
# Then, unless SCALE=0: the run of a tree of ten times as many files (SCALE_ROUNDS rounds) and
# its peak memory, and the peak memory of a run of 100,000 small files. Build a Release tree
# first, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-release
#   BUILD_DIR=build-release bench/run_bench.sh
#
# Settings: BUILD_DIR (default build), ROUNDS (default 7), SCALE (default 1), SCALE_ROUNDS
# (default 3), CORPUS (a folder to reuse, corpora included; default a fresh temporary folder,
# removed at the end).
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
[ -f "$CORPUS/pristine_long.mgproj" ] || cp "$CORPUS/bench_long.mgproj" "$CORPUS/pristine_long.mgproj"

# The program's settings go to a folder of the benchmark's own, never the user's.
export HOME="$CORPUS/home" XDG_CONFIG_HOME="$CORPUS/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds
TIMES="$CORPUS/times.txt"

# Runs a command with its standard output into $OUT (default /dev/null); prints its wall time
# and its processor time (user + system, children included), both in microseconds. The
# processor time is the steadier figure on a busy machine.
measure() {
  local t0 t1
  t0=$(now)
  /usr/bin/time -f "%U %S" -o "$TIMES" "$@" >"${OUT:-/dev/null}" ||
    { echo "run_bench: failed: $*" >&2; kill "$$"; exit 1; }
  t1=$(now)
  echo "$((t1 - t0)) $(awk '{printf "%d", ($1 + $2) * 1000000}' "$TIMES")"
}

# Every measurement starts from the same state: no output tree, a fresh copy of the project
# (a run appends its log lines to the project file), and nothing left for the disk to write
# (`sync`, untimed): otherwise whatever comes after `sed -i` pays for writing out its files.
run_project() {  # $1: corpus folder, $2: project file, $3: its pristine copy
  rm -rf "$1/out"
  cp "$1/pristine_$3.mgproj" "$1/$2"
  sync
  measure "$PROGRAM" "$1/$2" -comp
}
# The same run with its standard output read from a pipe, as a terminal or a script reads it.
# The reader is started, and the pipe open at both ends, before the clock starts: starting a
# shell and a reader within the measurement would cost more than the pipe does.
PIPE="$CORPUS/stdout.fifo"
run_piped() {
  local reader writer
  rm -rf "$CORPUS/out"
  cp "$CORPUS/pristine_log.mgproj" "$CORPUS/bench.mgproj"
  sync
  [ -p "$PIPE" ] || mkfifo "$PIPE"
  cat "$PIPE" >/dev/null &
  reader=$!
  exec {writer}>"$PIPE"  # returns once the reader has the pipe open
  OUT="/dev/fd/$writer" measure "$PROGRAM" "$CORPUS/bench.mgproj" -comp
  exec {writer}>&-
  wait "$reader"
}
copy_tree() {
  rm -rf "$CORPUS/cp_out"
  sync
  measure cp -r "$CORPUS/src" "$CORPUS/cp_out"
}
copy_and_sed() {
  rm -rf "$CORPUS/sed_out"
  sync
  measure bash -c 'cp -r "$1/src" "$1/sed_out" && find "$1/sed_out" -type f -exec sed -i -f "$1/subst.sed" {} +' \
    _ "$CORPUS"
}
# Peak memory in KiB of one run of the empty-log project of a corpus.
peak_kb() {  # $1: corpus folder
  rm -rf "$1/out"
  cp "$1/pristine_empty.mgproj" "$1/bench_empty.mgproj"
  /usr/bin/time -v "$PROGRAM" "$1/bench_empty.mgproj" -comp 2>&1 >/dev/null |
    awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}
# A further corpus below the main one, made once.
make_corpus() {  # $1: folder, then arguments of make_corpus.py
  local folder="$1"
  shift
  if [ ! -d "$folder/src" ]; then
    python3 bench/make_corpus.py "$folder" "$@" --log-lines 0 --long-log-lines 0 >/dev/null
    cp "$folder/bench_empty.mgproj" "$folder/pristine_empty.mgproj"
  fi
}

# min, median and max of a column of numbers.
spread() { sort -n | awk '{a[NR]=$1} END {m = (NR%2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2); print a[1], m, a[NR]}'; }

# One round to warm the caches, not counted.
run_project "$CORPUS" bench.mgproj log >/dev/null
copy_tree >/dev/null
copy_and_sed >/dev/null

: >"$CORPUS/rounds.txt"
for ((r = 1; r <= ROUNDS; r++)); do
  line="$(run_project "$CORPUS" bench.mgproj log) $(run_project "$CORPUS" bench_empty.mgproj empty) $(run_project "$CORPUS" bench_long.mgproj long) $(copy_tree) $(copy_and_sed) $(run_piped)"
  echo "$line" >>"$CORPUS/rounds.txt"
  echo "$line" | awk -v r="$r" -v n="$ROUNDS" '{printf "round %d/%d (wall/cpu ms): run %.0f/%.0f, empty log %.0f/%.0f, 50,000-line log %.0f/%.0f, cp -r %.0f/%.0f, cp -r + sed %.0f/%.0f, run into a pipe %.0f/%.0f\n", r, n, $1/1000, $2/1000, $3/1000, $4/1000, $5/1000, $6/1000, $7/1000, $8/1000, $9/1000, $10/1000, $11/1000, $12/1000}' >&2
done
col() { awk -v c="$1" '{print $c}' "$CORPUS/rounds.txt" | spread; }
# The worst round of the run against cp -r, for the busy-machine bound.
WORST=$(awk '{ r = $1 / $7; if (r > w) w = r } END {printf "%.2f", w}' "$CORPUS/rounds.txt")

# The longest wait between two arrivals of lines on a pipe, from the first line to the last.
rm -rf "$CORPUS/out"
cp "$CORPUS/pristine_log.mgproj" "$CORPUS/bench.mgproj"
GAP_MS=$("$PROGRAM" "$CORPUS/bench.mgproj" -comp | python3 -c '
import os, sys, time
gap, last = 0.0, None
while True:
    chunk = os.read(0, 1 << 16)
    if not chunk:
        break
    now = time.monotonic()
    if last is not None:
        gap = max(gap, now - last)
    last = now
print("%.1f" % (gap * 1000))')

FILES=$(find "$CORPUS/src" -type f | wc -l)
rm -rf "$CORPUS/out"
cp "$CORPUS/pristine_log.mgproj" "$CORPUS/bench.mgproj"
"$PROGRAM" "$CORPUS/bench.mgproj" -comp >/dev/null
OUTS=$(find "$CORPUS/out" -type f | wc -l)
[ "$FILES" = "$OUTS" ] || echo "run_bench: warning: $OUTS outputs for $FILES sources" >&2

# Ten times the files, and 100,000 small files: the cost per file and the memory must not grow.
SCALE_LINE="0 0 0 0 0 0"
PEAK_LARGE=0
PEAK_MANY=0
if [ "${SCALE:-1}" != 0 ]; then
  make_corpus "$CORPUS/large" --files $((FILES * 10))
  make_corpus "$CORPUS/many" --files 100000 --lines 5
  run_project "$CORPUS/large" bench_empty.mgproj empty >/dev/null
  : >"$CORPUS/scale.txt"
  for ((r = 1; r <= ${SCALE_ROUNDS:-3}; r++)); do
    line="$(run_project "$CORPUS/large" bench_empty.mgproj empty)"
    echo "$line" >>"$CORPUS/scale.txt"
    echo "$line" | awk -v r="$r" '{printf "ten times the files, round %d (wall/cpu ms): %.0f/%.0f\n", r, $1/1000, $2/1000}' >&2
  done
  SCALE_LINE="$(awk '{print $1}' "$CORPUS/scale.txt" | spread) $(awk '{print $2}' "$CORPUS/scale.txt" | spread)"
  PEAK_LARGE=$(peak_kb "$CORPUS/large")
  PEAK_MANY=$(peak_kb "$CORPUS/many")
fi

{
  echo "$(col 1) $(col 2)"
  echo "$(col 3) $(col 4)"
  echo "$(col 5) $(col 6)"
  echo "$(col 7) $(col 8)"
  echo "$(col 9) $(col 10)"
  echo "$SCALE_LINE"
  echo "$(col 11) $(col 12)"
} | awk -v worst="$WORST" -v rounds="$ROUNDS" -v files="$FILES" -v peakl="$PEAK_LARGE" \
        -v peakm="$PEAK_MANY" -v gap="$GAP_MS" '
function verdict(ok) { return ok ? "met" : "MISSED" }
function ratio(a, b) { return b > 0 ? a / b : 0 }
{ for (i = 1; i <= 6; ++i) v[NR, i] = $i / 1000 }
END {
  split("run (5,000-line log)|run, empty log|run, 50,000-line log|cp -r|cp -r + sed -i|run, ten times the files|run into a pipe", name, "|")
  printf "Corpus: %d files; %d rounds       wall ms: min  median     max   cpu ms: min  median     max\n", files, rounds
  for (r = 1; r <= 7; ++r) {
    if (r == 6 && v[6, 2] == 0) continue
    printf "  %-26s %8.1f %7.1f %7.1f        %8.1f %7.1f %7.1f\n", name[r], v[r,1], v[r,2], v[r,3], v[r,4], v[r,5], v[r,6]
  }
  run = v[1, 2]; cp = v[4, 2]; sed = v[5, 2]; empty = v[2, 2]; long = v[3, 2]; large = v[6, 2]
  piped = v[7, 2]
  printf "Goals (medians of wall time; cpu beside)            wall             cpu\n"
  printf "  1. run / cp -r                    (<= 1.50)   %6.2f %-6s  %6.2f %s\n", ratio(run, cp), verdict(run <= 1.5 * cp), ratio(v[1,5], v[4,5]), verdict(v[1,5] <= 1.5 * v[4,5])
  printf "     worst round                    (<= 2.00)   %6.2f %s\n", worst, verdict(worst <= 2)
  printf "  2. (cp -r + sed -i) / run         (>= 5.00)   %6.2f %-6s  %6.2f %s\n", ratio(sed, run), verdict(sed >= 5 * run), ratio(v[5,5], v[1,5]), verdict(v[5,5] >= 5 * v[1,5])
  if (large > 0) {
    printf "  3. ten times the files / empty log (<= 10.50)  %6.2f %-6s  %6.2f %s\n", ratio(large, empty), verdict(large <= 10.5 * empty), ratio(v[6,5], v[2,5]), verdict(v[6,5] <= 10.5 * v[2,5])
    printf "     peak memory, ten times the files (< 100 MiB) %6.1f MiB %s\n", peakl / 1024, verdict(peakl < 100 * 1024)
    printf "     peak memory, 100,000 small files (< 200 MiB) %6.1f MiB %s\n", peakm / 1024, verdict(peakm < 200 * 1024)
  } else {
    printf "  3. ten times the files, 100,000 files: skipped (SCALE=0)\n"
  }
  printf "  4. 50,000-line log / empty log    (<= 1.20)   %6.2f %-6s  %6.2f %s\n", ratio(long, empty), verdict(long <= 1.2 * empty), ratio(v[3,5], v[2,5]), verdict(v[3,5] <= 1.2 * v[2,5])
  printf "  5. into a pipe / into /dev/null   (<= 1.05)   %6.2f %-6s  %6.2f %s\n", ratio(piped, run), verdict(piped <= 1.05 * run), ratio(v[7,5], v[1,5]), verdict(v[7,5] <= 1.05 * v[1,5])
  printf "     longest wait for lines on the pipe (<= 100 ms) %5.1f ms %s\n", gap, verdict(gap <= 100)
}'
