#!/usr/bin/env python3
"""Hazards that fall, drift or strike down the play field: rocks, bombs, the web and the paint blob,
the meteor, the area mine, the lightning ray with its warning sign and the enemy missile.

Rocks are lumpy outlines (a few low sine waves round a circle plus jitter) filled with a radial
gradient lit from the top left like the craft, mottled, pitted with craters (a dark bowl with a lit
floor pushed towards the bottom right, squashed towards the rim as on a ball) and edged with a
thin rim light so that they read on the near-black backgrounds. Everything that spins is lit
evenly enough that the turning light does not show.

Run: python3 tools/art/gen_hazards.py          (writes assets/sprites/hazards/*.svg)
     python3 tools/art/gen_hazards.py --ini    (prints their sections for assets/sprites/sprites.ini)
"""
import math
import random
import sys

from shape_fit import Body, fairest
from svgkit import (DANGER, DANGER_KEY, danger_edge, glow, ini_section, linear_box, mix, n, points, radial, radial_box, radial_view, smooth_closed,
                    smooth_open, star_points, svg_doc, write)

TAU = 2 * math.pi
LIGHT_ANGLE = math.atan2(-1, -1)  # the top left, in screen angles (y down)


# ---- Rocks ---------------------------------------------------------------------------------------------

def rock_outline(rng, cx, cy, r, k=14, rough=0.14):
  """Points of a lumpy closed outline whose farthest point is r from the centre; also its nearest."""
  ph = [rng.uniform(0, TAU) for _ in range(3)]
  amp = [rough * 0.55 * rng.uniform(0.6, 1), rough * 0.4 * rng.uniform(0.6, 1), rough * 0.25]
  raw = []
  for i in range(k):
    a = TAU * (i + rng.uniform(-0.22, 0.22)) / k
    f = (1 + amp[0] * math.cos(2 * a + ph[0]) + amp[1] * math.cos(3 * a + ph[1])
         + amp[2] * math.cos(5 * a + ph[2]) + rng.uniform(-rough * 0.3, rough * 0.3))
    raw.append((a, f))
  top = max(f for _, f in raw)
  pts = [(cx + r * f / top * math.cos(a), cy + r * f / top * math.sin(a)) for a, f in raw]
  return pts, r * min(f for _, f in raw) / top


def arc_of(pts, cx, cy, centre, half_width, inset):
  """The run of outline points facing `centre` (an angle) within half_width, pulled in by inset."""
  m = len(pts)

  def off(i):
    x, y = pts[i % m]
    d = math.atan2(y - cy, x - cx) - centre
    return abs((d + math.pi) % TAU - math.pi)

  start = min(range(m), key=off)
  while off(start - 1) < half_width:
    start -= 1
  run = []
  i = start
  while off(i) < half_width and len(run) < m:
    x, y = pts[i % m]
    d = math.hypot(x - cx, y - cy) or 1
    run.append((x - (x - cx) / d * inset, y - (y - cy) / d * inset))
    i += 1
  return run


def crater(cx, cy, x, y, r_ball, cr, pal, op=1.0):
  """A bowl at (x, y) on a ball of radius r_ball centred at (cx, cy): squashed along the radius."""
  d = math.hypot(x - cx, y - cy)
  a = math.degrees(math.atan2(y - cy, x - cx))
  sq = math.sqrt(max(0.25, 1 - (d / r_ball) ** 2))
  rot = f'transform="rotate({n(a, 1)} {n(x, 1)} {n(y, 1)})"'
  o = "" if op >= 0.999 else f' opacity="{n(op)}"'
  lx, ly = x + cr * 0.2, y + cr * 0.2
  return [
      f'<g{o}>',
      # The lit outer lip on the far side of the light, then the bowl and its lit floor.
      f'<ellipse cx="{n(x + cr * 0.1, 1)}" cy="{n(y + cr * 0.1, 1)}" rx="{n(cr * sq * 1.12, 1)}" '
      f'ry="{n(cr * 1.12, 1)}" fill="{pal["lip"]}" opacity="0.55" '
      f'transform="rotate({n(a, 1)} {n(x + cr * 0.1, 1)} {n(y + cr * 0.1, 1)})"/>',
      f'<ellipse cx="{n(x, 1)}" cy="{n(y, 1)}" rx="{n(cr * sq, 1)}" ry="{n(cr, 1)}" fill="{pal["bowl"]}" '
      f'{rot}/>',
      f'<ellipse cx="{n(lx, 1)}" cy="{n(ly, 1)}" rx="{n(cr * sq * 0.74, 1)}" ry="{n(cr * 0.74, 1)}" '
      f'fill="{pal["floor"]}" transform="rotate({n(a, 1)} {n(lx, 1)} {n(ly, 1)})"/>',
      '</g>',
  ]


def lumpy_rock(rng, pre, cx, cy, r, pal, craters=5, rough=0.14, k=14, cracks=0, specks=10, rim=True, pits=0):
  """A whole rock: returns (defs, body, inner radius, outline).

  The inner radius lies halfway between the deepest dent and the mean radius: what stays inside the
  rim nearly all the way round, for the details placed on it. The outline is the edge's path data and
  stroke width, for the collision shape.
  """
  pts, r_in = rock_outline(rng, cx, cy, r, k, rough)
  defs = [
      radial_box(f"{pre}body", 0.36, 0.32, 0.78, [(0, pal["light"], 1), (0.45, pal["base"], 1),
                                                   (1, pal["dark"], 1)]),
  ]
  d = smooth_closed(pts, 0.85)
  edge = max(0.6, r * 0.05)
  body = [f'<path d="{d}" fill="url(#{pre}body)" stroke="{pal["edge"]}" stroke-width="{n(edge)}" '
          f'stroke-linejoin="round"/>']
  # Mottling: soft patches of a lighter and a darker tone.
  for i in range(max(3, craters)):
    a, dd = rng.uniform(0, TAU), rng.uniform(0, r_in * 0.55)
    pr = rng.uniform(0.18, 0.32) * r
    blob, _ = rock_outline(rng, cx + dd * math.cos(a), cy + dd * math.sin(a), pr, 8, 0.3)
    col = pal["mottle_a"] if i % 2 == 0 else pal["mottle_b"]
    body.append(f'<path d="{smooth_closed(blob)}" fill="{col}" opacity="0.35"/>')
  # Cracks: short jagged dark lines.
  for _ in range(cracks):
    a, dd = rng.uniform(0, TAU), rng.uniform(0.1, 0.45) * r_in
    x, y = cx + dd * math.cos(a), cy + dd * math.sin(a)
    h = rng.uniform(0, TAU)
    line = [(x, y)]
    for _ in range(rng.randint(3, 5)):
      h += rng.uniform(-0.7, 0.7)
      step = r * rng.uniform(0.08, 0.14)
      x, y = x + step * math.cos(h), y + step * math.sin(h)
      if math.hypot(x - cx, y - cy) > r_in * 0.85:
        break
      line.append((x, y))
    if len(line) > 2:
      body.append(f'<polyline points="{points(line)}" fill="none" stroke="{pal["bowl"]}" '
                  f'stroke-width="{n(max(0.5, r * 0.025))}" stroke-linecap="round" stroke-linejoin="round" '
                  f'opacity="0.8"/>')
  # Craters, largest first, kept inside the outline and mostly apart.
  placed = []
  sizes = sorted([rng.uniform(0.12, 0.27) * r for _ in range(craters)]
                 + [rng.uniform(0.05, 0.1) * r for _ in range(pits)], reverse=True)
  for cr in sizes:
    for _ in range(60):
      a, dd = rng.uniform(0, TAU), rng.uniform(0, r_in - cr * 1.25)
      x, y = cx + dd * math.cos(a), cy + dd * math.sin(a)
      if all(math.hypot(x - px, y - py) > (cr + pr) * 0.95 for px, py, pr in placed):
        placed.append((x, y, cr))
        body += crater(cx, cy, x, y, r_in, cr, pal)
        break
  # Specks: tiny pits and glints.
  for i in range(specks):
    a, dd = rng.uniform(0, TAU), rng.uniform(0, r_in * 0.85)
    x, y = cx + dd * math.cos(a), cy + dd * math.sin(a)
    col = pal["bowl"] if i % 3 else pal["light"]
    body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="{n(max(0.4, r * rng.uniform(0.02, 0.04)), 1)}" '
                f'fill="{col}" opacity="0.7"/>')
  r_mean = sum(math.hypot(x - cx, y - cy) for x, y in pts) / len(pts)
  if rim:
    lit = arc_of(pts, cx, cy, LIGHT_ANGLE, 1.25, max(0.6, r * 0.05))
    body.append(f'<path d="{smooth_open(lit, 0.85)}" fill="none" stroke="{pal["rim"]}" '
                f'stroke-width="{n(max(0.6, r * 0.035))}" stroke-linecap="round" opacity="0.55"/>')
    back = arc_of(pts, cx, cy, LIGHT_ANGLE + math.pi, 0.8, max(0.4, r * 0.03))
    body.append(f'<path d="{smooth_open(back, 0.85)}" fill="none" stroke="{pal["back"]}" '
                f'stroke-width="{n(max(0.5, r * 0.03))}" stroke-linecap="round" opacity="0.45"/>')
  # A rock is a hazard: it wears the danger rim, on its edge so that its cell and shape stay as they are.
  body.append(danger_edge([f'<path d="{d}"/>'], *rim_widths(r)))
  return defs, body, (r_in + r_mean) / 2, (d, edge)


