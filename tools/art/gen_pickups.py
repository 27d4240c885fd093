#!/usr/bin/env python3
"""Pickups that float down the play field: the time clock, the extra life and the five special powers.

The five powers share one capsule: a glowing halo, a dark glass tile with a bright rim in the power's
colour and a gloss across its top, with a white symbol in the middle. The clock and the life have
their own shapes so that they never read as powers. All are 40 x 40 with the icon centred.

Run: python3 tools/art/gen_pickups.py   (writes assets/sprites/pickups/*.svg)
"""
import math

from svgkit import linear_box, mix, n, points, radial, svg_doc, write

S = 40
C = S / 2

# A small craft silhouette, nose up, in units of about +-7.
CRAFT = [(0, -7), (1.6, -3), (2, -1), (7, 3.2), (7, 5), (2, 3.8), (1.6, 6.2), (-1.6, 6.2), (-2, 3.8),
         (-7, 5), (-7, 3.2), (-2, -1), (-1.6, -3)]


def craft_at(x, y, k, fill, stroke="#10141c", sw=0.8):
  pts = [(x + px * k, y + py * k) for px, py in CRAFT]
  return (f'<polygon points="{points(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="{n(sw)}" '
          f'stroke-linejoin="round"/>')


def rounded_polygon(pts, r):
  """Path data for a convex polygon with its corners rounded by about r."""
  m = len(pts)
  out = []
  for i in range(m):
    (px, py), (x, y), (qx, qy) = pts[i - 1], pts[i], pts[(i + 1) % m]
    da, db = math.hypot(px - x, py - y), math.hypot(qx - x, qy - y)
    a = (x + (px - x) * r / da, y + (py - y) * r / da)
    b = (x + (qx - x) * r / db, y + (qy - y) * r / db)
    out.append(f"{'M' if i == 0 else 'L'}{n(a[0])},{n(a[1])} Q{n(x)},{n(y)} {n(b[0])},{n(b[1])}")
  return " ".join(out) + " Z"


# Each power's capsule has an outline of its own, so that the five never depend on their colour alone:
# a player who sees none still tells a round bomb from a shield-shaped shield. Each takes the half-size
# h (15 for the rim, 13 for the glass inside it) and gives path data centred on the middle of the tile.
def round_outline(h):
  return f"M{n(C - h)},{n(C)} A{n(h)},{n(h)} 0 1 1 {n(C + h)},{n(C)} A{n(h)},{n(h)} 0 1 1 {n(C - h)},{n(C)} Z"


def square_outline(h):
  r = 8 * h / 15
  return rounded_polygon([(C - h, C - h), (C + h, C - h), (C + h, C + h), (C - h, C + h)], r)


def crest_outline(h):
  """A heater shield: a flat top, straight sides, a point at the bottom."""
  k = h / 15
  return (f"M{n(C - h)},{n(C - 13.4 * k)} Q{n(C)},{n(C - 16.4 * k)} {n(C + h)},{n(C - 13.4 * k)} "
          f"L{n(C + h)},{n(C - 1 * k)} C{n(C + h)},{n(C + 8 * k)} {n(C + 7 * k)},{n(C + 12.5 * k)} "
          f"{n(C)},{n(C + 16 * k)} C{n(C - 7 * k)},{n(C + 12.5 * k)} {n(C - h)},{n(C + 8 * k)} "
          f"{n(C - h)},{n(C - 1 * k)} Z")


def pinched_outline(h):
  """A square whose sides bow inwards: the capsule itself shrinking."""
  k = h / 15
  corners = [(C - h, C - h), (C + h, C - h), (C + h, C + h), (C - h, C + h)]
  r, bow = 3.2 * k, 5.2 * k
  out = []
  for i, (x, y) in enumerate(corners):
    px, py = corners[i - 1]
    qx, qy = corners[(i + 1) % 4]
    sx, sy = (1 if px > x else -1 if px < x else 0), (1 if py > y else -1 if py < y else 0)
    tx, ty = (1 if qx > x else -1 if qx < x else 0), (1 if qy > y else -1 if qy < y else 0)
    a, b = (x + sx * r, y + sy * r), (x + tx * r, y + ty * r)
    if i == 0:
      out.append(f"M{n(a[0])},{n(a[1])}")
    out.append(f"Q{n(x)},{n(y)} {n(b[0])},{n(b[1])}")
    # The side to the next corner, bowed towards the middle.
    mx, my = (x + qx) / 2, (y + qy) / 2
    cx, cy = mx + (C - mx) * bow / h, my + (C - my) * bow / h
    nx, ny = qx - tx * r, qy - ty * r
    out.append(f"Q{n(cx)},{n(cy)} {n(nx)},{n(ny)}")
  return " ".join(out) + " Z"


