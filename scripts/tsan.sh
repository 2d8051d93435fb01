#!/usr/bin/env bash
# Builds fenrik-batch and its study tests with the thread sanitizer and runs
# the tests: the study analyses models on worker threads, and any report of a
# data race fails.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENRIK_WERROR="${FENRIK_WERROR:-OFF}" \
  -DFENRIK_SANITIZE=thread -DFENRIK_BUILD_WINDOWS=OFF -DFENRIK_BUILD_BENCHMARKS=OFF >/dev/null
tests=(batch_study_test batch_envelope_test batch_commands_test batch_study_check_test)
cmake --build "$dir" -j"${JOBS:-$(nproc)}" --target fenrik-batch "${tests[@]}"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for test in "${tests[@]}"; do "$dir/bin/$test" --gtest_brief=1; done
# The command itself, many models on many threads.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 40); do echo examples/warren-full-capacity.dat; echo examples/pratt-bridge.dat; done |
  "$dir/bin/fenrik-batch" study "$work/study" - -j 8 --strength 235 --rule ec3-a >/dev/null
echo "tsan: no data race reported"
