#!/usr/bin/env python3
"""Shows a screenshot as a player with a red-green colour-vision deficiency sees it, and measures how
far apart two colours stay.

The simulation is the full-severity deuteranopia or protanopia matrix of Machado, Oliveira and
Fernandes (2009), applied in linear RGB. Use it on the runner's --screenshot pictures, side by side
with the originals: what tells two things apart must survive it (a shape, a symbol, a brightness).

Run: python3 tools/art/cvd.py deuteranopia shot.png shot-deut.png
     python3 tools/art/cvd.py protanopia shot.png shot-prot.png
     python3 tools/art/cvd.py distance '#e03030' '#d0a020'    (RGB distance, normal and simulated)
"""
import math
import sys

from pngkit import read_png, write_png

MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}


def to_linear(c):
  c /= 255
  return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_byte(c):
  c = min(1.0, max(0.0, c))
  c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
  return round(c * 255)


def simulate(rgb, kind):
  lin = [to_linear(v) for v in rgb]
  return tuple(to_byte(sum(m * v for m, v in zip(row, lin))) for row in MATRICES[kind])


def hex_rgb(h):
  h = h.lstrip("#")
  return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def distance(a, b):
  return math.dist(a, b)


def simulate_png(kind, src, dst):
  w, h, ch, rows = read_png(src)
  cache = {}
  out = []
  for row in rows:
    line = bytearray(row)
    for i in range(0, len(line), ch):
      key = bytes(line[i:i + 3])
      if key not in cache:
        cache[key] = bytes(simulate(key, kind))
      line[i:i + 3] = cache[key]
    out.append(line)
  write_png(dst, w, h, ch, out)


def main(argv):
  if len(argv) == 3 and argv[0] == "distance":
    a, b = hex_rgb(argv[1]), hex_rgb(argv[2])
    print(f"normal {distance(a, b):.0f}")
    for kind in MATRICES:
      print(f"{kind} {distance(simulate(a, kind), simulate(b, kind)):.0f}")
    return 0
  if len(argv) == 3 and argv[0] in MATRICES:
    simulate_png(*argv)
    return 0
  print(__doc__, file=sys.stderr)
  return 2


if __name__ == "__main__":
  sys.exit(main(sys.argv[1:]))
