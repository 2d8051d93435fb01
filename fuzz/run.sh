#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time on a copy of its
# seed corpus (fuzz/corpus/<target>/ is never changed). Fails when a target
# crashes, leaks, hangs or trips a sanitizer or one of its properties.
#   FUZZ_SECONDS  seconds per target (default 60)
#   FUZZ_TARGETS  the targets to run (default: every fuzz/corpus/<target>)
#   FUZZ_KEEP=1   keep the work directory (corpora, logs) after a clean run
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
targets=${FUZZ_TARGETS:-$(ls fuzz/corpus)}

if ! build_log=$(bash fuzz/build.sh "$build" 2>&1); then
  echo "$build_log"
  echo "fuzz: build failed"
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-fuzz-XXXXXX")
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
command -v llvm-symbolizer-14 >/dev/null && export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)

failed=()
for target in $targets; do
  dir=$work/$target
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  cp fuzz/corpus/"$target"/* "$dir/corpus/"
  # The targets' scratch files stay in the work directory, even after a crash.
  TMPDIR="$dir/tmp" "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 -dict=fuzz/fenrik.dict \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1
  rc=$?
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$dir/log" | awk '{print $2}')
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$dir/log" | tail -1 | cut -d' ' -f2)
  files=$(find "$dir/corpus" -type f | wc -l)
  verdict=ok
  if [ "$rc" -ne 0 ] || [ -n "$(ls -A "$dir/artifacts")" ] ||
    grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|property broken' "$dir/log"; then
    verdict="FAILED (exit $rc; log $dir/log; inputs in $dir/artifacts)"
    failed+=("$target")
  fi
  printf '%-24s %10s executions, corpus %5s files (%s units/bytes)  %s\n' \
    "$target" "${executions:-?}" "$files" "${corpus:-?}" "$verdict"
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: ${failed[*]} failed; the work directory $work is kept"
  exit 1
fi
if [ "${FUZZ_KEEP:-0}" = 1 ]; then echo "fuzz: work directory $work"; else rm -rf "$work"; fi
