#!/usr/bin/env bash
# The layering check: clean on the tree, and on a fixture with an upward
# include and a misplaced Qt header it fails naming each file and line.
set -uo pipefail
script=$1 tree=$2 fixture=$3
fail() { echo "FAIL: $*"; exit 1; }

out=$(python3 "$script" "$tree" 2>&1) || fail "the tree breaks the layering:"$'\n'"$out"

out=$(python3 "$script" "$fixture" 2>/dev/null); rc=$?
[ "$rc" -eq 1 ] || fail "exit status $rc on the fixture, expected 1"
expected=$'model/numbers.h:6: model/ may not include "panels/input_panels.h" (panels/ is not below it)
panels/input_panels.cpp:3: <QLineEdit> is a Qt header; only toolkit, results_window, apps/fenrik/fenrik_main.cpp, apps/brisden/brisden_main.cpp, apps/fenrik-views/fenrik_views_main.cpp may include Qt'
[ "$out" = "$expected" ] || fail "the check printed"$'\n'"$out"$'\n'"expected"$'\n'"$expected"
echo "layering check: the tree passes, the fixture's two offences are named"
