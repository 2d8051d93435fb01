#!/usr/bin/env bash
# fenrik-batch study and combine as a user calls them: model names on standard
# input, the progress line only while standard error is a terminal, and the
# usage errors.
#
# study_command_test.sh FENRIK_BATCH EXAMPLES_DIR
set -uo pipefail
batch=$(realpath "$1") examples=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1  # a slip that makes a folder makes it here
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

# Model names that a spreadsheet would take for formulas come back from
# summary.csv as the text they are, behind an apostrophe.
mkdir "$work/f"
formulas=('=1+2' '=HYPERLINK("http:x","y")' '+1' '-1' '@SUM(A1)' $'\tx' 'plain')
for name in "${formulas[@]}"; do cp "$examples/triangle.dat" "$work/f/$name.dat"; done
(cd "$work/f" && printf '%s.dat\n' "${formulas[@]}" | "$batch" study r - >/dev/null 2>&1) ||
  fail "study of formula-like names"
python3 - "$work/f/r/summary.csv" "${formulas[@]}" <<'PY' || fail "formula cells: $(cat "$work/f/r/summary.csv")"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))[1:]
want = [("" if name == "plain" else "'") + name + ".dat" for name in sys.argv[2:]]
got = [row[0] for row in rows]
assert got == want, (got, want)
assert all(row[1:3] == ["Analysis completed successfully.", "black"] for row in rows), rows
PY

# Slips that once did something else: each said on standard error.
slip() {  # expected-status expected-message arguments...
  local status=$1 message=$2
  shift 2
  "$batch" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  [ "$got" -eq "$status" ] || fail "$* exited $got, not $status: $(cat "$work/err")"
  grep -qxF -- "$message" "$work/err" || fail "$*: $(cat -v "$work/err")"
}
ln -s "$work/nowhere" "$work/dlink"
slip 1 "fenrik-batch: cannot use $work/dlink: a symbolic link to nothing." \
  study "$work/dlink" "$examples/triangle.dat"
slip 0 "fenrik-batch: -j 65: a study runs at most 64 threads; it uses 64" \
  study "$work/j" "$examples/triangle.dat" -j 65
slip 2 'fenrik-batch: the factor "1e400" is out of range (larger than a double holds)' \
  combine "$work/c.dat" 1e400 "$examples/triangle.dat"
slip 2 'fenrik-batch: the factor "-1e-99999" is out of range (too small for a double, yet not 0)' \
  combine "$work/c.dat" -1e-99999 "$examples/triangle.dat"
slip 2 'fenrik-batch: --e0 "2e308" is out of range (larger than a double holds)' \
  lists "$work/j" --e0 2e308
slip 1 "fenrik-batch: cannot write /dev/null: not a regular file." \
  combine /dev/null 1 "$examples/triangle.dat" --force
slip 2 "fenrik-batch: - reads the model names from standard input and comes alone after OUTROOT (./- names a file called -); see fenrik-batch --help" \
  study "$work/u" - "$examples/triangle.dat"
slip 2 "fenrik-batch: - is no OUTROOT (./- names a folder called -); see fenrik-batch --help" \
  study - "$examples/triangle.dat"
slip 2 'fenrik-batch: cannot read \x1B]0;owned\x07.dat: No such file or directory.' \
  analyze $'\e]0;owned\a.dat' "$work/u"
slip 2 'fenrik-batch: unknown option -\xC2\x9B2J; see fenrik-batch --help' $'-\xc2\x9b2J'
[ ! -e "$work/u" ] && [ ! -e "$work/-" ] || fail "a slip made a folder"
{ printf '%s\n' "$examples/triangle.dat"; printf 'a\0b.dat\n'; } | "$batch" study "$work/n" - 2>"$work/err"
[ $? -eq 2 ] && grep -qxF "fenrik-batch: line 2 of standard input holds a NUL byte, which no file name holds" \
  "$work/err" || fail "NUL byte: $(cat -v "$work/err")"
[ ! -e "$work/n" ] || fail "a refused list made its root"
"$batch" study "$work/one" "$examples/triangle.dat" >"$work/out" 2>&1
grep -qxF "envelope.csv: the extremes of the one model." "$work/out" || fail "one model: $(cat "$work/out")"
# A factor that leaves a load too small for single precision leaves no load record.
"$batch" combine "$work/tiny.dat" 1e-50 "$examples/triangle.dat" || fail "combine of a tiny factor"
grep -q $'^ 0 \r$' "$work/tiny.dat" || fail "tiny load: $(cat -v "$work/tiny.dat")"
# analyze prints no empty message.
"$batch" analyze "$examples/triangle.dat" "$work/a" >"$work/out"
[ "$(cat "$work/out")" = "black: Analysis completed successfully." ] || fail "analyze: $(cat -v "$work/out")"

usage() {  # expected-message arguments...
  local message=$1
  shift
  "$batch" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$* exited $status"
  grep -qF -- "$message" "$work/err" || fail "$*: $(cat "$work/err")"
}
usage '-j needs a whole number of threads, 1 or more, not "0"' study "$work/u" x.dat -j 0
usage '-j needs a whole number of threads, 1 or more, not ""' study "$work/u" x.dat -j ""
usage '-j needs a value; see fenrik-batch --help' study "$work/u" x.dat -j
usage "study needs OUTROOT and model files" study "$work/u"
usage "no model file names on standard input" study "$work/u" - </dev/null
usage 'a factor must be a decimal number, not "0x10"' combine "$work/c.dat" 0x10 "$examples/triangle.dat"
usage 'a factor must be a decimal number, not "nan"' combine "$work/c.dat" nan "$examples/triangle.dat"
usage 'a factor must be a decimal number, not "+-5"' combine "$work/c.dat" +-5 "$examples/triangle.dat"
usage "pairs of a factor and a case" combine "$work/c.dat" 1 "$examples/triangle.dat" 2
usage "study takes no option --jobs; see fenrik-batch --help" study "$work/u" x.dat --jobs 4
usage "study needs OUTROOT and model files" study "$work/u" -j 2
# --force may stand anywhere; what it leaves is no pair.
usage "pairs of a factor and a case" combine "$work/c.dat" 1 --force 2 x.dat
"$batch" combine "$work/c.dat" -.5 "$examples/triangle.dat" +2E0 "$examples/triangle.dat" ||
  fail "combine with signed factors"
grep -q $'^ 3  2  1500 \r$' "$work/c.dat" || fail "combined load: $(cat "$work/c.dat")"
exit $failed
