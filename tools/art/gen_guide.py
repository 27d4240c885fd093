#!/usr/bin/env python3
"""Pictograms that tell a mode's goal and a run's result without words.

- goal_icons: 32 x 32 signs, one a frame, in the game's GoalIcon order: 0 skull (a touch ends the
  run), 1 broken heart (a life lost), 2 trophy (the best), 3 flag (the stage), 4 hourglass (time
  survived), 5 star (the score), 6 crosshair (shoot it), 7 down arrow past a floor line (falls past
  the bottom), 8 times sign, 9 right arrow (gives). Coloured parts with the dark outline of the mode
  icons, so they sit beside the game's own pictures.
- star_burst: the new-best burst, a gold glow with sixteen rays, drawn turning behind the score.
- key_enter: the Enter key cap, in the level-start panel's key-cap style, a return arrow on it.
- touch_thumbs: a phone in landscape with a thumb pressing one half of its screen, that half lit:
  0 the left half (boost, in the cyan of the boost chevrons), 1 the right half (fire, in the orange
  of the fire button). The lit half and the thumb's side tell them apart without their colours.

Run: python3 tools/art/gen_guide.py   (writes assets/sprites/screens/nivel/*.svg); --ini prints
their sprites.ini sections.
"""
import math
import sys

from gen_screens_kit import rrect
from gen_screens_modes import INK
from svgkit import ini_section, linear_box, n, points, radial, star_points, svg_doc, write

S = 32  # one sign's frame
OUT = f'stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"'
FRAMES = ["skull", "heart_broken", "trophy", "flag", "hourglass", "star", "crosshair", "falls", "times",
          "gives", "coin_missed"]


def _at(ox, pts):
  return [(ox + x, y) for x, y in pts]


def skull(ox):
  c = ox + 16
  return [
      f'<path d="M{n(c - 10)},15 C{n(c - 10)},7 {n(c - 5.5)},4 {n(c)},4 C{n(c + 5.5)},4 {n(c + 10)},7 '
      f'{n(c + 10)},15 C{n(c + 10)},18.5 {n(c + 8)},20 {n(c + 7)},21 L{n(c + 7)},26 L{n(c - 7)},26 '
      f'L{n(c - 7)},21 C{n(c - 8)},20 {n(c - 10)},18.5 {n(c - 10)},15 Z" fill="url(#bone)" {OUT}/>',
      f'<ellipse cx="{n(c - 4.3)}" cy="14.5" rx="3.1" ry="3.4" fill="{INK}"/>',
      f'<ellipse cx="{n(c + 4.3)}" cy="14.5" rx="3.1" ry="3.4" fill="{INK}"/>',
      f'<polygon points="{points([(c, 18), (c - 1.8, 21.2), (c + 1.8, 21.2)])}" fill="{INK}"/>',
      f'<path d="M{n(c - 3.5)},23 L{n(c - 3.5)},26 M{n(c)},23 L{n(c)},26 M{n(c + 3.5)},23 L{n(c + 3.5)},26" '
      f'stroke="{INK}" stroke-width="1.2"/>',
  ]


def _heart(c, top, w):
  return (f'M{n(c)},{n(top + 4)} C{n(c - 2)},{n(top)} {n(c - w)},{n(top)} {n(c - w)},{n(top + 6)} '
          f'C{n(c - w)},{n(top + 11)} {n(c - 4)},{n(top + 15)} {n(c)},{n(top + 19)} '
          f'C{n(c + 4)},{n(top + 15)} {n(c + w)},{n(top + 11)} {n(c + w)},{n(top + 6)} '
          f'C{n(c + w)},{n(top)} {n(c + 2)},{n(top)} {n(c)},{n(top + 4)} Z')


def heart_broken(ox):
  c = ox + 16
  crack = [(c, 8), (c - 2.5, 13), (c + 1.5, 17), (c - 1, 25)]
  # Two halves pushed apart along the crack.
  left = [(c - 1.2, 8.5), (c - 3.7, 13.2), (c + 0.3, 17.2), (c - 2.2, 25)]
  right = [(c + 1.2, 7.5), (c - 1.3, 12.8), (c + 2.7, 16.8), (c + 0.2, 25)]
  out = [f'<path d="{_heart(c, 5, 12)}" fill="url(#heart)" {OUT}/>']
  out.append(f'<polyline points="{points(crack)}" fill="none" stroke="{INK}" stroke-width="3.4" '
             f'stroke-linejoin="round" stroke-linecap="round"/>')
  for side in (left, right):
    out.append(f'<polyline points="{points(side)}" fill="none" stroke="#ff8a8a" stroke-width="0.8" '
               f'stroke-linejoin="round" opacity="0.8"/>')
  out.append(f'<path d="M{n(c - 8)},10 C{n(c - 7)},8 {n(c - 5)},8 {n(c - 4)},9" fill="none" stroke="#ffffff" '
             f'stroke-width="1.4" stroke-linecap="round" opacity="0.7"/>')
  return out


