#!/usr/bin/env bash
# fenrik-batch study and combine as a user calls them: model names on standard
# input, the progress line only while standard error is a terminal, and the
# usage errors.
#
# study_command_test.sh FENRIK_BATCH EXAMPLES_DIR
set -uo pipefail
batch=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Names from standard input, one a line (CR LF too); empty lines are skipped.
printf '%s\r\n\n%s\n' "$examples/triangle.dat" "$examples/pratt-bridge.dat" |
  "$batch" study "$work/s" - -j 2 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "study from standard input exited $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "standard error is not a terminal, yet: $(cat "$work/err")"
[ -f "$work/s/0001-triangle/Truss.csv" ] && [ -f "$work/s/0002-pratt-bridge/Truss-2.tex" ] ||
  fail "model folders missing: $(ls "$work/s")"
[ "$(grep -c $'\r$' "$work/s/summary.csv")" -eq 3 ] || fail "summary: $(cat "$work/s/summary.csv")"
grep -qx "No envelope: 0002-pratt-bridge differs from 0001-triangle in the number of nodes." \
  "$work/out" || fail "envelope line: $(cat "$work/out")"

# New files get the permissions that the file mode creation mask leaves.
for mask in 027 002; do
  (umask "$mask" && "$batch" analyze "$examples/triangle.dat" "$work/mask-$mask" >/dev/null)
  want=$(printf '%o' $((0666 & ~8#$mask)))
  for file in 'Truss_x.$$$' Truss.csv Truss-1.tex Truss-2.tex; do
    mode=$(stat -c %a "$work/mask-$mask/$file")
    [ "$mode" = "$want" ] || fail "umask $mask: $file has mode $mode, not $want"
  done
done

# On a terminal the progress line counts the models and the failures.
script -qec "'$batch' study '$work/t' '$examples/triangle.dat' '$work/missing.dat' -j 1" \
  /dev/null >"$work/tty" 2>&1
grep -q "2/2 models, 1 did not complete" "$work/tty" || fail "progress: $(cat -v "$work/tty")"

usage() {  # expected-message arguments...
  local message=$1
  shift
  "$batch" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$* exited $status"
  grep -qF -- "$message" "$work/err" || fail "$*: $(cat "$work/err")"
}
usage '-j needs a whole number of threads, 1 or more, not "0"' study "$work/u" x.dat -j 0
usage '-j needs a whole number of threads, 1 or more, not ""' study "$work/u" x.dat -j
usage "study needs OUTROOT and model files" study "$work/u"
usage "no model file names on standard input" study "$work/u" - </dev/null
usage 'a factor must be a decimal number, not "0x10"' combine "$work/c.dat" 0x10 "$examples/triangle.dat"
usage 'a factor must be a decimal number, not "nan"' combine "$work/c.dat" nan "$examples/triangle.dat"
usage 'a factor must be a decimal number, not "+-5"' combine "$work/c.dat" +-5 "$examples/triangle.dat"
usage "pairs of a factor and a case" combine "$work/c.dat" 1 "$examples/triangle.dat" 2
usage "--jobs stands where a file name belongs" study "$work/u" x.dat --jobs 4
usage "--force stands where a file name belongs" combine "$work/c.dat" 1 --force 2 x.dat
"$batch" combine "$work/c.dat" -.5 "$examples/triangle.dat" +2E0 "$examples/triangle.dat" ||
  fail "combine with signed factors"
grep -q $'^ 3  2  1500 \r$' "$work/c.dat" || fail "combined load: $(cat "$work/c.dat")"
exit $failed