def rim_widths(r):
  """The danger rim's amber and keyline widths for something of radius r: bolder on the big ones."""
  k = max(1.0, min(2.0, r / 26))
  return 1.5 * k, 0.9 * k


def round_shape(body):
  """The fairest circle for something that spins or is round: a box would turn with it."""
  return fairest([body.done()], kinds=("circle",))


def rock_shape(size, outline):
  d, edge = outline
  return round_shape(Body(size, size).path(d, stroke=edge))


GREY_BROWN = dict(light="#b4a490", base="#7a6a5e", dark="#302822", edge="#1c1612", mottle_a="#a89480",
                  mottle_b="#5a4c42", lip="#d4c4ae", bowl="#3e342c", floor="#7a6a5c", rim="#f0e2cc",
                  back="#8a7a9a")
STONE = dict(light="#b8ac9e", base="#7c7068", dark="#2c2622", edge="#1a1512", mottle_a="#b0a08c",
             mottle_b="#5c5048", lip="#dccbb6", bowl="#3a302a", floor="#7e7064", rim="#fff0da",
             back="#8a86a8")
# Lighter than the other rocks: it is the only hazard of its mode and must carry at a glance on its own.
RED_ROCK = dict(light="#eaa088", base="#b45440", dark="#4e1e16", edge="#180806", mottle_a="#c86a52",
                mottle_b="#4a1a14", lip="#e0907a", bowl="#34120e", floor="#7a3428", rim="#ffb89a",
                back="#c05838")


def rock():
  s, c = 36, 18
  rng = random.Random(101)
  defs, body, _, outline = lumpy_rock(rng, "r", c, c, 16.5, GREY_BROWN, craters=4, k=12, rough=0.16, specks=6)
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), rock_shape(s, outline)


def spinning_rock():
  s, c = 150, 75
  rng = random.Random(360)
  defs, body, _, outline = lumpy_rock(rng, "r", c, c, 72, STONE, craters=5, k=20, rough=0.14, cracks=7, specks=30, pits=9)
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), rock_shape(s, outline)


def spinning_rock_small():
  s, c = 70, 35
  rng = random.Random(361)
  defs, body, _, outline = lumpy_rock(rng, "r", c, c, 33, STONE, craters=4, k=15, rough=0.14, cracks=3, specks=14, pits=4)
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), rock_shape(s, outline)


def dodge_rock():
  """The dodge rock: dark red with faint embers in its cracks so it still reads on the dark field."""
  s, c = 56, 28
  rng = random.Random(56)
  defs, body, r_in, outline = lumpy_rock(rng, "r", c, c, 26, RED_ROCK, craters=5, k=14, rough=0.15, cracks=0, specks=10)
  defs.append(radial("ember", [(0, "#ffd080", 0.9), (0.4, "#ff6a20", 0.5), (1, "#ff3010", 0)]))
  seams = []
  for _ in range(4):
    a = rng.uniform(0, TAU)
    x, y = c + r_in * 0.2 * math.cos(a), c + r_in * 0.2 * math.sin(a)
    h = a + rng.uniform(-0.4, 0.4)
    line = [(x, y)]
    for _ in range(4):
      h += rng.uniform(-0.6, 0.6)
      x, y = x + 4 * math.cos(h), y + 4 * math.sin(h)
      if math.hypot(x - c, y - c) > r_in * 0.85:
        break
      line.append((x, y))
    seams.append(line)
  # The seams go under the craters so that the pits stay on top.
  glow = []
  for line in seams:
    if len(line) > 1:
      glow.append(f'<polyline points="{points(line)}" fill="none" stroke="#ff5a20" stroke-width="2.2" '
                  f'stroke-linecap="round" stroke-linejoin="round" opacity="0.35"/>')
      glow.append(f'<polyline points="{points(line)}" fill="none" stroke="#ffb050" stroke-width="0.8" '
                  f'stroke-linecap="round" stroke-linejoin="round" opacity="0.85"/>')
  body = body[:1] + glow + body[1:]
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), rock_shape(s, outline)


# ---- Bombs ---------------------------------------------------------------------------------------------

def spark(cx, cy, r):
  """A fuse spark: a glow, an eight-point star and a white centre."""
  star = star_points(cx, cy, r, r * 0.35, 8, 11)
  return [
      f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * 1.9)}" fill="url(#sparkglow)"/>',
      f'<polygon points="{points(star)}" fill="#ffe070" stroke="#fff8d0" stroke-width="0.4" '
      f'stroke-linejoin="round"/>',
      f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * 0.32)}" fill="#ffffff"/>',
  ]


