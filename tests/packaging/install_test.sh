#!/usr/bin/env bash
# The install rules, into a temporary prefix: exactly the files a package
# holds, each where the desktop, man and TeX look for it; the desktop entries
# and metadata pass their validators; the manual pages render without a
# warning and name every command and option that --help names; the
# installed programs run from there.
#
# install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
for tool in desktop-file-validate appstreamcli groff man python3 update-mime-database gio; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }

# ---- the files
{
  for p in Fenrik Brisden fenrik-batch fenrik-views; do
    echo "bin/$p"
    echo "share/man/man1/$p.1.gz"
  done
  for f in "$source"/examples/*.dat; do echo "share/fenrik/examples/$(basename "$f")"; done
  for f in "$source"/examples/large/*.dat; do echo "share/fenrik/examples/large/$(basename "$f")"; done
  for f in "$source"/examples/sections/*.csv "$source"/examples/sections/README.md; do
    echo "share/fenrik/examples/sections/$(basename "$f")"
  done
  echo share/texmf/tex/latex/fenrik/eepicsup.sty
  echo share/doc/fenrik/copyright
  echo share/metainfo/org.fenrik.Fenrik.metainfo.xml
  echo share/mime/packages/fenrik.xml
  for app in org.fenrik.Fenrik org.fenrik.Brisden; do
    echo "share/applications/$app.desktop"
    echo "share/icons/hicolor/scalable/apps/$app.svg"
    echo "share/icons/hicolor/48x48/apps/$app.png"
    echo "share/icons/hicolor/256x256/apps/$app.png"
  done
} | LC_ALL=C sort >"$work/expected"
(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/installed"
diff "$work/expected" "$work/installed" >"$work/diff" ||
  fail "installed files differ from the expected (< expected, > installed): $(cat "$work/diff")"
cmp -s "$source/latex/eepicsup.sty" "$prefix/share/texmf/tex/latex/fenrik/eepicsup.sty" ||
  fail "the installed eepicsup.sty is not latex/eepicsup.sty"

# ---- desktop entries, icons, metadata
for desktop in "$prefix"/share/applications/*.desktop; do
  name=$(basename "$desktop" .desktop)
  desktop-file-validate "$desktop" >"$work/validate" 2>&1 ||
    fail "desktop-file-validate $name: $(cat "$work/validate")"
  for key in Name Name[ja] Exec Icon; do
    grep -q -F "$key=" "$desktop" || fail "$name.desktop has no $key"
  done
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "$name.desktop starts $exec_name, which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "$name.desktop shows icon $icon, which is not installed"
  # The window's desktop file name must be the entry's, or the desktop does
  # not match the running program to its entry and icon.
  grep -rq "setDesktopFileName(\"$name\")" "$source/apps" ||
    fail "no program sets the desktop file name $name"
done

# ---- the model files' type: both entries offer themselves for it, and the
# desktop's database, built from the installed description, knows a model
# file (either format) by its first line and nothing else by its name.
for desktop in "$prefix"/share/applications/*.desktop; do
  grep -qx 'MimeType=application/x-fenrik-model;' "$desktop" ||
    fail "$(basename "$desktop") does not offer itself for application/x-fenrik-model"
  grep -q '^Exec=[^ ]* %f$' "$desktop" || fail "$(basename "$desktop") takes no file (%f)"
done
mkdir -p "$work/xdg/mime/packages"
cp "$prefix/share/mime/packages/fenrik.xml" "$work/xdg/mime/packages/"
update-mime-database "$work/xdg/mime" >"$work/mime.log" 2>&1 ||
  fail "update-mime-database: $(cat "$work/mime.log")"
printf 'Data (N mm)\r\n' >"$work/old-format.DAT"
printf 'Data (N mm)\r\n' >"$work/no-extension"
printf 'results, 12\n' >"$work/other.dat"
for case in "examples/triangle.dat application/x-fenrik-model" \
  "old-format.DAT application/x-fenrik-model" "no-extension application/x-fenrik-model" \
  "other.dat text/plain"; do
  file=${case% *} expected=${case#* }
  [ -e "$work/$file" ] && path=$work/$file || path=$source/$file
  got=$(XDG_DATA_HOME="$work/xdg" XDG_DATA_DIRS="$work/xdg:/usr/share" \
    gio info -a standard::content-type "$path" | sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "$expected" ] || fail "gio info calls $file $got, not $expected"
done

appstreamcli validate --no-net "$prefix/share/metainfo/org.fenrik.Fenrik.metainfo.xml" \
  >"$work/validate" 2>&1 || fail "appstreamcli validate: $(cat "$work/validate")"
grep -q '<project_license>LicenseRef-proprietary</project_license>' \
  "$prefix/share/metainfo/org.fenrik.Fenrik.metainfo.xml" ||
  fail "the metadata does not say that no licence has been chosen"
grep -q 'No licence has been chosen' "$prefix/share/doc/fenrik/copyright" ||
  fail "the copyright file does not say that no licence has been chosen"
for size in 48 256; do
  for png in "$prefix"/share/icons/hicolor/${size}x$size/apps/*.png; do
    got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$png")
    [ "$got" = "${size}x$size" ] || fail "$(basename "$png") in ${size}x$size is $got"
  done
done

# ---- manual pages
configured_bindir=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")/bin
for p in Fenrik Brisden fenrik-batch fenrik-views; do
  page=$prefix/share/man/man1/$p.1.gz
  zcat "$page" >"$work/$p.1"
  warnings=$(groff -man -ww -z "$work/$p.1" 2>&1)
  [ -z "$warnings" ] || fail "$p.1: $warnings"
  grep -q '@[A-Z_]*@' "$work/$p.1" && fail "$p.1 holds an unfilled @NAME@"
  MANWIDTH=80 man -l "$page" 2>/dev/null | col -b >"$work/$p.txt"
  grep -q "^NAME" "$work/$p.txt" || fail "man $p shows no NAME section"
  grep -q "$configured_bindir" "$work/$p.txt" || [ "$p" != Fenrik ] ||
    fail "man Fenrik does not name the install folder $configured_bindir"
  # Every option --help names is on the page.
  "$prefix/bin/$p" --help >"$work/$p.help" || fail "$p --help from the prefix failed"
  for option in $(grep -o -- '--[a-z0-9][a-z0-9-]*\| -j ' "$work/$p.help" | sort -u); do
    grep -q -- "$option" "$work/$p.txt" || fail "man $p does not describe $option"
  done
done
# Every batch command --help names is on the page, and its exit status.
for command in $(sed -n 's/^  fenrik-batch \([a-z][a-z-]*\).*/\1/p' "$work/fenrik-batch.help" | sort -u); do
  grep -q "^       $command " "$work/fenrik-batch.txt" ||
    fail "man fenrik-batch has no entry for the command $command"
  sed -n '/^EXIT STATUS/,/^FILES/p' "$work/fenrik-batch.txt" | grep -q "^       $command\( \|\$\)" ||
    fail "man fenrik-batch gives no exit status for $command"
done

# ---- the installed programs run from the prefix
"$prefix/bin/fenrik-batch" analyze "$prefix/share/fenrik/examples/triangle.dat" "$work/o" \
  >"$work/analyze" 2>&1 || fail "installed fenrik-batch analyze: $(cat "$work/analyze")"
[ "$(tail -n1 "$work/analyze")" = "black: Analysis completed successfully." ] ||
  fail "installed fenrik-batch analyze ended: $(tail -n1 "$work/analyze")"

[ $status = 0 ] && echo "install tree as expected: $(wc -l <"$work/installed") files"
exit $status
