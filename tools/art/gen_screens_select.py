#!/usr/bin/env python3
"""The craft selection screen and the level-start panel.

- craft_tile: the glass tile behind each craft; 0 normal, 1 selected (bright rim and glow).
- craft_choice_play: the big Play button (the game writes "Play" above it).
- speedometer: the speed dial shown above the craft's speed bar.
- habilidad_*: the five special powers, the very capsules of the pickups (gen_pickups.py) at 48 x 48,
  so the player knows them again when they float down.
- clasico_device_tilt: a phone held in landscape, tilted, between two curved arrows.
- clasico_speed: the boost hint, 8 frames of chevrons rising in a loop (frame 8 would equal frame 0).
- medallas: the medal of the Medals mode's level display (the mode icon's medal, larger).
- key_caps: the keys shown on the level-start panel without a touch screen: Left arrow, V, Right
  arrow, B, K and J.

Run: python3 tools/art/gen_screens_select.py   (or gen_screens.py, which runs every screen script)
"""
import math

import gen_pickups
from gen_screens_font import text_paths
from gen_screens_kit import play_triangle, rect_button, rrect
from gen_screens_modes import INK, medal
from svgkit import linear_box, mix, n, points, radial, radial_box, svg_doc, write

PLAY = "#14c890"


def craft_tile():
  s = 80
  defs = [
      linear_box("tglass", 0, 0, 0, 1, [(0, "#22324e", 0.92), (1, "#0a111e", 0.92)]),
      linear_box("trim", 0, 0, 1, 1, [(0, "#8aa4cc", 1), (0.5, "#3a5078", 1), (1, "#1c2840", 1)]),
      radial("tspot", [(0, "#3a6aa8", 0.55), (1, "#3a6aa8", 0)]),
      linear_box("tgloss", 0, 0, 0, 1, [(0, "#ffffff", 0.22), (1, "#ffffff", 0)]),
      radial_box("lhalo", 0.5, 0.5, 0.7, [(0, "#40e0ff", 0.5), (0.55, "#40e0ff", 0.45), (1, "#40e0ff", 0)]),
      linear_box("lglass", 0, 0, 0, 1, [(0, "#1e5a96", 0.95), (1, "#0a2044", 0.95)]),
      linear_box("lrim", 0, 0, 1, 1, [(0, "#ffffff", 1), (0.45, "#50e8ff", 1), (1, "#1a7ad8", 1)]),
      radial("lspot", [(0, "#7af0ff", 0.7), (1, "#40c0ff", 0)]),
  ]

  def tile(ox, lit):
    p = "l" if lit else "t"
    out = []
    if lit:
      out.append(rrect(ox + 0.5, 0.5, s - 1, s - 1, 18, "url(#lhalo)"))
    out += [
        rrect(ox + 5, 7, 70, 70, 14, "#000000", ' opacity="0.45"'),
        rrect(ox + 5, 5, 70, 70, 14, f"url(#{p}rim)"),
        rrect(ox + 8, 8, 64, 64, 11.5, f"url(#{p}glass)"),
        f'<circle cx="{n(ox + 40)}" cy="44" r="26" fill="url(#{p}spot)"/>',
        rrect(ox + 9.5, 9.5, 61, 26, 10, "url(#tgloss)"),
    ]
    if lit:
      # Bright corner marks: the selection reads even under a dark craft.
      for cx, cy, sx, sy in ((8, 8, 1, 1), (72, 8, -1, 1), (8, 72, 1, -1), (72, 72, -1, -1)):
        x, y = ox + cx, cy
        out.append(f'<path d="M{n(x)},{n(y + sy * 13)} L{n(x)},{n(y + sy * 4)} '
                   f'Q{n(x)},{n(y)} {n(x + sx * 4)},{n(y)} '
                   f'L{n(x + sx * 13)},{n(y)}" fill="none" stroke="#ffffff" stroke-width="2.6" '
                   f'stroke-linecap="round"/>')
    out.append(rrect(ox + 8, 8, 64, 64, 11.5, "none", f' stroke="#ffffff" stroke-width="1" '
                                                       f'opacity="{0.5 if lit else 0.18}"'))
    return out

  body = tile(0, False) + tile(s, True)
  return svg_doc(2 * s, s, "\n".join(defs), "\n".join(body))


