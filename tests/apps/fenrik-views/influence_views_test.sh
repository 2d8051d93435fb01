#!/usr/bin/env bash
# fenrik-views --influence on what fenrik-batch influence writes: a picture
# per member with the views' sizes in each format, the members chosen, and
# the refusals of tables that cannot be read.
#
# influence_views_test.sh FENRIK_VIEWS FENRIK_BATCH EXAMPLES_DIR
set -uo pipefail
views=$1 batch=$2 examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
run() {
  local expected=$1
  shift
  "$views" "$@" > "$work/out" 2> "$work/err"
  local rc=$?
  [ "$rc" -eq "$expected" ] || fail "fenrik-views $*: exit status $rc, expected $expected: $(cat "$work/err")"
}

lines=$work/bridge
"$batch" influence "$examples/pratt-bridge.dat" "$lines" --path 1,2,3,4,5,6,7 \
  --vehicle 50000@0,50000@3000 > /dev/null || fail "fenrik-batch influence"

run 0 --help
grep -q -- '--influence \[--members LIST\]' "$work/out" || fail "--help shows no --influence"

# Every member of the table, as well-formed SVG of the views' size.
run 0 "$lines" --influence
[ "$(wc -l < "$work/out")" -eq 21 ] || fail "not one picture per member: $(cat "$work/out")"
for m in 1 8 21; do
  f=$lines/influence-member-$m.svg
  grep -qx "$f" "$work/out" || fail "$f is not reported"
  head -c 200 "$f" | grep -q '<svg width="109.27' || fail "$f is not the views' SVG"
  python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$f" ||
    fail "$f is not well-formed XML"
  grep -q "Influence line of member $m (N per N)" "$f" || fail "$f has not its title"
done
grep -q 'Vehicle: front axle at 9000 mm' "$lines/influence-member-8.svg" ||
  fail "the vehicle is not drawn at the top chord's worst position"

run 0 "$lines" --influence --members 8,19 --format png
[ "$(cat "$work/out")" = "$lines/influence-member-8.png
$lines/influence-member-19.png" ] || fail "--members 8,19 wrote $(cat "$work/out")"
size=$(od -An -tu1 -j16 -N8 "$lines/influence-member-8.png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
[ "$size" = 826x570 ] || fail "the PNG is $size, not 826x570"
# A member named twice is drawn once.
run 0 "$lines" --influence --members 8,19,8 --format png
[ "$(cat "$work/out")" = "$lines/influence-member-8.png
$lines/influence-member-19.png" ] || fail "--members 8,19,8 wrote $(cat "$work/out")"
run 0 "$lines" --influence --members 3 --format=pdf
grep -aq '/MediaBox \[0 0.25 309.75 214' "$lines/influence-member-3.pdf" || fail "the PDF has not the views' page"
[ "$(grep -ac '/Type /Page$' "$lines/influence-member-3.pdf")" -eq 1 ] || fail "the PDF has not one page"

# Refusals: nothing written, the reason said.
run 2 "$lines" --influence --members 22
grep -q 'member 22 is not in .*influence.csv' "$work/err" || fail "member 22: $(cat "$work/err")"
run 2 "$lines" --members 3
grep -q -- '--members goes with --influence' "$work/err" || fail "--members alone: $(cat "$work/err")"
run 2 "$lines" --influence --members 3,x
grep -q -- '--members needs member numbers' "$work/err" || fail "--members 3,x: $(cat "$work/err")"
run 2 "$lines" --influence --report
run 2 "$work/nowhere" --influence
grep -q 'cannot read .*influence.csv' "$work/err" || fail "no table: $(cat "$work/err")"
printf 'quantity,largest\r\n' > "$lines/vehicle.csv"
rm "$lines"/influence-member-*
run 2 "$lines" --influence
grep -q 'vehicle.csv: line 1: not the header of a vehicle table' "$work/err" || fail "a damaged vehicle.csv: $(cat "$work/err")"
[ -z "$(ls "$lines" | grep influence-member)" ] || fail "pictures written from a damaged table"

# Lines written again without a vehicle: the pictures have none.
"$batch" influence "$examples/pratt-bridge.dat" "$lines" --path 7,6,5,4,3,2,1 > /dev/null || fail "reversed path"
run 0 "$lines" --influence --members 8
grep -q 'Vehicle:' "$lines/influence-member-8.svg" && fail "a vehicle drawn without vehicle.csv"
exit $status
