#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and gives each a short run, starting from its seed
# corpus in fuzz/corpus/<name>/. New inputs go to a scratch folder, not into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-3}

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTFORGE_BUILD_WINDOW=OFF \
  -DDOTFORGE_BUILD_FUZZ=ON -DDOTFORGE_BUILD_TESTS=OFF -DDOTFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target fuzzers -j "$(nproc)"

shopt -s nullglob
for fuzzer in build/fuzz/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  scratch=$(mktemp -d)
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzzing $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=1024 -print_final_stats=0 \
    "$scratch" "${seeds[@]}" 2>"$scratch.log" \
    || { tail -n 40 "$scratch.log"; echo "fuzz: $name failed" >&2; exit 1; }
  grep -E '^#[0-9]+ +DONE' "$scratch.log" || tail -n 1 "$scratch.log"
  rm -rf "$scratch" "$scratch.log"
done
