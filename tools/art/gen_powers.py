#!/usr/bin/env python3
"""Effects of the special powers and of losing a life.

- shield: the shield bubble round the craft: a clear centre, a bright rim and an uneven ring of arcs
  and nodes, so that its slow rotation in game reads.
- bomb_blast: the bomb's blast disc, pure gradients so it stays smooth when drawn five times up.
- broken_glass: two crack patterns (fixed seeds), each round an impact point far from the frame's centre
  and kept to a ring round it (see GLASS below).
- speed_streaks: streaks rushing down the left and right edges of the screen, clear in the middle.

Run: python3 tools/art/gen_powers.py   (writes assets/sprites/powers/*.svg)
"""
import math
import random

from svgkit import linear, linear_box, n, points, polar, radial, svg_doc, write


def arc(cx, cy, r, a0, a1):
  """An arc path from angle a0 to a1 (degrees, clockwise from up)."""
  x0, y0 = cx + r * math.sin(math.radians(a0)), cy - r * math.cos(math.radians(a0))
  x1, y1 = cx + r * math.sin(math.radians(a1)), cy - r * math.cos(math.radians(a1))
  large = 1 if (a1 - a0) % 360 > 180 else 0
  return f"M{n(x0)},{n(y0)} A{n(r)},{n(r)} 0 {large} 1 {n(x1)},{n(y1)}"


