#!/usr/bin/env bash
# Compares everything fenrik-batch of two builds writes, byte for byte: for
# each example, each seed of the model-file fuzzer and 360 random variants of
# the examples (scripts/model-variants.py, a fixed seed), the messages, exit
# status and files of analyze and the lists; a study of all of them and a
# study of the bridge's load cases (summary, envelope, every model folder).
# For changes meant to leave every output as it was, such as speed work:
# build the commit before the change in a second folder and compare.
#
#   scripts/compare-outputs.sh REFERENCE_BUILD CANDIDATE_BUILD
#   e.g. git worktree add /tmp/before HEAD~1 && bash scripts/build.sh /tmp/before/build
#        (from that worktree), then scripts/compare-outputs.sh /tmp/before/build build
# Exits 0 when every file is identical, 1 when any differs (the first lines of
# the difference are shown), 2 when it cannot run.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ $# -ne 2 ]; then
  echo "usage: scripts/compare-outputs.sh REFERENCE_BUILD CANDIDATE_BUILD" >&2
  exit 2
fi
for build in "$1" "$2"; do
  if [ ! -x "$build/bin/fenrik-batch" ]; then
    echo "compare-outputs: $build/bin/fenrik-batch not found" >&2
    exit 2
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 scripts/model-variants.py "$work/variants" || exit 2
models=("$root"/examples/*.dat "$root"/fuzz/corpus/fuzz_read_data_file/*.dat "$work"/variants/*.dat)

# Every output of one build, under relative names so that the two compare.
run() {  # build out
  local batch
  batch=$(cd "$1/bin" && pwd)/fenrik-batch
  mkdir -p "$2" && cd "$2" || return 1
  local m d
  for m in "${models[@]}"; do
    d="$(basename "$(dirname "$m")")-$(basename "$m" .dat)"
    mkdir -p "$d"
    "$batch" analyze "$m" "$d" >"$d/stdout" 2>"$d/stderr"
    echo $? >"$d/status"
    "$batch" lists "$d" >"$d/lists" 2>>"$d/stderr"
    echo $? >>"$d/status"
  done
  printf '%s\n' "${models[@]}" | "$batch" study all - -j 4 >all.stdout 2>all.stderr
  echo $? >study.status
  printf '%s\n' "$root"/examples/bridge-*.dat | "$batch" study bridge - -j 3 >bridge.stdout 2>&1
  echo $? >>study.status
}
(run "$1" "$work/reference") || exit 2
(run "$2" "$work/candidate") || exit 2
files=$(find "$work/reference" -type f | wc -l)
if diff -r "$work/reference" "$work/candidate" >"$work/diff"; then
  echo "compare-outputs: all $files files identical (${#models[@]} models)"
  exit 0
fi
echo "compare-outputs: the outputs differ; the first lines of the difference:"
sed "s|$work/||g" "$work/diff" | head -40
exit 1
