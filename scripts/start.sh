#!/usr/bin/env bash
# Builds Dotforge (installing what it needs on the first run) and opens its window.
# Builds in a folder of its own so that it never changes the settings of the test builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/start -DCMAKE_BUILD_TYPE=Release -DDOTFORGE_BUILD_TESTS=OFF \
  -DDOTFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build/start -j "$(nproc)" --target dotforge dotforge-cli >/dev/null

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "start: Dotforge is built but needs a display for its window; run this in a desktop session, or on a virtual display with: xvfb-run -a bash scripts/start.sh" >&2
  exit 1
fi
exec build/start/app/dotforge
