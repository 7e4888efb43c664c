#!/usr/bin/env bash
# Checks the manual page of dotforge-cli: groff (or man) formats it without a warning, and it
# names every subcommand and every option that the tool's --help lists, and every format of fonts
# that the tool lists, by its name and its endings.
#   check-man-page.sh MAN-PAGE DOTFORGE-CLI
set -euo pipefail
page=$1 cli=$2

if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$page" 2>&1)
elif command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
else
  echo "neither groff nor man is installed: run scripts/deps.sh" >&2
  exit 77
fi
if [ -n "$warnings" ]; then
  echo "$page: formatting warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi

missing=0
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