def play_big():
  d, b = rect_button("pb", 75, 45, 140, 78, PLAY, play_triangle(77, 45, 44), radius=26, rim=4, halo=5,
                     halo_op=0.75)
  return svg_doc(150, 90, "\n".join(d), "\n".join(b))


def speedometer():
  cx, cy, r = 20, 21.5, 16.5
  defs = [
      linear_box("vcase", 0, 0, 1, 1, [(0, "#ffffff", 1), (0.5, "#a8b8d0", 1), (1, "#4a5870", 1)]),
      radial("vface", [(0, "#2a3c5c", 1), (1, "#0e1628", 1)]),
      linear_box("vgloss", 0, 0, 0, 1, [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]),
  ]

  def at(a, rr):
    a = math.radians(a)
    return cx + rr * math.sin(a), cy - rr * math.cos(a)

  body = [
      f'<circle cx="{cx}" cy="{n(cy + 1)}" r="{r}" fill="#000000" opacity="0.45"/>',
      f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#vcase)" stroke="{INK}" stroke-width="1"/>',
      f'<circle cx="{cx}" cy="{cy}" r="{n(r - 2.4)}" fill="url(#vface)"/>',
  ]
  # The scale: a band from green through yellow to red, in short arcs, from -125 to +125 degrees.
  steps = 10
  rb = r - 5.2
  for i in range(steps):
    a0 = -125 + 250 * i / steps
    a1 = -125 + 250 * (i + 1) / steps - 3
    t = i / (steps - 1)
    colour = mix("#40e060", "#ffd030", t * 2) if t < 0.5 else mix("#ffd030", "#ff3a2a", t * 2 - 1)
    x0, y0 = at(a0, rb)
    x1, y1 = at(a1, rb)
    body.append(f'<path d="M{n(x0)},{n(y0)} A{n(rb)},{n(rb)} 0 0 1 {n(x1)},{n(y1)}" fill="none" '
                f'stroke="{colour}" stroke-width="3.2"/>')
  tip = at(62, r - 4.5)
  base1, base2 = at(62 + 90, 1.8), at(62 - 90, 1.8)
  body += [
      f'<polygon points="{points([base1, tip, base2])}" fill="#ffffff" stroke="#ffffff" stroke-width="0.8" '
      f'stroke-linejoin="round"/>',
      f'<circle cx="{cx}" cy="{cy}" r="2.8" fill="#ff3a2a" stroke="#ffffff" stroke-width="1"/>',
      f'<path d="M{n(cx - 8)},{n(cy + 9)} H{n(cx + 8)}" stroke="#6a80a8" stroke-width="1.6" '
      f'stroke-linecap="round"/>',
      f'<path d="M{n(cx - r + 4)},{n(cy - 2)} A{n(r - 4)},{n(r - 4)} 0 0 1 {n(cx + r - 4)},{n(cy - 2)} '
      f'C{n(cx + 6)},{n(cy - 7)} {n(cx - 6)},{n(cy - 7)} {n(cx - r + 4)},{n(cy - 2)} Z" '
      f'fill="url(#vgloss)"/>',
  ]
  return svg_doc(40, 40, "\n".join(defs), "\n".join(body))


def enlarged_pickup(svg, size, native=40):
  """A pickup SVG redrawn at size x size: its defs kept, its body scaled."""
  defs = svg.split("<defs>\n", 1)[1].split("\n</defs>", 1)[0]
  body = svg.split("</defs>\n", 1)[1].rsplit("\n</svg>", 1)[0]
  return svg_doc(size, size, defs, f'<g transform="scale({n(size / native, 4)})">\n{body}\n</g>')


