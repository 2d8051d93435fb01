#!/usr/bin/env bash
# Proves the packaged path on fresh Debian 12 machines, as root:
#  1. in a fresh root, the package builds from a clean clone of this
#     repository's committed state (scripts/package.sh);
#  2. in a second fresh root it installs with apt-get --no-install-recommends
#     alone, and its programs find every library, plugin and font;
#  3. there fenrik-batch analyses the installed triangle, the manual pages
#     show, the desktop entries and metadata pass their validators, and a
#     model file is application/x-fenrik-model to xdg-mime and gio;
#  4. Fenrik, started from /usr/bin by an ordinary user under Xvfb, reads the
#     triangle, Analyze writes ~/.local/share/fenrik/Truss.csv, Post-Process
#     opens the results window, and nothing is written to /usr/bin;
#  5. latex typesets Truss-1.tex with the installed eepicsup package;
#  6. apt-get purge leaves no file of the package (the user's folder stays).
#
#   package-test.sh [OUTPUT_DIR]
#
# OUTPUT_DIR (default build-package-test/) receives the package and the log.
# The minimal base root (debootstrap) and the downloaded packages are kept in
# $FENRIK_ROOT_CACHE (default /var/cache/fenrik-package-test) between runs.
# PACKAGE_TEST_DEB=FILE skips step 1 and tests that package instead.
set -euo pipefail

CAPTION1="Truss --- Nodal Data, Boundary Conditions and Loading Conditions"
CAPTION2="Truss --- Structure, Stresses and Axial Forces of Members and Defloctions of Nodes"

log() { printf '[%4ds] %s\n' "$SECONDS" "$*"; }
fail() {
  printf '[%4ds] FAIL: %s\n' "$SECONDS" "$*"
  exit 1
}
pass() { printf '[%4ds] PASS: %s\n' "$SECONDS" "$*"; }

# Runs a command until it succeeds, at most TIMEOUT seconds.
wait_until() {
  local timeout=$1 what=$2
  shift 2
  local deadline=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${timeout}s waiting for $what"
    sleep 0.2
  done
}

# ======================================== inside the installed root, a user ===
# Fenrik from /usr/bin under Xvfb, driven by mouse and keys; then LaTeX.
as_user() {
  SECONDS=${PACKAGE_TEST_SECONDS:-0} # one clock for the whole log
  cd "$HOME"
  local tmp=$HOME/session
  mkdir -p "$tmp" "$HOME/runtime"
  chmod 700 "$HOME/runtime"
  export XDG_RUNTIME_DIR=$HOME/runtime
  : >"$tmp/displayno"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
    3>"$tmp/displayno" >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  app=""
  trap 'kill $app $xvfb 2>/dev/null' EXIT
  wait_until 20 "Xvfb" grep -q '^[0-9]' "$tmp/displayno"
  export DISPLAY=":$(head -n1 "$tmp/displayno")"
  wait_until 10 "the X server" xdotool getdisplaygeometry

  # The file panel starts in the current folder: the installed examples.
  (cd /usr/share/fenrik/examples && exec /usr/bin/Fenrik >"$tmp/fenrik.out" 2>"$tmp/fenrik.err") &
  app=$!
  find_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }
  wait_until 30 "Fenrik's nodal data window" find_window "$CAPTION1"
  local form1
  form1=$(find_window "$CAPTION1")
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$form1")"
  # Clicks the centre of a control given in twips (15 to a pixel at 96 DPI).
  click() {
    xdotool windowraise "$form1" mousemove $((X + (2 * $1 + $3) / 30)) $((Y + (2 * $2 + $4) / 30)) click 1
    sleep 0.5
  }
  log "Fenrik's windows are up; Input of triangle.dat from /usr/share/fenrik/examples"
  click 9600 1800 1335 285 # the Input name box
  xdotool key ctrl+a type --delay 30 triangle.dat
  click 8040 1800 1455 285 # Input
  local work=$HOME/.local/share/fenrik
  click 8040 5280 1695 285 # Analyze
  wait_until 15 "Analyze to write $work/Truss.csv" cmp -s "$work/Truss.csv" /tmp/o/Truss.csv
  pass "Analyze wrote $work/Truss.csv, the report fenrik-batch writes for triangle.dat"
  click 8040 5640 1695 285 # Post-Process
  wait_until 15 "the results window" find_window "$CAPTION2"
  pass "Post-Process opened the results window"
  for n in 1 2; do
    wait_until 10 "Truss-$n.tex" cmp -s "$work/Truss-$n.tex" "/tmp/o/Truss-$n.tex"
  done
  pass "the results window wrote Truss-1.tex and Truss-2.tex into $work"
  if [ -s "$tmp/fenrik.err" ]; then
    sed 's/^/  | /' "$tmp/fenrik.err"
    fail "Fenrik wrote to stderr"
  fi
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""

  mkdir -p "$HOME/report"
  cd "$HOME/report"
  cat >report.tex <<TEX
