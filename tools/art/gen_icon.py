#!/usr/bin/env python3
"""The game's icon for desktops (packaging/vextrel.svg, installed with the desktop entry): the first
craft of gen_craft.py, level and nose up, on a round-cornered square of deep space with a blue glow
behind it, a few stars and its engines' light, so the icon is the craft the player starts with.

Run: python3 tools/art/gen_icon.py   (writes packaging/vextrel.svg)
"""
import os
import random

import gen_craft
from svgkit import linear_box, n, radial, svg_doc

SIZE = 256
LEVEL = (gen_craft.FRAMES - 1) // 2  # the craft's level frame
CRAFT_SPAN = 212  # the craft's cell drawn this wide
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "vextrel.svg")


def icon():
  craft = gen_craft.CRAFT[0]
  model = craft["model"]()
  pal = craft["palette"]
  # The same fit as the craft's own picture, so it looks as it does in the game.
  reach = 0.0
  for f in range(gen_craft.FRAMES):
    view = gen_craft.View(f)
    for part in model.parts:
      reach = max(reach, *gen_craft.extent(part, view))
  fit = min(1.0, (gen_craft.HALF - gen_craft.MARGIN) / reach)
  defs = [
      linear_box("sky", 0, 0, 0.4, 1, [(0, "#1a2a6a", 1), (0.55, "#0a1034", 1), (1, "#05060f", 1)]),
      radial("halo", [(0, "#4aa8ff", 0.6), (0.5, "#2a60d0", 0.22), (1, "#2a60d0", 0)]),
      radial("star", [(0, "#ffffff", 1), (0.4, "#cfe4ff", 0.6), (1, "#cfe4ff", 0)]),
      linear_box("cg", 0, 0, 0.3, 1, [(0, pal["canopy"][0], 1), (0.45, pal["canopy"][1], 1),
                                      (1, pal["canopy"][2], 1)]),
      radial("glint", [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.35), (1, "#ffffff", 0)]),
      radial("plume", [(0, pal["engine"][0], 0.9), (0.25, pal["engine"][1], 0.85),
                       (0.6, pal["engine"][1], 0.4), (1, pal["engine"][2], 0)]),
      radial("core", [(0, "#ffffff", 1), (0.45, pal["engine"][0], 0.9), (1, pal["engine"][1], 0)]),
      radial("red", [(0, "#ffffff", 1), (0.3, "#ff4a4a", 0.9), (1, "#ff2020", 0)]),
      radial("green", [(0, "#ffffff", 1), (0.3, "#50ff8a", 0.9), (1, "#20ff60", 0)]),
  ]
  for gid, stops in pal.get("glows", {}).items():
    defs.append(radial(gid, stops))
  rnd = random.Random(256)
  body = [f'<rect x="8" y="8" width="{SIZE - 16}" height="{SIZE - 16}" rx="48" fill="url(#sky)" '
          f'stroke="#5a8ae8" stroke-width="3"/>',
          f'<circle cx="128" cy="132" r="104" fill="url(#halo)"/>']
  for _ in range(14):
    x, y, r = rnd.uniform(26, 230), rnd.uniform(26, 230), rnd.uniform(1.5, 4.0)
    body.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="url(#star)"/>')
  k = CRAFT_SPAN / gen_craft.SIZE
  body.append(f'<g transform="translate(128,134) scale({n(k, 4)})" stroke="#000000" stroke-opacity="0.32" '
              f'stroke-width="0.4" stroke-linejoin="round" stroke-linecap="round">'
              + "".join(gen_craft.render_frame(model, gen_craft.View(LEVEL, fit))) + "</g>")
  return svg_doc(SIZE, SIZE, "\n".join(defs), "\n".join(body))


def main():
  text = icon()
  os.makedirs(os.path.dirname(OUT), exist_ok=True)
  with open(OUT, "w", encoding="utf-8", newline="\n") as f:
    f.write(text)
  print(f"wrote packaging/vextrel.svg ({len(text)} bytes)")


if __name__ == "__main__":
  main()
