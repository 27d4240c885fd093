#!/usr/bin/env python3
"""The bar over a watched run: one strip of 48 x 48 frames.

0 play, 1 pause, 2 restart (an arrow round a circle), 3 home (a house), 4 to 6 the speeds 1x, 2x
and 4x (the digit and a small cross). White shapes over a dark edge, so they read over the bar's
translucent strip whatever the game shows beneath it.

Run: python3 tools/art/gen_watch_bar.py   (writes assets/sprites/watch/watch_bar.svg)
     python3 tools/art/gen_watch_bar.py --ini   (prints the catalogue section)
"""
import math
import sys

from svgkit import ini_section, n, svg_doc, write

SIZE = 48
EDGE = "#0a0e18"
FACE = "#f4f6fa"


def stroked(d, width, closed_fill=False):
  """A path drawn twice: a dark edge, then the white face over it."""
  fill_edge = f'fill="{EDGE}"' if closed_fill else 'fill="none"'
  fill_face = f'fill="{FACE}"' if closed_fill else 'fill="none"'
  return (f'<path d="{d}" {fill_edge} stroke="{EDGE}" stroke-width="{n(width + 3)}" stroke-linecap="round" '
          f'stroke-linejoin="round"/>\n'
          f'<path d="{d}" {fill_face} stroke="{FACE}" stroke-width="{n(width)}" stroke-linecap="round" '
          f'stroke-linejoin="round"/>')


def play():
  return stroked("M17,12 L36,24 L17,36 Z", 3, True)


def pause():
  return stroked("M16,13 H20 V35 H16 Z", 2, True) + "\n" + stroked("M28,13 H32 V35 H28 Z", 2, True)


def restart():
  # Three quarters of a circle from the top, clockwise, ending at the left with a head.
  cx, cy, r = 24, 25, 11
  a0, a1 = -90, 180
  pts = []
  for i in range(25):
    a = math.radians(a0 + (a1 - a0) * i / 24)
    pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
  d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)
  head = f"M{n(cx - 4)},{n(cy - r - 5)} L{n(cx + 3)},{n(cy - r)} L{n(cx - 4)},{n(cy - r + 5)} Z"
  return stroked(d, 3.5) + "\n" + stroked(head, 2, True)


def home():
  roof = "M11,25 L24,13 L37,25"
  body = "M15,23 V36 H21 V29 H27 V36 H33 V23"
  return stroked(body, 3) + "\n" + stroked(roof, 3.5)


DIGITS = {
    1: "M0,2 L3,0 V10",
    2: "M0,2.5 Q0,0 3,0 Q6,0 6,2.5 Q6,4.5 0,10 H6.2",
    4: "M4.5,10 V0 L0,7 H6.5",
}


def speed(digit):
  # The digit 15 units high on the left, a cross on the right.
  k = 1.6
  ox, oy = 11, 16
  d = DIGITS[digit]
  # Scaled by hand rather than by a transform, so the strokes are as wide in every frame.
  scaled = []
  for tok in d.split(" "):
    if tok[0].isalpha():
      cmd, rest = tok[0], tok[1:]
    else:
      cmd, rest = "", tok
    vals = [float(v) for v in rest.split(",")] if rest else []
    if cmd == "V":
      vals = [oy + v * k for v in vals]
    elif cmd == "H":
      vals = [ox + v * k for v in vals]
    else:
      vals = [(ox if j % 2 == 0 else oy) + v * k for j, v in enumerate(vals)]
    scaled.append(cmd + ",".join(n(v) for v in vals))
  digit_path = " ".join(scaled)
  cross = "M27,22 L36,31 M36,22 L27,31"
  return stroked(digit_path, 3.2) + "\n" + stroked(cross, 2.6)


FRAMES = [play, pause, restart, home, lambda: speed(1), lambda: speed(2), lambda: speed(4)]


def strip():
  body = []
  for i, frame in enumerate(FRAMES):
    body.append(f'<g transform="translate({i * SIZE},0)">\n{frame()}\n</g>')
  return svg_doc(SIZE * len(FRAMES), SIZE, "", "\n".join(body))


def main():
  if "--ini" in sys.argv:
    print(ini_section("spr_watch_bar", "watch/watch_bar.svg", len(FRAMES), SIZE, SIZE, (SIZE / 2, SIZE / 2)))
    return
  write("watch/watch_bar.svg", strip())


if __name__ == "__main__":
  main()
