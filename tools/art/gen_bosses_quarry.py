#!/usr/bin/env python3
"""Boss 17, a quarry ship that hurls rocks, and its three armoured rocks.

The ship is built like the other bosses (gen_bosses_kit.py): a heavy rust-and-steel barge seen from
above, nose down, with two grab arms at the front, a six-toothed crusher drum in the middle holding the
next rock, and three engines at the back. It plays three frames per game frame, so the ten frames are
ordered for that: frame j holds loop phase (7 j mod 10) / 10, and since 3 x 7 = 21 is one more than a
multiple of ten, every third frame is the next tenth of the loop. Seen that way the drum turns one
tooth spacing per loop, smoothly.

The rocks cannot be broken, so they look heavy: lumpy stone lit from the top left, bound with thick
riveted iron bands and bolted plates. Frame 1 is the rock in flight; frame 0 is the same rock glowing
hot, just out of the crusher.

Run: python3 tools/art/gen_bosses_quarry.py          (writes assets/sprites/bosses/battle_boss_17*.svg)
     python3 tools/art/gen_bosses_quarry.py --ini    (prints their sections for assets/sprites/sprites.ini)
"""
import math
import random
import sys

from gen_bosses_kit import (TAU, Body, Model, Ship, centred_circle, disc_ring, dome, ellipse_pts, jet, lamp, plate,
                            pulse, spot, stripes)
from gen_craft import light
from svgkit import danger_edge, ini_section, mix, n, points, radial, radial_box, smooth_closed, svg_doc, write

FRAMES = 10
PHASES = [(j * 7 % FRAMES) / FRAMES for j in range(FRAMES)]


def flicker(ph, i=0):
  return 1.0 + 0.12 * math.sin(TAU * (ph + 0.3 * i))


def rock_lumps(rng, r, k=11, rough=0.16):
  """Outline of a lumpy stone: (x, y) points whose farthest is r from the centre."""
  ph = [rng.uniform(0, TAU) for _ in range(2)]
  raw = []
  for i in range(k):
    a = TAU * (i + rng.uniform(-0.2, 0.2)) / k
    f = 1 + rough * (0.5 * math.cos(2 * a + ph[0]) + 0.35 * math.cos(3 * a + ph[1]) + rng.uniform(-0.3, 0.3))
    raw.append((a, f))
  top = max(f for _, f in raw)
  return [(r * f / top * math.sin(a), -r * f / top * math.cos(a)) for a, f in raw]


# ---- Boss 17 --------------------------------------------------------------------------------------------

