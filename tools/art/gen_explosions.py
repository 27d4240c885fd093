#!/usr/bin/env python3
"""Explosion strips: each sprite is one SVG holding `frames` frames side by side.

A burst is built from layers, each a function of the frame's time t in [0, 1]: a white flash, a
fireball with puffs that cools through the palette, one or two shock rings, sparks, and optional
rays, shards, tumbling debris and delayed secondary blasts. Everything stays inside its frame
(the rasteriser has no clipping) and has faded out by the last frame.

Run: python3 tools/art/gen_explosions.py   (writes assets/sprites/explosions/*.svg)
"""
import math
import random

from svgkit import clamp01, ease_out, fade, glow, n, points, polar, radial, ramp, svg_doc, write

# name, file, frames, frame size, seed and look of every burst.
BURSTS = [
    dict(file="explosions/button_menu_play_explosion.svg", frames=24, size=200, seed=101,
         fire=["#ffffff", "#d8fff4", "#5cf5c0", "#18b4d0", "#2a4aa0", "#1c1c50"],
         flash="#e0fff6", rings=["#7dffe0", "#c6ff5a"], sparks=["#ffffff", "#9dffe6", "#d8ff70"],
         smoke="#1e3050", puffs=8, n_sparks=22, rays=12, ray_colour="#a8ffea"),
    dict(file="explosions/button_repeat_explosion.svg", frames=20, size=160, seed=202,
         fire=["#ffffff", "#fff4b0", "#ffc23a", "#ff7a1c", "#b8303a", "#3a1428"],
         flash="#fff6d0", rings=["#ffd24a", "#ff8a2a"], sparks=["#ffffff", "#ffe27a", "#ffa040"],
         smoke="#3a2630", puffs=7, n_sparks=18),
    dict(file="explosions/modes_explosion.svg", frames=20, size=160, seed=303,
         fire=["#ffffff", "#ffd6ff", "#ff66d8", "#b03cff", "#4a1f9c", "#1e0f40"],
         flash="#ffe6ff", rings=["#ff8ae6"], sparks=["#ffffff", "#ffb0f0", "#c890ff"],
         smoke="#2a1a48", puffs=7, n_sparks=16, shards=10, shard_colour="#f0a0ff"),
    dict(file="explosions/craft_choice_explosion.svg", frames=24, size=200, seed=404,
         fire=["#ffffff", "#d6ecff", "#62b0ff", "#3058e8", "#3a1c8c", "#160f3c"],
         flash="#e6f2ff", rings=["#9ccaff", "#ffb45a"], sparks=["#ffffff", "#ffd080", "#8cd0ff"],
         smoke="#1c2048", puffs=8, n_sparks=24, rays=16, ray_colour="#c0dcff"),
    # Drawn at half size over what it destroyed: at 88 px on screen it is a bright pop two to three
    # times a bomb's size, a ring and sparks that read at once and are gone within a quarter second.
    dict(file="explosions/enemy_explosion.svg", frames=16, size=176, seed=505,
         fire=["#ffffff", "#fff0a0", "#ffae2a", "#ff5a1a", "#a02430", "#2c1420"],
         flash="#fff8d8", rings=["#ffd070", "#ff8a30"], sparks=["#ffffff", "#ffd060", "#ffa040"],
         smoke="#3a2a2e", puffs=5, n_sparks=14, rays=8, ray_colour="#fff0b0"),
    dict(file="explosions/craft_explosion.svg", frames=30, size=160, seed=606,
         fire=["#ffffff", "#e4f4ff", "#ffd060", "#ff7a20", "#d0302a", "#501a2a", "#201018"],
         flash="#dff0ff", rings=["#a8d8ff", "#ff9a40"], sparks=["#ffffff", "#ffd070", "#9cd4ff"],
         smoke="#2e2830", puffs=8, n_sparks=20, debris=9, blasts=3),
]


def fire_gradient(gid, fire, heat):
  """Fireball gradient; heat 0 is white hot, 1 is burnt out."""
  return radial(gid, [
      (0.0, ramp(fire, heat * 0.85), 1.0),
      (0.35, ramp(fire, heat * 0.85 + 0.12), 0.95),
      (0.65, ramp(fire, heat * 0.85 + 0.28), 0.5),
      (1.0, ramp(fire, heat * 0.85 + 0.4), 0.0),
  ])


def ring_gradient(gid, colour, radius, band):
  """A soft bright band at the outer edge of a circle, clear inside."""
  inner = clamp01(1 - band / max(radius, 0.1))
  mid = clamp01(1 - band * 0.35 / max(radius, 0.1))
  return radial(gid, [(0.0, colour, 0.0), (inner, colour, 0.0), (mid, colour, 1.0), (1.0, colour, 0.0)])


