#!/usr/bin/env bash
# Configures and builds into build/ (or the directory given as $1).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
# FENRIK_WERROR=ON in the environment (as CI sets it) fails the build on a warning.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENRIK_WERROR="${FENRIK_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
