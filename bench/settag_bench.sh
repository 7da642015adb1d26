#!/usr/bin/env bash
# Times an unattended run whose boiler plate sets many custom tags (SETTAG) in a large project
# file: by default 1,000 SETTAG lines and a project file of about 8 MB (most of it log). The
# plate's output uses the first and the last of the tags, so the run shows that later reads see
# what SETTAG wrote; after each run the project file is checked to hold every tag.
#
# Build a Release tree first, e.g.
#   BUILD_TYPE=Release BUILD_DIR=build-rel . scripts/configure.sh && cmake --build build-rel
#   BUILD_DIR=build-rel bench/settag_bench.sh
#
# Settings: BUILD_DIR (default build), ROUNDS (default 5), TAGS (default 1000), MB (the project
# file's size, default 8), PROGRAM (the program to time; default $BUILD_DIR/mivotextgen, so two
# builds can be timed against each other).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
ROUNDS="${ROUNDS:-5}"
TAGS="${TAGS:-1000}"
MB="${MB:-8}"
PROGRAM="$(realpath "${PROGRAM:-$BUILD_DIR/mivotextgen}")"
[ -x "$PROGRAM" ] || { echo "settag_bench: $PROGRAM not found; build it first" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8

python3 - "$WORK" "$TAGS" "$MB" <<'EOF'
import os, sys
work, tags, mb = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
os.makedirs(os.path.join(work, "src"))
line = "15/12/2026 09:07:03 : Processing ... /home/bench/site/src/pages/a-long-page-name.txt [1 of 1,000] files."
count = int(mb * 1e6 / (len(line) + 8))
project = ["[Properties]", "Title=Settag Bench", "SourceDir=src/", "DestDir=out/",
           "Mask=*.mgBoiler", "CopyMask=", "MaintainDirs=1", "Overwrite=1", "Recurse=1", "",
           "[Log]", "Count=%d" % count]
project += ["%d=%s" % (i + 1, line) for i in range(count)]
# Half of the tags are there already and get new values, half are new.
old = tags // 2
project += ["", "[MojoTags]", "Count=%d" % old] + ["%d=Bench%04d" % (i + 1, i) for i in range(old)]
for i in range(old):
    project += ["", "[tag_Bench%04d]" % i, "TagName=Bench%04d" % i, "Count=1", "1=old %d" % i]
with open(os.path.join(work, "pristine.mgproj"), "w", newline="") as f:
    f.write("\r\n".join(project) + "\r\n\r\n")
plate = ["1=OUTFILE=result.txt", "2=TEMPLATE=page.mgTemplate"]
plate += ["%d=SETTAG=Bench%04d|value %d of $TITLE$" % (i + 3, i, i) for i in range(tags)]
with open(os.path.join(work, "src", "tags.mgBoiler"), "w", newline="") as f:
    f.write("[Boilers]\r\nCount=1\r\n1=tags\r\n\r\n[Plate_tags]\r\nCount=%d\r\n" % len(plate)
            + "\r\n".join(plate) + "\r\n\r\n")
with open(os.path.join(work, "page.mgTemplate"), "w", newline="") as f:
    f.write("first: #Bench0000#\r\nlast: #Bench%04d#\r\n" % (tags - 1))
EOF
SIZE=$(stat -c %s "$WORK/pristine.mgproj")

now() { echo "${EPOCHREALTIME/[.,]/}"; }
one_run() {
  rm -rf "$WORK/out"
  cp "$WORK/pristine.mgproj" "$WORK/p.mgproj"
  sync
  local t0 t1
  t0=$(now)
  "$PROGRAM" "$WORK/p.mgproj" -comp >/dev/null
  t1=$(now)
  local expected
  expected=$(printf 'first: value 0 of Settag Bench\r\nlast: value %d of Settag Bench\r' $((TAGS - 1)))
  [ "$(cat "$WORK/out/result.txt")" = "$expected" ] ||
    { echo "settag_bench: the output does not show the tags set" >&2; exit 1; }
  local listed
  listed=$(grep -c '^TagName=Bench' "$WORK/p.mgproj")
  [ "$listed" = "$TAGS" ] ||
    { echo "settag_bench: the project file holds $listed of $TAGS tags" >&2; exit 1; }
  grep -q "^1=value $((TAGS - 1)) of Settag Bench" "$WORK/p.mgproj" ||
    { echo "settag_bench: the project file lacks the last value" >&2; exit 1; }
  echo $(((t1 - t0) / 1000))
}

one_run >/dev/null  # warms the caches, not counted
: >"$WORK/times.txt"
for ((r = 1; r <= ROUNDS; r++)); do
  ms=$(one_run)
  echo "$ms" >>"$WORK/times.txt"
  echo "round $r/$ROUNDS: $ms ms" >&2
done
sort -n "$WORK/times.txt" | awk -v tags="$TAGS" -v size="$SIZE" '
  {a[NR]=$1} END {
    m = (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2
    printf "%d SETTAG lines, project file %.1f MB: min %d ms, median %d ms, max %d ms (goal < 1000 ms: %s)\n",
      tags, size / 1e6, a[1], m, a[NR], m < 1000 ? "met" : "MISSED"
  }'
