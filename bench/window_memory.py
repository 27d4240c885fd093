#!/usr/bin/python3
"""A busy level's memory beside a bare window's, on a weak GPU's terms.

    bench/window_memory.py [--build build] [--rounds 3] [--frames 600]
                           [--size 1200x720] [--what level,menu] [--audio]
                           [--smaps] [--against OTHER_BUILD]

Runs, in alternating rounds, the floor (build/bare_window: an SDL window with
the game's renderer that shows one frame) and the game in a window of the
given size: the busy Rookie level of bench/window_side_by_side.py (stage 30,
fire held, tests/replays/rookie_stage30.txt) and, if asked, the menu. For
each it prints the peak resident memory (the kernel's high-water mark, read
when the process ends), the steady one (the median of the resident size
sampled over the second half of the run), the medians of the rounds, and the
margin of each peak over the floor's.

--audio gives the game SDL's dummy audio device, so that the sounds are
made and held as on a device (with no device they are only measured).
--smaps prints, for the last round, where the resident memory lies: the
floor's as it ends (under gdb, stopped at SDL_DestroyRenderer), the level's
at its highest sample and three quarters through its frames; the GL
driver's libraries apart, the heap, the anonymous maps and the rest of the
code.

--against runs the same games of another build (its vextrel) in every
round too, the two builds' turns alternating, so that a change is measured
beside what it changes on the same machine at the same time (their rows are
marked "b").

It needs an X display ($DISPLAY; e.g. `Xvfb :96 -screen 0 1920x1080x24 &`).
Mesa's one-thread software rasteriser stands in for a weak phone's GPU
(LP_NUM_THREADS=0); vsync is off (SDL_RENDER_VSYNC=0).
"""
import collections
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from window_side_by_side import LEVEL, data_dir, window_arguments, window_run  # the drawing times' busy level, window, options

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MENU = ["--seed", "1"]
SAMPLE_SECONDS = 0.05


def resident_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def smaps(text):
    """Resident kB by place: the GL driver, [heap], anonymous maps, other code, other files."""
    out = collections.Counter()
    name = None
    for line in text.splitlines():
        first = line.split()[0]
        if not first.endswith(":"):
            parts = line.split(None, 5)
            name = parts[5].strip() if len(parts) > 5 else "[anonymous]"
            if "/dri/" in name or "libLLVM" in name or "libgallium" in name:
                name = "GL driver: " + os.path.basename(name)
            elif name.startswith("/") and ".so" in name:
                name = "other libraries"
        elif first == "Rss:":
            out[name] += int(line.split()[1])
    return out


def read_smaps(pid):
    try:
        with open("/proc/%d/smaps" % pid) as f:
            return smaps(f.read())
    except OSError:
        return None