BOMB_DEFS = [
    radial("halo", [(0, "#ff3020", 0), (0.62, "#ff3020", 0), (0.75, "#ff2a18", 0.45), (1, "#ff2010", 0)]),
    radial_box("shell", 0.36, 0.32, 0.75, [(0, "#7a7e90", 1), (0.35, "#2e3140", 1), (1, "#08090e", 1)]),
    radial("sparkglow", [(0, "#fff0a0", 0.95), (0.35, "#ffb030", 0.6), (1, "#ff6010", 0)]),
    radial_box("shine", 0.5, 0.5, 0.5, [(0, "#ffffff", 0.85), (1, "#ffffff", 0)]),
    linear_box("cap", 0, 0, 1, 0, [(0, "#6a6e78", 1), (0.4, "#c8ccd6", 1), (1, "#50545e", 1)]),
    radial("lamp", [(0, "#ffffff", 1), (0.3, "#ff5040", 0.95), (1, "#ff2010", 0)]),
]


def bomb_ball(cx, cy, r):
  """Black glossy shell with a red warning band; the red halo keeps it visible on the dark field."""
  band = (f"M{n(cx - r)},{n(cy - r * 0.08)} Q{n(cx)},{n(cy + r * 0.42)} {n(cx + r)},{n(cy - r * 0.08)} "
          f"L{n(cx + r * 0.97)},{n(cy + r * 0.22)} Q{n(cx)},{n(cy + r * 0.74)} {n(cx - r * 0.97)},"
          f"{n(cy + r * 0.22)} Z")
  return [
      f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * 1.45)}" fill="url(#halo)"/>',
      f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#shell)"/>',
      f'<path d="{band}" fill="#d81c14" stroke="#5a0806" stroke-width="0.4"/>',
      f'<ellipse cx="{n(cx - r * 0.36)}" cy="{n(cy - r * 0.4)}" rx="{n(r * 0.34)}" ry="{n(r * 0.22)}" '
      f'fill="url(#shine)" transform="rotate(-35 {n(cx - r * 0.36)} {n(cy - r * 0.4)})"/>',
      # The danger rim, not only the red halo, tells the shell from the sky and from a pickup.
      danger_edge([f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"/>'], 1.3, 0.7),
  ]


def bomb():
  s = 32
  cx, cy, r = 16, 19.5, 10
  body = bomb_ball(cx, cy, r) + [
      f'<rect x="{n(cx - 3.2)}" y="{n(cy - r - 2.4)}" width="6.4" height="3.8" rx="1" fill="url(#cap)" '
      f'stroke="#1a1c22" stroke-width="0.6"/>',
      f'<path d="M{n(cx + 1)},{n(cy - r - 2.2)} Q{n(cx + 3)},{n(cy - r - 6)} {n(cx + 6.4)},{n(cy - r - 4.6)}" '
      f'fill="none" stroke="#e8d0a0" stroke-width="1.3" stroke-linecap="round"/>',
  ] + spark(cx + 6.8, cy - r - 4.6, 3.3)
  # The shell with its rim and the cap: the fuse and its spark are a flicker, and anything coming at
  # the bomb meets the shell first.
  solid = Body(s, s).circle(cx, cy, r + 0.55).rect(cx - 3.5, cy - r - 2.7, 7, 4.4)
  return svg_doc(s, s, "\n".join(BOMB_DEFS), "\n".join(body)), round_shape(solid)


def moving_bomb():
  """A bomb on a sled: a steel collar, thruster pods both sides with cyan jets and a red lamp on top."""
  w, h = 40, 32
  cx, cy, r = 20, 17, 9.5
  defs = BOMB_DEFS + [
      linear_box("pod", 0, 0, 0, 1, [(0, "#d8dce6", 1), (0.45, "#8a909e", 1), (1, "#3a3e48", 1)]),
      radial("jetglow", [(0, "#a0f4ff", 0.8), (0.5, "#30c0ff", 0.35), (1, "#1080ff", 0)]),
      linear_box("jetl", 0, 0, 1, 0, [(0, "#30b0ff", 0), (0.5, "#80e8ff", 0.9), (1, "#ffffff", 1)]),
      linear_box("jetr", 0, 0, 1, 0, [(0, "#ffffff", 1), (0.5, "#80e8ff", 0.9), (1, "#30b0ff", 0)]),
  ]
  body = []
  for side in (-1, 1):
    body.append(f'<ellipse cx="{n(cx + side * 16.5)}" cy="{n(cy)}" rx="4" ry="4" fill="url(#jetglow)"/>')
    x0, x1 = cx + side * 15.2, cx + side * 19.8
    body.append(f'<path d="M{n(x0)},{n(cy - 2.2)} Q{n(x1)},{n(cy - 1.2)} {n(x1)},{n(cy)} Q{n(x1)},{n(cy + 1.2)} '
                f'{n(x0)},{n(cy + 2.2)} Z" fill="url(#jet{"l" if side < 0 else "r"})"/>')
  body += bomb_ball(cx, cy, r)
  body.append(f'<rect x="{n(cx - r - 1)}" y="{n(cy - 2)}" width="{n(2 * r + 2)}" height="4" rx="1.2" '
              f'fill="url(#pod)" stroke="#1a1c22" stroke-width="0.6"/>')
  for side in (-1, 1):
    px = cx + side * (r + 2.2)
    body.append(f'<rect x="{n(px - 2.6)}" y="{n(cy - 3.4)}" width="5.2" height="6.8" rx="1.8" fill="url(#pod)" '
                f'stroke="#1a1c22" stroke-width="0.6"/>')
    nx = cx + side * (r + 5.2)
    body.append(f'<rect x="{n(nx - 0.9)}" y="{n(cy - 2.4)}" width="1.8" height="4.8" rx="0.6" fill="#2a2e38" '
                f'stroke="#1a1c22" stroke-width="0.4"/>')
  body += [
      f'<rect x="{n(cx - 1.8)}" y="{n(cy - r - 1.6)}" width="3.6" height="2.6" rx="0.8" fill="url(#cap)" '
      f'stroke="#1a1c22" stroke-width="0.5"/>',
      f'<circle cx="{n(cx)}" cy="{n(cy - r - 2.4)}" r="3.2" fill="url(#lamp)"/>',
  ]
  # The shell, collar, pods, nozzles and the lamp's bright core; the jets are exhaust.
  solid = Body(w, h).circle(cx, cy, r + 0.55).rect(cx - r - 1.3, cy - 2.3, 2 * r + 2.6, 4.6)
  for side in (-1, 1):
    solid.rect(cx + side * (r + 2.2) - 2.9, cy - 3.7, 5.8, 7.4).rect(cx + side * (r + 5.2) - 1.1, cy - 2.6, 2.2, 5.2)
  solid.rect(cx - 2, cy - r - 1.8, 4, 3).circle(cx, cy - r - 2.4, 2)
  return svg_doc(w, h, "\n".join(defs), "\n".join(body)), fairest([solid.done()])


# ---- Web and paint -------------------------------------------------------------------------------------

def web():
  """A sticky web: radial threads and sagging rings, drawn as a wide faint glow under a thin bright line."""
  s, c = 70, 35
  rng = random.Random(70)
  spokes = 10
  angles = sorted(TAU * (i + rng.uniform(-0.2, 0.2)) / spokes for i in range(spokes))
  reach = [rng.uniform(29, 33) for _ in angles]
  threads = []
  for a, r in zip(angles, reach):
    threads.append(f"M{n(c + 2 * math.cos(a), 1)},{n(c + 2 * math.sin(a), 1)} "
                   f"L{n(c + r * math.cos(a), 1)},{n(c + r * math.sin(a), 1)}")
  rings = []
  outer = []
  knots = []
  for ring in range(5):
    base = 7.5 + ring * 5.4
    for i in range(spokes):
      a0, a1 = angles[i], angles[(i + 1) % spokes] + (TAU if i == spokes - 1 else 0)
      r0 = min(base + rng.uniform(-0.8, 0.8), reach[i] - 1)
      r1 = min(base + rng.uniform(-0.8, 0.8), reach[(i + 1) % spokes] - 1)
      p0 = (c + r0 * math.cos(a0), c + r0 * math.sin(a0))
      p1 = (c + r1 * math.cos(a1), c + r1 * math.sin(a1))
      am, rm = (a0 + a1) / 2, (r0 + r1) / 2 * 0.86  # sags towards the centre
      q = (c + rm * math.cos(am), c + rm * math.sin(am))
      q = (2 * q[0] - (p0[0] + p1[0]) / 2, 2 * q[1] - (p0[1] + p1[1]) / 2)
      q = ((q[0] + (p0[0] + p1[0]) / 2) / 2, (q[1] + (p0[1] + p1[1]) / 2) / 2)
      rings.append(f"M{n(p0[0], 1)},{n(p0[1], 1)} Q{n(q[0], 1)},{n(q[1], 1)} {n(p1[0], 1)},{n(p1[1], 1)}")
      if ring == 4:
        outer.append(rings[-1])
      if rng.random() < 0.4:
        knots.append(p0)
  strands = " ".join(threads + rings)
  defs = [
      radial("halo", [(0, "#b0ff60", 0.35), (0.55, "#60ff90", 0.16), (1, "#30e0a0", 0)]),
      radial("dew", [(0, "#ffffff", 1), (0.4, "#e8ffb0", 0.9), (1, "#a0ff60", 0)]),
  ]
  body = [
      f'<circle cx="{c}" cy="{c}" r="35" fill="url(#halo)"/>',
      f'<path d="{strands}" fill="none" stroke="#80ff80" stroke-width="2.6" stroke-linecap="round" opacity="0.25"/>',
      f'<path d="{strands}" fill="none" stroke="#d8ffa0" stroke-width="1.0" stroke-linecap="round" opacity="0.95"/>',
      f'<circle cx="{c}" cy="{c}" r="3.4" fill="#e8ffc0" stroke="#80ff80" stroke-width="1"/>',
      # The danger rim runs along the outermost ring, which is drawn anyway.
      danger_edge([f'<path d="{" ".join(outer)}" stroke-linecap="round"/>'], 1.2, 0.6),
  ]
  for x, y in knots:
    body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="2.2" fill="url(#dew)"/>')
  # The bright threads and the hub; what they enclose is the web.
  solid = Body(s, s).path(strands, stroke=1.0, fill=False).circle(c, c, 3.9)
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), round_shape(solid)


def splat_outline(rng, cx, cy, rx, ry, k, spikes, spike_len, spike_w, wobble=0.06):
  """A paint splat round (cx, cy): an ellipse with wobble and narrow spikes flung outwards."""
  tips = [(rng.uniform(0, TAU), rng.uniform(0.5, 1.0) * spike_len) for _ in range(spikes)]
  ph = [rng.uniform(0, TAU) for _ in range(3)]
  pts = []
  for i in range(k):
    a = TAU * i / k
    f = 1 + wobble * (math.cos(3 * a + ph[0]) + 0.6 * math.cos(5 * a + ph[1]) + 0.4 * math.cos(8 * a + ph[2]))
    for ta, tl in tips:
      d = (a - ta + math.pi) % TAU - math.pi
      f += tl * math.exp(-(d / spike_w) ** 2)
    pts.append((cx + rx * f * math.cos(a), cy + ry * f * math.sin(a)))
  return pts


def drip(x, y, length, w):
  """A run of paint hanging from (x, y): a narrowing stem ending in a round drop."""
  return (f"M{n(x - w, 1)},{n(y, 1)} C{n(x - w * 0.6, 1)},{n(y + length * 0.5, 1)} {n(x - w * 0.45, 1)},"
          f"{n(y + length * 0.8, 1)} {n(x - w * 0.8, 1)},{n(y + length, 1)} "
          f"A{n(w * 0.8, 1)},{n(w * 0.8, 1)} 0 1 0 {n(x + w * 0.8, 1)},{n(y + length, 1)} "
          f"C{n(x + w * 0.45, 1)},{n(y + length * 0.8, 1)} {n(x + w * 0.6, 1)},{n(y + length * 0.5, 1)} "
          f"{n(x + w, 1)},{n(y, 1)} Z")


PAINT = dict(light="#ff9ae8", base="#f02ab8", dark="#8a0868", alt="#7cff3a", alt_dark="#2a9a10")


def paint_stain():
  """A falling blob of magenta paint with lime droplets, glossy and wobbly."""
  s, c = 60, 30
  rng = random.Random(60)
  pts = splat_outline(rng, c, c + 1, 19, 19, 48, 8, 0.16, 0.2, 0.05)
  defs = [
      radial("halo", [(0, "#ff40c0", 0.4), (0.6, "#ff40c0", 0.2), (1, "#ff40c0", 0)]),
      radial_box("paint", 0.4, 0.35, 0.75, [(0, PAINT["light"], 1), (0.45, PAINT["base"], 1),
                                             (1, PAINT["dark"], 1)]),
      radial_box("lime", 0.4, 0.35, 0.75, [(0, "#e0ffb0", 1), (0.5, PAINT["alt"], 1), (1, PAINT["alt_dark"], 1)]),
      radial_box("shine", 0.5, 0.5, 0.5, [(0, "#ffffff", 0.95), (1, "#ffffff", 0)]),
  ]
  body = [f'<circle cx="{c}" cy="{c}" r="30" fill="url(#halo)"/>',
          f'<path d="{smooth_closed(pts)}" fill="url(#paint)" stroke="#5a0444" stroke-width="0.8"/>']
  swirl, _ = rock_outline(rng, c + 3, c + 4, 7.5, 9, 0.35)
  body.append(f'<path d="{smooth_closed(swirl)}" fill="url(#lime)" opacity="0.95"/>')
  for a, d, r in ((0.6, 26, 2.6), (2.3, 25, 2.0), (3.9, 26.5, 1.7), (5.2, 24.5, 2.3)):
    x, y = c + d * math.cos(a), c + d * math.sin(a)
    fill = "url(#lime)" if a > 3 else "url(#paint)"
    body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="{n(r)}" fill="{fill}"/>')
  body.append(f'<ellipse cx="{c - 7}" cy="{c - 7}" rx="6" ry="3.6" fill="url(#shine)" '
              f'transform="rotate(-40 {c - 7} {c - 7})"/>')
  body.append(f'<circle cx="{c + 8}" cy="{c + 8}" r="1.6" fill="#ffffff" opacity="0.8"/>')
  body.append(danger_edge([f'<path d="{smooth_closed(pts)}"/>'], 1.4, 0.8))
  # The blob with its edge and the drops flying off it.
  solid = Body(s, s).path(smooth_closed(pts), stroke=0.8)
  for a, d, r in ((0.6, 26, 2.6), (2.3, 25, 2.0), (3.9, 26.5, 1.7), (5.2, 24.5, 2.3)):
    solid.circle(c + d * math.cos(a), c + d * math.sin(a), r)
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), round_shape(solid)


