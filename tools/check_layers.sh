#!/usr/bin/env bash
# Fails when a source includes a header of a layer it must not see, so the
# include graph keeps the directions the libraries link in:
#   app -> game -> engine -> platform interfaces <- platform/sdl, platform/headless
#
#   tools/check_layers.sh [SRC]     check SRC (default: the repository's src/)
#   tools/check_layers.sh --self-test
#
# Prints each offending line as FILE:LINE with the rule it breaks; exits 1 if
# there is any, 2 on bad use.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"

# Sets `layer` to the layer of a path relative to the source root, or empty.
layer_of() {
  case "$1" in
    app/*) layer=app ;;
    game/*) layer=game ;;
    engine/*) layer=engine ;;
    platform/sdl/* | platform/headless/*) layer=platform_impl ;;
    platform/*/*) layer= ;;  # a new backend folder needs its library and rule first
    platform/*) layer=platform ;;
    *) layer= ;;
  esac
}

# Whether a file of layer $1 may include "$2"; sets `rule` to the rule it breaks when not.
check_include() {
  local from="$1" layer
  layer_of "$2"
  case "$from" in
    app) return 0 ;;
    platform_impl)
      [[ $layer == platform || $layer == platform_impl ]] && return 0
      rule="platform/sdl and platform/headless may include only platform/ headers" ;;
    platform)
      [[ $layer == platform ]] && return 0
      rule="platform may include only platform interface headers (not platform/sdl or platform/headless)" ;;
    engine)
      [[ $layer == engine || $layer == platform ]] && return 0
      rule="engine may include only engine/ and platform interface headers" ;;
    game)
      [[ $layer == game || $layer == engine || $layer == platform ]] && return 0
      rule="game may include only game/, engine/ and platform interface headers" ;;
  esac
  return 1
}

check_tree() {
  local root="$1" bad=0 file rel n text target layer rule
  if [[ ! -d $root ]]; then
    echo "check_layers: no source folder $root" >&2
    return 2
  fi
  local -a files
  mapfile -d '' files < <(find "$root" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
    -print0 | LC_ALL=C sort -z)
  for file in "${files[@]}"; do
    rel="${file#"$root"/}"
    layer_of "$rel"
    if [[ -z $layer ]]; then
      echo "src/$rel: outside every layer (app, game, engine, platform); give it a folder and a rule"
      bad=1
    fi
  done
  [[ ${#files[@]} -eq 0 ]] && return 0
  # One grep over every file; only the include lines reach the loop.
  while IFS= read -r line; do
    file="${line%%:*}"
    line="${line#*:}"
    n="${line%%:*}"
    text="${line#*:}"
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]] || continue
    target="${BASH_REMATCH[1]}"
    rel="${file#"$root"/}"
    layer_of "$rel"
    [[ -z $layer ]] && continue
    if ! check_include "$layer" "$target"; then
      echo "src/$rel:$n: #include \"$target\": $rule"
      bad=1
    fi
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${files[@]}" | LC_ALL=C sort -t: -k1,1 -k2,2n)
  return $bad
}

# A small tree with one allowed and one forbidden include per layer: the
# check must name exactly the forbidden ones.
self_test() {
  local tmp out expected status
  tmp="$(mktemp -d)" || return 2
  trap 'rm -rf "$tmp"' RETURN
  mkdir -p "$tmp"/{app,game/modes,engine,platform/sdl,platform/headless}
  printf '#include "platform/sdl/sdl_draw.h"\n#include "game/game.h"\n' >"$tmp/app/app.cpp"
  printf '#include "engine/kind.h"\n#include "platform/sdl/sdl_draw.h"\n  #  include "app/app.h"\n' \
    >"$tmp/game/modes/mode.cpp"
  printf '#include "platform/draw.h"\n#include <vector>\n#include "game/game.h"\n#include "kind_table.h"\n' \
    >"$tmp/engine/kind.h"
  printf '#include "platform/log.h"\n#include "platform/headless/offscreen.h"\n' >"$tmp/platform/sound.cpp"
  printf '#include "platform/headless/offscreen.h"\n#include "engine/sprite.h"\n' >"$tmp/platform/sdl/sdl_draw.cpp"
  printf '#include "platform/draw.h"\n' >"$tmp/platform/headless/offscreen.cpp"
  printf '#include "platform/draw.h"\n' >"$tmp/stray.cpp"
  mkdir -p "$tmp/platform/android" && printf '#include "platform/draw.h"\n' >"$tmp/platform/android/touch.cpp"
  out="$(check_tree "$tmp")"
  status=$?
  expected='src/platform/android/touch.cpp: outside every layer (app, game, engine, platform); give it a folder and a rule
src/stray.cpp: outside every layer (app, game, engine, platform); give it a folder and a rule
src/engine/kind.h:3: #include "game/game.h": engine may include only engine/ and platform interface headers
src/engine/kind.h:4: #include "kind_table.h": engine may include only engine/ and platform interface headers
src/game/modes/mode.cpp:2: #include "platform/sdl/sdl_draw.h": game may include only game/, engine/ and platform interface headers
src/game/modes/mode.cpp:3: #include "app/app.h": game may include only game/, engine/ and platform interface headers
src/platform/sdl/sdl_draw.cpp:2: #include "engine/sprite.h": platform/sdl and platform/headless may include only platform/ headers
src/platform/sound.cpp:2: #include "platform/headless/offscreen.h": platform may include only platform interface headers (not platform/sdl or platform/headless)'
  if [[ $status -ne 1 || $out != "$expected" ]]; then
    echo "check_layers self-test failed (exit $status); got:"
    echo "$out"
    echo "expected:"
    echo "$expected"
    return 1
  fi
  echo "check_layers self-test passed"
}

case "${1:-}" in
  --self-test) self_test ;;
  -*) echo "usage: $0 [SRC] | --self-test" >&2; exit 2 ;;
  "") check_tree "$here/../src" ;;
  *) check_tree "${1%/}" ;;
esac
