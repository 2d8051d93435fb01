#!/usr/bin/env bash
# The windows' desktop habits with real key and mouse events in a private X
# server: a model named on the command line is read at start with the file
# lists in its folder, Ctrl+Z and Ctrl+Shift+Z undo and redo typing and Data
# Reset, and End Program with unsaved edits asks (Escape cancels, Return
# saves). What the panels hold is read back from the files Save writes.
#
#   habits_session_test.sh FENRIK BRISDEN SOURCE_DIR OUTPUT_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 FENRIK BRISDEN SOURCE_DIR OUTPUT_DIR" >&2
  exit 2
fi
FENRIK_BIN=$1 BRISDEN_BIN=$2 SOURCE_DIR=$3 OUT=$4
EXAMPLES="$SOURCE_DIR/examples"

exec 9>&2
log() { printf '[%3ds] %s\n' "$SECONDS" "$*"; }
fail() {
  printf 'FAIL: %s\n' "$*" >&9
  exit 1
}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed (scripts/install-deps.sh)"
done

mkdir -p "$OUT"
find "$OUT" -mindepth 1 -delete
TMP=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-habits.XXXXXX")
XVFB_PID="" APP_PID=""
cleanup() {
  local status=$?
  set +e
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
  [ "$status" -eq 0 ] && log "PASSED" || log "FAILED (status $status); output in $OUT"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

wait_until() {  # TIMEOUT WHAT COMMAND...
  local timeout=$1 what=$2
  shift 2
  local deadline=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${timeout}s waiting for $what"
    sleep 0.1
  done
}

: >"$TMP/displayno"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
  3>"$TMP/displayno" >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
wait_until 20 "Xvfb" grep -q '^[0-9]' "$TMP/displayno"
export DISPLAY=":$(head -n1 "$TMP/displayno")"
unset XAUTHORITY
wait_until 10 "the X server" xdotool getdisplaygeometry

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
gone() { ! find_window "$1"; }
focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# A control of a window by its twips (LEFT TOP WIDTH HEIGHT), clicked at its centre.
click() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool windowraise "$1" mousemove $((X + (2 * $2 + $4) / 30)) $((Y + (2 * $3 + $5) / 30)) click 1
  [ "${NO_FOCUS_WAIT:-}" = 1 ] || wait_until 5 "window $1 to take the focus" focused_is "$1"
}
type_into() {
  click "$1" "$2" "$3" "$4" "$5"
  xdotool key ctrl+a type --delay 20 -- "$6"
}
node_x() { echo "$FORM1" 840 $((2040 + 360 * $1)) 615 285; }
node_z() { echo "$FORM1" 1560 $((2040 + 360 * $1)) 615 285; }
node_fix_x() { echo "$FORM1" 2280 $((2025 + 360 * $1)) 250 315; }
data_reset() { echo "$FORM1" 2760 840 1095 480; }
save_name() { echo "$FORM1" 9600 3960 1335 285; }
save_button() { echo "$FORM1" 8040 3960 1455 285; }
end_program_button() { echo "$FORM1" 10080 5280 735 645; }
CAPTION1="Truss --- Nodal Data, Boundary Conditions and Loading Conditions"
CAPTION3="Truss --- Element Data"

start() {  # NAME BINARY ARGUMENT...
  local name=$1 binary=$2
  shift 2
  mkdir -p "$TMP/home/config" "$TMP/runtime" "$TMP/program-$name"
  chmod 700 "$TMP/runtime"
  cp "$binary" "$TMP/program-$name/"
  (
    cd "$WORK"
    exec env HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/home/config" XDG_RUNTIME_DIR="$TMP/runtime" \
      QT_QPA_PLATFORM=xcb "$TMP/program-$name/$(basename "$binary")" --lang ja "$@" \
      >"$OUT/$name.stdout" 2>"$OUT/$name.stderr"
  ) &
  APP_PID=$!
  log "started $name $* in $WORK"
  wait_window FORM3 "$CAPTION3" 30
  wait_window FORM1 "$CAPTION1" 10
}
ended_well() {  # NAME
  local deadline=$((SECONDS + 15)) status=0
  while kill -0 "$APP_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$1 still runs"
    sleep 0.1
  done
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || fail "$1 ended with status $status"
}
saved() {  # NAME: Save into the save group's folder under NAME
  type_into $(save_name) "$1"
  click $(save_button)
  wait_until 10 "$1 to be written" test -s "$MODELS/$1"
}
expect_same() {  # FILE EXPECTED WHAT
  cmp -s "$1" "$2" || {
    diff <(tr -d '\r' <"$2") <(tr -d '\r' <"$1") | sed 's/^/  /' >&2 || true
    fail "$3: $(basename "$1") is not as expected (< expected, > found)"
  }
  log "$3: $(basename "$1") as expected"
}
crlf() { printf '%s\r\n' "$@"; }

