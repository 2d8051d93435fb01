#!/usr/bin/env bash
# Typesets the picture files of real models with latex, the frame's comment
# signs removed and the shipped eepicsup package beside them, and checks the
# typeset text and a rendering (dvips, then Ghostscript without
# anti-aliasing) against the drawing the files describe.
#
# latex_pictures_test.sh FENRIK_BATCH PICTURE_PROBE EXAMPLES_DIR LATEX_DIR FIXTURES_DIR
set -uo pipefail
# shellcheck source=latex_test_common.sh
source "$(dirname "$0")/latex_test_common.sh"
batch=$1 probe=$2 examples=$3 latexdir=$4 fixtures=$5

for tool in latex dvips dvitype dvi2tty gs; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpi=400
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# The picture file as a complete document.
as_document() { sed -e '1,3s/^% //' -e '$s/^% //' "$1" > "$2"; }

# Typesets DIR/NAME.tex with latex.
typeset() { typeset_with latex "$1" "$2"; }

# Renders DIR/NAME.dvi and probes it against the picture file PICTURE.
render_and_probe() {
  local dir=$1 name=$2 picture=$3 position
  position=$(origin "$dir/$name.dvi") || { echo "no drawing in $dir/$name.dvi"; return 1; }
  dvips -q -t a4 -o "$dir/$name.ps" "$dir/$name.dvi" &&
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -sPAPERSIZE=a4 -r"$dpi" \
      -dTextAlphaBits=1 -dGraphicsAlphaBits=1 -sOutputFile="$dir/$name.pgm" "$dir/$name.ps" &&
    # shellcheck disable=SC2086
    "$probe" "$dir/$name.pgm" "$picture" "$dpi" $position
}

# actions-truss has one action of each kind.
for model in triangle pratt-bridge actions-truss; do
  out=$work/$model
  file=$examples/$model.dat
  [ -f "$file" ] || file=$fixtures/$model.dat
  if ! "$batch" analyze "$file" "$out" > "$work/$model.log"; then
    cat "$work/$model.log"
    fail "$model: the analysis or the pictures failed"
    continue
  fi
  cp "$latexdir/eepicsup.sty" "$out/"
  for n in 1 2; do
    as_document "$out/Truss-$n.tex" "$out/picture-$n.tex"
    if ! typeset "$out" "picture-$n"; then
      fail "$model Truss-$n.tex does not typeset"
      continue
    fi
    text=$(dvi2tty -w132 "$out/picture-$n.dvi")
    if grep -q '[][]' <<< "$text"; then
      echo "$text"
      fail "$model Truss-$n.tex typesets stray text"
    fi
    render_and_probe "$out" "picture-$n" "$out/Truss-$n.tex" || fail "$model Truss-$n.tex renders wrongly"
  done
  # The load values are the only text of the plan besides the numbers.
  if ! grep -q '10000' <<< "$(dvi2tty -w132 "$out/picture-1.dvi")" && [ "$model" = pratt-bridge ]; then
    fail "$model: the load values are missing from Truss-1.tex"
  fi
done

# The actions' marks as a reader sees them: the values and labels typeset in
# the plan (every line of the marks is probed above).
actions=$work/actions-truss
for mark in '{\footnotesize 12.5 mm}' '{\footnotesize $\Delta$T 40 K}' '{\footnotesize e $-$3 mm}' \
  '{\circle{100}}'; do
  grep -qF "$mark" "$actions/Truss-1.tex" || fail "Truss-1.tex lacks the action mark $mark"
done
plan=$(dvi2tty -w132 "$actions/picture-1.dvi")
oblique=$(dvi2tty -w132 "$actions/picture-2.dvi")
for label in '12.5 mm' 'T 40 K' 'e -3 mm'; do
  grep -qF "$label" <<< "$plan" || fail "the plan does not typeset $label"
done
# The oblique view, like the axial-force view, draws none.
grep -qF 'mm' <<< "$oblique" && fail "the oblique view shows an action"

# Without the package the grey level is typeset as text and the bars move:
# both checks above see it.
control=$work/without-eepicsup
mkdir -p "$control"
sed -e 's/^% \\usepackage{epic,eepic,eepicsup}/\\usepackage{epic,eepic}/' -e '1s/^% //' -e '3s/^% //' \
  -e '$s/^% //' "$work/triangle/Truss-2.tex" > "$control/picture.tex"
if typeset "$control" picture; then
  grep -q '\[0.5\]' <<< "$(dvi2tty -w132 "$control/picture.dvi")" ||
    fail "control: eepic alone should typeset [0.5]"
  if render_and_probe "$control" picture "$control/picture.tex" > "$work/control.log" 2>&1; then
    fail "control: the probe should reject the shifted bars"
  fi
else
  fail "control: the picture should typeset with epic and eepic alone"
fi

exit $status
