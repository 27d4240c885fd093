#!/usr/bin/env bash
# The browser build's game plays every committed recording under node and
# must give the same dumps, byte for byte: the Rookie stage-30 run against
# its committed dumps, every other recording against the desktop build's
# dump of the same run (which the unit tests hold to its outcome). Then each
# recording's link, made by either build, is watched by the other.
#
#   tests/web/replays.sh NODE_BUILD_JS DESKTOP_BINARY
set -uo pipefail
node_js="$1" desktop="$2"
here="$(cd "$(dirname "$0")/../.." && pwd)"
replays="$here/tests/replays"
assets="$here/assets"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs

passed=0 failed=0
web() { node --no-experimental-fetch "$node_js" "$@"; }
check() {  # name want got
  if cmp -s "$2" "$3"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $1: $(diff "$2" "$3" | head -4)"
  fi
}

# The run the unit tests replay with its dumps at frames 3000 and 5000.
mkdir -p "$work/stage30"
web --headless --assets "$assets" --data-dir "$work/stage30" --scene room_nivel --seed 30 --set novato_nivel=1 \
  --set novato_stage=30 --set clasico_avion=1 --set clasico_spr_clasico_avion=spr_clasico_player_01 \
  --set clasico_velocidad=5 --set clasico_skill_left=power_escudo --input "$replays/rookie_stage30.txt" \
  --frames 5000 --dump-at 3000:"$work/stage30/3000.json" --dump "$work/stage30/5000.json" >"$work/stage30.log" 2>&1 ||
  { echo "FAIL rookie_stage30: exit $? $(tail -3 "$work/stage30.log")"; failed=$((failed + 1)); }
for frame in 3000 5000; do
  check "rookie_stage30 at $frame" "$replays/rookie_stage30.$frame.json" "$work/stage30/$frame.json"
done

# The recorded sessions from the menu: each to a little past its last event.
for script in "$replays"/*.txt; do
  name="$(basename "$script" .txt)"
  [ "$name" = rookie_stage30 ] && continue
  frames=$(($(awk '/^[0-9]/ { f = $1 } END { print f + 0 }' "$script") + 120))
  for side in web desktop; do
    mkdir -p "$work/$name.$side"
    printf '[SEC101]\nglobal.novato_stage=40\n' >"$work/$name.$side/data.ini"
    args=(--headless --assets "$assets" --data-dir "$work/$name.$side" --input "$script" --frames "$frames"
          --dump "$work/$name.$side/end.json")
    if [ "$side" = web ]; then web "${args[@]}"; else "$desktop" "${args[@]}"; fi >"$work/$name.$side.log" 2>&1 ||
      echo "note: $name on $side exited $?"
  done
  check "$name dump" "$work/$name.desktop/end.json" "$work/$name.web/end.json"
  check "$name save" "$work/$name.desktop/data.ini" "$work/$name.web/data.ini"
done

# Shared runs: each recording's link made by one build and watched by the
# other plays the recording's game, and leaves the watcher's save as it was.
stage30_start=(--scene room_nivel --seed 30 --set novato_nivel=1 --set novato_stage=30 --set clasico_avion=1
               --set clasico_spr_clasico_avion=spr_clasico_player_01 --set clasico_velocidad=5
               --set clasico_skill_left=power_escudo)
for script in "$replays"/*.txt; do
  name="$(basename "$script" .txt)"
  start=() frames=$(($(awk '/^[0-9]/ { f = $1 } END { print f + 0 }' "$script") + 120))
  played="$work/$name.desktop/end.json"
  if [ "$name" = rookie_stage30 ]; then start=("${stage30_start[@]}") frames=5000 played="$replays/rookie_stage30.5000.json"; fi
  "$desktop" --headless --assets "$assets" --share "$script" "${start[@]}" >"$work/$name.desktop.link" 2>&1
  web --headless --assets "$assets" --share "$script" "${start[@]}" >"$work/$name.web.link" 2>&1
  check "$name link" "$work/$name.desktop.link" "$work/$name.web.link"
  for side in web desktop; do
    other=desktop
    [ "$side" = desktop ] && other=web
    watcher="$work/$name.watched-$side"
    mkdir -p "$watcher"
    printf '[SEC101]\nglobal.novato_stage=40\n' >"$watcher/data.ini"
    cp "$watcher/data.ini" "$work/$name.own.ini"
    args=(--headless --assets "$assets" --data-dir "$watcher" --watch "$(cat "$work/$name.$other.link")" --frames "$frames"
          --dump "$work/$name.watched-$side.json")
    if [ "$side" = web ]; then web "${args[@]}"; else "$desktop" "${args[@]}"; fi >"$watcher.log" 2>&1 ||
      echo "note: $name watched on $side exited $? $(tail -2 "$watcher.log")"
    check "$name made on $other, watched on $side" "$played" "$work/$name.watched-$side.json"
    check "$name watched on $side, the save" "$work/$name.own.ini" "$watcher/data.ini"
  done
done

echo "web replays: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
