#!/usr/bin/env bash
# Tries the install the way a user meets it. Builds the Debian package from the build tree
# (BUILD_DIR, default build/, built here as far as needed), unpacks it into a scratch root, and
# installs with `cmake --install` into a second scratch prefix. lintian judges the package. In
# each tree it runs the installed program unattended on a copy of the sample project and checks
# the help page, the man pages, the licence and changelog, the desktop entry, the file types and
# their icons, down to which program a file manager would start for a double-clicked project,
# and the bash, zsh and fish completions in their shells. Nothing outside the scratch folder is
# touched. Prints one closing line and exits non-zero when any check failed.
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
            update-mime-database xmllint gio readelf dpkg appstreamcli file lintian \
            dpkg-parsechangelog zsh fish; do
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
cmake --build "$BUILD_DIR" --target mivotextgen mivotextgen_man mivotextgen_changelog >/dev/null

if ! (cd "$BUILD_DIR" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log"
  fail "cpack makes the .deb"
  finish
fi
deb="$(ls "$scratch"/package/*.deb)"
pass "cpack makes $(basename "$deb")"

# lintian, pedantic, with its informational and experimental tags, has nothing to say but the
# spellings of the program's own log texts. Those are kept letter for letter: projects' logs
# and the tools that read them look for these very lines ("Sucessfully processed [...]",
# "Execution Interupted!", the #RANDOM usage message "...Values Seperated with |>#"). Each
# accepted remark is listed; any other fails the check, and so does an accepted one that lintian
# no longer makes (drop it here).
accepted_lintian=(
  "I: mivotextgen: spelling-error-in-binary Interupted Interrupted [usr/bin/mivotextgen]"
  "I: mivotextgen: spelling-error-in-binary Interupted Interrupted [usr/bin/mivotextgen-window]"
  "I: mivotextgen: spelling-error-in-binary Seperated Separated [usr/bin/mivotextgen]"
  "I: mivotextgen: spelling-error-in-binary Seperated Separated [usr/bin/mivotextgen-window]"
  "I: mivotextgen: spelling-error-in-binary Sucessfully Successfully [usr/bin/mivotextgen]"
  "I: mivotextgen: spelling-error-in-binary Sucessfully Successfully [usr/bin/mivotextgen-window]"
)
lintian --pedantic -I -E "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err" || true
sort -u "$scratch/lintian.txt" >"$scratch/lintian-said"
printf '%s\n' "${accepted_lintian[@]}" | sort -u >"$scratch/lintian-accepted"
remarks="$(comm -23 "$scratch/lintian-said" "$scratch/lintian-accepted")"
[ -z "$remarks" ] || echo "$remarks"
# lintian warns on stderr that it runs as root; anything else there is a fault of the run.
errors="$(grep -v 'running with root privileges is not recommended' "$scratch/lintian.err" || true)"
[ -z "$errors" ] || echo "$errors"
check "lintian --pedantic -I -E says nothing but the accepted spellings" \
  test -z "$remarks" -a -z "$errors"
gone="$(comm -13 "$scratch/lintian-said" "$scratch/lintian-accepted")"
[ -z "$gone" ] || echo "check_install: no longer reported: $gone"
check "every accepted lintian remark is still made" test -z "$gone"

# The licence: LICENSE is the GPL's text, version 3, as Debian has it, and the build names it.
check "LICENSE is the text of the GPL, version 3" \
  cmp -s "$SOURCE_DIR/LICENSE" /usr/share/common-licenses/GPL-3
check "CMakeLists.txt carries the SPDX line GPL-3.0-or-later" \
  grep -qx '# SPDX-License-Identifier: GPL-3.0-or-later' "$SOURCE_DIR/CMakeLists.txt"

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

# What Tab offers, the same in every shell: the project and template files of a folder (any
# letter case), never other files; -comp after the one file; the run's options after -comp,
# each once; nothing to offer for a value; after "--" only file names, even those with a dash.
# check_completions SHELL FUNCTION: FUNCTION WORD... prints the offers for the last word.
check_completions() {
  local shell="$1" words_of="$2" line expected
  while IFS='|' read -r line expected; do
    # shellcheck disable=SC2086  # the line is split into its words
    check "$label: $shell completion of '$line' offers '$expected'" \
      test "$($words_of $line)" = "$expected"
  done <<'EOF'
mivotextgen site/|site/-odd.mgproj site/B.MGPROJ site/a.mgproj site/page.mgTemplate 
mivotextgen site/a.mgproj -|--answer --help --version -comp 
mivotextgen site/a.mgproj -comp -|--answer --clean --dry-run --help --no-input --quiet --serve --strict --trust --version --watch 
mivotextgen site/a.mgproj -comp --dry-run --serve=8000 --answer Q=1 --|--answer --clean --help --no-input --quiet --strict --trust --version --watch 
mivotextgen -- site/-|site/-odd.mgproj 
mivotextgen site/a.mgproj -comp -- -|
EOF
}

# zsh completes on a terminal only: this drives an interactive zsh on a pseudo-terminal, types
# the line and a Tab, and writes every match the completion adds to OUT.
# zsh -f zsh_tab.zsh COMPLETION_DIR OUT LINE
cat >"$scratch/zsh_tab.zsh" <<'EOF'
zmodload zsh/zpty
local dir=$1 out=$2 line=$3
: >$out
cat >$out.init <<'INIT'
PS1=''
fpath=($__dir $fpath)
autoload -Uz compinit
compinit -u -D
compadd() {
  # Calls that only filter or gather matches pass on; the others add theirs and write them.
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then
    builtin compadd "$@"
    return
  fi
  local -a __hits __prefix
  zparseopts -E -a __prefix p:
  builtin compadd -A __hits "$@"
  builtin compadd "$@"
  local hit
  for hit in $__hits; do print -r -- "${__prefix[2]}$hit" >>$__out; done
}
__done() { print -r -- __done >>$__out.done }
zle -N __done
bindkey '^X' __done
INIT
zpty z "zsh -f -i 2>${(q)out}.err"
zpty -w z "__dir=${(q)dir} __out=${(q)out}; source ${(q)out}.init"
zpty -w -n z "$line"$'\t\x18'
integer n
for (( n = 0; n < 200; n++ )); do
  [[ -s $out.done ]] && break
  sleep 0.05
done
integer answered=0
[[ -s $out.done ]] && answered=1
zpty -d z
rm -f $out.done $out.init
(( answered )) || { print -u2 "zsh_tab: no answer from zsh"; exit 1 }
[[ ! -s $out.err ]] || { cat $out.err >&2; exit 1 }
EOF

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
      grep -qE "3 interrupted, 4 finished with errors logged \(with [^)]*strict[^)]*\); 2 for a usage error" \
      <(tr '\n' ' ' <"$text" | sed 's/  */ /g')
  else
    fail "$label: the man page mivotextgen(1) is installed"
  fi
  check "$label: the man page mivotextgen-window(1) names the version and points to mivotextgen(1)" \
    sh -c 'gzip -dc "$1" | grep -q "^\.TH MIVOTEXTGEN-WINDOW .*\"mivotextgen $2\"" &&
           gzip -dc "$1" | grep -qF ".BR mivotextgen (1)"' _ \
    "$share/man/man1/mivotextgen-window.1.gz" "${version#mivotextgen }"

  # Debian's copyright file names the licence and where its text is; the changelog's latest
  # entry is this release.
  local doc="$share/doc/mivotextgen"
  check "$label: the copyright file is machine-readable and names GPL-3+" \
    sh -c 'head -1 "$1" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" &&
           grep -qx "License: GPL-3+" "$1" && grep -qF /usr/share/common-licenses/GPL-3 "$1"' _ "$doc/copyright"
  gzip -dc "$doc/changelog.gz" >"$scratch/changelog-$label" 2>/dev/null || true
  check "$label: the changelog's latest entry is release ${version#mivotextgen }" \
    test "$(dpkg-parsechangelog -l "$scratch/changelog-$label" -S Version 2>/dev/null)" = "${version#mivotextgen }"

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
  check "$label: the metainfo names the licence GPL-3.0-or-later" \
    grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo"
  check "$label: the metainfo launches the installed desktop entry" \
    grep -qF '<launchable type="desktop-id">mivotextgen.desktop</launchable>' "$metainfo"

  # Bash completion, where bash-completion loads it from, tried on the cases of
  # check_completions.
  local completion="$share/bash-completion/completions/mivotextgen" words="$scratch/words-$label"
  mkdir -p "$words/site"
  touch "$words/site/a.mgproj" "$words/site/B.MGPROJ" "$words/site/page.mgTemplate" "$words/site/x.txt" \
        "$words/site/-odd.mgproj"
  complete_words() {  # complete_words WORD...: what Tab offers for the last word
    (cd "$words" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      _mivotextgen; [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "' _ "$completion" "$@")
  }
  check "$label: bash completion is installed" test -s "$completion"
  check_completions bash complete_words

  # zsh and fish, from the folders Debian's shells read packages' completions from, in the
  # shell itself: zsh answers a real Tab on a terminal, fish its own `complete -C`.
  local zsh_dir="$share/zsh/vendor-completions"
  local fish_file="$share/fish/vendor_completions.d/mivotextgen.fish"
  zsh_words() {
    (cd "$words" && zsh -f "$scratch/zsh_tab.zsh" "$zsh_dir" "$scratch/zsh-out-$label" "$*" &&
     LC_ALL=C sort -u "$scratch/zsh-out-$label" | tr "\n" " ") || echo "(zsh failed)"
  }
  fish_words() {
    (cd "$words" && fish --no-config -c 'source $argv[1]; or exit 1; complete -C $argv[2]' "$fish_file" "$*" |
     cut -f1 | LC_ALL=C sort -u | tr "\n" " ") || echo "(fish failed)"
  }
  check "$label: zsh completion is installed as _mivotextgen" test -s "$zsh_dir/_mivotextgen"
  check_completions zsh zsh_words
  check "$label: fish completion is installed" test -s "$fish_file"
  check_completions fish fish_words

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
  for output in index.html about.html news.html contact.html team.html team/mira.html team/sam.html \
                css/style.css images/logo.png; do
    check "$label: the sample's output/$output was written" test -s "$copy/output/$output"
  done
  check "$label: the sample's pages hold the project's title" \
    grep -q "Harbour Lights Bakery" "$copy/output/index.html"
}

check_tree package "$scratch/deb-root/usr"
check_tree cmake-install "$scratch/cmake-prefix"
finish
