#!/usr/bin/env bash
# Installs what is missing, builds, and starts Fenrik from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Fenrik is built (build/bin/Fenrik), but there is no display to show it on."
  echo "Start it from a desktop session, or try it headless: xvfb-run build/bin/Fenrik"
  exit 1
fi
exec build/bin/Fenrik
