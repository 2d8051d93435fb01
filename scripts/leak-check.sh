#!/usr/bin/env bash
# Runs one whole window session of Fenrik under valgrind's memcheck, on the
# offscreen platform: typing a model, Save, Data Reset, Input, Analyze, the
# results window opened, its views gone through and closed twice, and the
# program ended by a close box (tests/faults/session_test.cpp). Any invalid
# read or write, any use of uninitialised memory and any definitely lost
# block fails; memory still reachable at exit (Qt's and fontconfig's caches)
# does not. No suppressions are needed.
#
# Usage: scripts/leak-check.sh [BUILD_DIR]   (default build; built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
target=faults_session_test

if ! command -v valgrind >/dev/null; then
  echo "leak-check: valgrind is not installed (apt-get install valgrind)" >&2
  exit 1
fi
[ -f "$dir/CMakeCache.txt" ] || bash scripts/build.sh "$dir"
cmake --build "$dir" --target "$target" -j"$(nproc)" >/dev/null

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
start=$(date +%s)
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
  "$dir/bin/$target" >"$log" 2>&1 || status=$?
seconds=$(( $(date +%s) - start ))

if [ "$status" -ne 0 ] || ! grep -q '^\[  PASSED  \] 1 test\.' "$log"; then
  cat "$log"
  echo "leak-check: FAILED (exit status $status; 99 means memcheck found errors)" >&2
  exit 1
fi
grep -E '== +(definitely|indirectly|possibly) lost|== ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== */  /'
echo "leak-check: one window session, no invalid access, no definite leak (${seconds} s)"