POWERS = [
    ("spr_habilidad_escudo", "habilidad_escudo", gen_pickups.shield),
    ("spr_habilidad_bomba", "habilidad_bomba", gen_pickups.bomb),
    ("spr_habilidad_small", "habilidad_small", gen_pickups.shrink),
    ("spr_habilidad_aviones_small", "habilidad_aviones_small", gen_pickups.escorts),
    ("spr_habilidad_invisibilidad", "habilidad_invisibilidad", gen_pickups.invisibility),
]


def curved_arrow(cx, cy, r, a_from, a_to, width, fill):
  """A thick arc from a_from to a_to (degrees clockwise from up) with an arrow head at a_to."""

  def at(a, rr):
    a = math.radians(a)
    return cx + rr * math.sin(a), cy - rr * math.cos(a)

  sign = 1 if a_to > a_from else -1
  head_len = width * 1.7
  a_base = a_to - sign * math.degrees(head_len / r) * 0.35
  steps = 14
  inner, outer = [], []
  for i in range(steps + 1):
    a = a_from + (a_base - a_from) * i / steps
    taper = 0.55 + 0.45 * i / steps  # the tail is thinner
    inner.append(at(a, r - width / 2 * taper))
    outer.append(at(a, r + width / 2 * taper))
  hb_in, hb_out = at(a_base, r - width * 1.25), at(a_base, r + width * 1.25)
  ta = math.radians(a_base)
  tx, ty = math.cos(ta) * sign, math.sin(ta) * sign  # tangent in the direction of travel
  bx, by = at(a_base, r)
  tip = (bx + tx * head_len, by + ty * head_len)
  pts = outer + [hb_out, tip, hb_in] + inner[::-1]
  return (f'<polygon points="{points(pts)}" fill="{fill}" stroke="{INK}" stroke-width="1.8" '
          f'stroke-linejoin="round"/>')


def phone(cx, cy, angle, ghost=False):
  w, h = 104, 54
  x, y = cx - w / 2, cy - h / 2
  g = f'<g transform="rotate({n(angle)} {n(cx)} {n(cy)})"'
  if ghost:
    return (g + ' opacity="0.22">' + rrect(x, y, w, h, 11, "none", ' stroke="#9ad8ff" stroke-width="2"')
            + "</g>")
  stars = [(x + 24, y + 14), (x + 70, y + 12), (x + 82, y + 34), (x + 36, y + 40), (x + 56, y + 22),
           (x + 17, y + 31)]
  craft = [(cx + 5 + px * 1.6, cy + 6 + py * 1.6) for px, py in gen_pickups.CRAFT]
  return (g + ">" + "".join([
      rrect(x, y + 3, w, h, 11, "#000000", ' opacity="0.5"'),
      rrect(x, y, w, h, 11, "url(#pbody)", f' stroke="{INK}" stroke-width="1.6"'),
      rrect(x + 1.6, y + 1.6, w - 3.2, h - 3.2, 9.6, "none",
            ' stroke="#8a96b0" stroke-width="1" opacity="0.8"'),
      rrect(x + 11, y + 5, w - 22, h - 10, 3, "url(#pscreen)", ' stroke="#05070c" stroke-width="1"'),
  ] + [f'<circle cx="{n(sx)}" cy="{n(sy)}" r="0.9" fill="#cfe8ff" opacity="0.8"/>' for sx, sy in stars] + [
      f'<polygon points="{points(craft)}" fill="#e8f6ff" stroke="#10141c" stroke-width="0.6"/>',
      f'<path d="M{n(cx + 5)},{n(cy + 16.2)} l-1.6,3.4 l3.2,0 Z" fill="#ffb030"/>',
      f'<circle cx="{n(x + 5.5)}" cy="{n(cy)}" r="1.6" fill="#0a0e16" stroke="#5a6478" stroke-width="0.6"/>',
      f'<rect x="{n(x + w - 7.5)}" y="{n(cy - 7)}" width="2.4" height="14" rx="1.2" fill="#0a0e16"/>',
      f'<path d="M{n(x + 14)},{n(y + 8)} L{n(x + 44)},{n(y + 8)} L{n(x + 30)},{n(y + h - 8)} L{n(x + 14)},'
      f'{n(y + h - 8)} Z" fill="url(#psheen)"/>',
  ]) + "</g>")


