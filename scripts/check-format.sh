#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says; with --fix, lays them out.
# The test data and fuzz corpus are inputs as found, and are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

# One version, as each lays some constructs out differently.
format=clang-format-14

mapfile -t files < <(find core ui app cli tests bench fuzz \
  \( -path tests/data -o -path fuzz/corpus \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)

if [ "${1:-}" = --fix ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above are not laid out as .clang-format says;" \
       "scripts/check-format.sh --fix lays them out" >&2
  exit 1
fi
