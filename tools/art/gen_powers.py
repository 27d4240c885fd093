#!/usr/bin/env python3
"""Effects of the special powers and of losing a life.

- escudo: the shield bubble round the craft: a clear centre, a bright rim and an uneven ring of arcs
  and nodes, so that its slow rotation in game reads.
- bomba_expansion: the bomb's blast disc, pure gradients so it stays smooth when drawn five times up.
- cristal_roto: two crack patterns (fixed seeds) from an impact point at the centre of each frame.
- efecto_velocidad: streaks rushing down the left and right edges of the screen, clear in the middle.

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


def escudo():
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


def bomba_expansion():
  s, c = 100, 50
  defs = [
      radial("blast", [(0, "#ffffff", 1), (0.35, "#fff4c8", 0.92), (0.7, "#ffc850", 0.62),
                       (0.86, "#ffe490", 0.82), (0.92, "#ffffff", 1), (0.96, "#ffb050", 0.7),
                       (1, "#ff8020", 0)]),
  ]
  # Kept clear of the edge: it is drawn up to five times its size.
  body = [f'<circle cx="{c}" cy="{c}" r="49" fill="url(#blast)"/>']
  return svg_doc(s, s, "\n".join(defs), "\n".join(body))


def crack_frame(seed, ox):
  """One crack pattern in a 320 x 320 cell whose left edge is at ox."""
  rnd = random.Random(seed)
  c, rmax = 160.0, 152.0
  cx, cy = ox + c, c
  k = rnd.randint(11, 14)
  rays = []
  for i in range(k):
    a = (i + rnd.uniform(-0.3, 0.3)) * 2 * math.pi / k
    length = rmax * rnd.uniform(0.55, 1.0)
    pts, r, ang = [], rnd.uniform(3, 6), a
    while r < length:
      pts.append((r, ang))
      r += rnd.uniform(9, 22)
      ang += rnd.uniform(-0.09, 0.09)
    pts.append((min(length, rmax), ang))
    rays.append(pts)

  def xy(r, a):
    return polar(cx, cy, r, a)

  def at_radius(ray, r):
    """The (r, angle) on a ray nearest to radius r, or None if the ray ends before it."""
    if ray[-1][0] < r:
      return None
    return min(ray, key=lambda p: abs(p[0] - r))

  glass, wide, main, thin = [], [], [], []
  # Concentric cracks between neighbouring rays, some missing.
  for ring in (22, 48, 84, 122):
    for i in range(k):
      a, b = at_radius(rays[i], ring), at_radius(rays[(i + 1) % k], ring)
      if not a or not b or rnd.random() < 0.3:
        continue
      mid_a = (a[1] + b[1] + (2 * math.pi if i == k - 1 else 0)) / 2
      mid = xy((a[0] + b[0]) / 2 * rnd.uniform(0.9, 1.02), mid_a)
      seg = [xy(*a), mid, xy(*b)]
      thin.append(seg)
      # Some of the pieces so outlined catch the light.
      if rnd.random() < 0.35 and ring < 122:
        a2 = at_radius(rays[i], ring * 0.62)
        b2 = at_radius(rays[(i + 1) % k], ring * 0.62)
        if a2 and b2:
          glass.append((seg + [xy(*b2), xy(*a2)], rnd.uniform(0.05, 0.13)))
  for ray in rays:
    line = [xy(r, a) for r, a in ray]
    wide.append(line)
    main.append(line)
    # A branch or two off the longer rays.
    if len(ray) > 4:
      for _ in range(rnd.randint(0, 2)):
        j = rnd.randint(2, len(ray) - 2)
        r, a = ray[j]
        side = rnd.choice((-1, 1))
        br = [(r, a)]
        for _ in range(rnd.randint(2, 3)):
          r = min(rmax, r + rnd.uniform(8, 18))
          a += side * rnd.uniform(0.04, 0.12)
          br.append((r, a))
        thin.append([xy(rr, aa) for rr, aa in br])

  out = []
  for poly, op in glass:
    out.append(f'<polygon points="{points(poly)}" fill="#e8f6ff" opacity="{n(op)}"/>')
  out.append(f'<g fill="none" stroke="#a8dcff" stroke-width="3" stroke-linecap="round" '
             f'stroke-linejoin="round" opacity="0.16">'
             + "".join(f'<polyline points="{points(l)}"/>' for l in wide) + '</g>')
  out.append(f'<g fill="none" stroke="#f0faff" stroke-width="1.1" stroke-linecap="round" '
             f'stroke-linejoin="round" opacity="0.75">'
             + "".join(f'<polyline points="{points(l)}"/>' for l in main) + '</g>')
  out.append(f'<g fill="none" stroke="#d0ecff" stroke-width="0.7" stroke-linecap="round" '
             f'stroke-linejoin="round" opacity="0.6">'
             + "".join(f'<polyline points="{points(l)}"/>' for l in thin) + '</g>')
  # The crushed spot where it struck.
  crush = []
  for i in range(9):
    a = i * 2 * math.pi / 9 + rnd.uniform(-0.2, 0.2)
    crush.append(xy(rnd.uniform(4, 9), a))
  out.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="16" fill="url(#impact)"/>')
  out.append(f'<polygon points="{points(crush)}" fill="#ffffff" opacity="0.45" stroke="#ffffff" '
             f'stroke-width="0.8" stroke-linejoin="round"/>')
  return "".join(out)


def cristal_roto():
  w, h = 320, 320
  defs = [radial("impact", [(0, "#ffffff", 0.7), (0.4, "#e0f4ff", 0.3), (1, "#c0e8ff", 0)])]
  body = [crack_frame(seed, i * w) for i, seed in enumerate((7101, 7202))]
  return svg_doc(w * 2, h, "\n".join(defs), "\n".join(body))


def efecto_velocidad():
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
  write("powers/clasico_escudo.svg", escudo())
  write("powers/power_up_bomba_expansion.svg", bomba_expansion())
  write("powers/cristal_roto.svg", cristal_roto())
  write("powers/efecto_velocidad.svg", efecto_velocidad())


if __name__ == "__main__":
  main()