def hex_outline(h):
  """A hexagon with flat top and bottom: the escorts' formation cell."""
  w, t = h * 1.06, h * 0.9
  return rounded_polygon([(C - w, C), (C - w / 2, C - t), (C + w / 2, C - t), (C + w, C), (C + w / 2, C + t),
                          (C - w / 2, C + t)], 2.6 * h / 15)


def capsule(colour, symbol, outline=square_outline):
  """The shared power frame around `symbol` (a list of SVG elements drawn in a 40 x 40 box)."""
  dark = mix(colour, "#000000", 0.78)
  defs = [
      radial("halo", [(0, colour, 0.0), (0.55, colour, 0.55), (0.75, colour, 0.25), (1, colour, 0)]),
      linear_box("glass", 0, 0, 0, 1, [(0, mix(colour, "#000000", 0.45), 1), (0.55, dark, 1),
                                       (1, mix(colour, "#000000", 0.6), 1)]),
      linear_box("rim", 0, 0, 1, 1, [(0, mix(colour, "#ffffff", 0.7), 1), (0.5, colour, 1),
                                     (1, mix(colour, "#000000", 0.2), 1)]),
      linear_box("gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.55), (1, "#ffffff", 0.0)]),
      radial("inner", [(0, colour, 0.55), (1, colour, 0)]),
      linear_box("sym", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, mix(colour, "#ffffff", 0.55), 1)]),
  ]
  defs += [e for e in symbol if e.startswith("<linearGradient")]
  symbol = [e for e in symbol if not e.startswith("<linearGradient")]
  # The gloss is the glass outline again, flattened against the top of the glass.
  squash, top = 0.42, 8.6
  gloss = (f'<path d="{outline(11.5)}" fill="url(#gloss)" '
           f'transform="translate(0,{n(top - (C - 11.5) * squash)}) scale(1,{n(squash)})"/>')
  body = [
      f'<circle cx="{n(C)}" cy="{n(C)}" r="20" fill="url(#halo)"/>',
      f'<path d="{outline(15)}" fill="url(#rim)" stroke="#10141c" stroke-width="0.7" stroke-linejoin="round"/>',
      f'<path d="{outline(13)}" fill="url(#glass)"/>',
      f'<circle cx="{n(C)}" cy="{n(C)}" r="12" fill="url(#inner)"/>',
  ] + symbol + [gloss]
  return svg_doc(S, S, "\n".join(defs), "\n".join(body))


OUT = 'stroke="#10141c" stroke-width="0.9" stroke-linejoin="round"'


def shield():
  crest = "M20,10.5 L27.5,13.2 C27.5,21 24.8,26 20,29.5 C15.2,26 12.5,21 12.5,13.2 Z"
  inner = "M20,13.2 L25,15 C25,20.6 23.2,24.2 20,26.8 Z"
  return capsule("#3aa4ff", [
      f'<path d="{crest}" fill="url(#sym)" {OUT}/>',
      f'<path d="{inner}" fill="#30a8e8" opacity="0.75"/>',
  ], crest_outline)


def bomb():
  spark = []
  for i in range(8):
    a = i * math.pi / 4
    r = 3.6 if i % 2 == 0 else 2.0
    spark.append((26.6 + r * math.cos(a), 11.6 + r * math.sin(a)))
    spark.append((26.6 + 0.9 * math.cos(a + math.pi / 8), 11.6 + 0.9 * math.sin(a + math.pi / 8)))
  return capsule("#ff7a2a", [
      '<rect x="20.3" y="13.4" width="4" height="3.4" rx="0.8" fill="#c8ccd8" stroke="#10141c" '
      'stroke-width="0.8" '
      'transform="rotate(40 22.3 15.1)"/>',
      '<path d="M23.6,13.6 Q24.6,11 26.4,11.8" fill="none" stroke="#f4e0b0" stroke-width="1.2" '
      'stroke-linecap="round"/>',
      '<circle cx="19" cy="22" r="7.2" fill="#232838" stroke="#ffffff" stroke-width="1.1"/>',
      '<ellipse cx="16.6" cy="19.4" rx="2.4" ry="1.7" fill="#ffffff" opacity="0.8" '
      'transform="rotate(-35 16.6 19.4)"/>',
      f'<polygon points="{points(spark)}" fill="#fff4a0" stroke="#ffffff" stroke-width="0.4"/>',
  ], round_outline)