\\documentclass{article}
\\usepackage{epic,eepic,eepicsup}
\\makeatletter\\def\\input@path{{$work/}}\\makeatother
\\begin{document}
\\begin{figure}\\centering\\input{Truss-1.tex}\\caption{The triangle.}\\end{figure}
\\end{document}
TEX
  latex -interaction=nonstopmode -halt-on-error report.tex >latex.out 2>&1 ||
    { tail -n 20 latex.out; fail "latex could not typeset Truss-1.tex"; }
  grep -q '/usr/share/texmf/tex/latex/fenrik/eepicsup.sty' report.log ||
    fail "latex did not load the installed eepicsup.sty"
  [ -s report.dvi ] && [ ! -e eepicsup.sty ] || fail "no report.dvi, or a copied eepicsup.sty"
  pass "latex typeset Truss-1.tex with the installed eepicsup.sty ($(wc -c <report.dvi) bytes of DVI)"
}

# ========================================= inside the installed root, root ===
in_install_root() {
  export DEBIAN_FRONTEND=noninteractive
  local deb=$1
  apt-get update -qq
  find / -xdev -path /proc -prune -o -print 2>/dev/null | LC_ALL=C sort >/tmp/before-install
  log "apt-get install --no-install-recommends ./$deb"
  apt-get install -y -q --no-install-recommends "./$deb" >/tmp/apt-install.log 2>&1 ||
    { tail -n 30 /tmp/apt-install.log; fail "the package did not install"; }
  pass "installed with apt-get --no-install-recommends: $(dpkg-query -W -f='${Package} ${Version}' fenrik)"
  dpkg -L fenrik >/tmp/package-files

  # Before anything else is installed: the programs find what they load.
  local programs
  programs=$(grep '^/usr/bin/.' /tmp/package-files)
  for f in $programs /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so; do
    [ -e "$f" ] || fail "$f is missing"
    if ldd "$f" | grep -q 'not found'; then
      ldd "$f" | grep 'not found'
      fail "$f misses libraries"
    fi
  done
  local font=""
  for f in /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc \
    /usr/share/fonts/truetype/fonts-japanese-gothic.ttf /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf; do
    [ -e "$f" ] && font=$f
  done
  [ -n "$font" ] || fail "no Japanese font was installed"
  pass "every library, the X11 platform plugin and a Japanese font ($font) came with the package's dependencies"
  for p in $programs; do
    local version
    version=$(env -u DISPLAY "$p" --version) || fail "$p --version failed"
    env -u DISPLAY "$p" --help >/dev/null || fail "$p --help failed"
    log "$version; --help works without a display"
  done
  mkdir -p -m 700 /tmp/runtime
  XDG_RUNTIME_DIR=/tmp/runtime QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/Fenrik --workdir /tmp/offscreen >/tmp/offscreen.out 2>&1 &&
    fail "Fenrik ended by itself offscreen"
  # The offscreen platform says that it cannot raise a window; nothing else may be said.
  grep -v '^This plugin does not support raise()$' /tmp/offscreen.out >/tmp/offscreen.said || true
  [ -s /tmp/offscreen.said ] && { cat /tmp/offscreen.said; fail "Fenrik complained offscreen"; }
  pass "Fenrik starts on Qt's offscreen platform with nothing said"

  fenrik-batch analyze /usr/share/fenrik/examples/triangle.dat /tmp/o >/tmp/batch.out 2>&1 ||
    { cat /tmp/batch.out; fail "fenrik-batch analyze failed"; }
  [ "$(tail -n1 /tmp/batch.out)" = "black: Analysis completed successfully." ] ||
    fail "fenrik-batch analyze ended: $(tail -n1 /tmp/batch.out)"
  pass "fenrik-batch analyze /usr/share/fenrik/examples/triangle.dat /tmp/o: $(tail -n1 /tmp/batch.out)"
  chmod -R a+rX /tmp/o

  log "installing the tools of the checks: man-db, validators, Xvfb, xdotool, TeX"
  apt-get install -y -q --no-install-recommends man-db desktop-file-utils appstream xvfb xauth \
    xdotool texlive-latex-base texlive-pictures shared-mime-info libglib2.0-bin xdg-utils \
    libfile-mimeinfo-perl >/tmp/apt-tools.log 2>&1 ||
    { tail -n 30 /tmp/apt-tools.log; fail "the tools did not install"; }
  find / -xdev -path /proc -prune -o -print 2>/dev/null | LC_ALL=C sort >/tmp/before-session

  useradd -m -s /bin/bash truss-user
  # As a user does: root's man would also keep a formatted copy in /var/cache/man.
  runuser -u truss-user -- env MANWIDTH=80 man fenrik-batch 2>/dev/null | col -b >/tmp/man.txt
  grep -q "fenrik-batch - Fenrik's plane truss analysis without windows" /tmp/man.txt ||
    fail "man fenrik-batch does not show its page"
  for p in Fenrik Brisden; do runuser -u truss-user -- man -w "$p" >/dev/null || fail "man $p finds no page"; done
  pass "man fenrik-batch shows its page ($(wc -l </tmp/man.txt) lines); man Fenrik and man Brisden find theirs"
  desktop-file-validate /usr/share/applications/org.fenrik.Fenrik.desktop \
    /usr/share/applications/org.fenrik.Brisden.desktop || fail "desktop-file-validate"
  appstreamcli validate --no-net /usr/share/metainfo/org.fenrik.Fenrik.metainfo.xml ||
    fail "appstreamcli validate --no-net"
  pass "desktop-file-validate and appstreamcli validate --no-net pass"
  # The model files' type, as a file manager asks for it: shared-mime-info's
  # and desktop-file-utils' triggers have taken the package's files in.
  printf 'Data (N mm)\r\n' >/tmp/converted
  printf 'results, 12\n' >/tmp/other.dat
  for case in "/usr/share/fenrik/examples/triangle.dat application/x-fenrik-model" \
    "/tmp/converted application/x-fenrik-model" "/tmp/other.dat text/plain"; do
    file=${case% *} expected=${case#* }
    got=$(xdg-mime query filetype "$file")
    [ "$got" = "$expected" ] || fail "xdg-mime query filetype $file: $got, not $expected"
    got=$(gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
    [ "$got" = "$expected" ] || fail "gio info $file: $got, not $expected"
  done
  for app in org.fenrik.Fenrik org.fenrik.Brisden; do
    gio mime application/x-fenrik-model | grep -q "$app.desktop" ||
      fail "$app is not offered for application/x-fenrik-model"
  done
  pass "a model file is application/x-fenrik-model (xdg-mime, gio), another .dat is not; Fenrik and Brisden offer themselves for it"
  [ "$(kpsewhich eepicsup.sty)" = /usr/share/texmf/tex/latex/fenrik/eepicsup.sty ] ||
    fail "TeX does not find the installed eepicsup.sty: $(kpsewhich eepicsup.sty)"

  local bin_before
  bin_before=$(find /usr/bin -printf '%p %s %T@\n' | LC_ALL=C sort)
  cp "$0" /home/truss-user/package-test.sh
  runuser -u truss-user -- env -i HOME=/home/truss-user PATH=/usr/bin:/bin LANG=C.UTF-8 \
    PACKAGE_TEST_SECONDS=$SECONDS bash /home/truss-user/package-test.sh --as-user
  [ "$bin_before" = "$(find /usr/bin -printf '%p %s %T@\n' | LC_ALL=C sort)" ] ||
    fail "something was written to /usr/bin"
  pass "nothing was written to /usr/bin"

  log "apt-get purge fenrik"
  apt-get purge -y -q fenrik >/tmp/apt-purge.log 2>&1 || { cat /tmp/apt-purge.log; fail "purge failed"; }
  local left=0
  while read -r path; do
    [ -e "$path" ] || continue
    # A folder stays when it was there before the package came or another
    # package (one installed for the checks) holds it too.
    if [ -d "$path" ] && { grep -qxF "$path" /tmp/before-install || dpkg -S "$path" >/dev/null 2>&1; }; then
      continue
    fi
    echo "  left: $path"
    left=1
  done </tmp/package-files
  find / -xdev \( -path /proc -o -path /home -o -path /tmp -o -path /root \) -prune -o \
    -iname '*fenrik*' -print 2>/dev/null | grep . && left=1
  grep -q fenrik /usr/share/texmf/ls-R && { echo "  TeX's file database still names fenrik"; left=1; }
  [ $left = 0 ] || fail "apt-get purge left files of the package"
  [ -f /home/truss-user/.local/share/fenrik/Truss.csv ] || fail "the purge took the user's working folder"
  pass "apt-get purge left no file of the package ($(wc -l </tmp/package-files) paths); the user's working folder stays"

  # TeX there before the package: tex-common's trigger refreshes its file
  # database on the install and on the purge alike, with no script of ours.
  apt-get install -y -q --no-install-recommends "./$deb" >/tmp/apt-reinstall.log 2>&1 ||
    { tail -n 30 /tmp/apt-reinstall.log; fail "the package did not install a second time"; }
  [ "$(kpsewhich eepicsup.sty)" = /usr/share/texmf/tex/latex/fenrik/eepicsup.sty ] ||
    fail "installed after TeX, eepicsup.sty is not found: $(kpsewhich eepicsup.sty)"
  apt-get purge -y -q fenrik >/tmp/apt-purge.log 2>&1 || { cat /tmp/apt-purge.log; fail "purge failed"; }
  [ -z "$(kpsewhich eepicsup.sty)" ] && ! grep -q fenrik /usr/share/texmf/ls-R ||
    fail "after the purge TeX still knows eepicsup.sty"
  pass "installed after TeX, TeX finds eepicsup.sty at once; purged, it forgets it"
}

# ================================================================ the host ===
if [ "${1:-}" = --as-user ]; then
  as_user
  exit
fi
if [ "${1:-}" = --in-install-root ]; then
  SECONDS=${PACKAGE_TEST_SECONDS:-0}
  in_install_root "$2"
  exit
fi

[ "$(id -u)" = 0 ] || { echo "package-test.sh makes Debian roots with debootstrap: run it as root"; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$repo/build-package-test}")
cache=${FENRIK_ROOT_CACHE:-/var/cache/fenrik-package-test}
mkdir -p "$out" "$cache/archives/partial"
exec > >(tee "$out/package-test.log") 2>&1
log "package-test on $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$repo" rev-parse --short HEAD)"
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
  log "note: uncommitted changes are not in the clean clone"

base=$cache/bookworm-minbase
if [ ! -x "$base/bin/bash" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -q debootstrap >/dev/null
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n1 || true)
  [ -n "$mirror" ] || mirror=$(awk '$1=="deb" && $3=="bookworm" {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
  log "making the base root with debootstrap (minbase, bookworm, $mirror)"
  rm -rf "$base.new"
  debootstrap --variant=minbase bookworm "$base.new" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; fail "debootstrap failed"; }
  mv "$base.new" "$base"
fi

roots=()
# Unmounts what lies below each root, deepest first, and removes the root
# only when nothing is mounted there any more.
cleanup() {
  local root m
  for root in "${roots[@]}"; do
    for m in $(awk -v r="$root/" 'index($2, r) == 1 {print $2}' /proc/mounts | sort -r); do
      umount -l "$m" 2>/dev/null || true
    done
    if awk -v r="$root/" 'index($2, r) == 1 {found = 1} END {exit !found}' /proc/mounts; then
      echo "left $root: something is still mounted below it"
    else
      rm -rf --one-file-system "$root"
    fi
  done
}
trap cleanup EXIT

# A fresh copy of the base root in $root; its downloads land in the cache.
new_root() {
  root=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-$1.XXXXXX")
  roots+=("$root")
  cp -a "$base/." "$root/"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  rm -f "$root/etc/apt/apt.conf.d/docker-clean"
}
in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

if [ -n "${PACKAGE_TEST_DEB:-}" ]; then
  # Working on the later stages: a package built before stands in for step 1.
  deb=$(basename "$PACKAGE_TEST_DEB")
  cp "$PACKAGE_TEST_DEB" "$out/" 2>/dev/null || true
  log "=== no build root: PACKAGE_TEST_DEB=$PACKAGE_TEST_DEB is the package"
else
  log "=== build root: the package from a clean clone"
  new_root build
  build_root=$root
  git clone --quiet "$repo" "$build_root/root/fenrik"
  in_root "$build_root" bash -c 'cd /root/fenrik && bash scripts/package.sh /root/out' >"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log"; fail "the package did not build in a fresh root"; }
  deb=$(cd "$build_root/root/out" && ls fenrik_*_amd64.deb)
  cp "$build_root/root/out/$deb" "$out/"
  pass "built $deb in a fresh root from a clean clone (log: $out/build.log)"
fi
dpkg-deb -f "$out/$deb" Depends Suggests | sed 's/^/  /'

log "=== install root: a second fresh root"
new_root install
install_root=$root
cp "$out/$deb" "$0" "$install_root/root/"
in_root "$install_root" bash -c "cd /root && PACKAGE_TEST_SECONDS=$SECONDS bash package-test.sh --in-install-root $deb"
log "=== all passed in ${SECONDS}s"
