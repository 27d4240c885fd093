#!/usr/bin/env python3
"""The craft's three shots, all pointing up: a yellow bolt, a green plasma dart and a violet orb.

Each is a soft halo under a coloured body under a white-hot core; tails fade towards the bottom with
linear gradients across each shape's own box.

Run: python3 tools/art/gen_missiles.py   (writes assets/sprites/missiles/*.svg)
"""
from svgkit import linear_box, n, points, radial, svg_doc, write


def capsule(cx, top, bottom, hw, tip):
  """A pointed-nose, round-tailed body from `top` to `bottom`, half width hw, nose length tip."""
  return (f"M{n(cx)},{n(top)} C{n(cx + hw * 0.6)},{n(top + tip * 0.45)} {n(cx + hw)},{n(top + tip * 0.8)} "
          f"{n(cx + hw)},{n(top + tip)} L{n(cx + hw)},{n(bottom - hw)} "
          f"A{n(hw)},{n(hw)} 0 0 1 {n(cx - hw)},{n(bottom - hw)} L{n(cx - hw)},{n(top + tip)} "
          f"C{n(cx - hw)},{n(top + tip * 0.8)} {n(cx - hw * 0.6)},{n(top + tip * 0.45)} {n(cx)},{n(top)} Z")


def bolt():
  w, h = 10, 26
  defs = [
      radial("halo", [(0, "#ffb030", 0.7), (0.5, "#ff8a20", 0.3), (1, "#ff6010", 0)]),
      linear_box("body", 0, 0, 0, 1, [(0, "#fff6c0", 1), (0.35, "#ffd040", 1), (1, "#ff7a18", 0.15)]),
      linear_box("core", 0, 0, 0, 1, [(0, "#ffffff", 1), (0.6, "#fffbe0", 0.9), (1, "#ffe890", 0)]),
      radial("tip", [(0, "#ffffff", 1), (0.4, "#fff4c0", 0.8), (1, "#ffd040", 0)]),
  ]
  body = [
      f'<ellipse cx="5" cy="13" rx="5" ry="13" fill="url(#halo)"/>',
      f'<path d="{capsule(5, 1.2, 25, 2.6, 5)}" fill="url(#body)"/>',
      f'<path d="{capsule(5, 2.6, 21, 1.1, 3.5)}" fill="url(#core)"/>',
      f'<ellipse cx="5" cy="5" rx="2.6" ry="3.2" fill="url(#tip)"/>',
  ]
  return svg_doc(w, h, "\n".join(defs), "\n".join(body))


def dart():
  w, h = 12, 24
  defs = [
      radial("halo", [(0, "#60ff90", 0.65), (0.5, "#20e070", 0.28), (1, "#10c060", 0)]),
      linear_box("tail", 0, 0, 0, 1, [(0, "#b0ffc8", 0.9), (1, "#20e070", 0)]),
      linear_box("head", 0, 0, 0, 1, [(0, "#f0fff4", 1), (0.5, "#70ffa0", 1), (1, "#10b050", 1)]),
      radial("core", [(0, "#ffffff", 1), (0.5, "#e0ffe8", 0.8), (1, "#80ffb0", 0)]),
  ]
  head = [(6, 0.8), (10.6, 10.5), (7.6, 9.2), (6, 12.5), (4.4, 9.2), (1.4, 10.5)]
  tail = [(4.6, 9.4), (7.4, 9.4), (6.6, 23), (5.4, 23)]
  body = [
      f'<ellipse cx="6" cy="10" rx="6" ry="10" fill="url(#halo)"/>',
      f'<polygon points="{points(tail)}" fill="url(#tail)"/>',
      f'<polygon points="{points(head)}" fill="url(#head)" stroke="#d8ffe4" stroke-width="0.5" '
      f'stroke-linejoin="round"/>',
      f'<ellipse cx="6" cy="6.5" rx="1.8" ry="3.6" fill="url(#core)"/>',
  ]
  return svg_doc(w, h, "\n".join(defs), "\n".join(body))


def orb():
  w, h = 14, 22
  defs = [
      radial("halo", [(0, "#e070ff", 0.75), (0.55, "#b040ff", 0.3), (1, "#8020ff", 0)]),
      linear_box("trail", 0, 0, 0, 1, [(0, "#e8a0ff", 0.85), (1, "#a040ff", 0)]),
      radial("ball", [(0, "#ffffff", 1), (0.35, "#ffd0ff", 1), (0.75, "#d060ff", 1), (1, "#8030e0", 1)]),
      radial("shine", [(0, "#ffffff", 0.95), (1, "#ffffff", 0)]),
  ]
  body = [
      f'<ellipse cx="7" cy="8" rx="7" ry="8" fill="url(#halo)"/>',
      f'<path d="M2.6,8 Q7,10 11.4,8 L7.6,21.5 L6.4,21.5 Z" fill="url(#trail)"/>',
      f'<circle cx="7" cy="7.5" r="5" fill="url(#ball)"/>',
      f'<circle cx="7" cy="7.5" r="5" fill="none" stroke="#f4c8ff" stroke-width="0.6" opacity="0.8"/>',
      f'<ellipse cx="5.6" cy="5.8" rx="1.7" ry="1.3" fill="url(#shine)"/>',
  ]
  return svg_doc(w, h, "\n".join(defs), "\n".join(body))


def main():
  write("missiles/misil_1.svg", bolt())
  write("missiles/misil_2.svg", dart())
  write("missiles/misil_3.svg", orb())


if __name__ == "__main__":
  main()
