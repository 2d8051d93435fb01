#!/usr/bin/env bash
# fenrik-views as a script runs it: the three files of each format with the
# picture's sizes, its exit statuses and messages, no display needed; and
# fenrik-batch, which shares the analysis chain, stays free of Qt.
#
# views_command_test.sh FENRIK_VIEWS FENRIK_BATCH EXAMPLES_DIR
set -uo pipefail
views=$1 batch=$2 examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
# run EXPECTED_STATUS ARGS...: fenrik-views with a display it must not use.
run() {
  local expected=$1
  shift
  QT_QPA_PLATFORM=xcb DISPLAY=:97 "$views" "$@" > "$work/out" 2> "$work/err"
  local rc=$?
  [ "$rc" -eq "$expected" ] || fail "fenrik-views $*: exit status $rc, expected $expected: $(cat "$work/err")"
}

"$batch" analyze "$examples/triangle.dat" "$work/triangle" > /dev/null || fail "fenrik-batch analyze"

run 0 --help
grep -q -- '--format svg|pdf|png' "$work/out" || fail "--help shows no usage"
run 2
run 2 "$work/triangle" --format gif
grep -q 'unknown format "gif"' "$work/err" || fail "a wrong format is not named: $(cat "$work/err")"
run 2 "$work/nowhere"
grep -q 'Truss.csv' "$work/err" || fail "an unreadable report is not named: $(cat "$work/err")"
[ -z "$(ls "$work/triangle" | grep -v -e '^Truss' -e '\.tex$')" ] || fail "stray files"

views_of() { echo "$1/Truss-stress.$2 $1/Truss-axial-force.$2 $1/Truss-deformed.$2"; }
run 0 "$work/triangle"
for f in $(views_of "$work/triangle" svg); do
  head -c 200 "$f" | grep -q '<svg width="109.27' || fail "$f is not the picture's SVG"
  grep -qx "$f" "$work/out" || fail "$f is not reported"
done
run 0 "$work/triangle" --format png
for f in $(views_of "$work/triangle" png); do
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$f" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$size" = 826x570 ] || fail "$f is $size, not 826x570"
done
run 0 "$work/triangle" --format=pdf
for f in $(views_of "$work/triangle" pdf); do
  grep -aq '/MediaBox \[0 0.25 309.75 214' "$f" || fail "$f has not the picture's page"
  [ "$(grep -ac '/Type /Page$' "$f")" -eq 1 ] || fail "$f has not one page"
done

# A file that cannot be written (a folder of that name) fails alone.
rm "$work/triangle/Truss-deformed.png"
mkdir "$work/triangle/Truss-deformed.png"
touch -d '2000-01-01' "$work/triangle/Truss-stress.png"
run 1 "$work/triangle" --format png
grep -qx "fenrik-views: cannot write $work/triangle/Truss-deformed.png: Is a directory." "$work/err" || fail "the failure is not named: $(cat "$work/err")"
[ "$work/triangle/Truss-stress.png" -nt "$work/triangle/Truss-deformed.png" ] ||
  fail "the other views were not written"
[ -z "$(ls -A "$work/triangle" | grep tmp)" ] || fail "a temporary file was left"

# fenrik-batch links no Qt library.
if ! command -v readelf > /dev/null; then
  fail "readelf is missing"
elif readelf -d "$batch" | grep NEEDED | grep -i 'qt'; then
  fail "fenrik-batch needs a Qt library"
fi
readelf -d "$views" | grep NEEDED | grep -q 'libQt6Svg' || fail "the check would not see a Qt library"

exit $status