def paint_stain_800_480():
  """The paint that hits the screen: an opaque magenta splat over most of it, lime splashes on top,
  drips running down and a few gaps at the edges and corners.

  Each colour is drawn twice, first every piece with a wide dark stroke, then every piece filled
  only, so that the splat and its drips read as one shape with a single outline.
  """
  w, h = 800, 480
  cx, cy = 400, 232
  rng = random.Random(800480)
  defs = [
      radial_view("paint", 0.45, 0.4, 0.62, [(0, "#ff70d8", 1), (0.5, PAINT["base"], 1), (1, "#b01088", 1)]),
      radial_box("lime", 0.4, 0.36, 0.72, [(0, "#d8ffa0", 1), (0.5, PAINT["alt"], 1), (1, "#3cb818", 1)]),
      radial_box("shine", 0.5, 0.5, 0.5, [(0, "#ffffff", 0.7), (1, "#ffffff", 0)]),
  ]
  main = splat_outline(rng, cx, cy, 380, 226, 160, 16, 0.28, 0.07, 0.05)
  magenta = [(smooth_closed(main), "url(#paint)")]
  # Drips hang from the lowest edge above each spot, wherever that edge is still on screen.
  for i in range(11):
    x = 70 + i * 66 + rng.uniform(-18, 18)
    ys = [p[1] for p in main if abs(p[0] - x) < 10 and p[1] > cy]
    if not ys or max(ys) > h - 30:
      continue
    y0 = max(ys) - 12
    magenta.append((drip(x, y0, rng.uniform(28, 80), rng.uniform(6, 12)), "url(#paint)"))
  # Flung droplets beyond the splat.
  for _ in range(30):
    a = rng.uniform(0, TAU)
    d = rng.uniform(1.02, 1.25)
    x, y = cx + 390 * d * math.cos(a), cy + 240 * d * math.sin(a)
    if not (6 < x < w - 6 and 6 < y < h - 6):
      continue
    r = rng.uniform(4, 10)
    magenta.append((f"M{n(x - r, 1)},{n(y, 1)} a{n(r, 1)},{n(r, 1)} 0 1 0 {n(2 * r, 1)},0 "
                    f"a{n(r, 1)},{n(r, 1)} 0 1 0 {n(-2 * r, 1)},0 Z", "url(#paint)"))
  lime = []
  for (lx, ly, lr) in ((250, 170, 80), (565, 290, 70), (440, 118, 40), (175, 330, 34), (645, 140, 34)):
    pts = splat_outline(rng, lx, ly, lr, lr * 0.82, 60, 7, 0.35, 0.12, 0.08)
    lime.append((smooth_closed(pts), "url(#lime)"))
  body = []
  for pieces, edge in ((magenta, "#5a0444"), (lime, "#1e6a08")):
    body += [f'<path d="{d}" fill="{edge}" stroke="{edge}" stroke-width="5" stroke-linejoin="round"/>'
             for d, _ in pieces]
    body += [f'<path d="{d}" fill="{f}"/>' for d, f in pieces]
  # Gloss: soft streaks and glints where the light catches the wet paint.
  for (gx, gy, grx, gry, ang) in ((300, 110, 90, 22, -18), (520, 200, 60, 14, -22), (210, 150, 30, 9, -30),
                                  (610, 330, 50, 12, -15), (360, 330, 70, 14, -10)):
    body.append(f'<ellipse cx="{gx}" cy="{gy}" rx="{grx}" ry="{gry}" fill="url(#shine)" '
                f'transform="rotate({ang} {gx} {gy})"/>')
  for (gx, gy, gr) in ((250, 100, 6), (470, 180, 4), (580, 280, 5), (330, 320, 4), (150, 250, 3)):
    body.append(f'<circle cx="{gx}" cy="{gy}" r="{gr}" fill="#ffffff" opacity="0.85"/>')
  return svg_doc(w, h, "\n".join(defs), "\n".join(body))


