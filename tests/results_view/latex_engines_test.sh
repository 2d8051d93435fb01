#!/usr/bin/env bash
# Typesets the picture files of real models with latex (then dvips), pdflatex
# and lualatex, the shipped eepicsup package beside them, and checks that the
# PDF engines draw what the DVI path draws: the renderings (Ghostscript, A4,
# no anti-aliasing) agree pixel for pixel within a small distance, the bars
# are grey inside, the arrow heads filled, and no stray text is typeset. The
# DVI output itself is the one the DVI-only package (tests/fixtures) gives.
#
# latex_engines_test.sh FENRIK_BATCH PICTURE_PROBE RENDERING_COMPARE
#                       EXAMPLES_DIR LATEX_DIR REFERENCE_STY FIXTURES_DIR
set -uo pipefail
# shellcheck source=latex_test_common.sh
source "$(dirname "$0")/latex_test_common.sh"
batch=$1 probe=$2 compare=$3 examples=$4 latexdir=$5 reference=$6 fixtures=$7

for tool in latex pdflatex lualatex dvips dvitype gs; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
for package in pict2e xcolor; do
  if [ -z "$(kpsewhich "$package.sty")" ]; then
    echo "$package.sty is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpi=100
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# The picture file as a complete document on A4 paper, in every engine.
as_document() {
  sed -e '1s/^% \\documentclass{article}/\\documentclass[a4paper]{article}/' -e '2s/^% //' \
    -e '3s/^% \(.*\)/\1\n\\ifdefined\\pdfpagewidth \\pdfpagewidth=\\paperwidth \\pdfpageheight=\\paperheight\\fi/' \
    -e '3s/$/\n\\ifdefined\\pagewidth \\pagewidth=\\paperwidth \\pageheight=\\paperheight\\fi/' \
    -e '$s/^% //' "$1" > "$2"
}

# gs FILE PGM: the page as a grey map, A4, without anti-aliasing.
render() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -sPAPERSIZE=a4 -dFIXEDMEDIA -r"$dpi" \
    -dTextAlphaBits=1 -dGraphicsAlphaBits=1 -sOutputFile="$2" "$1"
}

# The DVI listing without its preamble (which holds the time of the run).
listing() { dvitype -output-level=4 "$1" | sed -e "1,/^' TeX output/d"; }

# Typesets DIR/picture.tex with ENGINE into DIR/ENGINE.pdf, renders it to
# DIR/ENGINE.pgm, and checks its log and text.
pdf_engine() {
  local engine=$1 dir=$2 label=$3
  mkdir -p "$dir/$engine"
  cp "$dir/picture.tex" "$dir/eepicsup.sty" "$dir/$engine/"
  typeset_with "$engine" "$dir/$engine" picture || { fail "$label does not typeset with $engine"; return 1; }
  if grep -q 'Non-PDF special' "$dir/$engine/picture.log"; then
    fail "$label with $engine: specials were left for a DVI driver"
  fi
  local text
  text=$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- "$dir/$engine/picture.pdf")
  if grep -q '[][]' <<< "$text"; then
    echo "$text"
    fail "$label with $engine typesets stray text"
  fi
  render "$dir/$engine/picture.pdf" "$dir/$engine.pgm"
}

# actions-truss draws one action of each kind, its roller a circle outline.
models=(triangle pratt-bridge warren-full-capacity actions-truss)
for model in "${models[@]}"; do
  out=$work/$model
  file=$examples/$model.dat
  [ -f "$file" ] || file=$fixtures/$model.dat
  if ! "$batch" analyze "$file" "$out" > "$work/$model.log"; then
    cat "$work/$model.log"
    fail "$model: the analysis or the pictures failed"
    continue
  fi
  for n in 1 2; do
    label="$model Truss-$n.tex"
    dir=$out/picture-$n
    mkdir -p "$dir/reference"
    as_document "$out/Truss-$n.tex" "$dir/picture.tex"
    cp "$latexdir/eepicsup.sty" "$dir/"
    cp "$dir/picture.tex" "$dir/reference/"
    cp "$reference" "$dir/reference/eepicsup.sty"

    typeset_with latex "$dir" picture || { fail "$label does not typeset with latex"; continue; }
    typeset_with latex "$dir/reference" picture || { fail "$label: the reference does not typeset"; continue; }
    if ! diff <(listing "$dir/picture.dvi") <(listing "$dir/reference/picture.dvi") > "$dir/dvi.diff"; then
      head -n 20 "$dir/dvi.diff"
      fail "$label: the DVI output differs from the DVI-only package's"
    fi
    position=$(origin "$dir/picture.dvi") || { fail "$label: no drawing in the DVI file"; continue; }
    dvips -q -t a4 -o "$dir/picture.ps" "$dir/picture.dvi" && render "$dir/picture.ps" "$dir/dvi.pgm" ||
      { fail "$label: the DVI file does not render"; continue; }
    # shellcheck disable=SC2086
    "$probe" "$dir/dvi.pgm" "$out/Truss-$n.tex" "$dpi" $position || fail "$label renders wrongly in DVI"

    for engine in pdflatex lualatex; do
      pdf_engine "$engine" "$dir" "$label" || continue
      "$compare" "$dir/dvi.pgm" "$dir/$engine.pgm" 2 97 ||
        fail "$label: $engine's drawing differs from the DVI rendering"
      # The picture's origin lies where the DVI file puts it: the same page
      # layout, with the same 1in offsets.
      # shellcheck disable=SC2086
      "$probe" "$dir/$engine.pgm" "$out/Truss-$n.tex" "$dpi" $position ||
        fail "$label renders wrongly with $engine"
    done
  done
done

# The DVI-only package under pdflatex draws only the labels: the comparison
# has to see that.
control=$work/control
mkdir -p "$control"
as_document "$work/pratt-bridge/Truss-2.tex" "$control/picture.tex"
cp "$reference" "$control/eepicsup.sty"
if typeset_with pdflatex "$control" picture; then
  render "$control/picture.pdf" "$control/pdflatex.pgm"
  if "$compare" "$work/pratt-bridge/picture-2/dvi.pgm" "$control/pdflatex.pgm" 2 97; then
    fail "control: the comparison should reject a drawing without its lines"
  fi
else
  fail "control: the DVI-only package should typeset with pdflatex"
fi

exit $status
