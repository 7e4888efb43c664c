#!/usr/bin/env bash
# Renders the program icon's hicolor PNGs from its SVGs, and the contact sheet docs/icons.png that
# shows every icon at 16 px and at 32 px (scale factor 2) on a light and a dark background.
# The PNGs are committed, so a build never runs this; run it after editing an SVG under app/icons/.
# Needs rsvg-convert (Debian package librsvg2-bin) and ImageMagick (imagemagick) for the sheet.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in rsvg-convert convert montage; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-icons: $tool is missing (Debian packages librsvg2-bin and imagemagick)" >&2
    exit 1
  fi
done

id=org.dotforge.Dotforge
icons=app/icons
buttons=(glyph-to-hex hex-to-glyph copy paste image-to-hex open-image)

# The SVG drawn for a size: 16 and 24 px have their own simpler drawings on their pixel grid.
program_svg() {
  case $1 in
    16) echo "$icons/$id-16.svg" ;;
    24) echo "$icons/$id-24.svg" ;;
    *) echo "$icons/$id.svg" ;;
  esac
}

for n in 16 24 32 48 64 72 96 128 256; do
  out=$icons/hicolor/${n}x${n}/apps/$id.png
  mkdir -p "$(dirname "$out")"
  rsvg-convert -w "$n" -h "$n" "$(program_svg "$n")" -o "$out"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Without these, ImageMagick writes the time into the PNG and every run changes the file.
stamp=(-strip -define 'png:exclude-chunks=date,time')
font=(-font DejaVu-Sans -pointsize 12)
cell=112x44

# One row: a caption, then each icon centred in its cell. Arguments: output, caption, bg, fg, files...
row() {
  local out=$1 caption=$2 bg=$3 fg=$4
  shift 4
  convert -size 96x44 "xc:$bg" "${font[@]}" -fill "$fg" -gravity west -annotate +8+0 "$caption" "$tmp/caption.png"
  montage "$@" -tile "$#x1" -geometry "$cell>+0+0" -background "$bg" "$tmp/icons.png"
  convert "$tmp/caption.png" "$tmp/icons.png" +append "$out"
}

for n in 16 32; do
  caption="$n px"
  [ "$n" = 32 ] && caption="32 px (2x)"
  files=("$icons/hicolor/${n}x${n}/apps/$id.png")
  for b in "${buttons[@]}"; do
    rsvg-convert -w "$n" -h "$n" "$icons/$b.svg" -o "$tmp/$b-$n.png"
    files+=("$tmp/$b-$n.png")
  done
  row "$tmp/light-$n.png" "$caption" '#f4f4f4' '#202020' "${files[@]}"
  row "$tmp/dark-$n.png" "$caption" '#2d2f33' '#e8e8e8' "${files[@]}"
done

names=(program "${buttons[@]}")
labels=()
for name in "${names[@]}"; do
  convert -size "$cell" 'xc:#ffffff' "${font[@]}" -fill '#202020' -gravity center -annotate +0+0 "$name" "$tmp/label-$name.png"
  labels+=("$tmp/label-$name.png")
done
convert -size 96x44 'xc:#ffffff' "${labels[@]}" +append "$tmp/labels.png"

# The program icon at every installed size, side by side, bottoms aligned.
sizes=()
for n in 16 24 32 48 64 72 96 128 256; do
  sizes+=("$icons/hicolor/${n}x${n}/apps/$id.png")
done
convert -background '#f4f4f4' "${sizes[@]}" -gravity west -splice 12x0 -gravity south +append \
  -gravity center -extent "$(identify -format '%w' "$tmp/labels.png")x280" "$tmp/sizes.png"

convert "$tmp/labels.png" "$tmp/light-16.png" "$tmp/light-32.png" "$tmp/dark-16.png" "$tmp/dark-32.png" \
  "$tmp/sizes.png" -background '#ffffff' -append -depth 8 "${stamp[@]}" docs/icons.png
echo "make-icons: wrote $icons/hicolor/*/apps/$id.png and docs/icons.png"
