#!/usr/bin/env bash
# Typesets the picture files of real models with latex, the frame's comment
# signs removed and the shipped eepicsup package beside them, and checks the
# typeset text and a rendering (dvips, then Ghostscript without
# anti-aliasing) against the drawing the files describe.
#
# latex_pictures_test.sh FENRIK_BATCH PICTURE_PROBE EXAMPLES_DIR LATEX_DIR
set -uo pipefail
batch=$1 probe=$2 examples=$3 latexdir=$4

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

# Typesets DIR/NAME.tex; the log's tail on failure.
typeset() {
  if ! (cd "$1" && latex -interaction=nonstopmode -halt-on-error "$2.tex" > /dev/null 2>&1); then
    tail -n 20 "$1/$2.log"
    return 1
  fi
}

# The DVI position (sp) of the first drawing special: the picture's origin.
origin() {
  dvitype -output-level=4 "$1" | awk '
    /level [0-9]+:\(h=/ {
      match($0, /h=-?[0-9]+/); h = substr($0, RSTART + 2, RLENGTH - 2)
      match($0, /v=-?[0-9]+/); v = substr($0, RSTART + 2, RLENGTH - 2)
    }
    / h:=/ { s = $0; sub(/.* h:=/, "", s); sub(/,.*/, "", s); sub(/.*=/, "", s); h = s }
    / v:=/ { s = $0; sub(/.* v:=/, "", s); sub(/,.*/, "", s); sub(/.*=/, "", s); v = s }
    /xxx .pa / && !found { print h, v; found = 1 }
    END { if (!found) exit 1 }'
}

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

for model in triangle pratt-bridge; do
  out=$work/$model
  if ! "$batch" analyze "$examples/$model.dat" "$out" > "$work/$model.log"; then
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
