#!/usr/bin/env python3
"""Level backgrounds (a base and a star layer the level scrolls twice, at two speeds) and the menu background.

back_level_0 is the opaque deep-space base; back_level_1 is the transparent star layer, drawn twice and
scrolled faster on top of it. The base is all smooth glows on near-black, which an 8-bit rasteriser
shows as bands and dark rims (it rounds every blend down, so each faint glow's edge loses a step): it
is painted here in floating point and written as a PNG with an 8 x 8 ordered dither, so its steps are
finer than a pixel and no contour shows, even on a dim OLED screen. Anything crossing an edge is drawn again one tile over, so each
picture tiles seamlessly (the rasteriser simply drops what falls outside the picture).

Run: python3 tools/art/gen_backgrounds.py   (writes assets/sprites/backgrounds/back_level_0.png, the star
layers' SVGs and menu/menu_backdrop.svg; the painting takes some seconds)
"""
import math
import random

import os

from pngkit import write_png
from svgkit import SPRITES_DIR, glow, hex_to_rgb, linear, mix, n, points, radial, svg_doc, write

W, H = 800, 480


def wrapped(x, y, extent):
  """Positions at which to draw something of the given extent so the tile wraps (both ways, harmless)."""
  xs = [x] + ([x + W] if x - extent < 0 else []) + ([x - W] if x + extent > W else [])
  ys = [y] + ([y + H] if y - extent < 0 else []) + ([y - H] if y + extent > H else [])
  return [(px, py) for px in xs for py in ys]


def nebula_gradients(colours):
  return "\n".join(radial(f"neb{i}", [(0, c, 1), (0.45, c, 0.55), (1, c, 0)]) for i, c in enumerate(colours))


# The 8 x 8 ordered-dither thresholds: 8 divides the tile, so the pattern tiles with it.
BAYER = [[0, 32, 8, 40, 2, 34, 10, 42], [48, 16, 56, 24, 50, 18, 58, 26], [12, 44, 4, 36, 14, 46, 6, 38],
         [60, 28, 52, 20, 62, 30, 54, 22], [3, 35, 11, 43, 1, 33, 9, 41], [51, 19, 59, 27, 49, 17, 57, 25],
         [15, 47, 7, 39, 13, 45, 5, 37], [63, 31, 55, 23, 61, 29, 53, 21]]


def paint_glow(px, cx, cy, rx, ry, angle, colour, opacity):
  """Blends a rotated elliptical bell of colour over the picture, in floating point; the bell
  (1 - t^2)^2.2 eases down to nothing with no slope left at its rim."""
  ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
  ext = max(rx, ry)
  for y in range(max(0, int(cy - ext)), min(H, int(cy + ext) + 1)):
    dy = y + 0.5 - cy
    row = px[y]
    for x in range(max(0, int(cx - ext)), min(W, int(cx + ext) + 1)):
      dx = x + 0.5 - cx
      u = (dx * ca + dy * sa) / rx
      v = (-dx * sa + dy * ca) / ry
      t2 = u * u + v * v
      if t2 >= 1:
        continue
      a = opacity * (1 - t2) ** 2.2
      p = row[x]
      p[0] += (colour[0] - p[0]) * a
      p[1] += (colour[1] - p[1]) * a
      p[2] += (colour[2] - p[2]) * a


def paint_dot(px, cx, cy, r, colour, opacity):
  """A dust grain smaller than a pixel: its area spread over the pixels it touches."""
  reach = r + 0.75
  cells = []
  for y in range(max(0, int(cy - reach)), min(H, int(cy + reach) + 1)):
    for x in range(max(0, int(cx - reach)), min(W, int(cx + reach) + 1)):
      w = max(0.0, 1 - math.hypot(x + 0.5 - cx, y + 0.5 - cy) / reach)
      if w > 0:
        cells.append((x, y, w))
  total = sum(w for _, _, w in cells) or 1
  for x, y, w in cells:
    a = min(1.0, opacity * math.pi * r * r * w / total)
    p = px[y][x]
    for k in range(3):
      p[k] += (colour[k] - p[k]) * a


