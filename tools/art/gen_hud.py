#!/usr/bin/env python3
"""On-screen controls.

- clasico_power_disparo: the fire button: a dark glass disc, a hot rim, crosshair ticks, a flame.
- boost_badge: ten round badges with an up-chevron thrust symbol. Frames 0-7 fill a
  charge ring step by step (0 empty), frame 8 is the ready boost indicator (full ring, double chevron,
  glowing) and frame 9 the overdrive variant (triple chevron, hot colours).

Run: python3 tools/art/gen_hud.py   (writes assets/sprites/hud/*.svg)
"""
import math

from svgkit import linear_box, mix, n, points, radial, svg_doc, write


def fire_button():
  s, c = 64, 32
  defs = [
      radial("halo", [(0, "#ff6020", 0), (0.8, "#ff6020", 0.3), (1, "#ff4010", 0)]),
      radial("glass", [(0, "#3a1a18", 0.75), (0.8, "#1a0c10", 0.7), (1, "#10080c", 0.75)]),
      linear_box("rim", 0, 0, 1, 1, [(0, "#ffe0a0", 1), (0.5, "#ff7a2a", 1), (1, "#c0301a", 1)]),
      linear_box("flame", 0, 0, 0, 1, [(0, "#fff8d0", 1), (0.45, "#ffc040", 1), (1, "#ff5a1a", 1)]),
      linear_box("gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.4), (1, "#ffffff", 0)]),
  ]
  body = [
      f'<circle cx="{c}" cy="{c}" r="32" fill="url(#halo)"/>',
      f'<circle cx="{c}" cy="{c}" r="27" fill="url(#glass)" stroke="url(#rim)" stroke-width="3"/>',
      f'<circle cx="{c}" cy="{c}" r="17" fill="none" stroke="#ffb070" stroke-width="1.2" opacity="0.7"/>',
  ]
  for a in range(0, 360, 90):
    ra = math.radians(a)
    x1, y1 = c + 13 * math.sin(ra), c - 13 * math.cos(ra)
    x2, y2 = c + 23 * math.sin(ra), c - 23 * math.cos(ra)
    body.append(f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="#ffe0c0" '
                f'stroke-width="2.2" '
                f'stroke-linecap="round"/>')
  for a in range(45, 360, 90):
    ra = math.radians(a)
    x1, y1 = c + 19.5 * math.sin(ra), c - 19.5 * math.cos(ra)
    x2, y2 = c + 22.5 * math.sin(ra), c - 22.5 * math.cos(ra)
    body.append(f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="#ffb070" '
                f'stroke-width="1.2" '
                f'stroke-linecap="round" opacity="0.8"/>')
  flame = ("M32,20 C34.5,24 39,27 39,32.5 C39,37 35.8,40.5 32,40.5 C28.2,40.5 25,37 25,32.5 "
           "C25,29.5 27,27.5 28.5,25.5 C29,28 30,29 31,29.5 C30.5,26 31,23 32,20 Z")
  inner = ("M32,29 C33.5,31 35.5,33 35.5,35.5 C35.5,37.6 34,39 32,39 C30,39 28.5,37.6 28.5,35.5 "
           "C28.5,33 30.5,31.5 32,29 Z")
  body += [
      f'<path d="{flame}" fill="url(#flame)" stroke="#7a1a08" stroke-width="0.8" stroke-linejoin="round"/>',
      f'<path d="{inner}" fill="#fffbe8" opacity="0.85"/>',
      f'<path d="M12,26 A21,21 0 0 1 52,26 C42,20 22,20 12,26 Z" fill="url(#gloss)"/>',
  ]
  return svg_doc(s, s, "\n".join(defs), "\n".join(body))


def chevrons(cx, cy, count, fill, stroke, width=13.0, depth=5.2, thick=3.4, gap=5.4):
  """`count` up-chevrons stacked and centred on cx, cy."""
  out = []
  top = cy - (gap * (count - 1) + depth + thick) / 2
  for i in range(count):
    y = top + i * gap
    hw = width / 2
    pts = [(cx, y), (cx + hw, y + depth), (cx + hw, y + depth + thick), (cx, y + thick),
           (cx - hw, y + depth + thick), (cx - hw, y + depth)]
    out.append(f'<polygon points="{points(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="0.8" '
               f'stroke-linejoin="round"/>')
  return out


def badge(ox, level):
  """One 36 x 36 badge with its left edge at ox; level 0..7 charging, 8 ready, 9 overdrive."""
  c, cy, r = ox + 18, 18, 14.5
  hot = level == 9
  ready = level >= 8
  colour = "#ffa030" if hot else "#40d8ff"
  out = []
  if ready:
    out.append(f'<circle cx="{n(c)}" cy="{cy}" r="18" fill="url(#{"hothalo" if hot else "halo"})"/>')
  ring = f'<circle cx="{n(c)}" cy="{cy}" r="{n(r - 1.6)}" fill="none" stroke-width="2.4" stroke='
  out.append(f'<circle cx="{n(c)}" cy="{cy}" r="{n(r)}" fill="url(#disc)" stroke="#1a2a40" '
             f'stroke-width="1"/>')
  # Charge ring: the unlit track, then the lit part clockwise from the top.
  out.append(ring + '"#2a3a52"/>')
  frac = 1.0 if ready else level / 8
  if frac >= 1:
    out.append(ring + f'"{colour}"/>')
  elif frac > 0:
    a = 2 * math.pi * frac
    rr = r - 1.6
    x1, y1 = c + rr * math.sin(a), cy - rr * math.cos(a)
    large = 1 if frac > 0.5 else 0
    out.append(f'<path d="M{n(c)},{n(cy - rr)} A{n(rr)},{n(rr)} 0 {large} 1 {n(x1)},{n(y1)}" fill="none" '
               f'stroke="{colour}" stroke-width="2.4" stroke-linecap="round"/>')
  if ready:
    fill = "url(#hotchev)" if hot else "url(#chev)"
    out += chevrons(c, cy + 0.4, 3 if hot else 2, fill, "#ffffff" if not hot else "#fff0d0",
                    width=12 if hot else 13, gap=4.4 if hot else 5.4, thick=2.8 if hot else 3.4)
  else:
    dim = mix("#2a4a68", "#80c8f0", level / 7)
    out += chevrons(c, cy + 0.4, 2, dim, "#10182a")
  out.append(f'<path d="M{n(c - 10)},{n(cy - 5)} A11,11 0 0 1 {n(c + 10)},{n(cy - 5)} '
             f'C{n(c + 5)},{n(cy - 8)} {n(c - 5)},{n(cy - 8)} {n(c - 10)},{n(cy - 5)} Z" '
             f'fill="url(#gloss)"/>')
  return f'<g>{"".join(out)}</g>'


def boost_badges():
  w, frames = 36, 10
  defs = [
      radial("halo", [(0, "#40d8ff", 0), (0.7, "#40d8ff", 0.45), (1, "#40d8ff", 0)]),
      radial("hothalo", [(0, "#ff9030", 0), (0.7, "#ff9030", 0.5), (1, "#ff6010", 0)]),
      radial("disc", [(0, "#1e3048", 0.9), (1, "#0c1420", 0.9)]),
      linear_box("chev", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#70e0ff", 1)]),
      linear_box("hotchev", 0, 0, 0, 1, [(0, "#fffbe0", 1), (1, "#ffa030", 1)]),
      linear_box("gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.3), (1, "#ffffff", 0)]),
  ]
  body = [badge(i * w, i) for i in range(frames)]
  return svg_doc(w * frames, w, "\n".join(defs), "\n".join(body))


def main():
  write("hud/clasico_power_disparo.svg", fire_button())
  write("hud/boost_badge.svg", boost_badges())


if __name__ == "__main__":
  main()
