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
simulated and left unshown in each and the longest step among them. In turns
with it the floor is resized alike (window_crowd's RESIZE_AT: it makes its
pictures again at the new size as the game does), and its worst frames are
printed beside the game's; a last table sets the worst frame and the longest
gap after the resize of each, the median of the rounds, side by side.

It needs an X display ($DISPLAY; e.g. `Xvfb :93 -screen 0 1920x1080x24 &`).
The game stops while its window is out of focus, so a window another run
opens on the same display stalls it: a display of one's own is best.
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
# frame 1579), then back to the menu with M; the window is resized during
# play, this long after the game started.
SESSION_FRAMES = 1900
SESSION_RESIZE_S = 14
RESIZED = (1920, 1080)
# The floor's session: its frames, and the one before which it is resized.
FLOOR_FRAMES, FLOOR_RESIZE_AT = 700, 300
# A run that takes this much longer than its frames' time has stalled.
STALL_FACTOR = 6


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
    frames = int(args[args.index("--frames") + 1]) if "--frames" in args else 600
    try:
        proc.wait(timeout=10 + STALL_FACTOR * frames / 60.0)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        sys.exit("the game stood still (did another window on this display take its focus?): " + " ".join(cmd))
    with open(stats) as f:
        return json.load(f)


def floor_run(build, width, height, frames, env, resize=()):
    """resize: (frame, width, height) to resize the floor's window before that frame."""
    cmd = [os.path.join(build, "window_crowd"), str(width), str(height), str(frames)] + [str(v) for v in resize]
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, check=True,
                         timeout=10 + STALL_FACTOR * frames / 30.0).stdout
    return json.loads(out.strip().splitlines()[-1])


def fps(stats, frames):
    simulated = stats.get("frames_simulated", frames)
    return 60.0 * stats["frames_shown"] / max(1, simulated)


def resize_later(seconds, width, height):
    def act(proc):
        def go():
            time.sleep(seconds)
            if proc.poll() is None:
                # By its process: the display may show other runs' windows of the same name.
                subprocess.run(["xdotool", "search", "--all", "--pid", str(proc.pid), "--name", "^Vextrel$",
                                "windowsize", str(width), str(height)],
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


def worst_after(notes, key, since_ms):
    """The largest `key` among the notes from since_ms on; 0 when none."""
    return max([n[key] for n in notes if n["at_ms"] >= since_ms] or [0.0])


def session(a, env, width, height):
    script = os.path.join(tempfile.mkdtemp(prefix="vextrel-session-"), "session.txt")
    with open(os.path.join(ROOT, "tests", "replays", "expert_lost.txt")) as src, open(script, "w") as out:
        out.write(src.read())
        out.write("\n1700 key down M\n1702 key up M\n")
    args = ["--input", script, "--frames", str(SESSION_FRAMES)]
    after = {"game": [], "floor": []}  # each round's (worst draw, longest gap) after the resize
    for r in range(a.rounds):
        s = game_run(args, a.build, width, height, env, [resize_later(SESSION_RESIZE_S, *RESIZED)])
        d = s["draw_ms"]
        print("session %d: frames shown %d of %d, draw median %.2f p99 %.2f max %.2f ms, peak memory %.1f MB" %
              (r + 1, s["frames_shown"], s["frames_simulated"], d["median"], d["p99"], d["max"], s["peak_memory_mb"]))
        if "frames_unfinished" in s:
            print("           left unshown for late pictures %d, longest between two shown %.1f ms" %
                  (s["frames_unfinished"], s["longest_gap_ms"]))
        print_notes("slowest frames", s.get("slowest_frames"))
        print_notes("longest gaps", s.get("longest_gaps"))
        # The game's resize comes by the clock: its frames from a little before it on.
        since = (SESSION_RESIZE_S - 0.1) * 1000
        after["game"].append((worst_after(s.get("slowest_frames", []), "draw_ms", since),
                              worst_after(s.get("longest_gaps", []), "gap_ms", since)))

        f = floor_run(a.build, width, height, FLOOR_FRAMES, env, (FLOOR_RESIZE_AT,) + RESIZED)
        rz = f["resize"]
        print("floor %d: frames %d, draw median %.2f max %.2f ms; resized at frame %d, drawn at the new size from "
              "frame %d, its new backdrop in at frame %d" % (r + 1, f["frames_shown"], f["draw_ms"]["median"],
                                                            f["draw_ms"]["max"], rz["asked_at_frame"],
                                                            rz["size_changed_frame"], rz["new_backdrop_frame"]))
        print("    first frames at the new size, draw (gap) ms: " +
              ", ".join("%.1f (%.1f)" % (n["draw_ms"], n["gap_ms"]) for n in rz["first_frames"]))
        if rz["new_backdrop"]:
            print("    the frame its new backdrop came in: draw %.1f, gap %.1f ms" %
                  (rz["new_backdrop"]["draw_ms"], rz["new_backdrop"]["gap_ms"]))
        print_notes("floor's slowest frames", f["slowest_frames"])
        print_notes("floor's longest gaps", f["longest_gaps"])
        after["floor"].append((rz["max_draw_ms"], rz["longest_gap_ms"]))

    print("after the resize to %dx%d, median of %d rounds (each round's worst):" % (RESIZED + (a.rounds,)))
    print("%-6s %12s %12s   %s" % ("what", "worst draw", "longest gap", "rounds: draw/gap"))
    for name, rs in after.items():
        print("%-6s %12.1f %12.1f   %s" % (name, statistics.median(r[0] for r in rs), statistics.median(r[1] for r in rs),
                                         "  ".join("%.0f/%.0f" % r for r in rs)))


def window_arguments(doc):
    """The options every window bench takes (the build, rounds, frames, the window's size)."""
    p = argparse.ArgumentParser(description=doc.splitlines()[0])
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--frames", type=int, default=600)
    p.add_argument("--size", default="1200x720")
    return p


def window_run(a):
    """The window's width and height, and the environment of a weak GPU's terms (vsync off); stops without a display."""
    if not os.environ.get("DISPLAY"):
        sys.exit("no X display: start one of your own (Xvfb :93 -screen 0 1920x1080x24 &) and set DISPLAY")
    width, height = (int(v) for v in a.size.split("x"))
    return width, height, dict(os.environ, LP_NUM_THREADS="0", SDL_RENDER_VSYNC="0")


def main():
    p = window_arguments(__doc__)
    p.add_argument("--vsync", action="store_true")
    p.add_argument("--session", action="store_true")
    a = p.parse_args()
    width, height, env = window_run(a)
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