def device_tilt():
  W, H = 200, 110
  cx, cy = 100, 54
  defs = [
      linear_box("pbody", 0, 0, 0, 1, [(0, "#5a6478", 1), (0.5, "#2a3040", 1), (1, "#12161e", 1)]),
      linear_box("pscreen", 0, 0, 0.3, 1, [(0, "#1e4a8a", 1), (1, "#0a1634", 1)]),
      linear_box("psheen", 0, 0, 1, 0, [(0, "#ffffff", 0.16), (1, "#ffffff", 0)]),
      linear_box("arrow", 0, 0, 0, 1, [(0, "#fff6b0", 1), (0.5, "#ffd030", 1), (1, "#ff9a1a", 1)]),
      radial("pglow", [(0, "#3a8aff", 0.35), (1, "#3a8aff", 0)]),
  ]
  body = [
      f'<ellipse cx="{cx}" cy="{cy}" rx="80" ry="48" fill="url(#pglow)"/>',
      phone(cx, cy, 0, ghost=True),
      phone(cx, cy, -14),
      # Both ways: the left end dips, or the right end does.
      curved_arrow(cx, cy + 2, 74, 296, 240, 11, "url(#arrow)"),
      curved_arrow(cx, cy + 2, 74, 64, 120, 11, "url(#arrow)"),
  ]
  return svg_doc(W, H, "\n".join(defs), "\n".join(body))


def speed_hint():
  s, frames = 64, 8
  gap, low = 13.0, 48.0  # chevron spacing; where a chevron appears (its shoulders' y)
  span = 3 * gap  # it is gone three gaps higher, its tip still inside the frame
  defs = [
      radial("shalo", [(0, "#40d8ff", 0.5), (0.6, "#40d8ff", 0.22), (1, "#40d8ff", 0)]),
      linear_box("schev", 0, 0, 0, 1, [(0, "#ffffff", 1), (0.6, "#8ae8ff", 1), (1, "#30b8ff", 1)]),
  ]
  body = []
  for f in range(frames):
    ox = f * s
    t = f / frames
    pulse = 29 + 1.5 * math.sin(t * 2 * math.pi)
    out = [f'<circle cx="{n(ox + 32)}" cy="33" r="{n(pulse)}" fill="url(#shalo)"/>']
    # Streaks rushing down at the sides: the craft surging forward. Two per side, out of step.
    for x, phase, length in ((9, 0.0, 16), (16, 0.5, 11), (55, 0.25, 16), (48, 0.75, 11)):
      u = (t + phase) % 1
      y0 = -length + u * (64 + length)
      y1 = y0 + length
      op = math.sin(math.pi * u)
      out.append(f'<line x1="{n(ox + x)}" y1="{n(max(2, y0))}" x2="{n(ox + x)}" y2="{n(min(62, y1))}" '
                 f'stroke="#b8f0ff" stroke-width="2" stroke-linecap="round" opacity="{n(0.7 * op)}"/>')
    for k in range(4):
      # Chevrons rise one gap per loop; each fades in at the bottom and out at the top.
      y = low - (k + t) * gap
      u = (low - y) / span
      if not 0 <= u < 1:
        continue
      op = min(1.0, 0.25 + u * 3) * min(1.0, (1 - u) * 4)
      hw, depth, thick = 17 - 3 * u, 11.0, 7.5
      pts = [(ox + 32, y - depth), (ox + 32 + hw, y), (ox + 32 + hw, y + thick), (ox + 32, y + thick - depth),
             (ox + 32 - hw, y + thick), (ox + 32 - hw, y)]
      out.append(f'<polygon points="{points(pts)}" fill="url(#schev)" stroke="#1a6aa8" stroke-width="1.4" '
                 f'stroke-linejoin="round" opacity="{n(op)}"/>')
    body.append("".join(out))
  return svg_doc(s * frames, s, "\n".join(defs), "\n".join(body))


KEY = 28  # one key cap frame; the cap itself is 26 px
KEY_FRAMES = ["left", "V", "right", "B", "K", "J"]  # the game's KeyCap order