def quarry(ph):
  m = Model()
  # Grab arms: two heavy jaws reaching forward either side of the chute.
  plate(m, [(26, 20), (44, 14), (50, 46), (40, 74), (30, 72), (34, 48)], 9, "#c8702e", bevel=2.5, drop=5, layer=2,
        mirror=True)
  plate(m, [(32, 66), (40, 70), (30, 82), (24, 78)], 8, "#4a4c52", bevel=1.5, drop=3, layer=3, mirror=True)
  m.line([(40, 20, 9.2), (45, 44, 9.2), (37, 66, 9.2)], "#4a4c52", 3.0, layer=3, mirror=True)
  # The barge: a hexagonal hull with a sloping skirt and a deck of plates.
  hull = [(0, -64), (44, -56), (64, -24), (64, 22), (40, 50), (0, 58), (-40, 50), (-64, 22), (-64, -24), (-44, -56)]
  plate(m, hull, 10, "#5a5c64", bevel=6, drop=9, layer=3, edge_colour="#44464e")
  plate(m, [(42, -44), (56, -22), (56, 18), (42, 20)], 13, "#c8702e", bevel=2, drop=3, layer=4, mirror=True)
  stripes(m, 45, -36, 51, 10, 13.2, 6, "#1c1c20", 1.8, layer=5, mirror=True)
  plate(m, [(-22, -58), (22, -58), (28, -40), (-28, -40)], 13, "#6a6c74", bevel=2, drop=3, layer=4)
  # Seams and rivets on the deck between the drum and the side plates.
  for x, y0, y1 in ((38, -40, 34), (30, 26, 46)):
    m.line([(x, y0, 10.1), (x, y1, 10.1)], "#3a3c42", 1.0, layer=4, mirror=True)
  for y in range(-36, 36, 8):
    m.face(ellipse_pts(36.5, y, 0.9, 0.9, 10.2, 6), "#9a9ea8", 4, mirror=True)
  m.line([(-40, 30, 10.1), (40, 30, 10.1)], "#3a3c42", 1.0, layer=4)
  # The chute in front: a dark mouth lined with hazard stripes.
  plate(m, [(-22, 38), (22, 38), (18, 62), (-18, 62)], 12, "#3a3c42", bevel=2, drop=3, layer=4)
  m.face([(-13, 44, 12.2), (13, 44, 12.2), (11, 58, 12.2), (-11, 58, 12.2)], "#0e0e10", 5, gloss=0.2)
  stripes(m, -16, 41, 16, 41, 12.3, 6, "#f0c020", 1.6, layer=5)
  # The crusher drum: a skirt, six teeth turning one spacing per loop, and the loaded rock inside.
  disc_ring(m, 0, -2, 40, 13, 34, 17, "#3a3c42", k=20, layer=5)
  spin = TAU / 6 * ph
  for i in range(6):
    a = spin + TAU * i / 6
    pts = [(r * math.sin(a + da), -2 - r * math.cos(a + da)) for r, da in ((34, -0.32), (34, 0.32), (22, 0.2),
                                                                            (22, -0.2))]
    plate(m, pts, 19, "#d88a3a" if i % 2 else "#a85a22", bevel=1.5, drop=2, layer=6)
    tip = [(24 * math.sin(a), -2 - 24 * math.cos(a)), (16 * math.sin(a + 0.25), -2 - 16 * math.cos(a + 0.25)),
           (16 * math.sin(a - 0.25), -2 - 16 * math.cos(a - 0.25))]
    m.face([(x, y, 18.5) for x, y in tip], "#9aa0a8", 6)
  m.face(ellipse_pts(0, -2, 21, 21, 17.2, 18), "#1a1410", 6, gloss=0.2)
  rng = random.Random(1717)
  stone = rock_lumps(rng, 15, 9, 0.2)
  m.face([(x, y - 2, 19.5) for x, y in stone], "#8a7c6c", 7)
  lamp(m, 0, -2, 20, "hot", 15 + 2 * pulse(ph, 1), 0.45 + 0.25 * pulse(ph, 1), layer=8)
  for x, y in ((-5, -6), (4, 1), (-1, 5)):
    m.face(ellipse_pts(x, y - 2, 2.6, 2.0, 19.8, 8), "#5e5246", 8)
  # Engines, a bridge and beacons.
  jet(m, 0, -64, 8, 7, flicker(ph, 0), plume=1.2)
  jet(m, 28, -58, 6, 5.5, flicker(ph, 1), plume=1.2, mirror=True)
  plate(m, [(48, -30), (60, -30), (60, -6), (48, -6)], 15, "#4a4c52", bevel=2, drop=3, layer=6, mirror=True)
  top = dome(m, 54, -18, 4.5, 15, 3, "#6a6c74", k=10, layer=7)
  m.canopy(ellipse_pts(54, -14, 3, 2, top + 0.2, 10), "cg", 8)
  m.canopy(ellipse_pts(-54, -14, 3, 2, top + 0.2, 10), "cg", 8)
  for i, (x, y) in enumerate(((62, 20), (-62, 20), (40, -54), (-40, -54))):
    lamp(m, x, y, 11, "amber", 2.6, 0.35 + 0.65 * pulse(ph, 1, i / 4))
  light(m, 48, 72, 9, "red", r=2.2, mirror=True, mirror_grad="green")
  return m


PAL = dict(canopy=["#fff0d0", "#ffb040", "#3a2008"], engine=["#fff0d8", "#ffa050", "#ff5018"],
           glows=dict(amber=spot("#ffb020"),
                      hot=[(0, "#ffe0a0", 0.0), (0.55, "#ff8030", 0.0), (0.72, "#ff6020", 0.55), (1, "#ff4010", 0)]))


# ---- The armoured rocks ---------------------------------------------------------------------------------

ROCKS = [
    # suffix, seed, stone colours (light, mid, dark), bands as angles in degrees, plate at
    ("a", 301, ("#a89a88", "#7a6c5c", "#3a3028"), "cross"),
    ("b", 302, ("#8e98a6", "#5c6674", "#262c36"), "bands"),
    ("c", 303, ("#b8866a", "#86563e", "#3e2418"), "cage"),
]
ROCK_SIZE = 72
ROCK_R = 31