# ---- Meteor and the area mine -------------------------------------------------------------------------

MOLTEN = dict(light="#9a7060", base="#4a3028", dark="#1a0e0a", edge="#120806", mottle_a="#6a4030",
              mottle_b="#2a1810", lip="#b08070", bowl="#1e100a", floor="#5a3020", rim="#ffd090",
              back="#ff8a30")


def flame(x, y, a, length, width, curl):
  """A flame tongue rooted at (x, y), pointing along angle a, its tip bent sideways by curl."""
  ca, sa = math.cos(a), math.sin(a)

  def at(u, v):  # u along the tongue, v across
    return x + u * ca - v * sa, y + u * sa + v * ca

  tip = at(length, curl * length)
  l0, r0 = at(0, -width), at(0, width)
  c1, c2 = at(length * 0.45, -width * 1.1), at(length * 0.75, curl * length * 0.6 - width * 0.3)
  c3, c4 = at(length * 0.75, curl * length * 0.6 + width * 0.5), at(length * 0.45, width * 1.1)
  return (f"M{n(l0[0], 1)},{n(l0[1], 1)} C{n(c1[0], 1)},{n(c1[1], 1)} {n(c2[0], 1)},{n(c2[1], 1)} "
          f"{n(tip[0], 1)},{n(tip[1], 1)} C{n(c3[0], 1)},{n(c3[1], 1)} {n(c4[0], 1)},{n(c4[1], 1)} "
          f"{n(r0[0], 1)},{n(r0[1], 1)} Z")


