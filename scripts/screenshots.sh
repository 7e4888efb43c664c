#!/usr/bin/env bash
# Makes the screenshots in docs/: the window with the example arrow as glyph, picture and hex
# text, at the design size (window.png, also screenshot.png), with Japanese captions
# (window-ja.png) and at scale factor 2 (window-2x.png); and a taller window whose right strip
# shows the display target, the arrow written for an SSD1306 as a C array (target.png); and a
# console font open beside the window, its A in the editor and a sample text set in it
# (table.png); a heart painted with right-button strokes and the editor's context menu
# (drawing.png); the Edit menu open with its keys, in English (menu.png) and in Japanese
# (menu-ja.png). Needs an optimised build in build/start
# (bash scripts/start.sh builds it) and Xvfb, xdotool, xclip and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
app=build/start/app/dotforge
cli=build/start/cli/dotforge-cli
[ -x "$app" ] && [ -x "$cli" ] || { echo "screenshots: build first with bash scripts/start.sh" >&2; exit 1; }

# Starts an X server of its own and the program on it (environment assignments, then "--" and
# the program's arguments), and waits for its window: sets xvfb, app_pid and wid, and menu, the
# height of the menu bar over the regions (at a scale factor of 1), which the window opens at
# 824 x 467 under it.
start() {  # WIDTHxHEIGHT, assignments... -- arguments...
  local screen=$1; shift
  local assignments=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do assignments+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${screen}x24" -dpi 96 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  local display
  read -r -t 10 -u "$fd" display
  export DISPLAY=":$display"
  env QT_QPA_PLATFORM=xcb "${assignments[@]}" "$app" "$@" >/dev/null 2>&1 &
  app_pid=$! wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  sleep 0.3
  local scale=1 assignment
  for assignment in "${assignments[@]}"; do
    case $assignment in QT_SCALE_FACTOR=*) scale=${assignment#QT_SCALE_FACTOR=} ;; esac
  done
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  menu=$((HEIGHT / scale - 467))
}

# Ends the program and its X server.
stop() {
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
}

shoot() {  # out.png scale, then environment assignments
  local out=$1 scale=$2; shift 2
  start 2400x1600 QT_SCALE_FACTOR="$scale" "$@"
  click() { xdotool mousemove --window "$wid" $(($1 * scale)) $((($2 + menu) * scale)) click 1; sleep 0.3; }
  "$cli" image2hex --size 16x16 examples/arrow.png | xclip -selection clipboard -i
  click 414 385   # Paste
  click 236 385   # Hex -> Glyph
  click 401 28    # Open Image
  sleep 1
  xdotool type --delay 20 "$PWD/examples/arrow.png"
  xdotool key Return
  sleep 1
  click 640 345   # nowhere: the focus leaves the buttons
  import -window "$wid" "$out"
  stop
  echo "$out"
}

shoot docs/window.png 1 LANG=en_US.UTF-8
cp docs/window.png docs/screenshot.png
shoot docs/window-ja.png 1 LANG=ja_JP.UTF-8
shoot docs/window-2x.png 2 LANG=en_US.UTF-8

# The target below the picture settings: a window tall enough to show it, Pages and a C array
# chosen from their lists by the keyboard, then Glyph -> Hex.
shoot_target() {
  start 2400x1600 LANG=en_US.UTF-8
  xdotool windowsize --sync "$wid" 824 $((760 + menu)); sleep 0.4
  click() { xdotool mousemove --window "$wid" "$1" $(($2 + menu)) click 1; sleep 0.4; }
  "$cli" image2hex --size 16x16 examples/arrow.png | xclip -selection clipboard -i
  click 414 678   # Paste
  click 236 678   # Hex -> Glyph
  click 763 371; xdotool key Down Down Down Return; sleep 0.4   # target: Pages, LSB at top
  click 763 483; xdotool key Down Return; sleep 0.4             # format: C array
  click 140 678   # Glyph -> Hex
  click 500 500   # nowhere: the focus leaves the buttons
  import -window "$wid" docs/target.png
  stop
  echo docs/target.png
}
shoot_target

# A console font open in the table panel: A chosen by typing it, a sample text under the glyphs.
shoot_table() {
  start 2400x1600 LANG=en_US.UTF-8 -- /usr/share/consolefonts/Lat15-Terminus16.psf.gz
  click() { xdotool mousemove --window "$wid" "$1" $(($2 + menu)) click 1; sleep 0.4; }
  click 1000 100                               # the table: typing A finds its glyph
  xdotool type --delay 50 "A"; sleep 0.4
  click 970 412                                # the sample text
  xdotool type --delay 20 "Hello, Dotforge"; sleep 0.4
  import -window "$wid" docs/table.png
  stop
  echo docs/table.png
}
shoot_table

shoot_drawing() {
  start 1200x800 LANG=en_US.UTF-8
  cell() { echo $((12 + $1 * 17 + 8)) $((52 + menu + $2 * 17 + 8)); }
  stroke() {  # a right-button stroke from one cell to another
    xdotool mousemove --window "$wid" $(cell "$1" "$2") mousedown 3 sleep 0.05 \
      mousemove --window "$wid" $(cell "$3" "$4") sleep 0.05 mouseup 3
    sleep 0.1
  }
  stroke 3 3 5 3; stroke 10 3 12 3; stroke 2 4 6 4; stroke 9 4 13 4; stroke 2 5 13 5
  stroke 2 6 13 6; stroke 3 7 12 7; stroke 4 8 11 8; stroke 5 9 10 9; stroke 6 10 9 10
  stroke 7 11 8 11
  xdotool mousemove --window "$wid" $(cell 14 1) click 3; sleep 0.6
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root -crop "560x$((470 + menu))+$X+$Y" docs/drawing.png
  stop
  echo docs/drawing.png
}
shoot_drawing

# The Edit menu, every operation on the glyph with its keys.
shoot_menu() {  # out.png, LANG
  start 1200x1000 LANG="$2"
  xdotool windowfocus --sync "$wid" key alt+e; sleep 0.6
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root -crop "560x560+$X+$Y" "$1"
  stop
  echo "$1"
}
shoot_menu docs/menu.png en_US.UTF-8
shoot_menu docs/menu-ja.png ja_JP.UTF-8
