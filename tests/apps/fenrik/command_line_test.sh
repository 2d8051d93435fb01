#!/usr/bin/env bash
# --help, --version and usage errors of the three programs, with no display
# and no Qt platform named: they must not start one.
#
# command_line_test.sh VERSION FENRIK BRISDEN FENRIK_BATCH
set -uo pipefail
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# Runs a program with a bare environment; sets code, out, err.
run() {
  env -i PATH=/usr/bin:/bin HOME="$work" "$@" > "$work/out" 2> "$work/err"
  code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

for program in "$@"; do
  name=$(basename "$program")
  run "$program" --help
  [ "$code" = 0 ] || fail "$name --help: exit $code, stderr: $err"
  [ -z "$err" ] || fail "$name --help wrote to stderr: $err"
  grep -q -- '--version' "$work/out" || fail "$name --help does not list --version: $out"

  run "$program" --version
  [ "$code" = 0 ] || fail "$name --version: exit $code, stderr: $err"
  [ "$out" = "$name $version" ] || fail "$name --version printed '$out', not '$name $version'"
  [ -z "$err" ] || fail "$name --version wrote to stderr: $err"

  run "$program" --no-such-option
  [ "$code" = 2 ] || fail "$name --no-such-option: exit $code"
  [ -z "$out" ] || fail "$name --no-such-option wrote to stdout: $out"
  grep -q -- 'unknown option --no-such-option' "$work/err" ||
    fail "$name --no-such-option: stderr does not name it: $err"
done

# Both window programs take --lang ja|en and refuse any other language.
for program in "$1" "$2"; do
  name=$(basename "$program")
  run "$program" --help
  grep -q -- '--lang ja|en' "$work/out" || fail "$name --help does not list --lang: $out"
  run "$program" --lang fr
  [ "$code" = 2 ] || fail "$name --lang fr: exit $code"
  [ -z "$out" ] || fail "$name --lang fr wrote to stdout: $out"
  grep -q -- "--lang takes ja or en, not 'fr'" "$work/err" || fail "$name --lang fr: stderr '$err'"
  run "$program" --lang
  [ "$code" = 2 ] && grep -q -- '--lang needs ja|en' "$work/err" ||
    fail "$name --lang without a value: exit $code, stderr '$err'"
done

fenrik=$1
run "$fenrik" --help
grep -q -- '--workdir DIR' "$work/out" || fail "Fenrik --help does not list --workdir: $out"
grep -q -- '--model-view' "$work/out" || fail "Fenrik --help does not list --model-view: $out"
grep -q -- '\$XDG_CONFIG_HOME/fenrik/fenrik.conf' "$work/out" ||
  fail "Fenrik --help does not name the settings file: $out"
touch "$work/file"
run "$fenrik" --workdir "$work/file"
[ "$code" = 2 ] || fail "Fenrik --workdir FILE: exit $code"
[ "$err" = "Fenrik: --workdir $work/file: not a folder" ] ||
  fail "Fenrik --workdir FILE: stderr '$err'"
run "$fenrik" --workdir
[ "$code" = 2 ] && grep -q -- '--workdir needs DIR' "$work/err" ||
  fail "Fenrik --workdir without a folder: exit $code, stderr '$err'"

# The working folder --help names: a copy in a folder its user can write uses
# that folder; one in a folder its user cannot write, the per-user folder.
mkdir -p "$work/copy" "$work/read-only"
cp "$fenrik" "$work/copy/Fenrik"
cp "$fenrik" "$work/read-only/Fenrik"
chmod 755 "$work/copy"
chmod 555 "$work/read-only"
chmod 1777 "$work" # nobody makes the per-user folder in it
run "$work/copy/Fenrik" --help
grep -q "^Without --workdir this copy uses $work/copy\$" "$work/out" &&
  grep -q "^(the program's own folder)" "$work/out" ||
  fail "a copy in a writable folder does not use it: $out"
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
  "$work/read-only/Fenrik" --help >"$work/out" 2>&1
grep -q "^Without --workdir this copy uses $work/xdg/fenrik\$" "$work/out" &&
  grep -q "^(the per-user folder, as the program's folder cannot be written)" "$work/out" ||
  fail "a copy in a read-only folder does not use the per-user folder: $(cat "$work/out")"
[ -e "$work/xdg" ] && fail "--help created the per-user folder"

# Started for real (offscreen, ended after a moment): --workdir makes its
# folder, and a copy in a read-only folder makes the per-user folder, private.
QT_QPA_PLATFORM=offscreen timeout 3 "$fenrik" --workdir "$work/chosen/deeper" >/dev/null 2>&1
[ -d "$work/chosen/deeper" ] || fail "Fenrik --workdir did not create its folder"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen timeout 3 "$work/read-only/Fenrik" \
  >/dev/null 2>&1
[ "$(stat -c %a "$work/xdg/fenrik" 2>/dev/null)" = 700 ] ||
  fail "a copy in a read-only folder did not make the per-user folder with mode 700"

[ $status = 0 ] && echo "command lines as expected"
exit $status