def random_meteor():
  """A burning rock: tongues and puffs of fire all round it (it spins) over a glow, then a dark crust
  with glowing seams and a hot rim."""
  s, c = 80, 40
  rng = random.Random(80)
  core = 19
  defs = [
      radial("halo", [(0, "#ffe080", 0.9), (0.45, "#ff9a30", 0.6), (0.75, "#ff5010", 0.22), (1, "#ff2000", 0)]),
      radial("fire", [(0, "#fff4b0", 0.95), (0.35, "#ffb030", 0.8), (0.75, "#ff6010", 0.35), (1, "#ff3000", 0)]),
      linear_box("f_out", 0, 0, 1, 1, [(0, "#ff6a18", 0.85), (1, "#ff3008", 0.75)]),
      linear_box("f_in", 0, 0, 1, 1, [(0, "#fff0a0", 0.95), (1, "#ffc040", 0.9)]),
  ]
  body = [f'<circle cx="{c}" cy="{c}" r="40" fill="url(#halo)"/>']
  # The fire is part of the meteor: the glow's bright middle, the tongues and the puffs' cores (where
  # their gradients stay above half opacity).
  solid = Body(s, s).circle(c, c, 21)

  def tongues(count, lmin, lmax, wid, grad, root):
    off = rng.uniform(0, TAU)
    for i in range(count):
      a = off + TAU * (i + rng.uniform(-0.25, 0.25)) / count
      d = flame(c + root * math.cos(a), c + root * math.sin(a), a, rng.uniform(lmin, lmax), wid,
                rng.uniform(0.05, 0.22))
      body.append(f'<path d="{d}" fill="url(#{grad})"/>')
      solid.path(d)

  tongues(10, 10, 19, 7.5, "f_out", core - 4)
  off = rng.uniform(0, TAU)
  for i in range(12):
    a = off + TAU * i / 12
    rr = core + rng.uniform(1, 5)
    x, y, rx, ry = c + rr * math.cos(a), c + rr * math.sin(a), rng.uniform(8, 11), rng.uniform(5.5, 7.5)
    body.append(glow(x, y, rx, ry, "fire", 0.95, math.degrees(a)))
    solid.ellipse(x, y, rx * 0.59, ry * 0.59, math.degrees(a))
  tongues(9, 5, 10, 4.5, "f_in", core - 3)
  rdefs, rbody, r_in, (edge, width) = lumpy_rock(rng, "m", c, c, core, MOLTEN, craters=3, k=12, rough=0.12, specks=5)
  solid.path(edge, stroke=width)
  defs += rdefs
  seams = []
  for _ in range(5):
    a = rng.uniform(0, TAU)
    x, y = c + rng.uniform(0, 6) * math.cos(a), c + rng.uniform(0, 6) * math.sin(a)
    h = rng.uniform(0, TAU)
    line = [(x, y)]
    for _ in range(4):
      h += rng.uniform(-0.7, 0.7)
      x, y = x + 3.2 * math.cos(h), y + 3.2 * math.sin(h)
      if math.hypot(x - c, y - c) > r_in * 0.9:
        break
      line.append((x, y))
    if len(line) > 1:
      seams.append(f'<polyline points="{points(line)}" fill="none" stroke="#ff7a20" stroke-width="2" '
                   f'stroke-linecap="round" stroke-linejoin="round" opacity="0.6"/>')
      seams.append(f'<polyline points="{points(line)}" fill="none" stroke="#ffe090" stroke-width="0.8" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')
  hot = rbody[0].replace('stroke="#120806"', 'stroke="#ff8a30"')
  body += [hot] + seams + rbody[1:]
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), round_shape(solid)


def area_bomb(lit):
  """An armoured mine: a ring of studs, riveted plates, a red eye and four lamps (lit, or dim)."""
  s, c = 64, 32
  lamp = "#ff3a2a" if lit else "#6a1810"
  defs = [
      radial("halo", [(0, "#ff4020", 0), (0.6, "#ff4020", 0), (0.74, "#ff3018", 0.5 if lit else 0.2),
                      (1, "#ff2010", 0)]),
      radial_box("armour", 0.38, 0.34, 0.78, [(0, "#c0c8d4", 1), (0.45, "#6a7482", 1), (1, "#20242c", 1)]),
      radial_box("plate", 0.38, 0.34, 0.78, [(0, "#9aa4b2", 1), (0.5, "#525a68", 1), (1, "#262a32", 1)]),
      linear_box("stud", 0, 0, 1, 1, [(0, "#e0e4ec", 1), (0.5, "#8a92a0", 1), (1, "#3a3e48", 1)]),
      radial_box("eye", 0.4, 0.36, 0.7, [(0, "#ffd0c0" if lit else "#c07060", 1), (0.35, "#ff3020" if lit
                                                                                   else "#a01810", 1),
                                         (1, "#500806" if lit else "#300604", 1)]),
      radial("lampglow", [(0, "#ffffff", 1), (0.3, lamp, 0.95), (1, lamp, 0)]),
      radial("lampdim", [(0, "#a04030", 1), (0.5, "#601810", 0.9), (1, "#401008", 0)]),
      radial_box("shine", 0.5, 0.5, 0.5, [(0, "#ffffff", 0.8), (1, "#ffffff", 0)]),
  ]
  body = [f'<circle cx="{c}" cy="{c}" r="32" fill="url(#halo)"/>']
  # Studs first so the hull covers their roots.
  for i in range(8):
    a = TAU * i / 8 + math.pi / 8
    x, y = c + 25.5 * math.cos(a), c + 25.5 * math.sin(a)
    body.append(f'<rect x="{n(x - 3.2, 1)}" y="{n(y - 3.2, 1)}" width="6.4" height="6.4" rx="1.6" fill="url(#stud)" '
                f'stroke="#14161c" stroke-width="0.7" transform="rotate({n(math.degrees(a) + 45, 1)} {n(x, 1)} '
                f'{n(y, 1)})"/>')
  octa = [(c + 24 * math.cos(TAU * i / 8), c + 24 * math.sin(TAU * i / 8)) for i in range(8)]
  body.append(f'<polygon points="{points(octa)}" fill="url(#armour)" stroke="#10121a" stroke-width="1.2" '
              f'stroke-linejoin="round"/>')
  body.append(danger_edge([f'<polygon points="{points(octa)}"/>'], 1.6, 0.9))
  # Four plates with seams between them.
  for i in range(4):
    a0 = TAU * i / 4 + 0.12
    a1 = TAU * (i + 1) / 4 - 0.12
    pts = []
    for k in range(7):
      a = a0 + (a1 - a0) * k / 6
      pts.append((c + 20.5 * math.cos(a), c + 20.5 * math.sin(a)))
    for k in range(7):
      a = a1 - (a1 - a0) * k / 6
      pts.append((c + 12.5 * math.cos(a), c + 12.5 * math.sin(a)))
    body.append(f'<polygon points="{points(pts)}" fill="url(#plate)" stroke="#14161c" stroke-width="0.7" '
                f'stroke-linejoin="round"/>')
    am = (a0 + a1) / 2
    for da in (-0.45, 0.45):
      x, y = c + 16.5 * math.cos(am + da), c + 16.5 * math.sin(am + da)
      body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="0.9" fill="#c8d0dc" stroke="#20242c" '
                  f'stroke-width="0.4"/>')
  # The lamps sit in the seams.
  for i in range(4):
    a = TAU * i / 4
    x, y = c + 16.5 * math.cos(a), c + 16.5 * math.sin(a)
    body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="2.2" fill="#1a0a08" stroke="#0c0e12" stroke-width="0.6"/>')
    if lit:
      body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="5" fill="url(#lampglow)"/>')
    else:
      body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="2" fill="url(#lampdim)"/>')
  body += [
      f'<circle cx="{c}" cy="{c}" r="11" fill="#1a1c24" stroke="#0a0b10" stroke-width="1"/>',
      f'<circle cx="{c}" cy="{c}" r="8.4" fill="url(#eye)"/>',
      f'<circle cx="{c}" cy="{c}" r="3" fill="{"#fff0e0" if lit else "#d08070"}" opacity="0.9"/>',
      f'<ellipse cx="{c - 3.4}" cy="{c - 3.6}" rx="3" ry="1.8" fill="url(#shine)" '
      f'transform="rotate(-40 {c - 3.4} {c - 3.6})"/>',
      f'<ellipse cx="{c - 9}" cy="{c - 10}" rx="7" ry="2.6" fill="url(#shine)" opacity="0.55" '
      f'transform="rotate(-45 {c - 9} {c - 10})"/>',
  ]
  return body, defs


