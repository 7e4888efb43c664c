#!/usr/bin/env bash
# Builds Dotforge (installing what it needs on the first run) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDOTFORGE_BUILD_TESTS=OFF \
  -DDOTFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target dotforge-cli >/dev/null

cli=build/release/cli/dotforge-cli
echo "\$ dotforge-cli glyph2hex examples/letter-a.txt"
"$cli" glyph2hex examples/letter-a.txt
