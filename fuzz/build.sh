#!/usr/bin/env bash
# Builds the fuzz targets with clang++-14 and libFuzzer into build-fuzz/bin
# (or the directory given as $1): the main build with FENRIK_FUZZ=ON, without
# the windows, tests and benchmarks. Needs the Debian packages clang-14 and
# libclang-rt-14-dev; llvm-14 adds the symbolizer for readable reports.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
cxx=${FUZZ_CXX:-clang++-14}
# A directory configured from fuzz/ alone, as it once was, is started afresh.
if grep -q '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/fuzz$' "$dir/CMakeCache.txt" 2>/dev/null; then
  rm -rf "$dir"
fi
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFENRIK_FUZZ=ON -DFENRIK_BUILD_WINDOWS=OFF -DFENRIK_BUILD_TESTS=OFF \
  -DFENRIK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" --target fuzz_targets -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"
