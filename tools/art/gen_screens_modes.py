#!/usr/bin/env python3
"""The mode selection screen: the mode tile and the twelve mode icons (and the medal shared with the
level-start panel).

- mode_tile: a wide glossy panel, frame 0 blue (stage modes), 1 purple (score modes), 2 red (Battle).
  The game draws the mode's icon 95 px left of the centre and a number 93 px right of it, so the panel
  has a round dark slot and a pill-shaped slot there; the name goes in the clear middle.
- seleccion_mundo_icono: 56 x 56 icons in the order of MODE_ICONS, bright on the dark slot.

Run: python3 tools/art/gen_screens_modes.py   (or gen_screens.py, which runs every screen script)
"""
import math

from gen_screens_kit import rect_button, slot_circle, slot_defs, slot_rect
from svgkit import linear_box, mix, n, points, smooth_open, star_points, svg_doc, write

TILE_W, TILE_H = 260, 64
ICON_DX, NUMBER_DX = -95, 93
# The number slot is as narrow as a three-digit number, so the longest mode names keep clear of it
# (the game's name band, src/game/screens/mode_selection.h, ends at its rim).
NUMBER_SLOT_W = 50
TILE_COLOURS = ["#2a78f0", "#9446f0", "#e8343a"]

ICON = 56
INK = "#10141c"  # outline of every icon part
OUT = f'stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"'


def mode_tile():
  defs, body = [], []
  c = TILE_W / 2
  for i, colour in enumerate(TILE_COLOURS):
    p = f"t{i}"
    sd = slot_defs(p, colour)
    inlay = [slot_circle(p, c + ICON_DX, TILE_H / 2, 24), slot_rect(p, c + NUMBER_DX, TILE_H / 2, NUMBER_SLOT_W, 40, 16)]
    d, b = rect_button(p, c, TILE_H / 2, TILE_W - 4, TILE_H - 4, colour, radius=22, rim=3, halo=2,
                       halo_op=0.8)
    b += inlay  # over the gloss: clean dark recesses for the icon and the number
    defs += sd + d
    body.append(f'<g transform="translate({i * TILE_W},0)">' + "".join(b) + "</g>")
  return svg_doc(TILE_W * len(TILE_COLOURS), TILE_H, "\n".join(defs), "\n".join(body))


# ---- icons, each drawn in a 56 x 56 box centred on 28, 28 and kept within about 25 px of it.

