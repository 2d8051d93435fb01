#!/usr/bin/env bash
# The Actions window in a private X server, driven by real key events: opened
# by its shortcut over the triangle, a settlement and a temperature change
# typed into new rows, a typing undone by Ctrl+Z, the window closed by
# Escape; then Save writes the actions block, Analyze's report is
# fenrik-batch's of the saved file byte for byte, and the model view draws
# the actions. Screenshots stay in OUTPUT_DIR.
#
#   actions_session_test.sh FENRIK FENRIK_BATCH SOURCE_DIR OUTPUT_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 FENRIK FENRIK_BATCH SOURCE_DIR OUTPUT_DIR" >&2
  exit 2
fi
FENRIK_BIN=$(realpath "$1")
BATCH=$(realpath "$2")
SOURCE_DIR=$3
OUT=$4

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_session_start actions import
mkdir -p "$TMP/home/config"

ACTIONS="Truss --- Actions"

keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 -- "$1"; }
# A control of a window by its twips (LEFT TOP WIDTH HEIGHT), clicked at its centre.
click() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool windowraise "$1" mousemove $((X + (2 * $2 + $4) / 30)) $((Y + (2 * $3 + $5) / 30)) click 1
  wait_until 5 "window $1 to take the focus" focused_is "$1"
}
shot() { import -window "$1" "$OUT/$2" 2>/dev/null || fail "no screenshot $2"; }

cp "$SOURCE_DIR/examples/triangle.dat" "$WORK/tri.dat"
log "starting Fenrik on tri.dat"
(cd "$WORK" && HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/home/config" \
  XDG_RUNTIME_DIR="$TMP/runtime" QT_QPA_PLATFORM=xcb \
  exec "$FENRIK_BIN" --lang en --workdir "$WORK" "$WORK/tri.dat" >"$OUT/fenrik.log" 2>&1) &
APP_PID=$!
wait_window F1 "$FORM1"
wait_window F3 "$FORM3"
switch_to "$F1"

log "the Actions window by Ctrl+Shift+A"
keys ctrl+shift+a
wait_window AW "$ACTIONS"
focused_is "$AW" || switch_to "$AW"
# The focus starts in the kind box (settlements); Tab reaches Add row, whose
# new row takes the focus in its node box.
keys Tab Return
type_text 2; keys Tab; type_text z; keys Tab; type_text 2.5
# Back to the kind box: the row's direction and node, Remove row, Add row.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
keys Down Down Down  # the temperature changes
keys Tab Return
type_text 1; keys Tab; type_text 40
log "Ctrl+Z takes the typing of 40 back; 30 is typed instead"
keys ctrl+z
type_text 30
sleep 0.3
shot "$AW" actions-window.png
keys Escape
wait_until 5 "the Actions window to close" gone "$ACTIONS"

log "Save and Analyze"
click "$F1" 9600 3960 1335 285
keys ctrl+a
type_text acted.dat
click "$F1" 8040 3960 1455 285
wait_until 10 "acted.dat" test -s "$WORK/acted.dat"
printf 'end\r\nactions 1\r\nsettlement 2 z 2.5\r\ntemperature 1 30\r\nend actions\r\n' >"$TMP/block"
tail -c "$(wc -c <"$TMP/block")" "$WORK/acted.dat" | cmp -s - "$TMP/block" || {
  cp "$WORK/acted.dat" "$OUT/"
  fail "acted.dat does not end in the typed actions block (acted.dat)"
}
click "$F1" 8040 5280 1695 285
wait_until 15 "Truss.csv" test -s "$WORK/Truss.csv"
sleep 0.5
"$BATCH" analyze "$WORK/acted.dat" "$TMP/batch" >"$OUT/batch.log" 2>&1 ||
  fail "fenrik-batch analyze acted.dat failed (batch.log)"
cmp -s "$WORK/Truss.csv" "$TMP/batch/Truss.csv" || {
  cp "$WORK/Truss.csv" "$OUT/window-Truss.csv"
  cp "$TMP/batch/Truss.csv" "$OUT/batch-Truss.csv"
  fail "Analyze's report differs from fenrik-batch's of the saved file"
}
grep -q '^settlement z-component at node #, 2 ' "$WORK/Truss.csv" ||
  fail "the report does not echo the settlement"

log "the model view draws the actions"
switch_to "$F1"
keys ctrl+m
wait_window MV "$MODEL"
sleep 0.5
shot "$MV" model-view.png
focused_is "$MV" || switch_to "$MV"
keys Escape
wait_until 5 "the model view to close" gone "$MODEL"

log "End Program"
# The program ends on the click: no focus to wait for.
eval "$(xdotool getwindowgeometry --shell "$F1")"
xdotool windowraise "$F1" mousemove $((X + (2 * 10080 + 735) / 30)) $((Y + (2 * 5280 + 645) / 30)) click 1
deadline=$((SECONDS + 15))
while kill -0 "$APP_PID" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "Fenrik still runs after End Program"
  sleep 0.1
done
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "Fenrik ended with status $status"