def shield():
  s, c = 120, 60
  defs = [
      radial("bubble", [(0, "#60d8ff", 0.0), (0.6, "#60d8ff", 0.06), (0.84, "#70e0ff", 0.2),
                        (0.94, "#a0f0ff", 0.55), (0.975, "#e0faff", 0.75), (1, "#80e8ff", 0)]),
      radial("node", [(0, "#ffffff", 1), (0.35, "#c8f8ff", 0.85), (1, "#60d8ff", 0)]),
      linear_box("gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.35), (1, "#ffffff", 0)]),
  ]
  body = [f'<circle cx="{c}" cy="{c}" r="57" fill="url(#bubble)"/>']
  # Outer ring: six arcs of uneven length with a node at one end of each.
  outer = [(8, 62), (74, 104), (118, 196), (208, 232), (246, 300), (314, 350)]
  for a0, a1 in outer:
    body.append(f'<path d="{arc(c, c, 52, a0, a1)}" fill="none" stroke="#bff6ff" stroke-width="2.4" '
                f'stroke-linecap="round" opacity="0.85"/>')
  for a0, a1 in outer:
    x, y = c + 52 * math.sin(math.radians(a1)), c - 52 * math.cos(math.radians(a1))
    body.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="3.6" fill="url(#node)"/>')
  # Inner ring: three long thin arcs, offset against the outer ones.
  for a0, a1 in ((30, 130), (160, 250), (280, 345)):
    body.append(f'<path d="{arc(c, c, 46, a0, a1)}" fill="none" stroke="#80e4ff" stroke-width="1.2" '
                f'stroke-linecap="round" opacity="0.7"/>')
  # Chevron ticks between the rings point along the direction of spin.
  for a in (68, 202, 306):
    p = []
    for da, r in ((-4, 47.5), (0, 49.2), (-4, 50.9)):
      x, y = c + r * math.sin(math.radians(a + da)), c - r * math.cos(math.radians(a + da))
      p.append((x, y))
    body.append(f'<polyline points="{points(p)}" fill="none" stroke="#e8fcff" stroke-width="1.1" '
                f'stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>')
  body.append('<path d="M22,42 A42,42 0 0 1 60,17 A50,50 0 0 0 26,48 Z" fill="url(#gloss)"/>')
  return svg_doc(s, s, "\n".join(defs), "\n".join(body))


def bomb_blast():
  s, c = 100, 50
  defs = [
      radial("blast", [(0, "#ffffff", 1), (0.35, "#fff4c8", 0.92), (0.7, "#ffc850", 0.62),
                       (0.86, "#ffe490", 0.82), (0.92, "#ffffff", 1), (0.96, "#ffb050", 0.7),
                       (1, "#ff8020", 0)]),
  ]
  # Kept clear of the edge: it is drawn up to five times its size.
  body = [f'<circle cx="{c}" cy="{c}" r="49" fill="url(#blast)"/>']
  return svg_doc(s, s, "\n".join(defs), "\n".join(body))


# The broken glass is drawn centred on a random point of the middle of the screen at a random angle,
# so its cracks keep to a ring round the picture's centre: whatever the angle they fall towards the
# screen's edges and leave the middle, where the hazards come, clear.
GLASS = 1000            # frame size; the centre is the sprite's origin
GLASS_CLEAR = 300       # nothing nearer the centre than this
GLASS_REACH = 492       # nor farther (the rasteriser has no clipping)


def crack_frame(seed, ox, impact_r):
  """One crack pattern in a GLASS x GLASS cell whose left edge is at ox: a star of cracks round an
  impact `impact_r` from the centre, rings of crushed glass round it and long cracks running away
  along the ring."""
  rnd = random.Random(seed)
  c = GLASS / 2
  cx, cy = ox + c, c
  ix, iy = cx + impact_r, cy

  def inside(x, y):
    d = math.hypot(x - cx, y - cy)
    return GLASS_CLEAR <= d <= GLASS_REACH

  def grow(x, y, a, length, step=(9, 22), wander=0.09, turn=0.0):
    """A jagged crack from x, y heading a; it stops where it would leave the ring."""
    pts, travelled = [(x, y)], 0.0
    while travelled < length:
      d = rnd.uniform(*step)
      a += rnd.uniform(-wander, wander) + turn
      nx, ny = x + d * math.cos(a), y + d * math.sin(a)
      if not inside(nx, ny):
        break
      x, y, travelled = nx, ny, travelled + d
      pts.append((x, y))
    return pts

  main, thin, glass = [], [], []
  # The star round the impact: short towards the middle, where the ring stops it, long outwards.
  k = rnd.randint(11, 14)
  rays = []
  for i in range(k):
    a = (i + rnd.uniform(-0.3, 0.3)) * 2 * math.pi / k
    r0 = rnd.uniform(3, 6)
    ray = grow(ix + r0 * math.cos(a), iy + r0 * math.sin(a), a, rnd.uniform(70, 165))
    if len(ray) > 1:
      rays.append((a, ray))
      main.append(ray)
  # Rings of crushed glass between neighbouring rays, some missing, a few pieces catching the light.
  for ring in (18, 40, 68):
    for j in range(len(rays)):
      a0, b0 = rays[j][0], rays[(j + 1) % len(rays)][0]
      if b0 < a0:
        b0 += 2 * math.pi
      if rnd.random() < 0.3:
        continue
      pa = (ix + ring * math.cos(a0), iy + ring * math.sin(a0))
      pb = (ix + ring * math.cos(b0), iy + ring * math.sin(b0))
      rm = ring * rnd.uniform(0.9, 1.04)
      pm = (ix + rm * math.cos((a0 + b0) / 2), iy + rm * math.sin((a0 + b0) / 2))
      if not all(inside(*p) for p in (pa, pm, pb)):
        continue
      thin.append([pa, pm, pb])
      if ring < 68 and rnd.random() < 0.35:
        inner = ring * 0.6
        glass.append(([pa, pm, pb, (ix + inner * math.cos(b0), iy + inner * math.sin(b0)),
                       (ix + inner * math.cos(a0), iy + inner * math.sin(a0))], rnd.uniform(0.06, 0.14)))
  # Long cracks running round the ring both ways from the star, bending with it.
  for side in (-1, 1):
    for _ in range(rnd.randint(1, 2)):
      r = impact_r + rnd.uniform(-40, 60)
      a = side * math.pi / 2 + rnd.uniform(-0.35, 0.35)
      x0, y0 = ix + rnd.uniform(10, 30) * math.cos(a), iy + rnd.uniform(10, 30) * math.sin(a)
      crack = grow(x0, y0, a, rnd.uniform(260, 420), step=(14, 30), wander=0.12, turn=side * 14 / max(r, 1) * 0.9)
      if len(crack) > 2:
        main.append(crack)
  # Branches off the longer cracks.
  for line in list(main):
    if len(line) < 6:
      continue
    for _ in range(rnd.randint(0, 2)):
      j = rnd.randint(2, len(line) - 3)
      (x0, y0), (x1, y1) = line[j], line[j + 1]
      a = math.atan2(y1 - y0, x1 - x0) + rnd.choice((-1, 1)) * rnd.uniform(0.4, 0.9)
      br = grow(x0, y0, a, rnd.uniform(25, 70), step=(8, 16))
      if len(br) > 1:
        thin.append(br)

  def group(lines, stroke, width, opacity):
    return (f'<g fill="none" stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="{opacity}">'
            + "".join(f'<polyline points="{points(l)}"/>' for l in lines) + '</g>')

  out = [f'<polygon points="{points(poly)}" fill="#e8f6ff" opacity="{n(op)}"/>' for poly, op in glass]
  # A dark edge under every crack keeps it readable over bright hazards and backgrounds.
  out.append(group(main, "#06101e", 3.2, 0.35))
  out.append(group(main, "#a8dcff", 4, 0.16))
  out.append(group(main, "#f4fbff", 1.5, 0.85))
  out.append(group(thin, "#06101e", 2, 0.25))
  out.append(group(thin, "#d8f0ff", 0.9, 0.7))
  crush = []
  for i in range(9):
    a = i * 2 * math.pi / 9 + rnd.uniform(-0.2, 0.2)
    crush.append((ix + rnd.uniform(4, 9) * math.cos(a), iy + rnd.uniform(4, 9) * math.sin(a)))
  out.append(f'<circle cx="{n(ix)}" cy="{n(iy)}" r="20" fill="url(#impact)"/>')
  out.append(f'<polygon points="{points(crush)}" fill="#ffffff" opacity="0.55" stroke="#ffffff" '
             f'stroke-width="0.8" stroke-linejoin="round"/>')
  return "".join(out)


def broken_glass():
  defs = [radial("impact", [(0, "#ffffff", 0.8), (0.4, "#e0f4ff", 0.35), (1, "#c0e8ff", 0)])]
  body = [crack_frame(seed, i * GLASS, r) for i, (seed, r) in enumerate(((7101, 390), (7202, 350)))]
  return svg_doc(GLASS * 2, GLASS, "\n".join(defs), "\n".join(body))


def speed_streaks():
  w, h = 800, 480
  rnd = random.Random(8080)
  defs = [
      linear_box("streak", 0, 0, 0, 1, [(0, "#c8ecff", 0), (0.7, "#e8f8ff", 0.6), (1, "#ffffff", 1)]),
      linear("edgeL", 0, 0, 170, 0, [(0, "#9ad8ff", 0.22), (1, "#9ad8ff", 0)]),
      linear("edgeR", 800, 0, 630, 0, [(0, "#9ad8ff", 0.22), (1, "#9ad8ff", 0)]),
  ]
  body = ['<rect x="0" y="0" width="170" height="480" fill="url(#edgeL)"/>',
          '<rect x="630" y="0" width="170" height="480" fill="url(#edgeR)"/>']
  for side in (0, 1):
    for _ in range(80):
      u = rnd.random()
      d = 2 + 200 * u * u  # most streaks hug the edge
      x = d if side == 0 else w - d
      length = rnd.uniform(40, 170) * (1.15 - 0.6 * u)
      y1 = rnd.uniform(-20, h + 20)
      y0 = y1 - length
      half = rnd.uniform(0.5, 1.6) * (1.2 - 0.6 * u)
      op = (0.85 - 0.7 * u) * rnd.uniform(0.55, 1.0)
      if op < 0.05:
        continue
      y0c, y1c = max(0.0, y0), min(float(h), y1)
      if y1c - y0c < 6:
        continue
      tri = [(x, y0c), (x + half, y1c - half * 2), (x, y1c), (x - half, y1c - half * 2)]
      body.append(f'<polygon points="{points(tri)}" fill="url(#streak)" opacity="{n(op)}"/>')
  return svg_doc(w, h, "\n".join(defs), "\n".join(body))


def main():
  write("powers/shield.svg", shield())
  write("powers/bomb_blast.svg", bomb_blast())
  write("powers/broken_glass.svg", broken_glass())
  write("powers/speed_streaks.svg", speed_streaks())


if __name__ == "__main__":
  main()