def shared_defs():
  return [
      linear_box("steel", 0, 0, 1, 1, [(0, "#ffffff", 1), (0.5, "#b8c4d8", 1), (1, "#6a7890", 1)]),
      linear_box("gold", 0, 0, 0.6, 1, [(0, "#fff4b0", 1), (0.45, "#ffc629", 1), (1, "#b06a08", 1)]),
      linear_box("fire", 0, 0, 0, 1, [(0, "#fff6c0", 1), (0.5, "#ffa82a", 1), (1, "#ff4a1a", 1)]),
      linear_box("sky", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#6ad4ff", 1)]),
      linear_box("gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.75), (1, "#ffffff", 0)]),
  ]


CRAFT = [(0, -7), (1.6, -3), (2, -1), (7, 3.2), (7, 5), (2, 3.8), (1.6, 6.2), (-1.6, 6.2), (-2, 3.8),
         (-7, 5), (-7, 3.2), (-2, -1), (-1.6, -3)]


def rookie():
  craft = [(28 + x * 2.7, 30 + y * 2.7) for x, y in CRAFT]
  star = star_points(41, 14, 8.5, 3.8)
  return [
      linear_box("rk", 0, 0, 0, 1, [(0, "#ffffff", 1), (0.6, "#9ae8ff", 1), (1, "#3aa8e8", 1)]),
      f'<polygon points="{points(craft)}" fill="url(#rk)" {OUT}/>',
      '<ellipse cx="28" cy="22" rx="2.4" ry="4" fill="#2a5aa8" stroke="#10141c" stroke-width="0.8"/>',
      '<path d="M26,46.5 L28,52 L30,46.5 Z" fill="#ffb030"/>',
      f'<polygon points="{points(star)}" fill="url(#gold)" {OUT}/>',
  ]


def meteorite():
  tail = "M21,35 C28,22 40,10 53,3 C44,14 40,22 37,33 C34,38 26,40 21,35 Z"
  inner = "M25,33 C31,25 39,16 47,9 C41,18 38,25 35,31 C32,35 28,36 25,33 Z"
  rock = "M9,34 C9,27 15,23 22,24 C29,24 33,29 32,36 C31,43 25,47 18,46 C12,45 9,40 9,34 Z"
  return [
      linear_box("rock", 0, 0, 1, 1, [(0, "#d8a878", 1), (0.5, "#8a5a3a", 1), (1, "#3e2618", 1)]),
      f'<path d="{tail}" fill="url(#fire)" {OUT}/>',
      f'<path d="{inner}" fill="#fff4c0" opacity="0.8"/>',
      f'<path d="{rock}" fill="url(#rock)" {OUT}/>',
      '<circle cx="16" cy="36" r="3.2" fill="#4a2e1c" opacity="0.8"/>',
      '<circle cx="24" cy="41" r="2.2" fill="#4a2e1c" opacity="0.8"/>',
      '<circle cx="24.5" cy="31" r="1.8" fill="#4a2e1c" opacity="0.7"/>',
      '<path d="M13,29 C15,26.5 18,25.5 21,25.8" fill="none" stroke="#ffe0b0" stroke-width="1.6" '
      'stroke-linecap="round" opacity="0.8"/>',
  ]


def snake():
  spine = [(8, 46), (16, 48), (26, 43), (27, 34), (20, 27), (22, 18), (32, 13), (41, 15)]
  d = smooth_open(spine)
  return [
      linear_box("sn", 0, 0, 1, 1, [(0, "#c8ff70", 1), (0.5, "#3ecf3e", 1), (1, "#16802a", 1)]),
      f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round" '
      f'stroke-linejoin="round"/>',
      f'<path d="{d}" fill="none" stroke="#3ecf3e" stroke-width="8" stroke-linecap="round" '
      f'stroke-linejoin="round"/>',
      f'<path d="{d}" fill="none" stroke="#c8ff70" stroke-width="2.6" stroke-linecap="round" '
      f'stroke-linejoin="round" opacity="0.85"/>',
      # head, tongue, eye
      '<path d="M51,15.5 L55,13.5 M51,15.5 L55,17.8 M46,15.3 L51,15.5" fill="none" stroke="#ff3050" '
      'stroke-width="1.3" stroke-linecap="round"/>',
      f'<ellipse cx="42" cy="15" rx="7" ry="5.4" fill="url(#sn)" {OUT}/>',
      '<circle cx="43.5" cy="12.8" r="1.9" fill="#ffffff" stroke="#10141c" stroke-width="0.7"/>',
      '<circle cx="44" cy="12.8" r="0.9" fill="#10141c"/>',
  ]


def expert():
  skull = ("M28,7 C39,7 46,14 46,24 C46,30 43,33 41,35 L41,41 C41,43 39.5,44 38,44 L18,44 C16.5,44 15,43 "
           "15,41 L15,35 C13,33 10,30 10,24 C10,14 17,7 28,7 Z")
  bones = []
  for a in (45, -45):
    bones.append(f'<g transform="rotate({a} 28 30)">'
                 f'<rect x="3" y="27.5" width="50" height="5" rx="2.5" fill="#f4eedc" {OUT}/>'
                 f'<circle cx="4" cy="26.5" r="3.4" fill="#f4eedc" {OUT}/><circle cx="4" cy="33.5" r="3.4" '
                 f'fill="#f4eedc" {OUT}/>'
                 f'<circle cx="52" cy="26.5" r="3.4" fill="#f4eedc" {OUT}/><circle cx="52" cy="33.5" r="3.4" '
                 f'fill="#f4eedc" {OUT}/></g>')
  return [
      linear_box("bone", 0, 0, 0, 1, [(0, "#ffffff", 1), (0.7, "#e8e0c8", 1), (1, "#b8ac8c", 1)]),
  ] + bones + [
      f'<path d="{skull}" fill="url(#bone)" {OUT}/>',
      '<path d="M16.5,25 C16.5,20.5 23,19.5 25,23 C26.5,26 24,30 20.5,30 C18,30 16.5,28 16.5,25 Z" '
      'fill="#20141c"/>',
      '<path d="M39.5,25 C39.5,20.5 33,19.5 31,23 C29.5,26 32,30 35.5,30 C38,30 39.5,28 39.5,25 Z" '
      'fill="#20141c"/>',
      '<circle cx="21" cy="25.5" r="2.2" fill="#ff3a3a"/><circle cx="35" cy="25.5" r="2.2" fill="#ff3a3a"/>',
      '<path d="M28,30.5 L30.4,35 L25.6,35 Z" fill="#20141c"/>',
      '<path d="M21,38 V44 M24.5,38.5 V44 M28,38.5 V44 M31.5,38.5 V44 M35,38 V44" stroke="#5a5040" '
      'stroke-width="1.1"/>',
      '<path d="M17,14 C20,10 25,9 29,9.5" fill="none" stroke="#ffffff" stroke-width="2" '
      'stroke-linecap="round"/>',
  ]


def ball(cx, cy, r, colour, gid):
  return [
      f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{gid})" {OUT}/>',
      f'<ellipse cx="{n(cx - r * 0.32)}" cy="{n(cy - r * 0.38)}" rx="{n(r * 0.42)}" ry="{n(r * 0.28)}" '
      f'fill="#ffffff" opacity="0.75" transform="rotate(-30 {n(cx - r * 0.32)} {n(cy - r * 0.38)})"/>',
  ]


def balls():
  defs = []
  for gid, c in (("bR", "#ff4a4a"), ("bY", "#ffd23a"), ("bB", "#3aa8ff")):
    defs.append(linear_box(gid, 0, 0, 0.7, 1, [(0, mix(c, "#ffffff", 0.5), 1), (0.5, c, 1),
                                               (1, mix(c, "#000000", 0.45), 1)]))
  trail = []
  # The bounce path of the big ball: dots along two hops, fading towards the past.
  for i in range(9):
    t = i / 8
    x = 6 + 28 * t
    hop = (t * 2) % 1
    y = 47 - 30 * 4 * hop * (1 - hop)
    trail.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(0.9 + 0.9 * t)}" fill="#ffffff" '
                 f'opacity="{n(0.25 + 0.5 * t)}"/>')
  return defs + [
      '<path d="M4,51.5 H52" stroke="#6a8ab0" stroke-width="2" stroke-linecap="round" opacity="0.8"/>',
  ] + trail + ball(16, 43, 6, "#ffd23a", "bY") + ball(42, 20, 10, "#ff4a4a", "bR") + ball(
      45, 43.5, 6.5, "#3aa8ff", "bB")