def arrow(x, y, angle):
  """A small arrow head pointing along `angle` (degrees, 0 = right) with its tip at x, y."""
  return (f'<path d="M0,0 L-4.2,-2.6 L-3.2,0 L-4.2,2.6 Z" fill="#ffffff" stroke="#10141c" stroke-width="0.6" '
          f'stroke-linejoin="round" transform="translate({n(x)},{n(y)}) rotate({n(angle)})"/>')


def shrink():
  return capsule("#34e8b4", [
      craft_at(20, 20.3, 0.78, "url(#sym)"),
      arrow(15, 15, 45), arrow(25, 15, 135), arrow(25, 25, 225), arrow(15, 25, 315),
  ], pinched_outline)


def escorts():
  return capsule("#ffd030", [
      craft_at(13.2, 23.2, 0.55, "#fff4c0"),
      craft_at(26.8, 23.2, 0.55, "#fff4c0"),
      craft_at(20, 18.5, 0.95, "url(#sym)"),
  ], hex_outline)


def invisibility():
  """An eye fading out from left to right."""
  eye = "M10.5,20 C14,14.2 26,14.2 29.5,20 C26,25.8 14,25.8 10.5,20 Z"
  return capsule("#b070ff", [
      linear_box("fade", 0, 0, 1, 0, [(0, "#ffffff", 1), (0.45, "#ffffff", 0.9), (1, "#ffffff", 0.1)]),
      f'<path d="{eye}" fill="url(#fade)" opacity="0.35"/>',
      f'<path d="{eye}" fill="none" stroke="url(#fade)" stroke-width="1.5" stroke-linejoin="round"/>',
      '<circle cx="20" cy="20" r="4.2" fill="#7a3ad8" stroke="#ffffff" stroke-width="0.9"/>',
      '<circle cx="20" cy="20" r="1.8" fill="#10081c"/>',
      '<circle cx="18.6" cy="18.6" r="1.0" fill="#ffffff"/>',
      '<path d="M26.5,24.5 l0.9,2 l2,0.9 l-2,0.9 l-0.9,2 l-0.9,-2 l-2,-0.9 l2,-0.9 Z" fill="#ffffff" '
      'opacity="0.7"/>',
  ], square_outline)