def trophy(ox):
  c = ox + 16
  return [
      f'<path d="M{n(c - 8)},8 C{n(c - 14)},8 {n(c - 14)},16 {n(c - 6)},17 M{n(c + 8)},8 C{n(c + 14)},8 '
      f'{n(c + 14)},16 {n(c + 6)},17" fill="none" stroke="{INK}" stroke-width="4"/>',
      f'<path d="M{n(c - 8)},8 C{n(c - 14)},8 {n(c - 14)},16 {n(c - 6)},17 M{n(c + 8)},8 C{n(c + 14)},8 '
      f'{n(c + 14)},16 {n(c + 6)},17" fill="none" stroke="#ffc830" stroke-width="1.8"/>',
      f'<path d="M{n(c - 9)},5 L{n(c + 9)},5 L{n(c + 8)},12 C{n(c + 7)},17 {n(c + 3)},19 {n(c + 2)},20 '
      f'L{n(c + 2)},23 L{n(c - 2)},23 L{n(c - 2)},20 C{n(c - 3)},19 {n(c - 7)},17 {n(c - 8)},12 Z" '
      f'fill="url(#gold)" {OUT}/>',
      rrect(c - 7, 23, 14, 5, 1.5, "url(#gold)", f' {OUT}'),
      f'<path d="M{n(c - 5)},8 L{n(c - 4.5)},13" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" '
      f'opacity="0.7"/>',
  ]


def flag(ox):
  x = ox + 8
  return [
      f'<path d="M{n(x)},4 L{n(x)},28" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
      f'<path d="M{n(x)},4 L{n(x)},28" stroke="#d8dee8" stroke-width="1.8" stroke-linecap="round"/>',
      f'<path d="M{n(x + 1)},5 C{n(x + 6)},3 {n(x + 10)},8 {n(x + 18)},5 L{n(x + 18)},17 '
      f'C{n(x + 10)},20 {n(x + 6)},15 {n(x + 1)},17 Z" fill="url(#flagc)" {OUT}/>',
      # A checker of four squares: the finish.
      f'<path d="M{n(x + 5)},5.3 L{n(x + 9)},5.8 L{n(x + 9)},11 L{n(x + 5)},10.6 Z '
      f'M{n(x + 13)},6.2 L{n(x + 17)},5.4 L{n(x + 17)},10.6 L{n(x + 13)},11.4 Z '
      f'M{n(x + 1)},10.8 L{n(x + 5)},10.6 L{n(x + 5)},16 L{n(x + 1)},16.5 Z '
      f'M{n(x + 9)},11 L{n(x + 13)},11.4 L{n(x + 13)},17 L{n(x + 9)},16.4 Z" fill="{INK}" opacity="0.85"/>',
  ]


def hourglass(ox):
  c = ox + 16
  return [
      f'<path d="M{n(c - 8)},6 L{n(c + 8)},6 C{n(c + 8)},12 {n(c + 2)},14 {n(c + 1.5)},16 '
      f'C{n(c + 2)},18 {n(c + 8)},20 {n(c + 8)},26 L{n(c - 8)},26 C{n(c - 8)},20 {n(c - 2)},18 '
      f'{n(c - 1.5)},16 C{n(c - 2)},14 {n(c - 8)},12 {n(c - 8)},6 Z" fill="#bfe8ff" fill-opacity="0.55" {OUT}/>',
      f'<path d="M{n(c - 5.5)},10 L{n(c + 5.5)},10 C{n(c + 4)},13 {n(c + 1)},14 {n(c)},16 '
      f'C{n(c - 1)},14 {n(c - 4)},13 {n(c - 5.5)},10 Z" fill="url(#sand)"/>',
      f'<path d="M{n(c)},16 L{n(c)},24" stroke="#ffcf60" stroke-width="1"/>',
      f'<path d="M{n(c - 6.5)},25 C{n(c - 5)},21 {n(c + 5)},21 {n(c + 6.5)},25 Z" fill="url(#sand)"/>',
      rrect(c - 10, 3, 20, 3.5, 1.5, "url(#wood)", f' {OUT}'),
      rrect(c - 10, 25.5, 20, 3.5, 1.5, "url(#wood)", f' {OUT}'),
  ]


