#!/usr/bin/env python3
"""Makes a committed replay: a session from the menu into one mode's level,
played by a simple pattern (fire held or not, steering left and right for
random spells), searched seed by seed until the level ends the way asked,
then recorded with the game's own --record.

    tools/make_replay.py BIN MODE won|lost NAME [--no-fire]

MODE is a mode prefix (novato, meteorito, ...). It writes tests/replays/NAME.txt
and prints the row for the table in tests/test_replays.cpp: the frames to run
and what the end of the run must show. Run from the repository root after a
build, when a change to the simulation that is meant has broken a replay.
"""
import json
import os
import random
import subprocess
import sys
import tempfile

TILES = {  # centre of each mode's tile in the mode selection
    "novato": (135, 180), "meteorito": (400, 180), "snake": (665, 180),
    "bomber": (135, 256), "divozurir": (400, 256), "clasico": (665, 256),
    "batalla": (135, 332), "racing": (400, 332), "competicion": (665, 332),
    "spaceinvaders": (135, 408), "destruccion": (400, 408), "esquivar": (665, 408),
}
SCORE_MODES = {"competicion", "racing", "spaceinvaders", "destruccion", "esquivar"}


def pattern(seed, mode, fire, frames):
    r = random.Random(seed)
    x, y = TILES[mode]
    ev = ["70 pointer down 400 280", "71 pointer up 400 280",    # play
          f"110 pointer down {x} {y}", f"111 pointer up {x} {y}",  # the mode's tile
          "150 pointer down 246 195", "151 pointer up 246 195",  # craft 3
          "160 pointer down 650 405", "161 pointer up 650 405",  # Play
          "200 pointer down 400 300", "201 pointer up 400 300"]  # tap to start
    if fire:
        ev.append("210 key down J")
    f, held = 215, None
    while f < frames:
        k = r.choice(["V", "B", None])
        if held:
            ev.append(f"{f} key up {held}")
        if k:
            ev.append(f"{f} key down {k}")
        held = k
        f += r.randint(10, 60)
    return "\n".join(ev) + "\n"


def run(binary, args):
    subprocess.run([binary, "--headless", "--assets", "assets"] + args, capture_output=True, check=True)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    binary, mode, want, name = sys.argv[1:5]
    fire = "--no-fire" not in sys.argv
    limit = 12000
    for seed in range(1, 500):
        d = tempfile.mkdtemp()
        with open(d + "/in.txt", "w") as f:
            f.write(pattern(seed, mode, fire, limit))
        run(binary, ["--data-dir", d, "--seed", str(seed), "--input", d + "/in.txt", "--frames", str(limit),
                     "--dump", d + "/d.json"])
        dump = json.load(open(d + "/d.json"))
        # The result screens send the level's outcome: "... COMPLETADO n", "MUERTES ...", "... PUNTOS n".
        outcome = [c for c in dump["analytics"] if c.get("op") == "event" and
                   any(w in c["action"] for w in ("COMPLETADO", "MUERTES", "PUNTOS"))]
        if not outcome or (want == "won") != ("COMPLETADO" in outcome[0]["action"]):
            continue
        scene_end = outcome[0]["frame"]
        frames = scene_end + 90
        out = f"tests/replays/{name}.txt"
        run(binary, ["--data-dir", tempfile.mkdtemp(), "--seed", str(seed), "--input", d + "/in.txt", "--frames",
                     str(frames), "--record", out])
        check = tempfile.mkdtemp()
        run(binary, ["--data-dir", check, "--input", out, "--frames", str(frames), "--dump", check + "/d.json"])
        st = json.load(open(check + "/d.json"))
        stage = st["state"][mode + "_stage"]
        score = f'"{mode}_reloj", {st["state"][mode + "_reloj"]:g}' if mode in SCORE_MODES else "nullptr, 0"
        print(f'      {{"{name}", {frames}, "{st["scene"]}", "{outcome[0]["action"]}", "{mode}_stage", {stage:g}, '
              f'{score}}},')
        return
    sys.exit(f"no seed up to 500 ends a {mode} level {want}")


if __name__ == "__main__":
    main()
