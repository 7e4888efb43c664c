#!/usr/bin/env bash
# Builds Dotforge with AddressSanitizer and UBSan and runs every test under them, then runs the
# tests again in an optimised build, then gives each fuzz target a short run on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suite() {  # name, cmake options...
  local name=$1; shift
  echo "== $name build"
  cmake -S . -B "build/$name" -DDOTFORGE_BUILD_TESTS=ON -DDOTFORGE_BUILD_BENCH=ON "$@" >/dev/null
  cmake --build "build/$name" -j "$jobs"
  echo "== $name tests"
  ctest --test-dir "build/$name" --output-on-failure -j "$jobs"
}

run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DDOTFORGE_SANITIZE=ON
run_suite release -DCMAKE_BUILD_TYPE=Release

if [ -x scripts/fuzz-smoke.sh ] || [ -f scripts/fuzz-smoke.sh ]; then
  echo "== fuzz smoke run"
  bash scripts/fuzz-smoke.sh
fi
echo "== all tests passed"