def clock():
  """A stopwatch: gold case with a crown and side button, pale face, ticks and hands at ten past ten."""
  defs = [
      radial("halo", [(0, "#ffe070", 0.0), (0.6, "#ffd040", 0.55), (0.8, "#ffb020", 0.2), (1, "#ffa010", 0)]),
      linear_box("case", 0, 0, 1, 1, [(0, "#fff2b0", 1), (0.45, "#f0b828", 1), (1, "#a06a10", 1)]),
      radial("face", [(0, "#ffffff", 1), (0.75, "#eaf4ff", 1), (1, "#b8cce8", 1)]),
      linear_box("gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.7), (1, "#ffffff", 0)]),
  ]
  cx, cy, r = 20, 21.5, 12.5
  ticks = []
  for i in range(12):
    a = i * math.pi / 6
    r0 = r - 4.4 if i % 3 == 0 else r - 3.2
    x1, y1 = cx + r0 * math.sin(a), cy - r0 * math.cos(a)
    x2, y2 = cx + (r - 1.9) * math.sin(a), cy - (r - 1.9) * math.cos(a)
    w = 1.3 if i % 3 == 0 else 0.7
    ticks.append(f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="#243050" '
                 f'stroke-width="{n(w)}" stroke-linecap="round"/>')

  def hand(angle, length, width, colour):
    a = math.radians(angle)
    x, y = cx + length * math.sin(a), cy - length * math.cos(a)
    return (f'<line x1="{n(cx)}" y1="{n(cy)}" x2="{n(x)}" y2="{n(y)}" stroke="{colour}" '
            f'stroke-width="{n(width)}" '
            f'stroke-linecap="round"/>')

  body = [
      f'<circle cx="{cx}" cy="{n(cy - 1)}" r="20" fill="url(#halo)"/>',
      '<rect x="17.6" y="3.4" width="4.8" height="3.6" rx="1" fill="url(#case)" stroke="#5a3a08" '
      'stroke-width="0.7"/>',
      '<rect x="18.8" y="6.4" width="2.4" height="3" fill="#c08a18" stroke="#5a3a08" stroke-width="0.6"/>',
      '<rect x="29.2" y="7.6" width="3.6" height="2.8" rx="0.8" fill="url(#case)" stroke="#5a3a08" '
      'stroke-width="0.6" transform="rotate(45 31 9)"/>',
      f'<circle cx="{cx}" cy="{cy}" r="{n(r + 2)}" fill="url(#case)" stroke="#5a3a08" stroke-width="0.9"/>',
      f'<circle cx="{cx}" cy="{cy}" r="{n(r - 0.4)}" fill="url(#face)" stroke="#7a5010" stroke-width="0.6"/>',
  ] + ticks + [
      hand(-60, 6.0, 1.8, "#243050"),
      hand(60, 8.6, 1.3, "#243050"),
      hand(180, 3.0, 0.8, "#e03030"),
      hand(0, 9.8, 0.8, "#e03030"),
      f'<circle cx="{cx}" cy="{cy}" r="1.4" fill="#e03030" stroke="#243050" stroke-width="0.5"/>',
      f'<path d="M{n(cx - r + 2)},{n(cy - 2)} A{n(r - 2)},{n(r - 2)} 0 0 1 {n(cx + r - 2)},{n(cy - 2)} '
      f'C{n(cx + 5)},{n(cy - 6)} {n(cx - 5)},{n(cy - 6)} {n(cx - r + 2)},{n(cy - 2)} Z" fill="url(#gloss)" '
      f'opacity="0.6"/>',
  ]
  return svg_doc(S, S, "\n".join(defs), "\n".join(body))


def life():
  """An extra life: a glossy red heart with a white plus."""
  defs = [
      radial("halo", [(0, "#ff6080", 0.0), (0.55, "#ff4070", 0.55), (0.78, "#ff2050", 0.22),
                      (1, "#ff1040", 0)]),
      linear_box("heart", 0, 0, 0.4, 1, [(0, "#ff8ab4", 1), (0.4, "#f0306e", 1), (1, "#900a3c", 1)]),
      linear_box("gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.8), (1, "#ffffff", 0)]),
  ]
  heart = ("M20,33.5 C15,29.5 6,23.5 6,15.5 C6,10.5 9.6,7 14,7 C16.8,7 18.8,8.6 20,10.8 "
           "C21.2,8.6 23.2,7 26,7 C30.4,7 34,10.5 34,15.5 C34,23.5 25,29.5 20,33.5 Z")
  plus = "M18,13.5 h4 v4.5 h4.5 v4 h-4.5 v4.5 h-4 v-4.5 h-4.5 v-4 h4.5 Z"
  body = [
      f'<circle cx="20" cy="20" r="20" fill="url(#halo)"/>',
      f'<path d="{heart}" fill="url(#heart)" stroke="#4a0612" stroke-width="1" stroke-linejoin="round"/>',
      '<path d="M9,14.5 C9,11 11.4,9.4 14,9.4 C16,9.4 17.4,10.6 18.2,12 C15,11.6 11,12.6 9,14.5 Z" '
      'fill="url(#gloss)"/>',
      f'<path d="{plus}" fill="#ffffff" stroke="#6a0a1c" stroke-width="0.8" stroke-linejoin="round"/>',
  ]
  return svg_doc(S, S, "\n".join(defs), "\n".join(body))


def main():
  write("pickups/time_clock.svg", clock())
  write("pickups/clasico_power_vida.svg", life())
  write("pickups/power_shield.svg", shield())
  write("pickups/power_bomb.svg", bomb())
  write("pickups/power_shrink.svg", shrink())
  write("pickups/power_escorts.svg", escorts())
  write("pickups/power_invisibility.svg", invisibility())


if __name__ == "__main__":
  main()
