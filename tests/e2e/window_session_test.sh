#!/usr/bin/env bash
# End-to-end window session: Fenrik and Brisden run in a private X server and
# are driven by real mouse and key events, the way a user works them.
#
#   window_session_test.sh FENRIK BRISDEN FENRIK_BATCH SOURCE_DIR OUTPUT_DIR
#
# FENRIK, BRISDEN and FENRIK_BATCH are the built programs; SOURCE_DIR is the
# source tree (examples and fixtures); OUTPUT_DIR receives the screenshots and
# the programs' output, and is emptied first.
#
# The X server runs without a window manager, so windows sit exactly where the
# programs put them, and every control is found from its place in twips
# (15 twips to a pixel at 96 DPI) relative to its window. Closing a window is
# done by sending it the WM_DELETE_WINDOW message a window manager would send.
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $0 FENRIK BRISDEN FENRIK_BATCH SOURCE_DIR OUTPUT_DIR" >&2
  exit 2
fi
FENRIK_BIN=$1
BRISDEN_BIN=$2
BATCH_BIN=$3
SOURCE_DIR=$4
OUT=$5
HERE=$(cd "$(dirname "$0")" && pwd)
PROBE="$HERE/x11_probe.py"
EXAMPLES="$SOURCE_DIR/examples"
FIXTURES="$SOURCE_DIR/tests/fixtures"

exec 9>&2  # failures are reported here even from inside a silenced wait
log() { printf '[%3ds] %s\n' "$SECONDS" "$*"; }
fail() {
  printf 'FAIL: %s\n' "$*" >&9
  exit 1
}

# ---------------------------------------------------------------- tools ---
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "required tool '$tool' is not installed (scripts/install-deps.sh installs it)"
done
for f in "$FENRIK_BIN" "$BRISDEN_BIN" "$BATCH_BIN"; do
  [ -x "$f" ] || fail "program $f is missing or not executable"
done
for f in "$EXAMPLES/triangle.dat" "$EXAMPLES/old-format-pratt-bridge.dat" \
  "$FIXTURES/triangle-report.csv" "$FIXTURES/triangle-1.tex" "$FIXTURES/triangle-2.tex"; do
  [ -f "$f" ] || fail "file $f is missing"
done

mkdir -p "$OUT"
find "$OUT" -mindepth 1 -delete
TMP=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-e2e.XXXXXX")
SCRIPT_PID=$$
XVFB_PID=""
APP_PID=""
WATCHDOG_PID=""

