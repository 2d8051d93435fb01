#!/usr/bin/env bash
# Installs what is missing, builds, and analyses the shipped triangle example
# with the batch tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
out=${TMPDIR:-/tmp}/fenrik-triangle
build/bin/fenrik-batch analyze examples/triangle.dat "$out"
echo "The report went to $out/Truss.csv"
