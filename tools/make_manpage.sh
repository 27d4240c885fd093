#!/usr/bin/env bash
# Writes the game's manual page (section 6, games) from its own usage text,
# so the page lists exactly the options the executable takes.
#   tools/make_manpage.sh BINARY VERSION OUT.6
set -euo pipefail
binary="$1" version="$2" out="$3"

usage=$("$binary" --help)
{
  echo ".TH VEXTREL 6 \"\" \"vextrel $version\" \"Games\""
  echo ".SH NAME"
  echo "vextrel \\- arcade shooter: steer, fire and boost through twelve modes"
  echo ".SH SYNOPSIS"
  echo ".B vextrel"
  echo "[\\fIoptions\\fR]"
  echo ".SH DESCRIPTION"
  echo "Vextrel is a single-player arcade shooter. Steer with the arrow keys (or V and B),"
  echo "fire with J or the right half of the screen, boost with K or the left half."
  echo "Progress is saved in data.ini in the user's data folder."
  echo ".SH OPTIONS"
  # "  --name ARG    text" lines start an option; deeper-indented lines go on with its text.
  sed -n '2,$p' <<<"$usage" | while IFS= read -r line; do
    if [[ $line =~ ^\ \ (--[^ ]+( [^ ]+)?)\ \ +(.*)$ ]]; then
      echo ".TP"
      echo ".B ${BASH_REMATCH[1]//-/\\-}"
      echo "${BASH_REMATCH[3]//-/\\-}"
    elif [[ $line =~ ^\ \ (--[^ ]+( [^ ]+)?)$ ]]; then
      echo ".TP"
      echo ".B ${BASH_REMATCH[1]//-/\\-}"
    else
      line="${line#"${line%%[![:space:]]*}"}"
      echo "${line//-/\\-}"
    fi
  done
  echo ".SH FILES"
  echo ".TP"
  echo ".I ~/.local/share/Corvalline/Vextrel/data.ini"
  echo "the saved progress"
} | gzip -9n >"$out.gz"
