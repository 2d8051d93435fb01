#!/usr/bin/env bash
# The windows as a screen reader finds them: Fenrik on a private X server and
# a private session bus with the accessibility bus of at-spi2-core, walked
# through the bridge by atspi_walk.py in Japanese and in English.
#
#   accessibility_test.sh FENRIK FENRIK_BATCH SOURCE_DIR OUTPUT_DIR
#
# OUTPUT_DIR receives the bridge's and the programs' output, emptied first.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 FENRIK FENRIK_BATCH SOURCE_DIR OUTPUT_DIR" >&2
  exit 2
fi
FENRIK_BIN=$1
BATCH_BIN=$2
SOURCE_DIR=$3
OUT=$4
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # Debian's, which has the bindings of the bridge
LAUNCHER=/usr/libexec/at-spi-bus-launcher

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}
for tool in Xvfb xdotool dbus-run-session "$LAUNCHER" "$PYTHON"; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "required tool '$tool' is not installed (scripts/install-deps.sh installs it)"
done
"$PYTHON" -c 'import pyatspi' 2>/dev/null ||
  fail "python3-pyatspi is not installed (scripts/install-deps.sh installs it)"

mkdir -p "$OUT"
find "$OUT" -mindepth 1 -delete
TMP=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-a11y.XXXXXX")
XVFB_PID=""
cleanup() {
  local status=$?
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
  exit "$status"
}
trap cleanup EXIT

: >"$TMP/displayno"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
  3>"$TMP/displayno" >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 200); do
  grep -q '^[0-9]' "$TMP/displayno" && break
  kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$OUT/xvfb.log")"
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$TMP/displayno")"
unset XAUTHORITY

# Inside its own session bus: the accessibility bus, then one walk for each
# language, each with a fresh working folder.
cat >"$TMP/session.sh" <<'EOF'
set -u
"$LAUNCHER" --launch-immediately >>"$OUT/bridge.log" 2>&1 &
launcher=$!
sleep 1
status=0
for lang in ja en; do
  work="$TMP/work-$lang"
  mkdir -p "$work"
  echo "--- $lang" >>"$OUT/bridge.log"
  "$PYTHON" "$HERE/atspi_walk.py" "$FENRIK_BIN" "$BATCH_BIN" "$SOURCE_DIR/examples/triangle.dat" \
    "$work" "$lang" 2>>"$OUT/bridge.log" || status=1
done
kill "$launcher" 2>/dev/null
exit "$status"
EOF
export LAUNCHER OUT TMP PYTHON HERE FENRIK_BIN BATCH_BIN SOURCE_DIR
# The bridge turns on without a desktop's setting to say so.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS
if ! timeout 150 dbus-run-session -- bash "$TMP/session.sh"; then
  echo "the bridge's output is in $OUT/bridge.log" >&2
  fail "the windows are not what a screen reader needs (above)"
fi
echo "PASSED"