def measure(cmd, env, steady_at=None):
    """The run's peak and steady resident MB; with steady_at (seconds), also
    where the memory lay at the highest sample and at that time."""
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples, highest, at_peak, at_steady = [], 0, None, None
    started = time.monotonic()
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        kb = resident_kb(proc.pid)
        if kb:
            samples.append(kb)
            if steady_at is not None and kb > highest:
                highest, at_peak = kb, read_smaps(proc.pid) or at_peak
            if steady_at is not None and at_steady is None and time.monotonic() - started > steady_at:
                at_steady = read_smaps(proc.pid)
        time.sleep(SAMPLE_SECONDS / 5 if steady_at is not None else SAMPLE_SECONDS)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("%s ended with %d" % (" ".join(cmd), code))
    later = samples[len(samples) // 2:] or [usage.ru_maxrss]
    return usage.ru_maxrss / 1024.0, statistics.median(later) / 1024.0, (at_peak, at_steady)


def floor_smaps(cmd, env):
    """The floor's memory as it ends: it lives a tenth of a second, too short to sample."""
    if not shutil.which("gdb"):
        return None
    with tempfile.TemporaryDirectory(prefix="vextrel-floor-") as d:
        out, script = os.path.join(d, "smaps"), os.path.join(d, "stop.gdb")
        with open(script, "w") as f:
            f.write("set breakpoint pending on\nbreak SDL_DestroyRenderer\nrun\npython\nimport gdb\n"
                    "open(%r, 'w').write(open('/proc/%%d/smaps' %% gdb.selected_inferior().pid).read())\n"
                    "end\nkill\n" % out)
        subprocess.run(["gdb", "-q", "-batch", "-x", script, "--args"] + cmd, env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not os.path.exists(out):
            return None
        with open(out) as f:
            return smaps(f.read())


def game_cmd(build, args, width, height, frames):
    d = data_dir(width, height)
    return [os.path.join(build, "vextrel"), "--assets", os.path.join(ROOT, "assets"), "--data-dir", d,
            "--frames", str(frames)] + args


def print_smaps(maps):
    heads = ("floor end", "level peak", "steady")
    cols = [m or collections.Counter() for m in maps]
    names = collections.Counter()
    for c in cols:
        names.update(c)
    print("resident MB by place (the last round, sampled: a little under the peaks above)")
    print("  %s  %s" % ("".join("%11s" % h for h in heads), "where"))
    print("  %s  %s" % ("".join("%11.1f" % (sum(c.values()) / 1024.0) for c in cols), "all"))
    for name, _ in names.most_common(10):
        print("  %s  %s" % ("".join("%11.1f" % (c[name] / 1024.0) for c in cols), name))


def main():
    p = window_arguments(__doc__)
    p.add_argument("--what", default="level", help="level, menu or both (comma-separated)")
    p.add_argument("--audio", action="store_true")
    p.add_argument("--smaps", action="store_true")
    p.add_argument("--against", help="another build folder whose games run beside these, turn about")
    a = p.parse_args()
    width, height, env = window_run(a)
    if a.audio:
        env["SDL_AUDIODRIVER"] = "dummy"
    games = {"level": LEVEL, "menu": MENU}
    what = [w for w in a.what.split(",") if w]
    if not what or any(w not in games for w in what):
        sys.exit("--what takes level, menu or level,menu")
    floor_cmd = [os.path.join(a.build, "bare_window"), str(width), str(height)]

    builds = [("", a.build)] + ([("b", a.against)] if a.against else [])
    runs = collections.OrderedDict((name, []) for name in ["floor"] + [w + b for w in what for b, _ in builds])
    maps = None
    for r in range(a.rounds):
        runs["floor"].append(measure(floor_cmd, env)[:2])
        for w in what:
            for b, build in builds if r % 2 == 0 else builds[::-1]:
                # The level's steady state, three quarters through its frames, past its start.
                steady_at = 0.75 * a.frames / 60.0 if a.smaps and r == a.rounds - 1 and w + b == "level" else None
                peak, steady, m = measure(game_cmd(build, games[w], width, height, a.frames), env, steady_at)
                runs[w + b].append((peak, steady))
                if steady_at is not None:
                    maps = [floor_smaps(floor_cmd, env), m[0], m[1]]
    print("%dx%d, one-thread rasteriser, audio %s, %d rounds of %d frames" %
          (width, height, "dummy device" if a.audio else "as the system has it", a.rounds, a.frames))
    if a.against:
        print("b: %s" % a.against)
    print("%-6s %9s %10s %12s   %s" % ("what", "peak MB", "steady MB", "peak-floor", "each round's peak"))
    floor = statistics.median(pk for pk, _ in runs["floor"])
    for name, rs in runs.items():
        peak = statistics.median(pk for pk, _ in rs)
        steady = "%10.1f" % statistics.median(st for _, st in rs) if name != "floor" else "%10s" % "-"
        print("%-6s %9.1f %s %+12.1f   %s" % (name, peak, steady, peak - floor, " ".join("%.1f" % pk for pk, _ in rs)))
    if maps:
        print_smaps(maps)


if __name__ == "__main__":
    main()