def strip(frame_w, frame_h, frames):
  """Frames side by side: frames is a list of (defs, body) with ids unique per frame."""
  defs, body = [], []
  for i, (d, b) in enumerate(frames):
    defs += d
    body.append(f'<g transform="translate({n(i * frame_w)},0)">' + "".join(b) + "</g>")
  return svg_doc(frame_w * len(frames), frame_h, "\n".join(defs), "\n".join(body))


def prefixed(defs, body, pre):
  """Makes a frame's gradient ids unique: every id and url(#id) gets `pre` in front."""
  out_d = [d.replace('id="', f'id="{pre}') for d in defs]
  out_b = [b.replace("url(#", f"url(#{pre}") for b in body]
  return out_d, out_b


def area_bomb_strip():
  frames = []
  for i, lit in enumerate((True, False)):
    b, d = area_bomb(lit)
    frames.append(prefixed(d, b, f"f{i}"))
  # The armour and its ring of studs, the same in both frames.
  s, c = 64, 32
  solid = Body(s, s).polygon([(c + 24 * math.cos(TAU * i / 8), c + 24 * math.sin(TAU * i / 8)) for i in range(8)])
  solid.stroke([(c + 24 * math.cos(TAU * i / 8), c + 24 * math.sin(TAU * i / 8)) for i in range(8)], 1.2, closed=True)
  for i in range(8):
    a = TAU * i / 8 + math.pi / 8
    solid.rect(c + 25.5 * math.cos(a) - 3.55, c + 25.5 * math.sin(a) - 3.55, 7.1, 7.1, math.degrees(a) + 45)
  return strip(s, s, frames), round_shape(solid)


# ---- The ray and its warning ---------------------------------------------------------------------------

def ray_warning(bright):
  """A rounded hazard triangle with a bolt; the dim frame is the same sign, darker and without its glow."""
  s, c = 60, 30
  k = 1.0 if bright else 0.45
  yellow = mix("#000000", "#ffd21a", 0.35 + 0.65 * k)
  defs = [
      radial("halo", [(0, "#ffe040", 0.7 * k), (0.55, "#ffb020", 0.4 * k), (1, "#ff8010", 0)]),
      linear_box("sign", 0, 0, 0, 1, [(0, mix(yellow, "#ffffff", 0.35 * k), 1), (0.6, yellow, 1),
                                      (1, mix(yellow, "#a04000", 0.4), 1)]),
      linear_box("bolt", 0, 0, 0, 1, [(0, "#ffffff" if bright else "#c0c8d8", 1),
                                      (1, "#9ae8ff" if bright else "#607088", 1)]),
  ]
  tri = [(c, 9), (c + 20, 45.5), (c - 20, 45.5)]
  inner = [(c, 16.5), (c + 14.2, 42), (c - 14.2, 42)]
  bolt = [(c + 3.4, 19), (c - 6, 32.5), (c - 0.6, 32.5), (c - 3.6, 42.5), (c + 6.4, 28.5), (c + 1, 28.5),
          (c + 4.6, 19)]
  body = [
      f'<circle cx="{c}" cy="{c + 2}" r="30" fill="url(#halo)"/>' if bright else "",
      f'<polygon points="{points(tri)}" fill="{DANGER_KEY}" stroke="{DANGER_KEY}" stroke-width="9" '
      f'stroke-linejoin="round"/>',
      f'<polygon points="{points(tri)}" fill="url(#sign)" stroke="url(#sign)" stroke-width="7" '
      f'stroke-linejoin="round"/>',
      f'<polygon points="{points(tri)}" fill="none" stroke="#1a1208" stroke-width="1" stroke-linejoin="round" '
      f'opacity="0.6" transform="translate(0,0)"/>',
      f'<polygon points="{points(inner)}" fill="#161a24" stroke="#161a24" stroke-width="3" stroke-linejoin="round"/>',
      f'<polygon points="{points(bolt)}" fill="url(#bolt)" stroke="{"#ffffff" if bright else "#8090a8"}" '
      f'stroke-width="0.6" stroke-linejoin="round"/>',
  ]
  # Small chevrons under the sign point down to where the ray will fall.
  for i, y in enumerate((50, 55)):
    op = (0.95 - i * 0.35) * k
    body.append(f'<polyline points="{points([(c - 5, y), (c, y + 3.5), (c + 5, y)])}" fill="none" '
                f'stroke="{yellow}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round" '
                f'opacity="{n(op)}"/>')
  return defs, [b for b in body if b]


RAY_W, RAY_H = 40, 260
RAY_CORE = 6  # the main channel's bends stay within this of the middle, less 1.2 for the line


def bolt_path(rng, x0, y0, length, amp, step):
  """A jagged channel: it mostly zigzags from side to side, now and then it kinks twice the same way."""
  pts = [(x0, y0)]
  y, side = y0, 1
  while y < y0 + length:
    y = min(y0 + length, y + rng.uniform(step * 0.5, step * 1.4))
    if rng.random() < 0.75:
      side = -side
    pts.append((x0 + side * rng.uniform(amp * 0.25, amp), y))
  return pts


def ray(seed):
  """One frame of the ray: a glowing jagged channel down the middle with short branches; also the frame's
  solid parts (the channel with its bright glow, the branches)."""
  rng = random.Random(seed)
  c = RAY_W / 2
  main = bolt_path(rng, c, 0, RAY_H, RAY_CORE - 1.2, 9)
  main[0] = (c, 0)
  branches = []
  for _ in range(5):
    i = rng.randint(2, len(main) - 4)
    x, y = main[i]
    side = rng.choice((-1, 1))
    b = [(x, y)]
    for _ in range(rng.randint(2, 4)):
      x = max(3, min(RAY_W - 3, x + side * rng.uniform(3, 7)))
      y += rng.uniform(6, 12)
      b.append((x, y))
    branches.append(b)
  defs = [
      linear_box("col", 0, 0, 1, 0, [(0, "#4080ff", 0), (0.5, "#60b0ff", 0.28), (1, "#4080ff", 0)]),
      linear_box("fadeh", 0, 0, 0, 1, [(0, "#ffffff", 1), (0.9, "#e8f4ff", 1), (1, "#c0e0ff", 0.6)]),
  ]
  m = points(main)
  body = [
      f'<rect x="0" y="0" width="{RAY_W}" height="{RAY_H}" fill="url(#col)"/>',
      f'<polyline points="{m}" fill="none" stroke="#3a7aff" stroke-width="14" stroke-linejoin="round" '
      f'stroke-linecap="round" opacity="0.22"/>',
      f'<polyline points="{m}" fill="none" stroke="#60c0ff" stroke-width="7" stroke-linejoin="round" '
      f'stroke-linecap="round" opacity="0.55"/>',
  ]
  for b in branches:
    body.append(f'<polyline points="{points(b)}" fill="none" stroke="#80d0ff" stroke-width="3" '
                f'stroke-linejoin="round" stroke-linecap="round" opacity="0.45"/>')
    body.append(f'<polyline points="{points(b)}" fill="none" stroke="#e0f4ff" stroke-width="1" '
                f'stroke-linejoin="round" stroke-linecap="round"/>')
  body.append(f'<polyline points="{m}" fill="none" stroke="{DANGER_KEY}" stroke-width="6.4" stroke-linejoin="round" '
              f'stroke-linecap="round"/>')
  body.append(f'<polyline points="{m}" fill="none" stroke="{DANGER}" stroke-width="4.6" stroke-linejoin="round" '
              f'stroke-linecap="round"/>')
  body.append(f'<polyline points="{m}" fill="none" stroke="#ffffff" stroke-width="2.6" stroke-linejoin="round" '
              f'stroke-linecap="round"/>')
  solid = Body(RAY_W, RAY_H, scale=1).stroke(main, 7)
  for b in branches:
    solid.stroke(b, 3)
  return defs, body, solid.done()


