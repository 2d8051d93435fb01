#!/usr/bin/env bash
# fenrik-views --modes and --buckling on what fenrik-batch modes and buckling
# write: a picture per mode with its title, the truss's shape from the report
# or the model, and the refusals.
#
# mode_views_test.sh FENRIK_VIEWS FENRIK_BATCH EXAMPLES_DIR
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

bridge=$examples/pratt-bridge.dat
dir=$work/bridge
"$batch" modes "$bridge" "$dir" > /dev/null || fail "fenrik-batch modes"

# No report in the folder: the model gives the shape, or the refusal says so.
run 2 "$dir" --modes
grep -q 'holds no Truss.csv; give the model with --model' "$work/err" || fail "no shape: $(cat "$work/err")"
run 0 "$dir" --modes --model "$bridge"
[ "$(wc -l < "$work/out")" -eq 6 ] || fail "not one picture per mode: $(cat "$work/out")"
first=$(sed -n 2p "$dir/modes.csv" | cut -d, -f2)
title=$(printf 'Mode 1: %.4g Hz' "$first")
grep -q "$title" "$dir/mode-1.svg" || fail "mode-1.svg has not its title $title"
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$dir/mode-6.svg" ||
  fail "mode-6.svg is not well-formed XML"

"$batch" analyze "$bridge" "$dir" > /dev/null || fail "fenrik-batch analyze"
"$batch" buckling "$dir" > /dev/null || fail "fenrik-batch buckling"
run 0 "$dir" --buckling --count 2 --format png
[ "$(cat "$work/out")" = "$dir/buckling-mode-1.png
$dir/buckling-mode-2.png" ] || fail "--buckling --count 2 wrote $(cat "$work/out")"
size=$(od -An -tu1 -j16 -N8 "$dir/buckling-mode-1.png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
[ "$size" = 826x570 ] || fail "the PNG is $size, not 826x570"

# The report lists the frequencies and the factors beside the analysis.
run 0 "$dir" --report --lang en
text=$(pdftotext "$dir/report.pdf" - | tr '\n' ' ')
for want in "Vibration and buckling" "Natural frequencies and" \
  "$(printf '%.5g' "$first")" "Elastic critical load factors" "alpha_cr = 1355.9"; do
  case "$text" in *"$want"*) ;; *) fail "the report lacks \"$want\"" ;; esac
done
grep -q 'alpha\\_cr = 1355.9' "$dir/report-body.tex" || fail "report-body.tex lacks alpha_cr"
# A buckling.csv older than the report belongs to an earlier analysis.
touch -d '2 minutes ago' "$dir/buckling.csv"
run 0 "$dir" --report --lang en
grep -q 'buckling.csv is not of this Truss.csv' "$work/err" || fail "an old buckling.csv: $(cat "$work/err")"
pdftotext "$dir/report.pdf" - | grep -q 'Elastic critical' && fail "the report lists an old buckling.csv"

# Refusals.
run 2 "$dir" --modes --count 0
grep -q -- '--count needs a whole number of 1 or more' "$work/err" || fail "--count 0: $(cat "$work/err")"
run 2 "$dir" --count 2
grep -q -- '--count goes with --modes or --buckling' "$work/err" || fail "--count alone: $(cat "$work/err")"
run 2 "$dir" --modes --buckling
grep -q 'are four commands' "$work/err" || fail "--modes --buckling: $(cat "$work/err")"
printf 'mode,alpha,node 1 x (mm)\r\n' > "$dir/buckling.csv"
run 2 "$dir" --buckling
grep -q 'cannot read .*buckling.csv: line 1: the header' "$work/err" || fail "bad header: $(cat "$work/err")"
"$batch" modes "$examples/triangle.dat" "$work/triangle" > /dev/null
cp "$dir/Truss.csv" "$work/triangle/"
run 2 "$work/triangle" --modes
grep -q 'holds the shapes of 3 nodes, the truss has 12' "$work/err" || fail "another truss's report: $(cat "$work/err")"
rm "$work/triangle/modes.csv"
run 2 "$work/triangle" --modes
grep -q 'cannot read .*modes.csv: No such file' "$work/err" || fail "no modes.csv: $(cat "$work/err")"

exit $status