def star(ox):
  return [f'<polygon points="{points(star_points(ox + 16, 16.8, 13, 5.6, 5, 0))}" fill="url(#gold)" {OUT}/>',
          f'<polygon points="{points(star_points(ox + 16, 16.8, 6, 2.6, 5, 0))}" fill="#fff6c0" '
          f'opacity="0.7"/>']


def crosshair(ox):
  c = ox + 16
  out = []
  for colour, w in ((INK, 4.2), ("#ff5a3a", 2.2)):
    out.append(f'<circle cx="{n(c)}" cy="16" r="9" fill="none" stroke="{colour}" stroke-width="{n(w)}"/>')
    out.append(f'<path d="M{n(c)},2 L{n(c)},10 M{n(c)},22 L{n(c)},30 M{n(c - 14)},16 L{n(c - 6)},16 '
               f'M{n(c + 6)},16 L{n(c + 14)},16" stroke="{colour}" stroke-width="{n(w)}" stroke-linecap="round"/>')
  out.append(f'<circle cx="{n(c)}" cy="16" r="2.4" fill="#ffe070" {OUT}/>')
  return out


def falls(ox):
  c = ox + 16
  arrow = [(c - 4, 3), (c + 4, 3), (c + 4, 13), (c + 9, 13), (c, 23), (c - 9, 13), (c - 4, 13)]
  return [
      f'<path d="M{n(ox + 2)},26.5 L{n(ox + 30)},26.5" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>',
      f'<path d="M{n(ox + 2)},26.5 L{n(ox + 30)},26.5" stroke="#ff5a5a" stroke-width="2.2" stroke-linecap="round"/>',
      f'<polygon points="{points(arrow)}" fill="url(#arrow)" {OUT}/>',
  ]


def times(ox):
  c = ox + 16
  d = f'M{n(c - 6)},10 L{n(c + 6)},22 M{n(c + 6)},10 L{n(c - 6)},22'
  return [f'<path d="{d}" stroke="{INK}" stroke-width="5.6" stroke-linecap="round"/>',
          f'<path d="{d}" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>']


def gives(ox):
  pts = _at(ox, [(5, 13), (17, 13), (17, 7), (27, 16), (17, 25), (17, 19), (5, 19)])
  return [f'<polygon points="{points(pts)}" fill="url(#arrow)" {OUT}/>']


def coin_missed(ox):
  """The Racing coin fallen through the floor line: the coin under the line, its streaks from above
  the line down to it."""
  c, cy, r = ox + 16, 21, 10.3
  line = f'M{n(ox + 1.5)},7.5 L{n(ox + 30.5)},7.5'
  star = star_points(c, cy + 0.4, 6.7, 2.9, 5)
  streaks = f'M{n(c - 5.5)},1 L{n(c - 5.5)},10.5 M{n(c)},0.5 L{n(c)},10 M{n(c + 5.5)},1 L{n(c + 5.5)},10.5'
  out = [f'<path d="{line}" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>',
         f'<path d="{line}" stroke="#ff5a5a" stroke-width="2.2" stroke-linecap="round"/>',
         f'<path d="{streaks}" stroke="{INK}" stroke-width="3.4" stroke-linecap="round"/>',
         f'<path d="{streaks}" stroke="#ffe080" stroke-width="1.6" stroke-linecap="round"/>',
         f'<circle cx="{n(c)}" cy="{n(cy)}" r="{n(r)}" fill="url(#coinrim)" {OUT}/>',
         f'<circle cx="{n(c)}" cy="{n(cy)}" r="{n(r * 0.74)}" fill="url(#coinface)" stroke="#7a4a06" '
         f'stroke-width="0.7"/>',
         f'<polygon points="{points(star)}" fill="#fff0a0" stroke="#6a4006" stroke-width="0.7" '
         f'stroke-linejoin="round"/>']
  return out


