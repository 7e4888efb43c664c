#!/usr/bin/env bash
# Checks the sources' layout, builds Dotforge with AddressSanitizer and UBSan and runs every test under them, runs the
# guesser's tests under ThreadSanitizer, then runs the tests again in an optimised build,
# packages that build as a .deb and checks the package, then gives each fuzz target a short run
# on its seed corpus. The window's tests need no display: the widget tests use Qt's offscreen
# platform, the end-to-end tests start an X server of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

echo "== layout of the sources"
bash scripts/check-format.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suite() {  # name, cmake options...
  local name=$1; shift
  echo "== $name build"
  cmake -S . -B "build/$name" -DDOTFORGE_BUILD_TESTS=ON "$@" >/dev/null
  cmake --build "build/$name" -j "$jobs"
  echo "== $name tests"
  ctest --test-dir "build/$name" --output-on-failure -j "$jobs"
}

# The window's widget tests (and the robustness run among them) and the core's unit tests run
# under the sanitizers only; the optimised tree runs the tool's tests, the fuzz targets' replays
# and the end-to-end tests of the programs as users get them, and builds the benchmarks so that
# they keep compiling.
run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DDOTFORGE_SANITIZE=ON -DDOTFORGE_BUILD_BENCH=OFF \
  -DDOTFORGE_BUILD_WIDGET_TESTS=ON
# The guesser measures readings on several threads: its tests run again under ThreadSanitizer.
echo "== threads build"
cmake -S . -B build/threads -DDOTFORGE_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDOTFORGE_SANITIZE_THREADS=ON -DDOTFORGE_BUILD_WINDOW=OFF -DDOTFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build/threads -j "$jobs" --target glyph_guess_test
echo "== threads tests"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/threads --output-on-failure -j "$jobs" \
  -R '^(GuessLayouts|GlyphShapes)[.]'
run_suite release -DCMAKE_BUILD_TYPE=Release -DDOTFORGE_BUILD_BENCH=ON \
  -DDOTFORGE_BUILD_WIDGET_TESTS=OFF -DDOTFORGE_BUILD_CORE_TESTS=OFF

echo "== package"
bash scripts/package.sh build/release

echo "== fuzz smoke run"
bash scripts/fuzz-smoke.sh
echo "== all tests passed"
