#!/usr/bin/env python3
"""How well each hazard stands out from the level background, as WCAG contrast ratios.

Each picture is rasterised as the game draws it (measure_shapes.Rasteriser) and laid over the level's
deep-space base, back_level_0. Two figures per sprite, against the base's mean and against its
brightest tenth (a hazard crossing a nebula):

- body: the mean relative luminance of the sprite's solid pixels (alpha >= 0.5);
- edge: the brighter half of the solid pixels within 3 pixels of its outline, which is what meets the
  sky.

--cvd deuteranopia or protanopia runs the colours through that simulation first (cvd.py).

Run: python3 tools/art/measure_contrast.py                     (the hazards)
     python3 tools/art/measure_contrast.py spr_dodge_rock spr_bomb
"""
import argparse
import configparser
import os

from cvd import MATRICES, simulate, to_linear
from measure_shapes import DEFAULT_SPRITES, SPRITES_DIR, Rasteriser
from pngkit import read_png

SCALE = 2
EDGE = 3


def luminance(rgb):
  r, g, b = (to_linear(v) for v in rgb)
  return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
  hi, lo = max(a, b), min(a, b)
  return (hi + 0.05) / (lo + 0.05)


def background(raster, cat, cvd):
  sec = cat["back_level_0"]
  w, h = int(sec["width"]), int(sec["height"])
  path = os.path.join(SPRITES_DIR, sec["file"])
  if path.endswith(".png"):  # painted, not drawn: read as it is
    _, _, ch, rows = read_png(path)
    cols = [tuple(r[i:i + 3]) for r in rows for i in range(0, len(r), ch)]
  else:
    px = raster.rgba(path, w, h)
    cols = [tuple(px[i:i + 3]) for i in range(0, len(px), 4)]
  if cvd:
    cols = [simulate(c, cvd) for c in cols]
  lum = sorted(luminance(c) for c in cols)
  mean = sum(lum) / len(lum)
  mean_rgb = tuple(sum(c[k] for c in cols) / len(cols) for k in range(3))
  return mean, lum[int(len(lum) * 0.9)], mean_rgb


def sprite_figures(raster, sec, under, cvd):
  """Body and edge luminance of the middle frame, laid over the colour `under`."""
  frames, w, h = int(sec["frames"]), int(sec["width"]), int(sec["height"])
  sw, sh = w * SCALE, h * SCALE
  px = raster.rgba(os.path.join(SPRITES_DIR, sec["file"]), sw * frames, sh)
  f = frames // 2
  solid, col = {}, {}
  for y in range(sh):
    for x in range(sw):
      i = (y * sw * frames + f * sw + x) * 4
      r, g, b, a = px[i:i + 4]
      if a >= 128:
        k = a / 255
        c = tuple(round(v * k + u * (1 - k)) for v, u in zip((r, g, b), under))
        col[(x, y)] = simulate(c, cvd) if cvd else c
        solid[(x, y)] = True
  if not solid:
    return None
  body = [luminance(c) for c in col.values()]
  # The band within EDGE sprite pixels of the outline, peeled off ring by ring; its brighter half is
  # what the eye follows (a dark keyline round a bright rim is there for bright skies, not this one).
  band, rest = [], set(solid)
  for _ in range(EDGE * SCALE):
    ring = {p for p in rest if any((p[0] + dx, p[1] + dy) not in rest for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
    band += [luminance(col[p]) for p in ring]
    rest -= ring
  band.sort()
  top = band[len(band) // 2:]
  return sum(body) / len(body), sum(top) / len(top)


def main():
  ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
  ap.add_argument("sprites", nargs="*")
  ap.add_argument("--cvd", choices=sorted(MATRICES))
  args = ap.parse_args()
  cat = configparser.ConfigParser(interpolation=None)
  cat.read(os.path.join(SPRITES_DIR, "sprites.ini"))
  raster = Rasteriser()
  mean, bright, under = background(raster, cat, args.cvd)
  print(f"{'sprite':34} {'body/mean':>9} {'body/bright':>11} {'edge/mean':>9} {'edge/bright':>11}")
  for name in args.sprites or DEFAULT_SPRITES:
    if name not in cat:
      print(f"{name:34} not in the catalogue")
      continue
    got = sprite_figures(raster, cat[name], under, args.cvd)
    if not got:
      print(f"{name:34} nothing solid")
      continue
    body, edge = got
    print(f"{name:34} {ratio(body, mean):9.2f} {ratio(body, bright):11.2f} {ratio(edge, mean):9.2f} "
          f"{ratio(edge, bright):11.2f}")


if __name__ == "__main__":
  main()