def helicopter():
  return [f'<g transform="translate(-3,1)">'] + _helicopter() + ["</g>"]


def _helicopter():
  body = "M14,28 C14,21 20,18 28,18 C36,18 40,23 40,28 C40,34 35,37 27,37 C19,37 14,34 14,28 Z"
  boom = "M38,25 L51,23 L51,27.5 L38,32 Z"
  canopy = "M16,27.5 C16,22.5 20,20.5 25,20.5 L26,28.5 Z"
  return [
      linear_box("heli", 0, 0, 0, 1, [(0, "#fff0a0", 1), (0.5, "#ffae1a", 1), (1, "#b05a08", 1)]),
      f'<path d="M18,41 H38 M21,37 L20,41 M33,37 L34,41" fill="none" stroke="{INK}" stroke-width="3.4" '
      f'stroke-linecap="round"/>',
      '<path d="M18,41 H38 M21,37 L20,41 M33,37 L34,41" fill="none" stroke="#c8d0e0" stroke-width="1.6" '
      'stroke-linecap="round"/>',
      f'<path d="{boom}" fill="url(#heli)" {OUT}/>',
      f'<circle cx="51" cy="24.5" r="5.2" fill="#c8e8ff" opacity="0.35" stroke="#ffffff" stroke-width="1"/>',
      f'<path d="M51,19.5 V29.5" stroke="{INK}" stroke-width="2.4" stroke-linecap="round"/>',
      f'<path d="{body}" fill="url(#heli)" {OUT}/>',
      f'<path d="{canopy}" fill="url(#sky)" stroke="{INK}" stroke-width="1.1" stroke-linejoin="round"/>',
      f'<rect x="26" y="13.5" width="4" height="5" fill="#5a6070" {OUT}/>',
      f'<rect x="5" y="11" width="46" height="3.6" rx="1.8" fill="url(#steel)" {OUT}/>',
      '<circle cx="28" cy="12.8" r="2.4" fill="#ffd040" stroke="#10141c" stroke-width="1"/>',
      '<path d="M20,21.5 C23,19.5 30,19 35,21" fill="none" stroke="#ffffff" stroke-width="1.4" '
      'stroke-linecap="round" opacity="0.7"/>',
  ]