def write_dithered_png(rel_path, px):
  rows = []
  for y in range(H):
    line = bytearray()
    for x in range(W):
      d = (BAYER[y % 8][x % 8] + 0.5) / 64
      line += bytes(max(0, min(255, int(c + d))) for c in px[y][x])
    rows.append(line)
  path = os.path.join(SPRITES_DIR, rel_path)
  os.makedirs(os.path.dirname(path), exist_ok=True)
  write_png(path, W, H, 3, rows, by_left=True, level=9)
  print(f"wrote {rel_path} ({os.path.getsize(path)} bytes)")


def back_level_0():
  rnd = random.Random(7001)
  colours = ["#3a1e6e", "#143e6a", "#0e5a66", "#5a1e5a"]
  # The base: dark at both sides, a deep blue in the middle, in 0..255 floats.
  edge, middle = hex_to_rgb("#04050c"), hex_to_rgb("#0b1534")
  px = []
  for _ in range(H):
    row = []
    for x in range(W):
      t = 1 - abs((x + 0.5) / W * 2 - 1)
      row.append([edge[k] + (middle[k] - edge[k]) * t for k in range(3)])
    px.append(row)
  # A few large faint clouds, then smaller brighter wisps inside them.
  clouds = []
  for i in range(6):  # spread over a 3 x 2 grid so no side of the screen stays bare
    clouds.append(((i % 3 + 0.5) * W / 3 + rnd.uniform(-80, 80), (i // 3 + 0.5) * H / 2 + rnd.uniform(-60, 60),
                   rnd.uniform(140, 230), rnd.uniform(0.35, 0.7),
                   rnd.uniform(0, 180), rnd.randrange(len(colours)), rnd.uniform(0.16, 0.26)))
  for cx, cy, r, _sq, _a, ci, _op in list(clouds):
    for _ in range(3):
      clouds.append((cx + rnd.uniform(-0.6, 0.6) * r, cy + rnd.uniform(-0.5, 0.5) * r, r * rnd.uniform(0.3, 0.5),
                     rnd.uniform(0.3, 0.8), rnd.uniform(0, 180), (ci + rnd.randrange(2)) % len(colours),
                     rnd.uniform(0.12, 0.22)))
  for cx, cy, r, sq, a, ci, op in clouds:
    for gx, gy in wrapped(cx, cy, r):
      paint_glow(px, gx, gy, r, r * sq, a, hex_to_rgb(colours[ci]), op)
  # Very faint dust so the deepest layer is not empty.
  dust = hex_to_rgb("#b8c8ff")
  for _ in range(140):
    x, y = rnd.uniform(0, W), rnd.uniform(0, H)
    r = rnd.uniform(0.4, 0.8)
    op = rnd.uniform(0.15, 0.4)
    for gx, gy in wrapped(x, y, r):
      paint_dot(px, gx, gy, r, dust, op)
  write_dithered_png("backgrounds/back_level_0.png", px)


def star_layer(file, seed, count, rmin, rmax, halo_share, halo_scale, sparkles, min_gap):
  rnd = random.Random(seed)
  tints = ["#ffffff", "#ffffff", "#dce8ff", "#b4ccff", "#9cc4ff", "#fff4e0"]
  defs = [radial(f"halo{i}", [(0, c, 0.9), (0.3, c, 0.35), (1, c, 0)]) for i, c in enumerate(tints)]
  stars = []
  tries = 0
  while len(stars) < count and tries < count * 200:
    tries += 1
    x, y = rnd.uniform(0, W), rnd.uniform(0, H)
    # Distance on the torus, so spacing also holds across the wrapped edges.
    if any(min(abs(x - sx), W - abs(x - sx)) ** 2 + min(abs(y - sy), H - abs(y - sy)) ** 2 < min_gap ** 2
           for sx, sy, *_ in stars):
      continue
    r = rmin + (rmax - rmin) * rnd.random() ** 2.2  # mostly small, a few large
    stars.append((x, y, r, rnd.randrange(len(tints)), rnd.uniform(0.65, 1.0)))
  halos, cores, spark = [], [], []
  bright = sorted(range(len(stars)), key=lambda i: -stars[i][2])
  with_halo = set(bright[:int(len(stars) * halo_share)])
  with_sparkle = set(bright[:sparkles])
  for i, (x, y, r, ti, op) in enumerate(stars):
    hr = r * halo_scale
    arm = r * 5.5
    extent = max(r, hr if i in with_halo else 0, arm if i in with_sparkle else 0)
    for px, py in wrapped(x, y, extent):
      if i in with_halo:
        halos.append(glow(px, py, hr, hr, f"halo{ti}", op))
      if i in with_sparkle:
        thin = r * 0.35
        for a in (0, 90):
          pts = [(0, -arm), (thin, 0), (0, arm), (-thin, 0)]
          spark.append(f'<polygon points="{points(pts)}" fill="{tints[ti]}" opacity="{n(op * 0.85)}" '
                       f'transform="translate({n(px, 1)},{n(py, 1)}) rotate({a})"/>')
      cores.append(f'<circle cx="{n(px, 1)}" cy="{n(py, 1)}" r="{n(r)}" fill="{mix(tints[ti], "#ffffff", 0.5)}" '
                   f'opacity="{n(op)}"/>')
  body = "".join(halos) + "\n" + "".join(spark) + "\n" + "".join(cores)
  write(file, svg_doc(W, H, "\n".join(defs), body))


def menu_backdrop():
  rnd = random.Random(9001)
  pcx, pcy, pr = 470, 1180, 820  # planet: only its top cap shows, a curve across the bottom
  defs = [
      linear("sky", 0, 0, 0, H, [(0, "#03040a", 1), (0.35, "#070b1e", 1), (0.75, "#0d1538", 1), (1, "#141c4a", 1)]),
      nebula_gradients(["#3c1f78", "#134a78", "#6a2070", "#0f6070"]),
      radial("sun", [(0, "#ffffff", 1), (0.08, "#fff2d8", 0.9), (0.25, "#ffc890", 0.3), (1, "#ff9060", 0)]),
      # Planet lit from the upper left, where the sun sits.
      '<radialGradient id="planet" gradientUnits="userSpaceOnUse" cx="240" cy="330" r="720">'
      '<stop offset="0" stop-color="#3a9cc0"/><stop offset="0.3" stop-color="#1c5a8c"/>'
      '<stop offset="0.6" stop-color="#10265a"/><stop offset="1" stop-color="#070b22"/></radialGradient>',
      f'<radialGradient id="atmo" gradientUnits="userSpaceOnUse" cx="{pcx}" cy="{pcy}" r="{pr + 46}">'
      f'<stop offset="0" stop-color="#5ad8ff" stop-opacity="0"/>'
      f'<stop offset="{n((pr - 30) / (pr + 46), 4)}" stop-color="#5ad8ff" stop-opacity="0"/>'
      f'<stop offset="{n(pr / (pr + 46), 4)}" stop-color="#7ae4ff" stop-opacity="0.75"/>'
      f'<stop offset="{n((pr + 12) / (pr + 46), 4)}" stop-color="#4ab8ff" stop-opacity="0.3"/>'
      f'<stop offset="1" stop-color="#3a80ff" stop-opacity="0"/></radialGradient>',
      linear("rim", 60, 0, 800, 0, [(0, "#c8f4ff", 0.95), (0.45, "#8ee6ff", 0.7), (1, "#4a90d0", 0.15)]),
      radial("dust", [(0, "#ffffff", 1), (1, "#ffffff", 0)]),
  ]
  body = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky)"/>']
  # Nebulae, kept below the top strip where a banner may sit.
  for x, y, r, sq, a, ci, op in [(210, 230, 230, 0.5, -15, 0, 0.32), (300, 190, 120, 0.6, 20, 2, 0.22),
                                 (640, 200, 200, 0.45, 25, 1, 0.3), (560, 260, 110, 0.5, -10, 3, 0.2),
                                 (420, 300, 260, 0.3, 0, 1, 0.18)]:
    body.append(glow(x, y, r, r * sq, f"neb{ci}", op, a))

  def planet_top(x):
    dx = x - pcx
    return pcy - math.sqrt(pr * pr - dx * dx)

  dots = []
  for _ in range(190):
    x, y = rnd.uniform(0, W), rnd.uniform(0, H)
    if y > planet_top(x) - 6:
      continue
    calm = y < 60
    r = rnd.uniform(0.4, 0.9) if calm else 0.4 + 1.3 * rnd.random() ** 2.5
    op = rnd.uniform(0.2, 0.45) if calm else rnd.uniform(0.4, 1.0)
    fill = rnd.choice(["#ffffff", "#dce8ff", "#b4ccff", "#fff0dc"])
    if r > 1.2:
      body.append(glow(x, y, r * 4, r * 4, "dust", op * 0.25))
    dots.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="{n(r)}" fill="{fill}" opacity="{n(op)}"/>')
  body.append("".join(dots))
  # The sun: a soft glow upper left, with two faint flare spikes.
  body.append(glow(96, 160, 95, 95, "sun", 0.9))
  for a, L in ((0, 80), (90, 110)):
    pts = [(0, -L), (1.6, 0), (0, L), (-1.6, 0)]
    body.append(f'<polygon points="{points(pts)}" fill="#fff2dc" opacity="0.5" transform="translate(96,160) '
                f'rotate({a})"/>')
  # Planet body, surface bands (arcs kept inside the disc), atmosphere and lit rim.
  body.append(f'<circle cx="{pcx}" cy="{pcy}" r="{pr}" fill="url(#planet)"/>')
  for rm, h, a0, a1, colour, op in [(pr - 22, 7, -122, -64, "#7ad0e8", 0.22), (pr - 48, 10, -112, -58, "#2a7ab0", 0.3),
                                    (pr - 80, 13, -128, -70, "#5ab8d8", 0.16), (pr - 105, 9, -100, -52, "#1a4a80", 0.4),
                                    (pr - 38, 5, -78, -50, "#b0f0ff", 0.18)]:
    outer, inner = [], []
    for k in range(41):
      u = k / 40
      ang = math.radians(a0 + (a1 - a0) * u)
      hh = h * math.sin(math.pi * u) ** 0.7
      outer.append((pcx + (rm + hh) * math.cos(ang), pcy + (rm + hh) * math.sin(ang)))
      inner.append((pcx + (rm - hh) * math.cos(ang), pcy + (rm - hh) * math.sin(ang)))
    body.append(f'<polygon points="{points(outer + inner[::-1])}" fill="{colour}" opacity="{n(op)}"/>')
  body.append(f'<circle cx="{pcx}" cy="{pcy}" r="{pr + 46}" fill="url(#atmo)"/>')
  body.append(f'<circle cx="{pcx}" cy="{pcy}" r="{pr - 1}" fill="none" stroke="url(#rim)" stroke-width="2.2"/>')
  write("menu/menu_backdrop.svg", svg_doc(W, H, "\n".join(defs), "\n".join(body)))


def main():
  back_level_0()
  star_layer("backgrounds/back_level_1.svg", seed=7101, count=300, rmin=0.55, rmax=1.6, halo_share=0.12,
             halo_scale=3.2, sparkles=0, min_gap=9)
  menu_backdrop()


if __name__ == "__main__":
  main()
