#!/usr/bin/env bash
# Installs the Debian packages that building and testing Dotforge need, when any is missing.
# Runs apt-get as root, or through sudo for other users. Quiet when everything is there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config clang-format-14
  libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  desktop-file-utils appstream
  # The window: Qt 6 Widgets with its X11 and offscreen platforms and the SVG icon engine; the
  # picture readers of WebP and TIFF; Qt's translation tools and its own Japanese.
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libx11-dev qt6-image-formats-plugins
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # Its fonts: a Tahoma-metric font, and Japanese ones for the Japanese captions.
  fonts-wine fonts-noto-cjk fonts-ipafont-gothic
  # The end-to-end tests: a virtual X server, pointer, keyboard, clipboard and screenshots.
  xvfb xauth xdotool xclip imagemagick x11-utils
  # The command-line tool's tests: Linux console fonts (PSF), X11's compiled fonts (PCF) and the
  # tools that compile and decompile them, Unifont's hex, and man to check the manual page.
  console-setup-linux xfonts-base xfonts-utils pcf2bdf unifont man-db groff-base
  # A real anti-aliased logo for the pictures' tests: Debian's own, which debconf installs.
  debconf
  # The Debian package: dependencies worked out from the binaries, and its checker.
  dpkg-dev fakeroot file lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
