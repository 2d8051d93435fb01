#!/usr/bin/env bash
# The whole way from the keyboard alone: Fenrik in a private X server, driven
# by real key events and no pointer. The triangle is typed, saved, analysed
# and post-processed; the member check's Size members is reached by Tab
# (through the table) and confirmed; the influence line and the report's PDF
# come by their shortcuts, the menus by the Menu key and Shift+F10; every
# window closes by Escape or its command.
#
#   keyboard_session_test.sh FENRIK SOURCE_DIR OUTPUT_DIR
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 FENRIK SOURCE_DIR OUTPUT_DIR" >&2
  exit 2
fi
FENRIK_BIN=$(realpath "$1")
SOURCE_DIR=$2
OUT=$3

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_session_start keys

FORM2="Truss --- Structure, Stresses and Axial Forces of Members and Deflections of Nodes"  # in English
CHECK="Truss --- Member Check"
INFLUENCE="Truss --- Influence Line"

keys() { xdotool key --delay 40 "$@"; }
# N presses of one key.
repeat() { xdotool key --delay 25 --repeat "$2" "$1"; }
type_text() { xdotool type --delay 30 -- "$1"; }
wait_file() { wait_until 15 "$1" test -s "$1"; }

log "starting Fenrik"
# The file panel starts in the current folder: the models go there.
(cd "$WORK" && QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$TMP/runtime" \
  exec "$FENRIK_BIN" --lang en --workdir "$WORK" >"$OUT/fenrik.log" 2>&1) &
APP_PID=$!
wait_window F1 "$FORM1"
wait_window F3 "$FORM3"
switch_to "$F1"

# The node rows, each x, z, fixed in x, fixed in z, load x, load z: the
# focus starts in node 1's x, and Tab walks the row.
log "typing the nodes"
type_text 0; keys Tab; type_text 0; keys Tab space Tab space Tab Tab Tab
type_text 1000; keys Tab; type_text 0; keys Tab Tab space Tab Tab Tab
type_text 500; keys Tab; type_text -500; keys Tab Tab Tab Tab; type_text 1000
# From node 3's load z back to node 1's x (17 steps), then on round the
# window's end: End Program, Post-Process, Analyze, the save name.
repeat shift+Tab 21
keys ctrl+a
type_text tri.dat

switch_to "$F3"
# Element 1's left node is fixed: the focus is in its right node.
log "typing the members"
type_text 2; repeat Tab 4
type_text 2; keys Tab; type_text 3; repeat Tab 4
type_text 3; keys Tab; type_text 1

switch_to "$F1"
log "Save, Analyze, Post-Process from their buttons by Return"
keys shift+Tab Return
wait_file "$WORK/tri.dat"
keys Tab Tab Return
wait_file "$WORK/Truss.csv"
sleep 0.5
cp "$WORK/Truss.csv" "$OUT/first-Truss.csv"
cmp -s "$WORK/Truss.csv" "$SOURCE_DIR/tests/fixtures/triangle-report.csv" ||
  fail "the typed triangle's report differs from the fixture (first-Truss.csv)"
keys Tab Return
wait_window F2 "$FORM2"
focused_is "$F2" || switch_to "$F2"

log "member check by Ctrl+K; Size members by Tab through the table"
keys ctrl+k
wait_window CK "$CHECK"
focused_is "$CK" || switch_to "$CK"
# No rule at a first start: Down chooses the first, euler, in the rule's box.
# Rule, F, NU (the one factor euler shows), K, section table, Browse, the
# member table, groups, Size.
keys Down
repeat Tab 8
keys Return
wait_until 20 "the Size members question" shown "Size members"
# The question's default is Cancel; Tab reaches the confirming button.
keys Tab Return
wait_until 15 "the results window to close for the sizing" gone "$FORM2"
gone "$CHECK" || fail "the member check stayed open after the sizing"

# The input windows were disabled while the results window was open, which
# took the focus from their boxes: it is back in node 1's x.
switch_to "$F1"
log "Analyze and Post-Process again"
before=$(stat -c %Y "$WORK/Truss.csv")
sleep 1
repeat shift+Tab 3
keys Return
wait_until 15 "a new report" test "$(stat -c %Y "$WORK/Truss.csv")" != "$before"
keys Tab Return
wait_window F2 "$FORM2"
focused_is "$F2" || switch_to "$F2"

log "the influence line by Ctrl+I, closed by Escape"
keys ctrl+i
wait_window IL "$INFLUENCE"
focused_is "$IL" || switch_to "$IL"
type_text 1,3,2; keys Tab Tab; type_text 1
sleep 0.5
keys Escape
wait_until 5 "the influence window to close" gone "$INFLUENCE"

switch_to "$F2"
log "the window's menu by the Menu key and by Shift+F10"
# Over the picture, which has the focus: its menu, the fourth item Member check.
keys Menu
sleep 0.5
keys Down Down Down Down Return
wait_window CK "$CHECK"
focused_is "$CK" || switch_to "$CK"
keys ctrl+w
wait_until 5 "the member check to close by Ctrl+W" gone "$CHECK"
switch_to "$F2"
# On the list, Shift+F10: the window's items before the text's own, the fifth
# Influence line.
keys Tab shift+F10
sleep 0.5
keys Down Down Down Down Down Return
wait_window IL "$INFLUENCE"
focused_is "$IL" || switch_to "$IL"
keys Escape
wait_until 5 "the influence window to close" gone "$INFLUENCE"

switch_to "$F2"
log "the report as PDF by Ctrl+Shift+P"
keys ctrl+shift+p
wait_until 15 "the save dialog" shown "Save report as PDF…"
sleep 0.5
keys ctrl+a
type_text "$WORK/report.pdf"
keys Return
wait_file "$WORK/report.pdf"
[ "$(head -c 5 "$WORK/report.pdf")" = "%PDF-" ] || fail "report.pdf is no PDF"
switch_to "$F2"
log "the results window closed by Escape"
keys Escape
wait_until 5 "the results window to close" gone "$FORM2"

switch_to "$F1"
log "the model view by Ctrl+M, its problems by the arrow keys, closed by Escape"
keys ctrl+m
wait_window MV "$MODEL"
focused_is "$MV" || switch_to "$MV"
keys Down Up
keys Escape
wait_until 5 "the model view to close" gone "$MODEL"

switch_to "$F1"
log "saving the sized model and End Program"
# From node 1's x again: End Program, Post-Process, Analyze, the save name.
repeat shift+Tab 4
keys ctrl+a
type_text sized.dat
keys shift+Tab Return
wait_file "$WORK/sized.dat"
repeat Tab 4
keys Return
wait_until 10 "Fenrik to end" bash -c "! kill -0 $APP_PID"
wait "$APP_PID" && status=0 || status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "Fenrik ended with status $status"

# What the keys did: the saved files and the sizing.
[ -s "$WORK/tri.dat" ] || fail "tri.dat was not saved"
grep -q "1000" "$WORK/tri.dat" || fail "tri.dat does not hold the typed loads"
cmp -s "$WORK/tri.dat" "$WORK/sized.dat" && fail "Size members changed nothing"
cp "$WORK"/*.dat "$OUT/"
log "every window closed from the keyboard"