def goal_icons():
  defs = [
      linear_box("bone", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#c8ccd6", 1)]),
      linear_box("heart", 0, 0, 0, 1, [(0, "#ff6a6a", 1), (1, "#c0182a", 1)]),
      linear_box("gold", 0, 0, 0, 1, [(0, "#fff0a0", 1), (0.5, "#ffc830", 1), (1, "#d08010", 1)]),
      linear_box("flagc", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#d0d8e4", 1)]),
      linear_box("sand", 0, 0, 0, 1, [(0, "#ffe080", 1), (1, "#e0a030", 1)]),
      linear_box("wood", 0, 0, 0, 1, [(0, "#c08850", 1), (1, "#6a4020", 1)]),
      linear_box("arrow", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#b8d8ff", 1)]),
      linear_box("coinrim", 0, 0, 1, 1, [(0, "#fff4b0", 1), (0.45, "#f0b020", 1), (1, "#8a5208", 1)]),
      linear_box("coinface", 0, 0, 1, 1, [(0, "#b87810", 1), (0.55, "#e8a820", 1), (1, "#ffe080", 1)]),
  ]
  draw = {"skull": skull, "heart_broken": heart_broken, "trophy": trophy, "flag": flag, "hourglass": hourglass,
          "star": star, "crosshair": crosshair, "falls": falls, "times": times, "gives": gives,
          "coin_missed": coin_missed}
  body = ["".join(draw[f](i * S)) for i, f in enumerate(FRAMES)]
  return svg_doc(S * len(FRAMES), S, "\n".join(defs), "\n".join(body))


BURST = 160


def star_burst():
  c = BURST / 2
  defs = [radial("bglow", [(0, "#fff4b0", 0.9), (0.35, "#ffc830", 0.5), (1, "#ff9a20", 0)]),
          radial("bray", [(0, "#fff8d0", 0.85), (0.7, "#ffd040", 0.35), (1, "#ffb020", 0)])]
  body = [f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(c)}" fill="url(#bglow)"/>']
  for i in range(16):
    a = math.radians(i * 360 / 16)
    long_ray = i % 2 == 0
    r = c * (0.98 if long_ray else 0.7)
    w = math.radians(5 if long_ray else 4)
    pts = [(c + 3 * math.cos(a - 1.2), c + 3 * math.sin(a - 1.2)),
           (c + r * math.cos(a - w), c + r * math.sin(a - w)), (c + r * math.cos(a + w), c + r * math.sin(a + w)),
           (c + 3 * math.cos(a + 1.2), c + 3 * math.sin(a + 1.2))]
    body.append(f'<polygon points="{points(pts)}" fill="url(#bray)"/>')
  return svg_doc(BURST, BURST, "\n".join(defs), "\n".join(body))


def key_enter():
  """The Enter key, wider than a letter key, with the return arrow."""
  w, h = 44, 28
  defs = [
      linear_box("eface", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#c4ccda", 1)]),
      linear_box("eskirt", 0, 0, 0, 1, [(0, "#8a94a8", 1), (1, "#4a5266", 1)]),
  ]
  arrow = 'M32,6.5 L32,13.5 L15.5,13.5'
  head = [(10, 13.5), (16, 8.5), (16, 18.5)]
  body = [rrect(1, 1.5, w - 2, 25.5, 5, "url(#eskirt)"),
          rrect(2.5, 2, w - 5, 20.5, 4, "url(#eface)", ' stroke="#ffffff" stroke-width="0.8"'),
          f'<path d="{arrow}" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round" '
          f'stroke-linejoin="round"/>',
          f'<polygon points="{points(head)}" fill="{INK}" stroke="{INK}" stroke-width="0.8" stroke-linejoin="round"/>']
  return svg_doc(w, h, "\n".join(defs), "\n".join(body))


THUMB_W, THUMB_H = 92, 46
# The colours of the two halves' own signs on the panel: the boost chevrons and the fire button.
HALVES = [("boost", "#40d8ff", "#b8f4ff"), ("fire", "#ff8a30", "#ffd0a0")]


def thumb_frame(ox, half):
  """One frame: drawn for the left half, mirrored for the right."""
  name, lit, ring = HALVES[half]
  x, y, w, h = 4, 2, 84, 35  # the phone
  sx, sy, sw, sh = x + 7, y + 4, w - 14, h - 8  # its screen
  tip = (sx + sw / 4, sy + sh / 2 + 1)  # the middle of the pressed half
  # The thumb comes up from the bottom left, leaning into the screen.
  base = (tip[0] - 10, THUMB_H + 6)
  ang = math.degrees(math.atan2(base[0] - tip[0], base[1] - tip[1]))
  tw, tl = 13, math.hypot(base[0] - tip[0], base[1] - tip[1])
  thumb = f'transform="translate({n(tip[0])},{n(tip[1])}) rotate({n(-ang)})"'
  out = [
      rrect(x, y + 2.5, w, h, 8, "#000000", ' opacity="0.5"'),
      rrect(x, y, w, h, 8, "url(#tbody)", f' stroke="{INK}" stroke-width="1.6"'),
      rrect(sx, sy, sw, sh, 2.5, "url(#tscreen)", ' stroke="#05070c" stroke-width="1"'),
      # The pressed half lit, and the line down the middle between the halves.
      rrect(sx + 0.8, sy + 0.8, sw / 2 - 1.6, sh - 1.6, 2, f"url(#t{name})"),
      f'<path d="M{n(sx + sw / 2)},{n(sy + 1)} L{n(sx + sw / 2)},{n(sy + sh - 1)}" stroke="#cfe0ff" '
      f'stroke-width="1.4" opacity="0.6"/>',
      # The touch ring round the thumb's tip.
      f'<circle cx="{n(tip[0])}" cy="{n(tip[1] - 2)}" r="10.5" fill="none" stroke="{INK}" stroke-width="3.4" '
      f'opacity="0.7"/>',
      f'<circle cx="{n(tip[0])}" cy="{n(tip[1] - 2)}" r="10.5" fill="none" stroke="{ring}" stroke-width="1.8"/>',
      f'<g {thumb}>',
      f'<rect x="{n(-tw / 2)}" y="-3" width="{n(tw)}" height="{n(tl + 6)}" rx="{n(tw / 2)}" fill="url(#tskin)" '
      f'stroke="{INK}" stroke-width="1.6"/>',
      f'<rect x="{n(-tw / 2 + 2.6)}" y="-1" width="{n(tw - 5.2)}" height="8.5" rx="3.4" fill="#ffe6da" '
      f'stroke="#b07a5a" stroke-width="0.8"/>',
      f'<path d="M{n(-tw / 2 + 2)},{n(tl * 0.55)} C{n(-1.5)},{n(tl * 0.6)} {n(1.5)},{n(tl * 0.6)} '
      f'{n(tw / 2 - 2)},{n(tl * 0.55)}" fill="none" stroke="#a86a48" stroke-width="0.9" opacity="0.8"/>',
      '</g>',
  ]
  body = "".join(out)
  if half == 1:
    return f'<g transform="translate({n(ox + THUMB_W)},0) scale(-1,1)">{body}</g>'
  return f'<g transform="translate({n(ox)},0)">{body}</g>'


def touch_thumbs():
  defs = [
      linear_box("tbody", 0, 0, 0, 1, [(0, "#5a6478", 1), (0.5, "#2a3040", 1), (1, "#12161e", 1)]),
      linear_box("tscreen", 0, 0, 0.3, 1, [(0, "#1e3a6a", 1), (1, "#0a1634", 1)]),
      linear_box("tskin", 0, 0, 1, 0, [(0, "#f6cfae", 1), (0.6, "#e4a882", 1), (1, "#c8845e", 1)]),
  ]
  for name, lit, ring in HALVES:
    defs.append(linear_box(f"t{name}", 0, 0, 0, 1, [(0, ring, 0.95), (0.5, lit, 0.9), (1, lit, 0.7)]))
  body = [thumb_frame(i * THUMB_W, i) for i in range(len(HALVES))]
  return svg_doc(THUMB_W * len(HALVES), THUMB_H, "\n".join(defs), "\n".join(body))


# name, file, frames, frame width, frame height, picture
SPRITES = [
    ("spr_goal_icons", "screens/nivel/goal_icons.svg", len(FRAMES), S, S, goal_icons),
    ("spr_star_burst", "screens/nivel/star_burst.svg", 1, BURST, BURST, star_burst),
    ("spr_key_enter", "screens/nivel/key_enter.svg", 1, 44, 28, key_enter),
    ("spr_touch_thumbs", "screens/nivel/touch_thumbs.svg", len(HALVES), THUMB_W, THUMB_H, touch_thumbs),
]


def main():
  if "--ini" in sys.argv[1:]:
    for name, file, frames, w, h, _ in SPRITES:
      sys.stdout.write(ini_section(name, file, frames, w, h, (w / 2, h / 2)) + "\n")
    return
  for _, file, _, _, _, picture in SPRITES:
    write(file, picture())


if __name__ == "__main__":
  main()