def sword(angle):
  return (f'<g transform="rotate({angle} 28 28)">'
          f'<path d="M26,6 L28,1.5 L30,6 L30.6,34 L25.4,34 L26,6 Z" fill="url(#steel)" {OUT}/>'
          '<path d="M28,3.5 V33" stroke="#ffffff" stroke-width="0.9" opacity="0.8"/>'
          f'<rect x="19" y="34" width="18" height="4" rx="2" fill="url(#gold)" {OUT}/>'
          f'<rect x="26" y="38" width="4" height="10" rx="1" fill="#8a4a20" {OUT}/>'
          f'<circle cx="28" cy="50" r="2.6" fill="url(#gold)" {OUT}/></g>')


def swords():
  return [sword(-42), sword(42),
          '<circle cx="28" cy="28" r="3" fill="#ff4040" stroke="#10141c" stroke-width="1"/>']


def flag():
  """A chequered flag on a pole, the cloth rippling."""
  cols, rows = 6, 4
  x0, y0, w, h = 17, 9, 32, 22

  def at(u, v):
    x = x0 + u * w
    y = y0 + v * h + 2.6 * math.sin(u * math.pi * 1.6 + 0.3) - 1.2 * u
    return x, y

  cells = []
  for i in range(cols):
    for j in range(rows):
      pts = [at(i / cols, j / rows), at((i + 1) / cols, j / rows), at((i + 1) / cols, (j + 1) / rows),
             at(i / cols, (j + 1) / rows)]
      colour = "#1a1e2a" if (i + j) % 2 else "#ffffff"
      cells.append(f'<polygon points="{points(pts)}" fill="{colour}"/>')
  edge = [at(u / 24, 0) for u in range(25)] + [at(1 - u / 24, 1) for u in range(25)]
  return [
      f'<rect x="13" y="6" width="4" height="46" rx="2" fill="url(#steel)" {OUT}/>',
      f'<circle cx="15" cy="6" r="3" fill="url(#gold)" {OUT}/>',
  ] + cells + [
      f'<polygon points="{points(edge)}" fill="none" {OUT}/>',
  ]


def stopwatch(cx=28, cy=31, r=17, case="url(#steel)"):
  ticks = []
  for i in range(12):
    a = i * math.pi / 6
    r0 = r - 6 if i % 3 == 0 else r - 4.6
    ticks.append(f'<line x1="{n(cx + r0 * math.sin(a))}" y1="{n(cy - r0 * math.cos(a))}" '
                 f'x2="{n(cx + (r - 3) * math.sin(a))}" y2="{n(cy - (r - 3) * math.cos(a))}" '
                 f'stroke="#243050" '
                 f'stroke-width="{1.6 if i % 3 == 0 else 0.9}" stroke-linecap="round"/>')
  a = math.radians(50)
  sweep = (f'M{n(cx)},{n(cy)} L{n(cx)},{n(cy - r + 3.5)} A{n(r - 3.5)},{n(r - 3.5)} 0 0 1 '
           f'{n(cx + (r - 3.5) * math.sin(a))},{n(cy - (r - 3.5) * math.cos(a))} Z')
  return [
      f'<rect x="{n(cx - 4)}" y="{n(cy - r - 9)}" width="8" height="5" rx="1.5" fill="{case}" {OUT}/>',
      f'<rect x="{n(cx - 2)}" y="{n(cy - r - 5)}" width="4" height="4" fill="#8090a8" {OUT}/>',
      f'<rect x="{n(cx + r * 0.62)}" y="{n(cy - r * 0.95)}" width="6" height="4.4" rx="1.2" '
      f'fill="{case}" {OUT} '
      f'transform="rotate(45 {n(cx + r * 0.62 + 3)} {n(cy - r * 0.95 + 2.2)})"/>',
      f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{case}" {OUT}/>',
      f'<circle cx="{cx}" cy="{cy}" r="{r - 2.6}" fill="#f4f8ff" stroke="#5a6a80" stroke-width="0.8"/>',
      f'<path d="{sweep}" fill="#40d0ff" opacity="0.35"/>',
  ] + ticks + [
      f'<line x1="{cx}" y1="{cy}" x2="{n(cx + (r - 4) * math.sin(a))}" y2="{n(cy - (r - 4) * math.cos(a))}" '
      f'stroke="#e02a2a" stroke-width="1.8" stroke-linecap="round"/>',
      f'<circle cx="{cx}" cy="{cy}" r="2" fill="#e02a2a" stroke="#10141c" stroke-width="0.7"/>',
      f'<path d="M{n(cx - r + 4)},{n(cy - 3)} A{n(r - 4)},{n(r - 4)} 0 0 1 {n(cx + r - 4)},{n(cy - 3)} '
      f'C{n(cx + 6)},{n(cy - 8)} {n(cx - 6)},{n(cy - 8)} {n(cx - r + 4)},{n(cy - 3)} Z" fill="url(#gloss)" '
      f'opacity="0.7"/>',
  ]