cleanup() {
  local status=$?
  set +e
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    log "stopping program (pid $APP_PID)"
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  [ -n "$WATCHDOG_PID" ] && kill "$WATCHDOG_PID" 2>/dev/null
  rm -rf "$TMP"
  if [ "$status" -eq 0 ]; then
    log "PASSED; screenshots and program output in $OUT"
  else
    log "FAILED (status $status); screenshots and program output in $OUT"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Should this script be killed outright (a test timeout), nothing stays behind.
(
  while kill -0 "$SCRIPT_PID" 2>/dev/null; do sleep 1; done
  for f in "$TMP"/*.pid; do [ -f "$f" ] && kill "$(cat "$f")" 2>/dev/null; done
  rm -rf "$TMP"
) </dev/null >/dev/null 2>&1 &
WATCHDOG_PID=$!

# Runs a command until it succeeds, at most TIMEOUT seconds.
wait_until() {
  local timeout=$1 what=$2
  shift 2
  local deadline=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${timeout}s waiting for $what"
    sleep 0.1
  done
}

# ------------------------------------------------------------- X server ---
: >"$TMP/displayno"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
  3>"$TMP/displayno" >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
echo "$XVFB_PID" >"$TMP/xvfb.pid"
xvfb_ready() {
  kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$OUT/xvfb.log")"
  grep -q '^[0-9]' "$TMP/displayno"
}
wait_until 20 "Xvfb to report its display number" xvfb_ready
export DISPLAY=":$(head -n1 "$TMP/displayno")"
unset XAUTHORITY
wait_until 10 "the X server to answer" xdotool getdisplaygeometry
log "Xvfb (pid $XVFB_PID) on display $DISPLAY, $(xdotool getdisplaygeometry), no window manager"

# ------------------------------------------------------------- geometry ---
# Twips (not negative) to pixels at 96 DPI, rounded to the nearest pixel.
px() { echo $((($1 * 2 + 15) / 30)); }

# Sets WX WY WW WH to a window's place and size in pixels.
window_geometry() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

# A window's place and size must be the twips of its layout.
check_geometry() {
  local name=$1 win=$2 left=$3 top=$4 width=$5 height=$6
  window_geometry "$win"
  local want="$(px "$left"),$(px "$top") $(px "$width")x$(px "$height")"
  local got="$WX,$WY ${WW}x${WH}"
  [ "$got" = "$want" ] || fail "$name is at $got, expected $want"
  log "$name at $got as laid out"
}

find_window() {  # prints the id of the one visible window with this caption
  local ids
  ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
  [ "$(echo "$ids" | wc -l)" -eq 1 ] || return 1
  echo "$ids"
}

wait_window() {  # VAR CAPTION TIMEOUT
  local var=$1 caption=$2 timeout=$3
  wait_until "$timeout" "window \"$caption\"" find_window "$caption"
  printf -v "$var" '%s' "$(find_window "$caption")"
}

focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Point of a control's centre on the screen: WINDOW LEFT TOP WIDTH HEIGHT.
centre() {
  window_geometry "$1"
  CX=$((WX + (2 * $2 + $4) / 30))
  CY=$((WY + (2 * $3 + $5) / 30))
}

# Raises the window and clicks the control, then waits until the window has
# the keyboard focus; NO_FOCUS_WAIT=1 for a click that opens another window or
# lands on a disabled window or button.
click() {
  local win=$1
  centre "$@"
  # One connection: the server takes the raise, the move and the click in order.
  xdotool windowraise "$win" mousemove "$CX" "$CY" click 1
  if [ "${NO_FOCUS_WAIT:-}" != 1 ]; then
    wait_until 5 "window $win to take the focus" focused_is "$win"
  fi
}

double_click() {
  local win=$1
  centre "$@"
  xdotool windowraise "$win" mousemove "$CX" "$CY" click --repeat 2 --delay 80 1
}

# Clicks into a text box, selects all of it and types the text over it.
type_into() {
  local text=$6
  click "$1" "$2" "$3" "$4" "$5"
  xdotool key ctrl+a type --delay 20 -- "$text"
}

# Screenshot of a window, kept in OUT; prints nothing.
shot_window() {  # WINDOW NAME
  window_geometry "$1"
  xdotool windowraise "$1"
  python3 "$PROBE" shot "$OUT/$2.png" --crop "$WX,$WY,$WW,$WH" >/dev/null
  SHOTS+=("$OUT/$2.png")
}
SHOTS=()

# ---------------------------------------------------- control positions ---
# Nodal data window (Form1), node row i (0-based), rows 1-11 of the left block.
node_x() { echo "$FORM1" 840 $((2040 + 360 * $1)) 615 285; }
node_z() { echo "$FORM1" 1560 $((2040 + 360 * $1)) 615 285; }
node_fix_x() { echo "$FORM1" 2280 $((2025 + 360 * $1)) 250 315; }
node_fix_z() { echo "$FORM1" 2520 $((2025 + 360 * $1)) 250 315; }
node_load_x() { echo "$FORM1" 2760 $((2040 + 360 * $1)) 495 285; }
node_load_z() { echo "$FORM1" 3360 $((2040 + 360 * $1)) 495 285; }
e0_box() { echo "$FORM1" 2760 360 1095 285; }
data_reset() { echo "$FORM1" 2760 840 1095 480; }
file1_first() { echo "$FORM1" 9600 240 1335 300; }  # the first name in File1
input_name() { echo "$FORM1" 9600 1800 1335 285; }
input_button() { echo "$FORM1" 8040 1800 1455 285; }
save_name() { echo "$FORM1" 9600 3960 1335 285; }
save_button() { echo "$FORM1" 8040 3960 1455 285; }
analyze_button() { echo "$FORM1" 8040 5280 1695 285; }
post_process_button() { echo "$FORM1" 8040 5640 1695 285; }
end_program_button() { echo "$FORM1" 10080 5280 735 645; }
# Element data window (Form3), element row j (0-based), rows 1-17.
element_left() { echo "$FORM3" 960 $((360 + 360 * $1)) 375 285; }
element_right() { echo "$FORM3" 1440 $((360 + 360 * $1)) 375 285; }
element_area() { echo "$FORM3" 1920 $((360 + 360 * $1)) 615 285; }
# Results window (Form2).
view_switch() { echo "$FORM2" 4680 5160 1695 420; }
picture_inner() { echo 150 150 6195 4275; }  # Picture1 less its border

CAPTION1="Truss --- Nodal Data, Boundary Conditions and Loading Conditions"
CAPTION3="Truss --- Element Data"
CAPTION2="Truss --- Structure, Stresses and Axial Forces of Members and Defloctions of Nodes"

# ------------------------------------------------------------- programs ---
# Starts a program from its program directory with the work directory as its
# current directory, on this display only, with its windows in Japanese
# whatever the machine's locale.
start_program() {  # NAME BINARY PROGRAM_DIR WORK_DIR
  local name=$1
  mkdir -p "$TMP/home" "$TMP/runtime"
  chmod 700 "$TMP/runtime"
  (
    cd "$4"
    exec env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
      -u QT_ENABLE_HIGHDPI_SCALING -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_DEVICE_PIXEL_RATIO \
      QT_QPA_PLATFORM=xcb HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/config" XDG_RUNTIME_DIR="$TMP/runtime" \
      "$3/$(basename "$2")" --lang ja >"$OUT/$name.stdout" 2>"$OUT/$name.stderr"
  ) &
  APP_PID=$!
  echo "$APP_PID" >"$TMP/app.pid"
  log "started $name (pid $APP_PID) from $3 in $4"
}

# Waits for the program to end by itself and checks that it ended well.
expect_exit_0() {  # NAME
  local deadline=$((SECONDS + 15)) status=0
  while kill -0 "$APP_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$1 still runs 15s after End Program"
    sleep 0.1
  done
  wait "$APP_PID" || status=$?
  APP_PID=""
  rm -f "$TMP/app.pid"
  [ "$status" -eq 0 ] || fail "$1 ended with status $status"
  log "$1 ended with status 0"
  for stream in stdout stderr; do
    if [ -s "$OUT/$1.$stream" ]; then
      sed 's/^/  | /' "$OUT/$1.$stream" >&2
      fail "$1 wrote to its $stream"
    fi
  done
}

# The directory holds exactly these names.
expect_listing() {  # DIR DESCRIPTION NAMES...
  local dir=$1 what=$2
  shift 2
  local got want
  got=$(cd "$dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
  want=$(printf '%s\n' "$@" | LC_ALL=C sort)
  if [ "$got" != "$want" ]; then
    diff <(echo "$want") <(echo "$got") | sed 's/^/  /' >&2 || true
    fail "$what holds other files than expected (< expected, > found)"
  fi
  if [ $# -eq 0 ]; then log "$what stays empty"; else log "$what holds just: $*"; fi
}

# Waits until FILE has exactly the bytes of EXPECTED.
expect_file() {  # FILE EXPECTED DESCRIPTION
  local deadline=$((SECONDS + 15))
  until [ -f "$1" ] && cmp -s "$1" "$2"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      if [ -f "$1" ]; then
        diff <(tr -d '\r' <"$2") <(tr -d '\r' <"$1") | head -40 | sed 's/^/  /' >&2 || true
        cmp "$2" "$1" >&2 || true
        fail "$3: $1 differs from $2 (< expected, > found)"
      fi
      fail "$3: $1 was not written"
    fi
    sleep 0.1
  done
  log "$3: $(basename "$1") has the expected $(wc -c <"$1") bytes"
}

# Lines joined with CR LF, as the data files are written.
crlf() { printf '%s\r\n' "$@"; }

# ================================================================ Fenrik ===
log "=== Fenrik"
PROG="$TMP/fenrik-program"
WORK="$TMP/fenrik-work"
mkdir -p "$PROG" "$WORK"
cp "$FENRIK_BIN" "$PROG/"
start_program Fenrik "$FENRIK_BIN" "$PROG" "$WORK"
wait_window FORM3 "$CAPTION3" 30
wait_window FORM1 "$CAPTION1" 10
check_geometry "Form1" "$FORM1" 200 700 10995 7890
check_geometry "Form3" "$FORM3" 800 100 11055 7425
wait_until 10 "Form1 to have the focus at start-up" focused_is "$FORM1"
shot_window "$FORM1" fenrik-01-form1-start

log "typing the triangle: nodes (0,0) (1000,0) (500,-500)"
xs=(0 1000 500)
zs=(0 0 -500)
for i in 0 1 2; do
  type_into $(node_x $i) "${xs[$i]}"
  type_into $(node_z $i) "${zs[$i]}"
done
log "ticking fix x, z of node 1 and fix z of node 2; z load 1000 at node 3"
click $(node_fix_x 0)
click $(node_fix_z 0)
click $(node_fix_z 1)
type_into $(node_load_z 2) 1000
log "typing the elements 1-2, 2-3, 3-1"
type_into $(element_right 0) 2
type_into $(element_left 1) 2
type_into $(element_right 1) 3
type_into $(element_left 2) 3
type_into $(element_right 2) 1
shot_window "$FORM3" fenrik-02-form3-typed
shot_window "$FORM1" fenrik-03-form1-typed

log "saving as tri.dat"
type_into $(save_name) tri.dat
click $(save_button)
expect_file "$WORK/tri.dat" "$EXAMPLES/triangle.dat" "Save of the typed triangle"
shot_window "$FORM1" fenrik-04-form1-saved

log "Data Reset, then saving the cleared panels as reset.dat"
click $(data_reset)
type_into $(save_name) reset.dat
click $(save_button)
crlf "Data (N mm)" "    0    1       200000" "    1    0   1.       10.     3.333" \
  " 0 " " 0 " "end" >"$TMP/reset.expected"
expect_file "$WORK/reset.dat" "$TMP/reset.expected" "Save after Data Reset"
shot_window "$FORM1" fenrik-05-form1-reset

log "reading tri.dat back with Input, then Analyze"
type_into $(input_name) tri.dat
click $(input_button)
click $(analyze_button)
# What the panels hold after Input: the texts read back in number form.
crlf "Data (N mm)" "    3    3       200000" \
  "         0         0" "      1000         0" "       500      -500" \
  "    1    2   1        10     3.333" "    2    3   1        10     3.333" \
  "    3    1   1        10     3.333" \
  " 3 " " 1  1 " " 1  2 " " 2  2 " " 1 " " 3  2  1000 " "end" >"$TMP/scratch.expected"
expect_file "$PROG/Truss_x.\$\$\$" "$TMP/scratch.expected" "Analyze of the model read back"
expect_file "$PROG/Truss.csv" "$FIXTURES/triangle-report.csv" "Analyze report"
tail -n 5 "$PROG/Truss.csv" | tr -d '\r' | sed 's/^/  | /'
shot_window "$FORM1" fenrik-06-form1-analyzed

log "Post-Process"
NO_FOCUS_WAIT=1 click $(post_process_button)
wait_window FORM2 "$CAPTION2" 20
check_geometry "Form2" "$FORM2" 500 400 9300 5715

# Screenshot of the results window; VIEW_* are set from the picture's pixels.
read_view() {  # NAME
  window_geometry "$FORM2"
  set -- "$1" $(picture_inner)
  local region="$((WX + $(px "$2"))),$((WY + $(px "$3"))),$(px "$4"),$(px "$5")"
  xdotool windowraise "$FORM2"
  local counts
  counts=$(python3 "$PROBE" shot "$OUT/$1.png" --crop "$WX,$WY,$WW,$WH" --region "$region")
  local total background red yellow blue magenta black other digest
  eval "$counts"
  VIEW_COUNTS=$counts VIEW_TOTAL=$total VIEW_BACK=$background VIEW_RED=$red
  VIEW_YELLOW=$yellow VIEW_BLUE=$blue VIEW_MAGENTA=$magenta VIEW_DIGEST=$digest
}

# Polls the view until it is drawn differently from the last one (or, with
# SAME_AS, like that one), then checks its colours.
expect_view() {  # NAME DESCRIPTION PREVIOUS_DIGEST CHECK
  local name=$1 what=$2 previous=$3 check=$4 deadline=$((SECONDS + 15))
  while :; do
    read_view "$name"
    if [ -n "${SAME_AS:-}" ]; then
      [ "$VIEW_DIGEST" = "$SAME_AS" ] && break
    elif [ "$VIEW_DIGEST" != "$previous" ] && [ $((VIEW_BACK * 2)) -gt "$VIEW_TOTAL" ] && $check; then
      break
    fi
    [ "$SECONDS" -lt "$deadline" ] || {
      echo "  picture pixels: $VIEW_COUNTS" >&2
      fail "$what: the picture does not show what it should"
    }
    sleep 0.2
  done
  SHOTS+=("$OUT/$name.png")
  log "$what: ${VIEW_COUNTS% digest=*}"
}

# The triangle's member 1 carries 50 N/mm^2, members 2 and 3 -70.7 N/mm^2:
# one blue (low) and two red (high) members, no yellow one.
stress_drawn() { [ "$VIEW_RED" -gt 0 ] && [ "$VIEW_BLUE" -gt 0 ] && [ "$VIEW_YELLOW" -eq 0 ] && [ "$VIEW_MAGENTA" -eq 0 ]; }
# One tension bar (blue), two compression bars (red).
axial_drawn() { [ "$VIEW_RED" -gt 0 ] && [ "$VIEW_BLUE" -gt 0 ] && [ "$VIEW_YELLOW" -eq 0 ]; }
# The magenta deformed shape over the plain members.
deformed_drawn() { [ "$VIEW_MAGENTA" -gt 0 ] && [ "$VIEW_RED" -eq 0 ] && [ "$VIEW_BLUE" -eq 0 ] && [ "$VIEW_YELLOW" -eq 0 ]; }

SAME_AS="" expect_view fenrik-07-results-stress "stress view" "" stress_drawn
STRESS_DIGEST=$VIEW_DIGEST
click $(view_switch)
SAME_AS="" expect_view fenrik-08-results-axial "axial-force view" "$STRESS_DIGEST" axial_drawn
AXIAL_DIGEST=$VIEW_DIGEST
click $(view_switch)
SAME_AS="" expect_view fenrik-09-results-deformed "deformed-shape view" "$AXIAL_DIGEST" deformed_drawn
[ "$VIEW_DIGEST" != "$STRESS_DIGEST" ] || fail "the deformed-shape view looks like the stress view"
click $(view_switch)
SAME_AS=$STRESS_DIGEST expect_view fenrik-10-results-stress-again "third switch, stress view as first drawn" "" true

log "checking the pictures written by the results window"
for k in 1 2; do
  f="$PROG/Truss-$k.tex"
  [ -f "$f" ] || fail "Truss-$k.tex was not written"
  first=$(head -n 1 "$f" | tr -d '\r')
  [ "$first" = '% \documentclass{article}' ] || fail "Truss-$k.tex begins with '$first'"
  expect_file "$f" "$FIXTURES/triangle-$k.tex" "LaTeX picture $k"
done

log "typing into both input windows while the results window is open (must be ignored)"
NO_FOCUS_WAIT=1 click $(node_load_x 1)
xdotool key ctrl+a type --delay 20 -- 5
NO_FOCUS_WAIT=1 click $(element_area 1)
xdotool key ctrl+a type --delay 20 -- 99

log "closing the results window"
python3 "$PROBE" close "$FORM2"
wait_until 10 "the results window to close" eval '! find_window "$CAPTION2"'
kill -0 "$APP_PID" 2>/dev/null || fail "Fenrik ended when the results window closed"

log "typing into both input windows again, saving as after.dat"
type_into $(e0_box) 210000
type_into $(element_area 0) 20.
type_into $(save_name) after.dat
click $(save_button)
crlf "Data (N mm)" "    3    3       210000" \
  "         0         0" "      1000         0" "       500      -500" \
  "    1    2   1       20.     3.333" "    2    3   1        10     3.333" \
  "    3    1   1        10     3.333" \
  " 3 " " 1  1 " " 1  2 " " 2  2 " " 1 " " 3  2  1000 " "end" >"$TMP/after.expected"
expect_file "$WORK/after.dat" "$TMP/after.expected" "Save once the results window closed"
shot_window "$FORM3" fenrik-11-form3-after
shot_window "$FORM1" fenrik-12-form1-after

log "End Program"
NO_FOCUS_WAIT=1 click $(end_program_button)
expect_exit_0 Fenrik
expect_listing "$PROG" "Fenrik's program directory" Fenrik 'Truss_x.$$$' Truss.csv Truss-1.tex Truss-2.tex
expect_listing "$WORK" "Fenrik's work directory" tri.dat reset.dat after.dat
expect_listing "$TMP/home" "Fenrik's home directory"
expect_listing "$TMP/runtime" "Fenrik's runtime directory"

# =============================================================== Brisden ===
log "=== Brisden"
PROG="$TMP/brisden-program"
WORK="$TMP/brisden-work"
REF="$TMP/brisden-reference"
mkdir -p "$PROG" "$WORK" "$REF"
cp "$BRISDEN_BIN" "$PROG/"
cp "$EXAMPLES/old-format-pratt-bridge.dat" "$WORK/"
"$BATCH_BIN" convert "$EXAMPLES/old-format-pratt-bridge.dat" "$REF/new.dat" >/dev/null ||
  fail "fenrik-batch convert of the old Pratt bridge failed"
start_program Brisden "$BRISDEN_BIN" "$PROG" "$WORK"
wait_window FORM3 "$CAPTION3" 30
wait_window FORM1 "$CAPTION1" 10
check_geometry "Form1" "$FORM1" 200 700 10995 7890
check_geometry "Form3" "$FORM3" 800 100 11055 7425
wait_until 10 "Form1 to have the focus at start-up" focused_is "$FORM1"
shot_window "$FORM1" brisden-01-form1-start

log "double-clicking old-format-pratt-bridge.dat in the input file list"
double_click $(file1_first)
log "saving as new.dat"
type_into $(save_name) new.dat
click $(save_button)
expect_file "$WORK/new.dat" "$REF/new.dat" "Save of the converted Pratt bridge"
read -r nodes elements _ < <(sed -n 2p "$WORK/new.dat")
[ "$elements" -gt 0 ] || fail "new.dat holds no elements"
bad=$(sed -n "$((3 + nodes)),$((2 + nodes + elements))p" "$WORK/new.dat" | tr -d '\r' | grep -cv ' 3\.333$' || true)
[ "$bad" -eq 0 ] || fail "$bad element lines of new.dat do not end in 3.333"
log "all $elements element lines of new.dat end in 3.333"
"$BATCH_BIN" analyze "$WORK/new.dat" "$TMP/new-analysis" >"$OUT/new-analysis.txt" ||
  fail "fenrik-batch analyze new.dat failed: $(cat "$OUT/new-analysis.txt")"
log "fenrik-batch analyzes new.dat: $(tail -n 1 "$OUT/new-analysis.txt")"
shot_window "$FORM3" brisden-02-form3-input
shot_window "$FORM1" brisden-03-form1-saved

log "clicking Analyze and Post-Process (disabled), then saving again as again.dat"
NO_FOCUS_WAIT=1 click $(analyze_button)
NO_FOCUS_WAIT=1 click $(post_process_button)
type_into $(save_name) again.dat
click $(save_button)
# Events come in order: once again.dat is there, both clicks have been handled.
expect_file "$WORK/again.dat" "$REF/new.dat" "Save after the disabled commands"
! find_window "$CAPTION2" >/dev/null || fail "Brisden opened a results window"

log "End Program"
NO_FOCUS_WAIT=1 click $(end_program_button)
expect_exit_0 Brisden
expect_listing "$PROG" "Brisden's program directory" Brisden
expect_listing "$WORK" "Brisden's work directory" old-format-pratt-bridge.dat new.dat again.dat
expect_listing "$TMP/home" "Brisden's home directory"
expect_listing "$TMP/runtime" "Brisden's runtime directory"

log "screenshots:"
printf '  %s\n' "${SHOTS[@]}"
