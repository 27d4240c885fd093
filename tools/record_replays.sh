#!/usr/bin/env bash
# Records the expected dumps of the committed replays again (after a change
# to the simulation that is meant). Run from the repository root after a build.
set -euo pipefail
bin=${1:-build/vextrel}
r=tests/replays
dir=$(mktemp -d)
"$bin" --headless --assets assets --data-dir "$dir" --scene room_nivel --seed 30 --set novato_nivel=1 \
  --set novato_stage=30 --set clasico_avion=1 --set clasico_spr_clasico_avion=spr_clasico_player_01 \
  --set clasico_velocidad=5 --set clasico_skill_left=power_escudo --input "$r/rookie_stage30.txt" --frames 5000 \
  --dump-at 3000:"$r/rookie_stage30.3000.json" --dump "$r/rookie_stage30.5000.json"
rm -rf "$dir"
