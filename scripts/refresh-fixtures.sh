#!/usr/bin/env bash
# Rewrites the expected files in tests/fixtures/ from the current build, for
# review in a diff before they are committed: the triangle's report and its two
# picture files, as fenrik-batch analyze makes them from examples/triangle.dat
# (the same model as the tests' own triangle). eepicsup-1.0.sty is a frozen
# copy of an earlier package and is left alone.
#   scripts/refresh-fixtures.sh [BUILD]   (BUILD defaults to build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
batch=$build/bin/fenrik-batch
if [ ! -x "$batch" ]; then
  echo "refresh-fixtures: $batch not found; build first (scripts/build.sh $build)" >&2
  exit 1
fi
out=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-fixtures-XXXXXX")
trap 'rm -rf "$out"' EXIT
if ! "$batch" analyze examples/triangle.dat "$out" >"$out/messages"; then
  cat "$out/messages" >&2
  echo "refresh-fixtures: the triangle did not analyse; nothing was rewritten" >&2
  exit 1
fi
cp "$out/Truss.csv" tests/fixtures/triangle-report.csv
cp "$out/Truss-1.tex" tests/fixtures/triangle-1.tex
cp "$out/Truss-2.tex" tests/fixtures/triangle-2.tex
if git diff --quiet -- tests/fixtures; then
  echo "refresh-fixtures: tests/fixtures/ is unchanged"
else
  git diff --stat -- tests/fixtures
  echo "refresh-fixtures: review with 'git diff tests/fixtures' before committing"
fi
