#!/usr/bin/python3
"""The game's window frames beside their floor, on a weak GPU's terms.

    bench/window_side_by_side.py [--build build] [--rounds 3] [--frames 600]
                                 [--size 1200x720] [--vsync] [--session]

Runs, in turns, the floor (build/window_crowd: a bare window drawing a
backdrop, two star layers, 20 rotated sprites and ten HUD pictures), the
game's menu and a busy Rookie level (stage 30, fire held, the recorded
tests/replays/rookie_stage30.txt), each in a window of the given size with
--stats, and prints each one's drawing time per shown frame (median, p99,
max, the median of the rounds' figures), frames shown a second, peak memory
and the ratio of the medians to the floor's.

--session plays instead a scripted session through every screen (menu,
modes, craft, level start, play, game over, back to the menu) and resizes
the window to 1920 x 1080 during play, and prints its figures and its
worst frames: the slowest shown (frame, scene, when, drawing, present, step,
waiting for pictures) and the longest gaps between two shown, with the frames
simulated and left unshown in each and the longest step among them.

It needs an X display ($DISPLAY; e.g. `Xvfb :93 -screen 0 1920x1080x24 &`).
Mesa's one-thread software rasteriser stands in for a weak phone's GPU
(LP_NUM_THREADS=0); vsync is off (SDL_RENDER_VSYNC=0) unless --vsync.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL = ["--scene", "room_nivel", "--seed", "30", "--set", "novato_nivel=1", "--set", "novato_stage=30",
         "--set", "clasico_avion=1", "--set", "clasico_spr_clasico_avion=spr_clasico_player_01",
         "--set", "clasico_velocidad=5", "--set", "clasico_skill_left=power_escudo",
         "--input", os.path.join(ROOT, "tests", "replays", "rookie_stage30.txt")]
# The lost Expert level from the menu (it reaches the game-over screen at
# frame 1579), then back to the menu with M.
SESSION_FRAMES = 1900


def data_dir(width, height):
    d = tempfile.mkdtemp(prefix="vextrel-window-")
    with open(os.path.join(d, "window.ini"), "w") as f:
        f.write("[window]\nx=0\ny=0\nwidth=%d\nheight=%d\n" % (width, height))
    return d


def game_run(args, build, width, height, env, extra=()):
    d = data_dir(width, height)
    stats = os.path.join(d, "stats.json")
    cmd = [os.path.join(build, "vextrel"), "--assets", os.path.join(ROOT, "assets"), "--data-dir", d,
           "--stats", stats] + list(args)
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for act in extra:
        act(proc)
    proc.wait()
    with open(stats) as f:
        return json.load(f)


def floor_run(build, width, height, frames, env):
    out = subprocess.run([os.path.join(build, "window_crowd"), str(width), str(height), str(frames)], env=env,
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def fps(stats, frames):
    simulated = stats.get("frames_simulated", frames)
    return 60.0 * stats["frames_shown"] / max(1, simulated)


def resize_later(seconds, width, height):
    def act(proc):
        def go():
            time.sleep(seconds)
            if proc.poll() is None:
                subprocess.run(["xdotool", "search", "--name", "^Vextrel$", "windowsize", str(width), str(height)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        threading.Thread(target=go, daemon=True).start()
    return act


def print_notes(title, notes):
    """The worst frames a run kept (--stats' slowest_frames, longest_gaps), one a line."""
    if not notes:
        return
    print("    %s:" % title)
    print("    %6s %-18s %8s %7s %7s %7s %7s %7s %5s %5s %7s" %
          ("frame", "scene", "at s", "draw", "present", "step", "wait", "gap", "sim", "late", "step<="))
    for n in notes:
        print("    %6d %-18s %8.2f %7.1f %7.1f %7.1f %7.1f %7.1f %5d %5d %7.1f" %
              (n["frame"], n["scene"][:18], n["at_ms"] / 1000.0, n["draw_ms"], n["present_ms"], n["step_ms"],
               n.get("wait_ms", 0), n["gap_ms"], n["simulated_between"], n["unfinished_between"],
               n["longest_step_between_ms"]))


def session(a, env, width, height):
    script = os.path.join(tempfile.mkdtemp(prefix="vextrel-session-"), "session.txt")
    with open(os.path.join(ROOT, "tests", "replays", "expert_lost.txt")) as src, open(script, "w") as out:
        out.write(src.read())
        out.write("\n1700 key down M\n1702 key up M\n")
    args = ["--input", script, "--frames", str(SESSION_FRAMES)]
    for r in range(a.rounds):
        s = game_run(args, a.build, width, height, env, [resize_later(14, 1920, 1080)])
        d = s["draw_ms"]
        print("session %d: frames shown %d of %d, draw median %.2f p99 %.2f max %.2f ms, peak memory %.1f MB" %
              (r + 1, s["frames_shown"], s["frames_simulated"], d["median"], d["p99"], d["max"], s["peak_memory_mb"]))
        if "frames_unfinished" in s:
            print("           left unshown for late pictures %d, longest between two shown %.1f ms" %
                  (s["frames_unfinished"], s["longest_gap_ms"]))
        print_notes("slowest frames", s.get("slowest_frames"))
        print_notes("longest gaps", s.get("longest_gaps"))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--frames", type=int, default=600)
    p.add_argument("--size", default="1200x720")
    p.add_argument("--vsync", action="store_true")
    p.add_argument("--session", action="store_true")
    a = p.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no X display: start one (Xvfb :93 -screen 0 1920x1080x24 &) and set DISPLAY")
    width, height = (int(v) for v in a.size.split("x"))
    env = dict(os.environ, LP_NUM_THREADS="0")
    env["SDL_RENDER_VSYNC"] = "1" if a.vsync else "0"
    if a.session:
        return session(a, env, width, height)

    runs = {"floor": [], "menu": [], "level": []}
    for _ in range(a.rounds):
        runs["floor"].append(floor_run(a.build, width, height, a.frames, env))
        runs["menu"].append(game_run(["--seed", "1", "--frames", str(a.frames)], a.build, width, height, env))
        runs["level"].append(game_run(LEVEL + ["--frames", str(a.frames)], a.build, width, height, env))
    print("%dx%d, one-thread rasteriser, vsync %s, %d rounds of %d frames" %
          (width, height, "on" if a.vsync else "off", a.rounds, a.frames))
    print("%-6s %9s %9s %9s %8s %9s %8s" % ("what", "median", "p99", "max", "shown/s", "peak MB", "x floor"))
    floor = statistics.median(r["draw_ms"]["median"] for r in runs["floor"])
    for name, rs in runs.items():
        med = statistics.median(r["draw_ms"]["median"] for r in rs)
        p99 = statistics.median(r["draw_ms"]["p99"] for r in rs)
        mx = statistics.median(r["draw_ms"]["max"] for r in rs)
        shown = statistics.median(fps(r, a.frames) for r in rs) if name != "floor" else float("nan")
        mem = statistics.median(r["peak_memory_mb"] for r in rs)
        print("%-6s %9.2f %9.2f %9.2f %8.1f %9.1f %8.2f" % (name, med, p99, mx, shown, mem, med / floor))


if __name__ == "__main__":
    main()
