#!/usr/bin/env bash
# Checks the desktop entry and the AppStream metainfo with desktop-file-validate and
# appstreamcli validate --no-net; exits non-zero on any error or warning (hints pass).
# With no argument it checks the files in app/. Given an install prefix, such as
# "$DESTDIR/usr/local" after `DESTDIR=... cmake --install`, it checks the installed copies
# instead: every hicolor icon the desktop entry names is there, and appstreamcli validate-tree
# also finds the desktop entry the metainfo launches.
set -euo pipefail
id=org.dotforge.Dotforge
root=$(cd "$(dirname "$0")/.." && pwd)

status=0
if [ $# -eq 0 ]; then
  desktop=$root/app/$id.desktop
  metainfo=$root/app/$id.metainfo.xml
else
  share=$1/share
  desktop=$share/applications/$id.desktop
  metainfo=$share/metainfo/$id.metainfo.xml
  icons=("scalable/apps/$id.svg")
  for n in 16 24 32 48 64 72 96 128 256; do
    icons+=("${n}x${n}/apps/$id.png")
  done
  for icon in "${icons[@]}"; do
    if [ ! -f "$share/icons/hicolor/$icon" ]; then
      echo "validate: missing icon $share/icons/hicolor/$icon" >&2
      status=1
    fi
  done
fi

# desktop-file-validate exits 0 on some errors ("will be fatal in the future"), so read its words too.
if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -qE ': (error|warning):' <<<"$out"; then
  status=1
fi
[ -z "$out" ] || echo "$out"

if [ $# -eq 0 ]; then
  appstream=(validate --no-net "$metainfo")
else
  appstream=(validate-tree --no-net "$1")
fi
if ! appstreamcli "${appstream[@]}"; then
  status=1
fi

if [ "$status" -eq 0 ]; then
  echo "validate: $desktop and $metainfo pass"
else
  echo "validate: desktop files have errors" >&2
fi
exit "$status"