class Burst:
  def __init__(self, look):
    self.s = look
    self.size = look["size"]
    self.R = self.size / 2 - 1.5  # nothing may reach past this from the centre
    rnd = random.Random(look["seed"])
    self.puffs = [dict(a=rnd.uniform(0, 2 * math.pi), d=rnd.uniform(0.2, 0.7), q=rnd.uniform(0.2, 0.36),
                       delay=rnd.uniform(0.0, 0.15), squash=rnd.uniform(0.7, 1.0), rot=rnd.uniform(0, 180))
                  for _ in range(look["puffs"])]
    self.smokes = [dict(a=rnd.uniform(0, 2 * math.pi), d=rnd.uniform(0.1, 0.45), q=rnd.uniform(0.25, 0.42),
                        drift=rnd.uniform(-0.5, 0.5)) for _ in range(max(3, look["puffs"] // 2 + 1))]
    ns = look["n_sparks"]
    self.sparks = [dict(a=(i + rnd.uniform(-0.45, 0.45)) * 2 * math.pi / ns, v=rnd.uniform(0.4, 1.0),
                        c=rnd.randrange(len(look["sparks"])), w=rnd.uniform(0.6, 1.3), len=rnd.uniform(0.12, 0.4))
                   for i in range(ns)]
    nr = look.get("rays", 0)
    self.rays = [dict(a=(i + 0.5 * rnd.random()) * 2 * math.pi / nr, l=rnd.uniform(0.6, 1.0)) for i in range(nr)]
    self.shards = [dict(a=rnd.uniform(0, 2 * math.pi), v=rnd.uniform(0.5, 0.9), spin=rnd.uniform(-400, 400),
                        k=rnd.uniform(0.7, 1.2)) for _ in range(look.get("shards", 0))]
    self.debris = []
    for _ in range(look.get("debris", 0)):
      m = rnd.randint(4, 6)
      pts = []
      for j in range(m):
        ang = (j + rnd.uniform(-0.3, 0.3)) * 2 * math.pi / m
        rr = rnd.uniform(0.5, 1.0)
        pts.append((math.cos(ang) * rr, math.sin(ang) * rr))
      self.debris.append(dict(a=rnd.uniform(0, 2 * math.pi), v=rnd.uniform(0.45, 0.85), pts=pts,
                              spin=rnd.uniform(-540, 540), k=rnd.uniform(0.05, 0.09)))
    self.blasts = [dict(a=rnd.uniform(0, 2 * math.pi), d=rnd.uniform(0.3, 0.45), start=0.12 + 0.14 * i,
                        q=rnd.uniform(0.3, 0.4)) for i in range(look.get("blasts", 0))]

  def frame(self, i, t, defs):
    s, R, look = self.size, self.R, self.s
    c = s / 2
    out = []
    p = f"f{i}"
    lw = max(1.0, s / 100)  # line width unit

    # Lingering smoke, behind everything, gone by the end.
    sm_op = 0.45 * min(1.0, (t - 0.25) / 0.25) * fade(t, 0.6, 1.0) if t > 0.25 else 0.0
    if sm_op > 0.004:
      for k, m in enumerate(self.smokes):
        d = R * (m["d"] + 0.25 * t)
        x, y = polar(c, c, d, m["a"])
        y -= R * 0.12 * t  # smoke rises a little
        r = min(R * m["q"] * (0.7 + 0.6 * t), R - math.hypot(x - c, y - c))
        out.append(glow(x, y, r, r, "smoke", sm_op))

    # Shock rings.
    for k, colour in enumerate(look["rings"]):
      u = clamp01((t - 0.08 * k) / 0.62)
      if u <= 0 or u >= 1:
        continue
      rr = R * (0.2 + 0.8 * ease_out(u, 3))
      band = s * (0.07 - 0.04 * u)
      gid = f"{p}r{k}"
      defs.append(ring_gradient(gid, colour, rr, band))
      out.append(glow(c, c, rr, rr, gid, 0.95 * fade(u, 0.1, 1.0)))

    # Delayed secondary blasts (the craft breaking up).
    for k, b in enumerate(self.blasts):
      u = (t - b["start"]) / 0.4
      if 0 < u < 1:
        gid = f"{p}b{k}"
        defs.append(fire_gradient(gid, look["fire"], u * 0.9))
        x, y = polar(c, c, R * b["d"], b["a"])
        r = min(R * b["q"] * (0.4 + 0.6 * ease_out(u)), R - R * b["d"])
        out.append(glow(x, y, r, r, gid, fade(u, 0.4, 1.0)))

    # Fireball and its puffs share one gradient that cools over time.
    fb_op = fade(t, 0.3, 0.9)
    if fb_op > 0.004:
      defs.append(fire_gradient(f"{p}f", look["fire"], t))
      for m in self.puffs:
        u = clamp01((t - m["delay"]) / (1 - m["delay"]))
        if u <= 0:
          continue
        d = R * m["d"] * ease_out(u) * 0.85
        x, y = polar(c, c, d, m["a"])
        r = min(R * m["q"] * (0.45 + 0.55 * ease_out(u, 2)), R - d)
        out.append(glow(x, y, r, r * m["squash"], f"{p}f", fb_op * fade(u, 0.25, 0.92), m["rot"]))
      fr = R * (0.24 + 0.24 * ease_out(t / 0.6))
      out.append(glow(c, c, fr, fr, f"{p}f", fb_op))

    # Rays: long thin spikes in the first third.
    ray_op = fade(t, 0.08, 0.4)
    if self.rays and ray_op > 0.004:
      length = R * (0.45 + 0.5 * ease_out(t / 0.35))
      for m in self.rays:
        L = length * m["l"]
        half = s * 0.022 * (1 - 0.5 * t)
        tip = polar(c, c, L, m["a"])
        l1 = polar(c, c, half, m["a"] + math.pi / 2)
        l2 = polar(c, c, half, m["a"] - math.pi / 2)
        out.append(f'<polygon points="{points([l1, tip, l2])}" fill="{look["ray_colour"]}" '
                   f'opacity="{n(ray_op * 0.8)}"/>')
        tip2 = polar(c, c, L * 0.7, m["a"])
        l1 = polar(c, c, half * 0.4, m["a"] + math.pi / 2)
        l2 = polar(c, c, half * 0.4, m["a"] - math.pi / 2)
        out.append(f'<polygon points="{points([l1, tip2, l2])}" fill="#ffffff" opacity="{n(ray_op)}"/>')

    # Debris: dark hull fragments with hot edges, tumbling outwards.
    de_op = fade(t, 0.55, 0.98)
    if self.debris and de_op > 0.004:
      for m in self.debris:
        k = s * m["k"]
        d = (R - k) * m["v"] * ease_out(t, 2)
        x, y = polar(c, c, d, m["a"])
        hot = ramp(["#fff0c0", "#ff9a30", "#a03020"], t * 1.2)
        out.append(f'<polygon points="{points([(px * k, py * k) for px, py in m["pts"]])}" fill="#3a4052" '
                   f'stroke="{hot}" stroke-width="{n(lw * 1.2)}" stroke-linejoin="round" opacity="{n(de_op)}" '
                   f'transform="translate({n(x)},{n(y)}) rotate({n(m["spin"] * t)})"/>')

    # White flash at the very start.
    fl = fade(t, 0.0, 0.32)
    if fl > 0.004:
      r = R * (0.3 + 0.45 * ease_out(t / 0.32, 2))
      out.append(glow(c, c, r, r, "flash", fl))

    # Sparks: streaks flying out with a shrinking tail; a coloured halo line under a white core line.
    sp_op = fade(t, 0.4, 0.96)
    if sp_op > 0.004:
      halo, core = [], []
      for m in self.sparks:
        w = lw * 1.5 * m["w"]
        head = (R - w) * m["v"] * ease_out(t * 1.05, 2.2)
        tail = max(0.0, head - R * m["len"] * m["v"] * (1 - t) - 1)
        x1, y1 = polar(c, c, tail, m["a"])
        x2, y2 = polar(c, c, head, m["a"])
        xy = f'x1="{n(x1, 1)}" y1="{n(y1, 1)}" x2="{n(x2, 1)}" y2="{n(y2, 1)}"'
        halo.append(f'<line {xy} stroke="{look["sparks"][m["c"]]}" stroke-width="{n(w * 2, 1)}"/>')
        core.append(f'<line {xy} stroke-width="{n(w * 0.8, 1)}"/>')
      out.append(f'<g stroke-linecap="round" opacity="{n(sp_op * 0.5)}">{"".join(halo)}</g>')
      out.append(f'<g stroke-linecap="round" stroke="#ffffff" opacity="{n(sp_op)}">{"".join(core)}</g>')

    # Shards: small spinning diamonds.
    sh_op = fade(t, 0.45, 0.97)
    if self.shards and sh_op > 0.004:
      for m in self.shards:
        k = s * 0.035 * m["k"]
        d = (R - k) * m["v"] * ease_out(t, 2.5)
        x, y = polar(c, c, d, m["a"])
        diamond = [(0, -k), (k * 0.45, 0), (0, k), (-k * 0.45, 0)]
        out.append(f'<polygon points="{points(diamond)}" fill="{look["shard_colour"]}" stroke="#ffffff" '
                   f'stroke-width="{n(lw * 0.6)}" opacity="{n(sh_op)}" '
                   f'transform="translate({n(x)},{n(y)}) rotate({n(m["spin"] * t)})"/>')

    body = "".join(x for x in out if x)
    return f'<g transform="translate({n(i * s)},0)">{body}</g>'

  def svg(self):
    look = self.s
    defs = [
        radial("flash", [(0, "#ffffff", 1), (0.4, look["flash"], 0.85), (1, look["flash"], 0)]),
        radial("smoke", [(0, look["smoke"], 0.9), (0.6, look["smoke"], 0.5), (1, look["smoke"], 0)]),
    ]
    frames = look["frames"]
    body = [self.frame(i, i / (frames - 1), defs) for i in range(frames)]
    return svg_doc(self.size * frames, self.size, "\n".join(defs), "\n".join(body))


def main():
  for look in BURSTS:
    write(look["file"], Burst(look).svg())


if __name__ == "__main__":
  main()
