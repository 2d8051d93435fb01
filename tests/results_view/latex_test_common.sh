# Shell functions the LaTeX picture tests share; sourced, not run.

# Typesets DIR/NAME.tex with ENGINE (latex, pdflatex, lualatex); the log's
# tail on failure.
typeset_with() {
  local engine=$1 dir=$2 name=$3
  if ! (cd "$dir" && "$engine" -interaction=nonstopmode -halt-on-error "$name.tex" > /dev/null 2>&1); then
    tail -n 20 "$dir/$name.log"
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
