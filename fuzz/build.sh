#!/usr/bin/env bash
# Builds the fuzz targets with clang++-14 and libFuzzer into build-fuzz/bin
# (or the directory given as $1). Needs the Debian packages clang-14 and
# libclang-rt-14-dev; llvm-14 adds the symbolizer for readable reports.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
cxx=${FUZZ_CXX:-clang++-14}
cmake -S fuzz -B "$dir" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$dir" -j"$(nproc)"
