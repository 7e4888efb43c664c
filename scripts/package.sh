#!/usr/bin/env bash
# Builds the Debian package of Dotforge and checks it: lintian must find no error, and the
# desktop entry and metainfo must pass their validators as the package installs them. Prints the
# package's path last.
#   bash scripts/package.sh              builds an optimised tree of its own in build/package
#   bash scripts/package.sh BUILD_DIR    packages an optimised tree that is already built
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

tree=${1:-build/package}
if [ $# -eq 0 ]; then
  cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DDOTFORGE_BUILD_TESTS=OFF \
    -DDOTFORGE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$tree" -j "$(nproc)" >/dev/null
fi
rm -rf "$tree/package"
(cd "$tree" && cpack >/dev/null)
deb=$(ls "$tree"/package/dotforge_*.deb)

# What the package installs, unpacked and validated.
staged=$tree/package/staged
dpkg-deb -x "$deb" "$staged"
bash scripts/validate-desktop-files.sh "$staged/usr" >/dev/null

# lintian's errors fail the check; its warnings and notes are shown.
lintian --tag-display-limit 0 "$deb" 2>/dev/null | tee "$tree/package/lintian.txt"
if grep -q '^E:' "$tree/package/lintian.txt"; then
  echo "package: lintian found errors in $deb" >&2
  exit 1
fi
echo "$deb"
