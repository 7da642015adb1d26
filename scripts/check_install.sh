#!/usr/bin/env bash
# Tries the install the way a user meets it. Builds the Debian package from the build tree
# (BUILD_DIR, default build/, built here as far as needed), unpacks it into a scratch root, and
# installs with `cmake --install` into a second scratch prefix. In each it runs the installed
# program unattended on a copy of the sample project and checks the help page, the man page, the
# desktop entry, the file types and their icons, down to which program a file manager would
# start for a double-clicked project. Nothing outside the scratch folder is touched. Prints one
# closing line and exits non-zero when any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DIR="$PWD"
BUILD_DIR="${BUILD_DIR:-build}"

failures=0
checks=0
pass() { checks=$((checks + 1)); echo "check_install: ok: $*"; }
fail() { checks=$((checks + 1)); failures=$((failures + 1)); echo "check_install: FAILED: $*"; }
check() {  # check DESCRIPTION COMMAND...: passes when the command succeeds
  local what="$1"; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
quiet() { "$@" >/dev/null; }
finish() {
  if [ "$failures" -eq 0 ]; then
    echo "check_install: all $checks checks passed"
    exit 0
  fi
  echo "check_install: $failures of $checks checks FAILED"
  exit 1
}

missing=()
for tool in cmake cpack dpkg-deb help2man desktop-file-validate update-desktop-database \
            update-mime-database xmllint gio readelf dpkg appstreamcli; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  fail "tools missing: ${missing[*]} (bash scripts/setup.sh installs them)"
  finish
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/mivo-install.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# The package is laid out for /usr, and the man page names the help page's place below the
# prefix, so the build tree is configured for /usr (kept in its cache).
generator=()
[ -f "$BUILD_DIR/CMakeCache.txt" ] || generator=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$BUILD_DIR" --target mivotextgen mivotextgen_man >/dev/null

if ! (cd "$BUILD_DIR" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log"
  fail "cpack makes the .deb"
  finish
fi
deb="$(ls "$scratch"/package/*.deb)"
pass "cpack makes $(basename "$deb")"

mkdir -p "$scratch/deb-root"
check "the .deb unpacks" dpkg-deb -x "$deb" "$scratch/deb-root"
check "cmake --install into a scratch prefix" \
  quiet cmake --install "$BUILD_DIR" --prefix "$scratch/cmake-prefix"

# Both ways must put the same files in the same places.
(cd "$scratch/deb-root/usr" && find . -type f | sort) >"$scratch/deb-files"
(cd "$scratch/cmake-prefix" && find . -type f | sort) >"$scratch/cmake-files"
check "the package and cmake --install hold the same files" \
  diff -u "$scratch/deb-files" "$scratch/cmake-files"

# Every library the program loads comes from a package the .deb depends on.
check_depends() {
  local program="$1" depends names lib path package ok=0
  depends="$(dpkg-deb -f "$deb" Depends)"
  echo "check_install: Depends: $depends"
  names="$(tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')"
  for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path="$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64|x86_64|64bit/ { print $NF; exit }')"
    [ -n "$path" ] || path="$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')"
    package="$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null ||
               dpkg -S "/usr$(readlink -f "$path")" 2>/dev/null || true)"
    package="${package%%:*}"
    if [ -z "$package" ]; then
      echo "check_install: no package owns $lib ($path)"; ok=1
    elif ! grep -qxF "$package" <<<"$names"; then
      echo "check_install: $lib comes from $package, which Depends does not name"; ok=1
    fi
  done
  return "$ok"
}
check "Depends names the package of every library the program needs" \
  check_depends "$scratch/deb-root/usr/bin/mivotextgen"
check "Depends names the package of every library the windowed program needs" \
  check_depends "$scratch/deb-root/usr/bin/mivotextgen-window"

# The checks of one installed tree: PREFIX is its /usr.
check_tree() {
  local label="$1" prefix="$2" home="$scratch/home-$1" program="$2/bin/mivotextgen"
  local share="$prefix/share" version
  mkdir -p "$home"

  check "$label: the program is installed and runs" test -x "$program"
  version="$("$program" --version 2>&1 || true)"
  check "$label: --version says the package's version ($version)" \
    test "$version" = "mivotextgen $(dpkg-deb -f "$deb" Version)"

  # The program finds share/mivotextgen/Help/index.html from bin/ (src/base/help_location.cpp).
  check "$label: the help page sits in share/mivotextgen/Help" \
    cmp -s "$SOURCE_DIR/help/index.html" "$prefix/bin/../share/mivotextgen/Help/index.html"
  check "$label: no Help folder beside the program" test ! -e "$prefix/bin/Help"

  # The man page tells what --help tells: every option and the exit statuses.
  local page="$share/man/man1/mivotextgen.1.gz" text="$scratch/man-$label.txt" option
  if gzip -dc "$page" 2>/dev/null | sed 's/\\-/-/g; s/\\(aq/'"'"'/g' >"$text" && [ -s "$text" ]; then
    pass "$label: the man page mivotextgen(1) is installed"
    check "$label: the man page carries the program's version" \
      grep -q "^\.TH MIVOTEXTGEN \"1\" .*\"$version\"" "$text"
    for option in $("$program" --help | grep -oE -- '(^| )(-comp|--[a-z]+)' | sort -u); do
      check "$label: the man page explains $option" grep -qF -- "$option" "$text"
    done
    check "$label: the man page gives the exit statuses" \
      grep -qF "3 interrupted; 2 for a usage error" <(tr '\n' ' ' <"$text" | sed 's/  */ /g')
  else
    fail "$label: the man page mivotextgen(1) is installed"
  fi

  # Desktop entry: valid without a single remark, and starting this program with the file.
  local entry="$share/applications/mivotextgen.desktop" remarks
  remarks="$(desktop-file-validate "$entry" 2>&1)" || true
  [ -z "$remarks" ] || echo "$remarks"
  check "$label: desktop-file-validate accepts the desktop entry" \
    test -f "$entry" -a -z "$remarks"
  check "$label: the desktop entry starts mivotextgen with the file" \
    grep -qx 'Exec=mivotextgen %f' "$entry"
  for size in scalable/apps/mivotextgen.svg 48x48/apps/mivotextgen.png \
              scalable/mimetypes/application-x-mivotextgen-project.svg \
              48x48/mimetypes/application-x-mivotextgen-project.png; do
    check "$label: icon hicolor/$size" test -s "$share/icons/hicolor/$size"
  done

  # Software centres: the metainfo passes the validator, names this release and launches the
  # desktop entry that is installed beside it.
  local metainfo="$share/metainfo/org.example.mivotextgen.metainfo.xml" out
  out="$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)" || out="failed: $out"
  check "$label: appstreamcli validate accepts the metainfo" grep -q "Validation was successful" <<<"$out"
  grep -q "Validation was successful" <<<"$out" || echo "$out"
  check "$label: the metainfo names release ${version#mivotextgen }" grep -qF "<release version=\"${version#mivotextgen }\"" "$metainfo"
  check "$label: the metainfo launches the installed desktop entry" \
    grep -qF '<launchable type="desktop-id">mivotextgen.desktop</launchable>' "$metainfo"

  # Bash completion, where bash-completion loads it from: options after a project, and the
  # project and template files of a folder (any letter case), never other files.
  local completion="$share/bash-completion/completions/mivotextgen" words="$scratch/words-$label"
  mkdir -p "$words/site"
  touch "$words/site/a.mgproj" "$words/site/B.MGPROJ" "$words/site/page.mgTemplate" "$words/site/x.txt"
  complete_words() {  # complete_words WORD...: what Tab offers for the last word
    (cd "$words" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      _mivotextgen; printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "' _ "$completion" "$@")
  }
  check "$label: bash completion is installed" test -s "$completion"
  check "$label: bash completion offers the project and template files" \
    test "$(complete_words mivotextgen site/)" = "site/B.MGPROJ site/a.mgproj site/page.mgTemplate "
  check "$label: bash completion offers -comp after a project" \
    test "$(complete_words mivotextgen site/a.mgproj -)" = "--answer --help --version -comp "
  check "$label: bash completion offers the options of -comp" \
    test "$(complete_words mivotextgen site/a.mgproj -comp --)" = "--answer --clean --dry-run --help --no-input --quiet --strict --trust --version "

  # File types: the XML is well formed and the desktop databases take it without a word.
  local mime="$scratch/data-$label/mime" apps="$scratch/data-$label/applications" out
  mkdir -p "$mime/packages" "$apps"
  cp "$share/mime/packages/mivotextgen.xml" "$mime/packages/"
  cp "$entry" "$apps/"
  check "$label: the file-type XML is well formed" xmllint --noout "$mime/packages/mivotextgen.xml"
  out="$(XDG_DATA_DIRS="$scratch/data-$label:/usr/share" update-mime-database "$mime" 2>&1)" || out="failed: $out"
  [ -z "$out" ] || echo "$out"
  check "$label: update-mime-database takes the file types" test -z "$out"
  out="$(update-desktop-database "$apps" 2>&1)" || out="failed: $out"
  [ -z "$out" ] || echo "$out"
  check "$label: update-desktop-database takes the desktop entry" test -z "$out"

  # A double-click as a file manager does it: the file's type from its name (in any letter
  # case), then the default program for that type.
  local files="$scratch/files-$label" name type app expected
  mkdir -p "$files"
  while read -r name expected; do
    printf 'some text\n' >"$files/$name"
    type="$(XDG_DATA_HOME="$home/.local/share" XDG_DATA_DIRS="$scratch/data-$label:/usr/share" \
            gio info -a standard::content-type "$files/$name" 2>/dev/null |
            sed -n 's/.*standard::content-type: //p')"
    check "$label: $name is of type $expected (found ${type:-none})" test "$type" = "$expected"
    app="$(PATH="$prefix/bin:$PATH" XDG_CONFIG_HOME="$home/.config" \
           XDG_DATA_HOME="$home/.local/share" XDG_DATA_DIRS="$scratch/data-$label:/usr/share" \
           gio mime "$expected" 2>/dev/null | sed -n 's/^Default application for .*: //p')"
    check "$label: a double-click on $name starts mivotextgen.desktop (found ${app:-none})" \
      test "$app" = "mivotextgen.desktop"
  done <<'EOF'
site.mgproj application/x-mivotextgen-project
SITE.MGPROJ application/x-mivotextgen-project
index.mgTemplate application/x-mivotextgen-template
header.mgInc application/x-mivotextgen-include
pages.mgBoiler application/x-mivotextgen-boilerplate
setup.mgCfg application/x-mivotextgen-setup
page.mgPlate application/x-mivotextgen-plate
EOF

  # The sample, run unattended by the installed program on a copy, without a display.
  local copy="$scratch/sample-$label/website" status=0
  mkdir -p "$(dirname "$copy")"
  cp -r "$SOURCE_DIR/examples/website" "$copy"
  rm -rf "$copy/output"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" "$program" "$copy/website.mgproj" -comp \
    >"$scratch/run-$label.log" 2>&1 || status=$?
  check "$label: the installed program runs the sample with -comp (exit status $status)" \
    test "$status" -eq 0
  [ "$status" -eq 0 ] || tail -n 20 "$scratch/run-$label.log"
  for output in index.html about.html news.html contact.html css/style.css images/logo.png; do
    check "$label: the sample's output/$output was written" test -s "$copy/output/$output"
  done
  check "$label: the sample's pages hold the project's title" \
    grep -q "Harbour Lights Bakery" "$copy/output/index.html"
}

check_tree package "$scratch/deb-root/usr"
check_tree cmake-install "$scratch/cmake-prefix"
finish