def iron_band(p0, p1, w=6.0):
  """A thick riveted iron strap from p0 to p1: a dark body, a lit face and a highlight line."""
  (x0, y0), (x1, y1) = p0, p1
  out = [f'<line x1="{n(x0)}" y1="{n(y0)}" x2="{n(x1)}" y2="{n(y1)}" stroke="#1c1e22" stroke-width="{n(w + 1.6)}" '
         f'stroke-linecap="round"/>',
         f'<line x1="{n(x0)}" y1="{n(y0)}" x2="{n(x1)}" y2="{n(y1)}" stroke="#5e646e" stroke-width="{n(w)}" '
         f'stroke-linecap="round"/>']
  dx, dy = x1 - x0, y1 - y0
  d = math.hypot(dx, dy) or 1
  nx, ny = -dy / d, dx / d
  if nx + ny > 0:  # the highlight goes on the side that faces the light (top left)
    nx, ny = -nx, -ny
  o = w * 0.28
  out.append(f'<line x1="{n(x0 + nx * o)}" y1="{n(y0 + ny * o)}" x2="{n(x1 + nx * o)}" y2="{n(y1 + ny * o)}" '
             f'stroke="#b8c0cc" stroke-width="{n(w * 0.22)}" stroke-linecap="round"/>')
  k = max(2, int(d / 9))
  for i in range(k):
    t = (i + 0.5) / k
    x, y = x0 + dx * t, y0 + dy * t
    out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(w * 0.2)}" fill="#d8dee6" stroke="#1c1e22" '
               f'stroke-width="0.5"/>')
  return out


def bolted_plate(x, y, r, rot=0.0):
  hexa = [(x + r * math.sin(rot + TAU * i / 6), y - r * math.cos(rot + TAU * i / 6)) for i in range(6)]
  inner = [(x + (r - 2) * math.sin(rot + TAU * i / 6), y - (r - 2) * math.cos(rot + TAU * i / 6)) for i in range(6)]
  out = [f'<polygon points="{points(hexa)}" fill="#3a3e46" stroke="#14161a" stroke-width="0.8" '
         f'stroke-linejoin="round"/>',
         f'<polygon points="{points(inner)}" fill="url(#steel)"/>']
  for px, py in inner:
    out.append(f'<circle cx="{n(x + (px - x) * 0.8)}" cy="{n(y + (py - y) * 0.8)}" r="0.9" fill="#e0e6ee"/>')
  return out


def edge_point(outline, a, k=0.9):
  """The outline point nearest the angle a (degrees, clockwise from up), pulled in to k of its radius."""
  best = min(outline, key=lambda p: abs(((math.degrees(math.atan2(p[0], -p[1])) - a) + 180) % 360 - 180))
  return best[0] * k, best[1] * k


