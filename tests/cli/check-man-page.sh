#!/usr/bin/env bash
# Checks the manual page of dotforge-cli: groff (or man) formats it without a warning, and it
# names every subcommand and every option that the tool's --help lists, and every format of fonts
# that the tool lists, by its name and its endings. With the window's page too: it formats cleanly,
# names the window's options, and both pages carry the programs' version and one date.
#   check-man-page.sh MAN-PAGE DOTFORGE-CLI [WINDOW-MAN-PAGE]
set -euo pipefail
page=$1 cli=$2 window_page=${3:-}

format_warnings() {  # page
  if command -v groff >/dev/null; then
    groff -man -ww -z "$1" 2>&1
  else
    MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null
  fi
}
if ! command -v groff >/dev/null && ! command -v man >/dev/null; then
  echo "neither groff nor man is installed: run scripts/deps.sh" >&2
  exit 77
fi
for p in "$page" $window_page; do
  warnings=$(format_warnings "$p")
  if [ -n "$warnings" ]; then
    echo "$p: formatting warnings:" >&2
    echo "$warnings" >&2
    exit 1
  fi
done

missing=0
# .TH NAME 1 "Month Year" "Dotforge VERSION" ...: the version the programs say they are.
version=$("$cli" --version | awk '{print $2}')
heading=$(grep -m1 '^\.TH' "$page" | cut -d'"' -f2-4)
for p in "$page" $window_page; do
  if ! grep -qF "\"Dotforge $version\"" <(grep -m1 '^\.TH' "$p"); then
    echo "$p: its heading does not carry the version $version" >&2
    missing=1
  fi
  if [ "$(grep -m1 '^\.TH' "$p" | cut -d'"' -f2-4)" != "$heading" ]; then
    echo "$p: its heading's date and version differ from $page's" >&2
    missing=1
  fi
done
if [ -n "$window_page" ]; then
  for option in --help --version; do
    if ! grep -q -- "${option//-/\\\\-}" "$window_page"; then
      echo "$window_page: the option $option is not described" >&2
      missing=1
    fi
  done
fi
for command in glyph2hex hex2glyph image2hex render guess "font formats" "font info" \
    "font convert" "font sample" "font get" "font set"; do
  if ! grep -q "^\.B $command\$" "$page"; then
    echo "$page: the subcommand $command has no entry" >&2
    missing=1
  fi
  # shellcheck disable=SC2086 # "font info" is a command and its subcommand
  for option in $("$cli" $command --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -q -- "${option//-/\\\\-}" "$page"; then
      echo "$page: $command's option $option is not described" >&2
      missing=1
    fi
  done
done
# "bdf  BDF  .bdf  read, write": each format's name, and each of its endings.
while read -r name rest; do
  if ! grep -qE "^\.B[RI]* $name( |,|\$)" "$page"; then
    echo "$page: the format $name is not named" >&2
    missing=1
  fi
  for ending in $(grep -oE '\.[a-z]+( |$)' <<<"$rest"); do
    if ! grep -qF -- "$ending" "$page"; then
      echo "$page: the ending $ending is not named" >&2
      missing=1
    fi
  done
done < <("$cli" font formats)
exit $missing
