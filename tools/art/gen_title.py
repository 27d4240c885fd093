#!/usr/bin/env python3
"""The game's title, "VEXTREL", as path letters: a glow behind, a dark extruded shadow, then the letters
with a chrome-like gradient and a dark outline, and a tapering bar underneath.

The letter shapes are the editable source below: each letter is a list of closed outlines in a 54 x 80
box (holes are separate outlines, filled even-odd). The word is slanted for speed.

Run: python3 tools/art/gen_title.py   (writes assets/sprites/menu/menu_title.svg)
"""
import math

from svgkit import glow, linear, n, radial, svg_doc, write

W, H = 460, 110
LW, LH = 54, 80  # letter box
GAP = 8
SLANT = 10  # degrees
TOP = 12

LETTERS = {
    "V": [[(0, 0), (16, 0), (27, 56), (38, 0), (54, 0), (36, 80), (18, 80)]],
    "E": [[(8, 0), (54, 0), (54, 14), (15, 14), (15, 33), (44, 33), (44, 47), (15, 47), (15, 66), (54, 66),
           (54, 80), (8, 80), (0, 72), (0, 8)]],
    "X": [[(0, 0), (17, 0), (27, 27), (37, 0), (54, 0), (36, 40), (54, 80), (37, 80), (27, 53), (17, 80),
           (0, 80), (18, 40)]],
    "T": [[(0, 0), (54, 0), (54, 14), (34, 14), (34, 72), (27, 80), (20, 80), (20, 14), (0, 14)]],
    "R": [[(0, 0), (44, 0), (54, 10), (54, 34), (46, 42), (54, 80), (38, 80), (31, 46), (15, 46), (15, 80),
           (0, 80)],
          [(15, 13), (39, 13), (39, 33), (15, 33)]],
    "L": [[(0, 0), (15, 0), (15, 66), (54, 66), (54, 80), (8, 80), (0, 72)]],
}


def word_path(word, dx=0.0, dy=0.0):
  """One path for the whole word, letters placed left to right and slanted about the baseline."""
  total = len(word) * LW + (len(word) - 1) * GAP
  shear = math.tan(math.radians(SLANT))
  left = (W - total - LH * shear) / 2 + LH * shear  # centre the slanted word
  parts = []
  for i, ch in enumerate(word):
    ox = left + i * (LW + GAP)
    for outline in LETTERS[ch]:
      # x' = x + (LH - y) * shear: the bottom stays put, the top leans right.
      pts = [(ox + x + (LH - y) * shear - LH * shear + dx, TOP + y + dy) for x, y in outline]
      parts.append("M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + " Z")
  return " ".join(parts)


def main():
  word = "VEXTREL"
  defs = [
      radial("glow", [(0, "#4ad8ff", 0.55), (0.5, "#3a7cff", 0.22), (1, "#3a40ff", 0)]),
      # Chrome: bright sky above a hard horizon, deep blue below brightening to cyan at the foot.
      linear("face", 0, TOP, 0, TOP + LH, [(0, "#ffffff", 1), (0.3, "#bff4ff", 1), (0.5, "#5ad2ff", 1),
                                           (0.52, "#1a3aa8", 1), (0.75, "#2a6ae0", 1), (1, "#7ef0ff", 1)]),
      linear("bar", 20, 0, W - 20, 0, [(0, "#4ad8ff", 0), (0.5, "#b8f4ff", 1), (1, "#4ad8ff", 0)]),
  ]
  body = [
      glow(W / 2, H / 2, W * 0.5, H * 0.5, "glow", 0.9),
      f'<path d="{word_path(word, 3, 4)}" fill="#140a3c" fill-rule="evenodd" stroke="#140a3c" '
      f'stroke-width="3" stroke-linejoin="round"/>',
      f'<path d="{word_path(word)}" fill="url(#face)" fill-rule="evenodd" stroke="#06102e" stroke-width="2.5" '
      f'stroke-linejoin="miter"/>',
      # A faint light line on the outline, so the dark edge reads as a bevel.
      f'<path d="{word_path(word)}" fill="none" stroke="#ffffff" stroke-width="0.8" opacity="0.35"/>',
      f'<polygon points="30,{TOP + LH + 8} {W - 30},{TOP + LH + 8} {W - 60},{TOP + LH + 12} 60,{TOP + LH + 12}" '
      f'fill="url(#bar)"/>',
  ]
  write("menu/menu_title.svg", svg_doc(W, H, "\n".join(defs), "\n".join(body)))


if __name__ == "__main__":
  main()