def ray_shape(frames):
  """The fairest width for both bolts; the ray strikes down the whole of its height."""
  _, left, _, right, _ = fairest(frames, kinds=("box",), axis=RAY_W / 2)
  return ("box", left, 0, right, RAY_H)


# ---- Enemy missile -------------------------------------------------------------------------------------

def enemy_missile():
  """Pointing down: an exhaust flame at the top, fins, a red body with a white band, a dark nose below."""
  w, h = 14, 34
  c = w / 2
  defs = [
      radial("flame", [(0, "#ffffff", 1), (0.3, "#ffe070", 0.95), (0.65, "#ff8020", 0.55), (1, "#ff4010", 0)]),
      radial("halo", [(0, "#ff5020", 0.45), (0.6, "#ff3010", 0.18), (1, "#ff2010", 0)]),
      linear_box("hull", 0, 0, 1, 0, [(0, "#ff8a6a", 1), (0.4, "#e82a1a", 1), (1, "#6a0a06", 1)]),
      linear_box("nose", 0, 0, 1, 0, [(0, "#ffd8a0", 1), (0.45, "#ff9a20", 1), (1, "#8a3a08", 1)]),
      linear_box("fin", 0, 0, 1, 0, [(0, "#c8ccd6", 1), (1, "#505460", 1)]),
  ]
  hull = (f"M{n(c - 3.2)},8 L{n(c + 3.2)},8 L{n(c + 3.2)},24 C{n(c + 3.2)},28.5 {n(c + 1.2)},31.8 {n(c)},33.4 "
          f"C{n(c - 1.2)},31.8 {n(c - 3.2)},28.5 {n(c - 3.2)},24 Z")
  nose = (f"M{n(c - 3.2)},24.5 L{n(c + 3.2)},24.5 C{n(c + 3.2)},28.5 {n(c + 1.2)},31.8 {n(c)},33.4 "
          f"C{n(c - 1.2)},31.8 {n(c - 3.2)},28.5 {n(c - 3.2)},24.5 Z")
  body = [
      f'<ellipse cx="{n(c)}" cy="17" rx="7" ry="17" fill="url(#halo)"/>',
      f'<ellipse cx="{n(c)}" cy="4.6" rx="3.6" ry="4.6" fill="url(#flame)"/>',
      f'<polygon points="{points([(c - 3.2, 8), (c - 6.6, 5.4), (c - 6.6, 9.5), (c - 3.2, 14)])}" fill="url(#fin)" '
      f'stroke="#1a1c22" stroke-width="0.5" stroke-linejoin="round"/>',
      f'<polygon points="{points([(c + 3.2, 8), (c + 6.6, 5.4), (c + 6.6, 9.5), (c + 3.2, 14)])}" fill="url(#fin)" '
      f'stroke="#1a1c22" stroke-width="0.5" stroke-linejoin="round"/>',
      f'<rect x="{n(c - 2.2)}" y="6.4" width="4.4" height="2" fill="#3a3e48"/>',
      f'<path d="{hull}" fill="url(#hull)" stroke="#2a0604" stroke-width="0.6" stroke-linejoin="round"/>',
      f'<rect x="{n(c - 3.2)}" y="15.5" width="6.4" height="2.2" fill="#f4f0e8"/>',
      f'<path d="{nose}" fill="url(#nose)" stroke="#2a0604" stroke-width="0.5"/>',
      f'<polygon points="{points([(c - 0.8, 18.5), (c + 0.8, 18.5), (c + 0.8, 22.5), (c - 0.8, 22.5)])}" '
      f'fill="#ffffff" opacity="0.4"/>',
      danger_edge([f'<path d="{hull}"/>'], 1.0, 0.5),
  ]
  # The hull, the fins and the flame's bright core (its gradient above half opacity).
  solid = Body(w, h).path(hull, stroke=0.6).rect(c - 2.2, 6.4, 4.4, 2).ellipse(c, 4.6, 3.6 * 0.68, 4.6 * 0.68)
  for side in (-1, 1):
    fin = [(c + side * 3.2, 8), (c + side * 6.6, 5.4), (c + side * 6.6, 9.5), (c + side * 3.2, 14)]
    solid.polygon(fin).stroke(fin, 0.5, closed=True)
  return svg_doc(w, h, "\n".join(defs), "\n".join(body)), fairest([solid.done()], axis=c)


# ---- Catalogue -----------------------------------------------------------------------------------------

def main():
  ini_only = "--ini" in sys.argv[1:]
  out = []

  def emit(name, svg, frames, w, h, origin, shape):
    file = f"hazards/{name[4:]}.svg"
    if not ini_only:
      write(file, svg)
    out.append(ini_section(name, file, frames, w, h, origin, shape))

  def centred(name, made, frames, w, h):
    svg, shape = made
    emit(name, svg, frames, w, h, (w / 2, h / 2), shape)

  # Shapes come from the parts each picture draws solid (shape_fit.py); measure_shapes.py checks them
  # against the rasterised pictures.
  centred("spr_rock", rock(), 1, 36, 36)
  centred("spr_bomb", bomb(), 1, 32, 32)
  centred("spr_moving_bomb", moving_bomb(), 1, 40, 32)
  centred("spr_web", web(), 1, 70, 70)
  centred("spr_paint_stain", paint_stain(), 1, 60, 60)
  emit("spr_paint_stain_800_480", paint_stain_800_480(), 1, 800, 480, (400, 240), None)
  centred("spr_spinning_rock", spinning_rock(), 1, 150, 150)
  centred("spr_spinning_rock_small", spinning_rock_small(), 1, 70, 70)
  centred("spr_random_meteor", random_meteor(), 1, 80, 80)
  centred("spr_area_bomb", area_bomb_strip(), 2, 64, 64)
  warn = [prefixed(*ray_warning(b), f"f{i}") for i, b in enumerate((True, False))]
  emit("spr_ray_warning", strip(60, 60, warn), 2, 60, 60, (30, 30), None)
  rays = [ray(seed) for seed in (7, 19)]
  emit("spr_ray", strip(RAY_W, RAY_H, [prefixed(d, b, f"f{i}") for i, (d, b, _) in enumerate(rays)]), 2,
       RAY_W, RAY_H, (RAY_W / 2, 0), ray_shape([solid for _, _, solid in rays]))
  centred("spr_enemy_missile", enemy_missile(), 1, 14, 34)
  centred("spr_dodge_rock", dodge_rock(), 1, 56, 56)
  if ini_only:
    print("\n".join(out))


if __name__ == "__main__":
  main()