def key_caps():
  """Keyboard keys for the level-start panel of a device without a touch screen: a light cap with a
  darker skirt below (so it reads as a key), and an arrow or a letter in the stroke font."""
  defs = [
      linear_box("kface", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#c4ccda", 1)]),
      linear_box("kskirt", 0, 0, 0, 1, [(0, "#8a94a8", 1), (1, "#4a5266", 1)]),
  ]
  body = []
  for i, label in enumerate(KEY_FRAMES):
    ox = i * KEY
    cx = ox + KEY / 2
    out = [rrect(ox + 1, 1.5, 26, 25.5, 5, "url(#kskirt)"),
           rrect(ox + 2.5, 2, 23, 20.5, 4, "url(#kface)", ' stroke="#ffffff" stroke-width="0.8"')]
    cy = 12.2
    if label in ("left", "right"):
      d = -1 if label == "left" else 1
      tip, back = cx + d * 7.5, cx - d * 6.5
      pts = [(tip, cy), (cx + d * 0.5, cy - 6.5), (cx + d * 0.5, cy - 2.6), (back, cy - 2.6), (back, cy + 2.6),
             (cx + d * 0.5, cy + 2.6), (cx + d * 0.5, cy + 6.5)]
      out.append(f'<polygon points="{points(pts)}" fill="{INK}" stroke="{INK}" stroke-width="0.8" '
                 f'stroke-linejoin="round"/>')
    else:
      out.append(f'<path d="{text_paths(label, cx, cy, 12)}" fill="none" stroke="{INK}" stroke-width="2.4" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>')
    body.append("".join(out))
  return svg_doc(KEY * len(KEY_FRAMES), KEY, "\n".join(defs), "\n".join(body))


def medallas():
  parts = medal(24, 28.5, 12.6, "mm")
  defs = [radial("mglow", [(0, "#ffd040", 0.55), (0.6, "#ffb020", 0.25), (1, "#ffb020", 0)])]
  defs += [e for e in parts if e.startswith("<linearGradient")]
  body = ['<circle cx="24" cy="28.5" r="19" fill="url(#mglow)"/>']
  body += [e for e in parts if not e.startswith("<linearGradient")]
  return svg_doc(48, 48, "\n".join(defs), "\n".join(body))


TITLE = ("Craft selection and level start (tools/art/gen_screens_select.py): craft_tile "
         "0 normal, 1 selected; habilidad_* are the power pickups' capsules at 48 px; clasico_speed loops "
         "over 8 frames; key_caps 0 Left arrow, 1 V, 2 Right arrow, 3 B, 4 K, 5 J.")

# name, file, frames, frame width, frame height, shape, picture
SPRITES = [
    ("spr_craft_tile", "screens/seleccion/craft_tile.svg", 2, 80, 80,
     ("box", 5, 5, 75, 75), craft_tile),
    ("spr_craft_choice_play", "screens/seleccion/craft_choice_play.svg", 1, 150, 90,
     ("box", 5, 6, 145, 84), play_big),
    ("spr_speedometer", "screens/seleccion/speedometer.svg", 1, 40, 40, None,
     speedometer),
] + [(name, f"screens/seleccion/{file}.svg", 1, 48, 48, ("box", 6, 6, 42, 42),
      lambda fn=fn: enlarged_pickup(fn(), 48)) for name, file, fn in POWERS] + [
    ("spr_clasico_device_tilt", "screens/nivel/clasico_device_tilt.svg", 1, 200, 110, None, device_tilt),
    ("spr_clasico_speed", "screens/nivel/clasico_speed.svg", 8, 64, 64, None, speed_hint),
    ("spr_medallas", "screens/nivel/medallas.svg", 1, 48, 48, None, medallas),
    ("spr_key_caps", "screens/nivel/key_caps.svg", len(KEY_FRAMES), KEY, KEY, None, key_caps),
]


def main():
  for _, file, _, _, _, _, picture in SPRITES:
    write(file, picture())


if __name__ == "__main__":
  main()
