#!/usr/bin/env bash
# Builds the core tests with the address and undefined-behaviour sanitizers
# and runs them; any report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-sanitize -DFENRIK_SANITIZE=address,undefined \
  -DFENRIK_BUILD_WINDOWS=OFF -DFENRIK_BUILD_BENCHMARKS=OFF
cd build-sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure -L core -j"$(nproc)"