def medal(cx=28, cy=34, r=14, pre="md"):
  """A gold medal with a star, hung on a two-colour ribbon; also the level-start medal."""
  k = r / 14
  left = [(cx + x * k, cy + y * k) for x, y in ((-13, -27), (-4, -27), (5, -8), (-3, -6))]
  right = [(cx - x * k, cy + y * k) for x, y in ((-13, -27), (-4, -27), (5, -8), (-3, -6))]
  star = star_points(cx, cy + 0.6 * k, 8.2 * k, 3.6 * k)
  sw = n(1.5 * k)
  out = f'stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"'
  return [
      linear_box(f"{pre}rb", 0, 0, 1, 0, [(0, "#1a50c8", 1), (0.5, "#3a8aff", 1), (1, "#1a50c8", 1)]),
      linear_box(f"{pre}rr", 0, 0, 1, 0, [(0, "#b01a2a", 1), (0.5, "#ff4a4a", 1), (1, "#b01a2a", 1)]),
      linear_box(f"{pre}g", 0, 0, 0.6, 1, [(0, "#fff6c0", 1), (0.45, "#ffc629", 1), (1, "#a86008", 1)]),
      linear_box(f"{pre}gi", 0, 0, 0.6, 1, [(0, "#c07a10", 1), (1, "#ffe070", 1)]),
      f'<polygon points="{points(right)}" fill="url(#{pre}rb)" {out}/>',
      f'<polygon points="{points(left)}" fill="url(#{pre}rr)" {out}/>',
      f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{pre}g)" {out}/>',
      f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * 0.74)}" fill="url(#{pre}gi)" stroke="#8a5008" '
      f'stroke-width="{n(0.8 * k)}"/>',
      f'<polygon points="{points(star)}" fill="#fff4b0" stroke="#8a5008" stroke-width="{n(0.8 * k)}" '
      f'stroke-linejoin="round"/>',
      f'<path d="M{n(cx - r * 0.7)},{n(cy - r * 0.3)} A{n(r * 0.8)},{n(r * 0.8)} 0 0 1 {n(cx + r * 0.3)},'
      f'{n(cy - r * 0.75)}" fill="none" stroke="#ffffff" stroke-width="{n(1.6 * k)}" stroke-linecap="round" '
      f'opacity="0.75"/>',
  ]


def explosion():
  outer = []
  for i in range(24):
    a = i * math.pi / 12 + 0.1
    r = (24 if i % 2 == 0 else 13) * (1.0 if i % 4 == 0 else 0.84 if i % 2 == 0 else 1.0)
    outer.append((28 + r * math.cos(a), 28 + r * math.sin(a)))
  inner = []
  for i in range(16):
    a = i * math.pi / 8 + 0.3
    r = 14 if i % 2 == 0 else 7.5
    inner.append((28 + r * math.cos(a), 28 + r * math.sin(a)))
  bits = []
  for i, (a, d) in enumerate(((-40, 24), (100, 25), (200, 24))):
    x, y = 28 + d * math.cos(math.radians(a)), 28 + d * math.sin(math.radians(a))
    bits.append(f'<rect x="{n(x - 2.2)}" y="{n(y - 2.2)}" width="4.4" height="4.4" fill="#5a6070" {OUT} '
                f'transform="rotate({a + 20} {n(x)} {n(y)})"/>')
  return [
      linear_box("boom", 0, 0, 0, 1, [(0, "#ffd040", 1), (0.6, "#ff6a1a", 1), (1, "#d8301a", 1)]),
      f'<polygon points="{points(outer)}" fill="url(#boom)" {OUT}/>',
      f'<polygon points="{points(inner)}" fill="#fff27a" stroke="#ffb030" stroke-width="1"/>',
      '<circle cx="28" cy="28" r="6" fill="#ffffff" opacity="0.9"/>',
  ] + bits