WORK="$TMP/work" MODELS="$TMP/work/models"
mkdir -p "$MODELS"
cp "$EXAMPLES/triangle.dat" "$MODELS/roof.dat"

log "=== Fenrik models/roof.dat"
start Fenrik "$FENRIK_BIN" models/roof.dat
# The texts as Input leaves them, in number form.
read_form() {
  crlf "Data (N mm)" "    3    3       200000" \
    "         0         0" "      $1         0" "       500      -500" \
    "    1    2   1        10     3.333" "    2    3   1        10     3.333" \
    "    3    1   1        10     3.333" \
    " 3 " " 1  1 " " 1  2 " " 2  2 " " 1 " " 3  2  1000 " "end"
}
read_form 1000 >"$TMP/read.expected"
read_form 1250 >"$TMP/typed.expected"
saved read.dat  # the save list is in the model's folder
expect_same "$MODELS/read.dat" "$TMP/read.expected" "the model read at start"

log "typing 1250 into node 2 x, Ctrl+Z, Ctrl+Shift+Z"
type_into $(node_x 1) 1250
click $(node_z 1)  # the focus moves on: the typing is one step
xdotool key ctrl+z
saved undone.dat
expect_same "$MODELS/undone.dat" "$TMP/read.expected" "Ctrl+Z after typing"
click $(node_z 2)
xdotool key ctrl+shift+z
saved redone.dat
expect_same "$MODELS/redone.dat" "$TMP/typed.expected" "Ctrl+Shift+Z"

log "Data Reset, then Ctrl+Z while a box has the focus"
click $(data_reset)
click $(node_x 4)
xdotool key ctrl+z
saved reset-undone.dat
expect_same "$MODELS/reset-undone.dat" "$TMP/typed.expected" "Ctrl+Z after Data Reset"

log "End Program with an unsaved tick: Escape cancels, Return saves and ends"
click $(node_fix_x 2)
type_into $(save_name) closing.dat
NO_FOCUS_WAIT=1 click $(end_program_button)
wait_window QUESTION Fenrik 10
xdotool windowfocus --sync "$QUESTION" key Escape
wait_until 10 "the question to go" gone Fenrik
find_window "$CAPTION1" >/dev/null || fail "Cancel closed the nodal window"
kill -0 "$APP_PID" || fail "Cancel ended Fenrik"
NO_FOCUS_WAIT=1 click $(end_program_button)
wait_window QUESTION Fenrik 10
xdotool windowfocus --sync "$QUESTION" key Return
ended_well Fenrik
grep -q $'^ 4 \r$' "$MODELS/closing.dat" || fail "Save in the question did not write the tick"
log "the question's Save wrote closing.dat with node 3 fixed in x, and Fenrik ended"

log "=== Brisden models/old.dat, ended at once without edits"
cp "$EXAMPLES/old-format-pratt-bridge.dat" "$MODELS/old.dat"
start Brisden "$BRISDEN_BIN" models/old.dat
saved converted.dat
[ "$(wc -l <"$MODELS/converted.dat")" -gt 20 ] || fail "converted.dat holds too little"
head -n1 "$MODELS/converted.dat" | grep -q '^Data (N mm)' || fail "converted.dat is not a model file"
NO_FOCUS_WAIT=1 click $(end_program_button)
ended_well Brisden
for name in Fenrik Brisden; do
  [ -s "$OUT/$name.stderr" ] && fail "$name wrote to stderr: $(cat "$OUT/$name.stderr")"
done
log "Brisden read the file named on its command line, saved it, and ended without asking"
