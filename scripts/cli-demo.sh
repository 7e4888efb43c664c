#!/usr/bin/env bash
# Builds dotforge-cli (installing what it needs on the first run) and shows it at work on the
# examples: a glyph drawn as text art to hex bytes and back, and a PNG image to hex bytes and to a
# picture. Prints the session that the README shows. Builds in the start command's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/start -DCMAKE_BUILD_TYPE=Release -DDOTFORGE_BUILD_TESTS=OFF \
  -DDOTFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build/start -j "$(nproc)" --target dotforge-cli >/dev/null

cli=build/start/cli/dotforge-cli
show() {  # prints a command as typed, then runs it
  echo "\$ $1"
  eval "${1//dotforge-cli/$cli}"
}
show "cat examples/letter-a.txt"
show "dotforge-cli glyph2hex examples/letter-a.txt"
show "dotforge-cli glyph2hex examples/letter-a.txt | dotforge-cli hex2glyph --size 8x8"
show "echo '0x3C 0x42' | dotforge-cli hex2glyph --size 8x2"
show "dotforge-cli image2hex --size 16x16 examples/arrow.png"
show "dotforge-cli render --size 32x32 examples/arrow.png - | head -n 2"