def armoured_rock(seed, colours, kind):
  rng = random.Random(seed)
  c = ROCK_SIZE / 2
  outline = rock_lumps(rng, ROCK_R, 12, 0.14)
  light_c, mid_c, dark_c = colours
  defs = [
      radial_box("stone", 0.36, 0.32, 0.75, [(0, light_c, 1), (0.55, mid_c, 1), (1, dark_c, 1)]),
      radial_box("hotstone", 0.36, 0.32, 0.75, [(0, mix(light_c, "#ffb060", 0.5), 1),
                                                (0.55, mix(mid_c, "#c03010", 0.45), 1),
                                                (1, mix(dark_c, "#501008", 0.4), 1)]),
      radial_box("steel", 0.3, 0.3, 0.9, [(0, "#c8ced8", 1), (0.6, "#7a808c", 1), (1, "#4a4e58", 1)]),
      radial("heat", [(0, "#ffd080", 0.8), (0.6, "#ff6020", 0.45), (1, "#ff3010", 0)]),
  ]
  pits = [(rng.uniform(-0.55, 0.55) * ROCK_R, rng.uniform(-0.55, 0.55) * ROCK_R, rng.uniform(2.2, 4.2))
          for _ in range(5)]
  cracks = []
  for _ in range(4):
    a = rng.uniform(0, TAU)
    pts = [(0.2 * ROCK_R * math.sin(a), -0.2 * ROCK_R * math.cos(a))]
    for j in range(3):
      a += rng.uniform(-0.5, 0.5)
      r = ROCK_R * (0.4 + 0.17 * (j + 1))
      pts.append((r * math.sin(a), -r * math.cos(a)))
    cracks.append(pts)

  def frame(hot):
    g = []
    if hot:
      g.append(f'<circle cx="0" cy="0" r="{n(ROCK_R + 4)}" fill="url(#heat)"/>')
    g.append(f'<path d="{smooth_closed(outline, 0.9)}" fill="url(#{"hotstone" if hot else "stone"})" '
             f'stroke="#14100c" stroke-width="1.2"/>')
    for x, y, r in pits:
      g.append(f'<ellipse cx="{n(x)}" cy="{n(y)}" rx="{n(r)}" ry="{n(r * 0.8)}" fill="{dark_c}" opacity="0.55"/>')
      g.append(f'<ellipse cx="{n(x + r * 0.25)}" cy="{n(y + r * 0.25)}" rx="{n(r * 0.6)}" ry="{n(r * 0.45)}" '
               f'fill="{light_c}" opacity="0.35"/>')
    for pts in cracks:
      if hot:
        g.append(f'<polyline points="{points(pts)}" fill="none" stroke="#ff8a30" stroke-width="2.4" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>')
        g.append(f'<polyline points="{points(pts)}" fill="none" stroke="#fff0a0" stroke-width="0.9" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>')
      else:
        g.append(f'<polyline points="{points(pts)}" fill="none" stroke="{dark_c}" stroke-width="1.0" '
                 f'stroke-linecap="round" stroke-linejoin="round" opacity="0.7"/>')
    # A soft rim light on the lit side.
    g.append(f'<path d="{smooth_closed([(x * 0.96, y * 0.96) for x, y in outline], 0.9)}" fill="none" '
             f'stroke="{mix(light_c, "#ffffff", 0.5)}" stroke-width="1.0" opacity="0.35"/>')
    if kind == "cross":
      g += iron_band(edge_point(outline, -40), edge_point(outline, 140), 6.5)
      g += iron_band(edge_point(outline, 50), edge_point(outline, 230), 6.5)
      g += bolted_plate(0, 0, 7.5)
    elif kind == "bands":
      for off in (-11, 11):
        a0 = edge_point(outline, 90 + off * 4.2)
        a1 = edge_point(outline, 270 - off * 4.2)
        g += iron_band(a0, a1, 6.0)
      g += bolted_plate(-12, -16, 5.5, 0.3)
      g += bolted_plate(13, 15, 5.5, 0.1)
    else:
      ring = [(x * 0.62, y * 0.62) for x, y in outline]
      g.append(f'<path d="{smooth_closed(ring, 0.9)}" fill="none" stroke="#1c1e22" stroke-width="7.6"/>')
      g.append(f'<path d="{smooth_closed(ring, 0.9)}" fill="none" stroke="#5e646e" stroke-width="6"/>')
      g.append(f'<path d="{smooth_closed([(x - 0.8, y - 0.8) for x, y in ring], 0.9)}" fill="none" stroke="#b8c0cc" '
               f'stroke-width="1.2" opacity="0.8"/>')
      for x, y in ring[::2]:
        g.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.2" fill="#d8dee6" stroke="#1c1e22" stroke-width="0.5"/>')
      g += iron_band(edge_point(outline, 0), edge_point(outline, 180), 6.0)
      g += bolted_plate(0, 0, 6.5, 0.5)
    if hot:
      g.append(f'<circle cx="0" cy="0" r="{n(ROCK_R)}" fill="url(#heat)" opacity="0.35"/>')
    # The rocks end the run at a touch: they wear the danger rim on their own edge, so shape and cell stay.
    g.append(danger_edge([f'<path d="{smooth_closed(outline, 0.9)}"/>'], 1.8, 1.1))
    return "".join(g)

  body = [f'<g transform="translate({n(c + f * ROCK_SIZE)},{n(c)})">{frame(f == 0)}</g>' for f in range(2)]
  svg = svg_doc(ROCK_SIZE * 2, ROCK_SIZE, "\n".join(defs), "\n".join(body))
  grid = Body(ROCK_SIZE, ROCK_SIZE)
  grid.path(smooth_closed([(x + c, y + c) for x, y in outline], 0.9))
  return svg, centred_circle(grid.done(), c, c)


def catalogue(write_files=True):
  """Writes the pictures (unless told not to) and returns their sprites.ini sections."""
  sections = []
  boss = Ship("spr_battle_boss_17", "bosses/battle_boss_17.svg", FRAMES, 168, 168, quarry, PAL, eye=360.0,
              edge=0.55, phases=PHASES, shape="circle")
  svg = boss.build()
  if write_files:
    write(boss.file, svg)
  sections.append(boss.section())
  for suffix, seed, colours, kind in ROCKS:
    svg, shape = armoured_rock(seed, colours, kind)
    file = f"bosses/battle_boss_17_rock_{suffix}.svg"
    if write_files:
      write(file, svg)
    sections.append(ini_section(f"spr_battle_boss_17_rock_{suffix}", file, 2, ROCK_SIZE, ROCK_SIZE,
                                (ROCK_SIZE / 2, ROCK_SIZE / 2), shape))
  return sections


def main():
  ini_only = "--ini" in sys.argv[1:]
  sections = catalogue(not ini_only)
  if ini_only:
    print("\n".join(sections))


if __name__ == "__main__":
  main()
