# The private X session that the keyboard-driven sessions share, sourced
# after OUT is set: the log, the failure, waiting, a temporary folder TMP
# (WORK and a private runtime folder in it) removed at the end with the
# program (APP_PID) and the X server, and the windows found by their titles.
#
#   x_session_start NAME TOOL...   checks the tools, makes TMP, starts Xvfb
#
# There is no window manager: where a user would switch windows with the
# window manager's keys, switch_to gives the window the focus as it would.

log() { printf '[%3ds] %s\n' "$SECONDS" "$*"; }
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}

wait_until() {  # TIMEOUT WHAT COMMAND...
  local timeout=$1 what=$2
  shift 2
  local deadline=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${timeout}s waiting for $what"
    sleep 0.1
  done
}

x_session_cleanup() {
  local status=$?
  set +e
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
  [ "$status" -eq 0 ] && log "PASSED" || log "FAILED (status $status); output in $OUT"
  exit "$status"
}

x_session_start() {  # NAME TOOL...
  local name=$1 tool
  shift
  for tool in Xvfb xdotool "$@"; do
    command -v "$tool" >/dev/null 2>&1 ||
      fail "required tool '$tool' is not installed (scripts/install-deps.sh installs it)"
  done
  mkdir -p "$OUT"
  find "$OUT" -mindepth 1 -delete
  TMP=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-$name.XXXXXX")
  WORK="$TMP/work"
  mkdir -p "$WORK" "$TMP/runtime"
  chmod 700 "$TMP/runtime"
  XVFB_PID=""
  APP_PID=""
  trap x_session_cleanup EXIT
  : >"$TMP/displayno"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
    3>"$TMP/displayno" >"$OUT/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_until 20 "Xvfb" grep -q '^[0-9]' "$TMP/displayno"
  export DISPLAY=":$(head -n1 "$TMP/displayno")"
  unset XAUTHORITY
  wait_until 10 "the X server" xdotool getdisplaygeometry
}

FORM1="Truss --- Nodal Data, Boundary Conditions and Loading Conditions"
FORM3="Truss --- Element Data"
MODEL="Truss --- Model"

find_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }
shown() { find_window "$1" >/dev/null; }
gone() { ! shown "$1"; }
wait_window() {  # VAR CAPTION
  wait_until 15 "window \"$2\"" shown "$2"
  printf -v "$1" '%s' "$(find_window "$2")"
}
focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# What the window manager's switch does: the window in front with the focus.
switch_to() {
  xdotool windowraise "$1" windowfocus "$1"
  wait_until 5 "window $1 to take the focus" focused_is "$1"
}