def dodge():
  path = "M22,51 C22,43 24,37 33,33 C43,28.5 43,21 36,16"
  ex, ey = 36, 16  # the path's end, heading away from its last control point
  dx, dy = ex - 43, ey - 21
  k = math.hypot(dx, dy)
  dx, dy = dx / k, dy / k
  head = [(ex + dx * 9, ey + dy * 9), (ex - dy * 7.5 - dx * 2, ey + dx * 7.5 - dy * 2),
          (ex + dy * 7.5 - dx * 2, ey - dx * 7.5 - dy * 2)]
  return [
      linear_box("blk", 0, 0, 1, 1, [(0, "#ff8a8a", 1), (0.5, "#e02a3a", 1), (1, "#7a0a1a", 1)]),
      # The obstacle the arrow swerves round.
      f'<path d="M9,17 L17,11 L25,16 L24,26 L14,28 Z" fill="url(#blk)" {OUT}/>',
      '<path d="M12,17.5 L17,14 L21,16.5" fill="none" stroke="#ffd0d0" stroke-width="1.3" '
      'stroke-linecap="round"/>',
      # Speed marks beside the bend.
      '<path d="M47,36 L52,34 M46,42 L51,40.5" stroke="#9ae8ff" stroke-width="2" stroke-linecap="round"/>',
      f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="9.5" stroke-linecap="round"/>',
      f'<path d="{path}" fill="none" stroke="#ffffff" stroke-width="6.5" stroke-linecap="round"/>',
      f'<polygon points="{points(head)}" fill="#ffffff" {OUT}/>',
      f'<path d="{path}" fill="none" stroke="#6ad4ff" stroke-width="2" stroke-linecap="round" '
      f'opacity="0.7"/>',
  ]


MODE_ICONS = [
    ("Rookie", rookie), ("Meteorite", meteorite), ("Snake", snake), ("Expert", expert),
    ("DivozUrir", balls), ("Classic", helicopter), ("Battle", swords), ("Racing", flag),
    ("Competition", stopwatch), ("Medals", medal), ("Destruction", explosion), ("Dodge", dodge),
]


def icons():
  defs = shared_defs()
  body = []
  for i, (_, fn) in enumerate(MODE_ICONS):
    parts = fn()
    defs += [e for e in parts if e.startswith("<linearGradient") or e.startswith("<radialGradient")]
    frame = [e for e in parts if not (e.startswith("<linearGradient") or e.startswith("<radialGradient"))]
    body.append(f'<g transform="translate({i * ICON},0)">' + "".join(frame) + "</g>")
  return svg_doc(ICON * len(MODE_ICONS), ICON, "\n".join(defs), "\n".join(body))


TITLE = ("Mode selection (tools/art/gen_screens_modes.py): mode_tile 0 stage modes, 1 score modes, "
         "2 Battle, icon slot at x - 95 and number slot at x + 93; seleccion_mundo_icono frames " +
         ", ".join(f"{i} {name}" for i, (name, _) in enumerate(MODE_ICONS)) + ".")

# name, file, frames, frame width, frame height, shape, picture
SPRITES = [
    ("spr_mode_tile", "screens/modos/mode_tile.svg", 3, TILE_W, TILE_H,
     ("box", 2, 2, TILE_W - 2, TILE_H - 2), mode_tile),
    ("spr_seleccion_mundo_icono", "screens/modos/seleccion_mundo_icono.svg", len(MODE_ICONS), ICON, ICON,
     None, icons),
]


def main():
  for _, file, _, _, _, _, picture in SPRITES:
    write(file, picture())


if __name__ == "__main__":
  main()
