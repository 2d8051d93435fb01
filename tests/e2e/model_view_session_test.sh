#!/usr/bin/env bash
# End-to-end session of the model view: Fenrik in a private X server, driven
# by real key and mouse events. The view is closed at the first start, opens
# on Ctrl+M, draws the nodes and the member typed where they project, marks
# the problems in red and clears them with their causes, selects a node's row
# when the node is clicked, and is open again at the next start.
#
#   model_view_session_test.sh FENRIK SOURCE_DIR OUTPUT_DIR
#
# OUTPUT_DIR receives the screenshots and the program's output.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 FENRIK SOURCE_DIR OUTPUT_DIR" >&2
  exit 2
fi
FENRIK_BIN=$1
OUT=$3
HERE=$(cd "$(dirname "$0")" && pwd)
PROBE="$HERE/x11_probe.py"
COLOURS="$HERE/png_colours.py"

exec 9>&2
log() { printf '[%3ds] %s\n' "$SECONDS" "$*"; }
fail() {
  printf 'FAIL: %s\n' "$*" >&9
  exit 1
}
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null 2>&1 || fail "required tool '$tool' is not installed"
done

mkdir -p "$OUT"
find "$OUT" -mindepth 1 -delete
TMP=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-e2e-view.XXXXXX")
XVFB_PID=""
APP_PID=""
cleanup() {
  local status=$?
  set +e
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
  if [ "$status" -eq 0 ]; then log "PASSED"; else log "FAILED (status $status); see $OUT"; fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

wait_until() {  # TIMEOUT WHAT COMMAND...
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

: >"$TMP/displayno"
Xvfb -displayfd 3 -screen 0 1600x900x24 -dpi 96 -nolisten tcp -noreset \
  3>"$TMP/displayno" >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
wait_until 20 "Xvfb" grep -q '^[0-9]' "$TMP/displayno"
export DISPLAY=":$(head -n1 "$TMP/displayno")"
unset XAUTHORITY
wait_until 10 "the X server" xdotool getdisplaygeometry

window_geometry() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}
find_window() {
  local ids
  ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
  [ "$(echo "$ids" | wc -l)" -eq 1 ] || return 1
  echo "$ids"
}
wait_window() {  # VAR CAPTION TIMEOUT
  wait_until "$3" "window \"$2\"" find_window "$2"
  printf -v "$1" '%s' "$(find_window "$2")"
}
focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# A control's centre from its place in twips: WINDOW LEFT TOP WIDTH HEIGHT.
click() {
  local win=$1
  window_geometry "$win"
  xdotool windowraise "$win" mousemove $((WX + (2 * $2 + $4) / 30)) $((WY + (2 * $3 + $5) / 30)) click 1
  wait_until 5 "window $win to take the focus" focused_is "$win"
}
type_into() {
  click "$1" "$2" "$3" "$4" "$5"
  xdotool key ctrl+a type --delay 20 -- "$6"
}
node_x() { echo "$FORM1" 840 $((2040 + 360 * $1)) 615 285; }
node_z() { echo "$FORM1" 1560 $((2040 + 360 * $1)) 615 285; }
node_fix_x() { echo "$FORM1" 2280 $((2025 + 360 * $1)) 250 315; }
node_fix_z() { echo "$FORM1" 2520 $((2025 + 360 * $1)) 250 315; }
save_name() { echo "$FORM1" 9600 3960 1335 285; }
save_button() { echo "$FORM1" 8040 3960 1455 285; }
end_program_button() { echo "$FORM1" 10080 5280 735 645; }
element_right() { echo "$FORM3" 1440 $((360 + 360 * $1)) 375 285; }

CAPTION1="Truss --- Nodal Data, Boundary Conditions and Loading Conditions"
CAPTION3="Truss --- Element Data"
CAPTIONV="Truss --- Model"

PROG="$TMP/program"
WORK="$TMP/work"
mkdir -p "$PROG" "$WORK" "$TMP/home" "$TMP/config" "$TMP/runtime"
chmod 700 "$TMP/runtime"
cp "$FENRIK_BIN" "$PROG/"
SETTINGS="$TMP/config/fenrik/fenrik.conf"

start_fenrik() {  # NAME [OPTIONS...]
  local name=$1
  shift
  (
    cd "$WORK"
    exec env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
      -u QT_ENABLE_HIGHDPI_SCALING -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_DEVICE_PIXEL_RATIO \
      QT_QPA_PLATFORM=xcb HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/config" \
      XDG_RUNTIME_DIR="$TMP/runtime" "$PROG/Fenrik" --lang ja "$@" \
      >"$OUT/$name.stdout" 2>"$OUT/$name.stderr"
  ) &
  APP_PID=$!
  wait_window FORM3 "$CAPTION3" 30
  wait_window FORM1 "$CAPTION1" 10
  wait_until 10 "Form1 to have the focus" focused_is "$FORM1"
  log "started Fenrik ($name)"
}
end_fenrik() {  # NAME
  local win left top width height
  read -r win left top width height <<<"$(end_program_button)"
  window_geometry "$win"
  xdotool windowraise "$win" mousemove $((WX + (2 * left + width) / 30)) \
    $((WY + (2 * top + height) / 30)) click 1
  local deadline=$((SECONDS + 15)) status=0
  while kill -0 "$APP_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$1 still runs after End Program"
    sleep 0.1
  done
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || fail "$1 ended with status $status"
  [ ! -s "$OUT/$1.stderr" ] || fail "$1 wrote to stderr: $(cat "$OUT/$1.stderr")"
}

# The colour's pixels in a part of the model view: "count=N [centre=X,Y ...]".
# The part is given as fractions (percent) of the window's client area.
view_colour() {  # NAME RRGGBB LEFT% TOP% RIGHT% BOTTOM%
  window_geometry "$VIEW"
  xdotool windowraise "$VIEW"
  sleep 0.3
  python3 "$PROBE" shot "$OUT/$1.png" --crop "$WX,$WY,$WW,$WH" >/dev/null
  python3 "$COLOURS" "$OUT/$1.png" "$2" \
    "$((WW * $3 / 100)),$((WH * $4 / 100)),$((WW * ($5 - $3) / 100)),$((WH * ($6 - $4) / 100))"
}
count_of() { sed 's/^count=\([0-9]*\).*/\1/' <<<"$1"; }

# ------------------------------------------------------------ first start ---
start_fenrik first
sleep 1
if find_window "$CAPTIONV" >/dev/null; then fail "the model view is open at the first start"; fi
log "the model view is closed at the first start"

click $(node_x 0)
xdotool key ctrl+m
wait_window VIEW "$CAPTIONV" 10
log "Ctrl+M opened the model view"

type_into $(node_x 0) 0
type_into $(node_z 0) 0
type_into $(node_x 1) 1000
type_into $(node_z 1) 0
sleep 0.5
# At the two ends of the picture, 50 pixels inside its 6-pixel margin: node
# 1 in red (no member reaches it), node 2 in orange, as the row whose box has
# the focus.
window_geometry "$VIEW"
left=$(view_colour nodes ff0000 0 0 20 70)
right=$(view_colour nodes ff8000 80 0 100 70)
[ "$(count_of "$left")" -gt 0 ] || fail "the unreached node 1 is not drawn in red ($left)"
[ "$(count_of "$right")" -gt 0 ] || fail "node 2 is not highlighted ($right)"
node2=$(sed 's/.*centre=\([0-9]*\),\([0-9]*\).*/\1 \2/' <<<"$right")
read -r n2x n2y <<<"$node2"
[ $((n2x > WW - 6 - 50 - 8 && n2x < WW - 6 - 50 + 12)) -eq 1 ] ||
  fail "node 2 is drawn at x $n2x, not near $((WW - 56))"
log "nodes drawn where they project (node 2 at $n2x,$n2y of ${WW}x${WH})"

type_into $(element_right 0) 2
sleep 0.5
middle=$(view_colour member ff8000 45 0 55 70)
[ "$(count_of "$middle")" -gt 0 ] || fail "member 1-2 is not drawn, highlighted, between the nodes"
red=$(view_colour member ff0000 0 0 100 70)
[ "$(count_of "$red")" -eq 0 ] || fail "the picture still has red with both nodes reached ($red)"
listed=$(view_colour member ff0000 0 70 100 100)
[ "$(count_of "$listed")" -gt 0 ] || fail "the missing supports are not listed in red"
log "the member is drawn (highlighted: its box has the focus), the nodes are no longer red, the missing supports are listed"

click $(node_fix_x 0)
click $(node_fix_z 0)
click $(node_fix_z 1)
sleep 0.5
none=$(view_colour supported ff0000 0 0 100 100)
[ "$(count_of "$none")" -eq 0 ] || fail "red is left once the truss is supported ($none)"
log "no problem left once supported"

# A click on node 2 puts the focus into its x box.
window_geometry "$VIEW"
xdotool windowraise "$VIEW" mousemove $((WX + n2x)) $((WY + n2y)) click 1
wait_until 5 "the nodal window to take the focus" focused_is "$FORM1"
xdotool key ctrl+a type --delay 20 -- 2000
type_into $(save_name) picked.dat
click $(save_button)
wait_until 10 "picked.dat" test -s "$WORK/picked.dat"
grep -q $'^      2000         0\r$' "$WORK/picked.dat" ||
  fail "the click on node 2 did not select its x box: $(cat -A "$WORK/picked.dat")"
log "the click on node 2 selected its x box"
end_fenrik first
grep -q '^open=true' "$SETTINGS" || fail "the settings do not say the view was open: $(cat "$SETTINGS")"

# ------------------------------------------------------- the next starts ---
start_fenrik second
wait_window VIEW "$CAPTIONV" 10
log "the model view is open again at the next start"
python3 "$PROBE" close "$VIEW"
wait_until 10 "the model view to close" eval '! find_window "$CAPTIONV"'
end_fenrik second
grep -q '^open=false' "$SETTINGS" || fail "closing the view was not remembered: $(cat "$SETTINGS")"

start_fenrik third
sleep 1
if find_window "$CAPTIONV" >/dev/null; then fail "the model view came back after it was closed"; fi
end_fenrik third
start_fenrik fourth --model-view
wait_window VIEW "$CAPTIONV" 10
log "--model-view opens it"
end_fenrik fourth
