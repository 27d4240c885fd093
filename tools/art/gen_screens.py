#!/usr/bin/env python3
"""Buttons of the menu and result screens, and every other screen picture via the sibling scripts.

All buttons share the glossy round style of gen_screens_kit.py with a white icon; they carry no words
(the game writes the labels), except the language button, whose frames 1-22 show the two-letter code of
each language in the game's own stroke font (gen_screens_font.py), each on its own colour.

- button_menu_play: the big play button of the menu, a wide pill.
- button_languages: frame 0 a globe, then the language codes in LANGUAGES order.
- button_music: 0 sound on (speaker and waves), 1 sound off (speaker struck through).
- button_rate (a star), button_more_games (four tiles), button_home (a house),
  button_repeat (a circular arrow), button_next_level (a double chevron).
- button_next_level_explosion: the burst that follows a press of next level (gen_explosions.Burst).

Run: python3 tools/art/gen_screens.py           (writes assets/sprites/screens/**/*.svg)
     python3 tools/art/gen_screens.py --ini     (prints the catalogue sections of every screen picture)
"""
import math
import sys

import gen_explosions
from gen_screens_font import text_paths
from gen_screens_kit import fill, icon_of, layered, play_triangle, rect_button, round_button, stroke
from svgkit import ini_section, n, star_points, svg_doc, write

# The order of the game's language list; frame i + 1 of button_languages is LANGUAGES[i].
LANGUAGES = [
    ("EN", "#2f6bff"), ("ES", "#ff3d2e"), ("FR", "#7a4dff"), ("DE", "#f2b50a"), ("IT", "#1fb84e"),
    ("PT", "#0aa38c"), ("TR", "#d4145a"), ("RU", "#28b4f5"), ("MS", "#ff7a14"), ("JA", "#ff66b3"),
    ("ZH", "#b8141c"), ("DA", "#a63cd6"), ("NO", "#2d3fb0"), ("PL", "#c0703a"), ("SV", "#00bccf"),
    ("ID", "#86b81c"), ("VI", "#a88a00"), ("AR", "#16804a"), ("KO", "#e040d0"), ("TH", "#6a7890"),
    ("HI", "#ffaa4a"), ("FA", "#0e7a80"),
]

GLOBE = "#18a8e0"
SOUND = "#9a4cff"
RATE = "#ffa414"
MORE = "#ff3f8a"
HOME = "#2f7cff"
REPEAT = "#ff8a1c"
NEXT = "#22c04a"
PLAY = "#14c890"


def strip(size, frames):
  """SVG doc for `frames` buttons side by side; frames is a list of (defs, body)."""
  defs, body = [], []
  for i, (d, b) in enumerate(frames):
    defs += d
    body.append(f'<g transform="translate({n(i * size)},0)">' + "".join(b) + "</g>")
  return svg_doc(size * len(frames), size, "\n".join(defs), "\n".join(body))


# ---- icons, drawn for a button of radius 40 centred on 0,0 and scaled with `k`.

def _xy(k, cx, cy, pts):
  return [(cx + x * k, cy + y * k) for x, y in pts]


def _poly(pts):
  return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + " Z"


def _line(pts):
  return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)


def globe_icon(cx, cy, k):
  R = 20 * k
  w = R * math.sqrt(0.75)
  lat = [f"M{n(cx - w)},{n(cy + s * R * 0.5)} Q{n(cx)},{n(cy + s * R * 0.5 + R * 0.14)} "
         f"{n(cx + w)},{n(cy + s * R * 0.5)}" for s in (-1, 1)]
  sw = 2.6 * k
  parts = [
      stroke(f"M{n(cx - R)},{n(cy)} A{n(R)},{n(R)} 0 1 1 {n(cx + R)},{n(cy)} A{n(R)},{n(R)} 0 1 1 "
             f"{n(cx - R)},{n(cy)}", sw * 1.3),
      stroke(f"M{n(cx)},{n(cy - R)} A{n(R * 0.46)},{n(R)} 0 1 1 {n(cx)},{n(cy + R)} "
             f"A{n(R * 0.46)},{n(R)} 0 1 1 {n(cx)},{n(cy - R)}", sw),
      stroke(f"M{n(cx)},{n(cy - R)} L{n(cx)},{n(cy + R)}", sw),
      stroke(f"M{n(cx - R)},{n(cy)} L{n(cx + R)},{n(cy)}", sw),
  ] + [stroke(d, sw) for d in lat]
  base = icon_of(parts, outline=2.2 * k)

  def icon(ink, line, shade):
    # A faint sea inside the outline so the globe reads as a ball.
    sea = f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(R)}" fill="{ink}" opacity="{0.5 if shade else 0.2}"/>'
    return [sea] + base(ink, line, shade)

  return icon


def code_icon(code, cx, cy, k):
  d = text_paths(code, cx, cy + 0.5 * k, 26 * k, slant=0.08)
  return icon_of([stroke(d, 5.6 * k)], outline=3.0 * k)


def speaker_parts(cx, cy, k):
  body = _xy(k, cx, cy, [(-17, -6.5), (-9, -6.5), (1, -15), (1, 15), (-9, 6.5), (-17, 6.5)])
  return [fill(_poly(body))]


def wave(cx, cy, r, half):
  a = math.radians(half)
  x0, y0 = cx + r * math.cos(-a), cy + r * math.sin(-a)
  x1, y1 = cx + r * math.cos(a), cy + r * math.sin(a)
  return f"M{n(x0)},{n(y0)} A{n(r)},{n(r)} 0 0 1 {n(x1)},{n(y1)}"


def sound_icon(cx, cy, k, on):
  parts = speaker_parts(cx - 2 * k, cy, k)
  if on:
    parts += [stroke(wave(cx + 1 * k, cy, 9 * k, 42), 3.8 * k),
              stroke(wave(cx + 1 * k, cy, 17 * k, 44), 3.8 * k)]
    return icon_of(parts, 2.4 * k)
  speaker = icon_of(parts, 2.4 * k)
  d = f"M{n(cx - 16 * k)},{n(cy - 16 * k)} L{n(cx + 16 * k)},{n(cy + 16 * k)}"
  slash = icon_of([stroke(d, 9 * k, "#ffffff"), stroke(d, 5 * k, "#ff2d3c")], 2.4 * k)
  return layered(speaker, slash)


def star_icon(cx, cy, k):
  pts = star_points(cx, cy + 1.5 * k, 20 * k, 8.6 * k)
  inner = star_points(cx, cy + 1.5 * k, 11 * k, 4.7 * k)
  base = icon_of([fill(_poly(pts))], 3.0 * k)

  def icon(ink, line, shade):
    out = base(ink, line, shade)
    if not shade:  # a warm heart so the star reads as gold-lit
      out.append(f'<path d="{_poly(inner)}" fill="#ffe27a" opacity="0.75"/>')
    return out

  return icon


def tiles_icon(cx, cy, k):
  s, g, rr = 13.5 * k, 3.6 * k, 3.6 * k
  parts = []
  for ix in (-1, 1):
    for iy in (-1, 1):
      x = cx + (ix * (s + g) - s) / 2
      y = cy + (iy * (s + g) - s) / 2
      parts.append(fill(f"M{n(x + rr)},{n(y)} H{n(x + s - rr)} Q{n(x + s)},{n(y)} {n(x + s)},{n(y + rr)} "
                        f"V{n(y + s - rr)} Q{n(x + s)},{n(y + s)} {n(x + s - rr)},{n(y + s)} H{n(x + rr)} "
                        f"Q{n(x)},{n(y + s)} {n(x)},{n(y + s - rr)} V{n(y + rr)} "
                        f"Q{n(x)},{n(y)} {n(x + rr)},{n(y)} Z"))
  base = icon_of(parts, 2.4 * k)
  dots = ["#ffd23a", "#3ad8ff", "#6af06a", "#ff7ab8"]

  def icon(ink, line, shade):
    out = base(ink, line, shade)
    if not shade:  # a coloured gem in each tile: a shelf of different games
      i = 0
      for ix in (-1, 1):
        for iy in (-1, 1):
          x = cx + ix * (s + g) / 2
          y = cy + iy * (s + g) / 2
          out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(3.4 * k)}" fill="{dots[i]}" '
                     f'stroke="{line}" stroke-width="{n(1 * k)}"/>')
          i += 1
    return out

  return icon


def house_icon(cx, cy, k):
  roof = _xy(k, cx, cy, [(-21, -0.5), (0, -19.5), (21, -0.5)])
  chimney = _xy(k, cx, cy, [(8, -16), (13.5, -16), (13.5, -6), (8, -10)])
  body = _xy(k, cx, cy, [(-14, -4), (14, -4), (14, 17), (4.2, 17), (4.2, 7), (-4.2, 7), (-4.2, 17),
                        (-14, 17)])
  return icon_of([fill(_poly(chimney)), fill(_poly(roof)), fill(_poly(body))], 2.6 * k)


def repeat_icon(cx, cy, k):
  R, sw = 15.5 * k, 6.6 * k
  tail, head = 95.0, 360 + 18.0  # degrees clockwise from up; the gap is at the upper right

  def at(a, r=R):
    a = math.radians(a)
    return cx + r * math.sin(a), cy - r * math.cos(a)

  x0, y0 = at(tail)
  x1, y1 = at(head)
  large = 1 if (head - tail) % 360 > 180 else 0
  arc = f"M{n(x0)},{n(y0)} A{n(R)},{n(R)} 0 {large} 1 {n(x1)},{n(y1)}"
  a = math.radians(head)
  tx, ty = math.cos(a), math.sin(a)  # clockwise tangent
  nx, ny = math.sin(a), -math.cos(a)  # outward normal
  L, W = 12 * k, 10 * k
  tri = [(x1 + nx * W, y1 + ny * W), (x1 + tx * L, y1 + ty * L), (x1 - nx * W, y1 - ny * W),
         (x1 - tx * 1.5 * k, y1 - ty * 1.5 * k)]
  return icon_of([stroke(arc, sw, cap="round"), fill(_poly(tri))], 2.6 * k)


def chevrons_icon(cx, cy, k):
  parts = []
  for x in (-17.5, -2.5):
    pts = _xy(k, cx + 1 * k, cy, [(x, -15), (x + 8, -15), (x + 20, 0), (x + 8, 15), (x, 15), (x + 12, 0)])
    parts.append(fill(_poly(pts)))
  return icon_of(parts, 2.6 * k)


# ---- the pictures

def button(size, colour, icon_fn, p="b", r=None, grow=1.12):
  """A round button filling a size x size frame; icons are drawn for radius 40 and scaled by `grow`."""
  c = size / 2
  r = r or size * 40 / 96
  return round_button(p, c, c, r, colour, icon_fn(c, c, r / 40 * grow))


# The menu's play button is a wide pill: its "Tap to start" line sits 70 px below its centre, so the
# button keeps low enough to leave that line clear in every script and wide enough to stay the
# screen's biggest target.
PLAY_W, PLAY_H = 250, 96
PLAY_PILL = (230, 74)


def menu_play():
  w, h = PLAY_PILL
  d, b = rect_button("p", PLAY_W / 2, PLAY_H / 2, w, h, PLAY, play_triangle(PLAY_W / 2 + 3, PLAY_H / 2, 46),
                     radius=h / 2, rim=4.5, halo=8, halo_op=0.85)
  return svg_doc(PLAY_W, PLAY_H, "\n".join(d), "\n".join(b))


def languages():
  size = 96
  frames = [button(size, GLOBE, globe_icon, "g", grow=1.1)]
  for i, (code, colour) in enumerate(LANGUAGES):
    frames.append(button(size, colour, lambda cx, cy, k, code=code: code_icon(code, cx, cy, k), f"l{i}",
                         grow=1.0))
  return strip(size, frames)


def music():
  return strip(96, [button(96, SOUND, lambda cx, cy, k: sound_icon(cx, cy, k, True), "on"),
                    button(96, SOUND, lambda cx, cy, k: sound_icon(cx, cy, k, False), "off")])


NEXT_BURST = dict(frames=20, size=160, seed=707,
                  fire=["#ffffff", "#f4ffd0", "#c8f060", "#5ad040", "#1f8a4a", "#12402e"],
                  flash="#f6ffe0", rings=["#ffe066", "#7aff8a"], sparks=["#ffffff", "#ffe27a", "#a8ff70"],
                  smoke="#1c3a2a", puffs=7, n_sparks=18, rays=10, ray_colour="#fff0a0")


def next_level_explosion():
  return gen_explosions.Burst(NEXT_BURST).svg()


def _box(size, r):
  c = size / 2
  return ("box", c - r, c - r, c + r, c + r)


# name, file, frames, frame width, frame height, shape, picture
SPRITES = [
    ("spr_button_menu_play", "screens/menu/button_menu_play.svg", 1, PLAY_W, PLAY_H,
     ("box", (PLAY_W - PLAY_PILL[0]) / 2, (PLAY_H - PLAY_PILL[1]) / 2, (PLAY_W + PLAY_PILL[0]) / 2,
      (PLAY_H + PLAY_PILL[1]) / 2), menu_play),
    ("spr_button_languages", "screens/menu/button_languages.svg", 1 + len(LANGUAGES), 96, 96, _box(96, 40),
     languages),
    ("spr_button_music", "screens/menu/button_music.svg", 2, 96, 96, _box(96, 40), music),
    ("spr_button_rate", "screens/menu/button_rate.svg", 1, 96, 96, _box(96, 40),
     lambda: strip(96, [button(96, RATE, star_icon)])),
    ("spr_button_more_games", "screens/menu/button_more_games.svg", 1, 96, 96, _box(96, 40),
     lambda: strip(96, [button(96, MORE, tiles_icon)])),
    ("spr_button_home", "screens/menu/button_home.svg", 1, 96, 96, _box(96, 40),
     lambda: strip(96, [button(96, HOME, house_icon)])),
    ("spr_button_repeat", "screens/menu/button_repeat.svg", 1, 130, 130, _box(130, 54),
     lambda: strip(130, [button(130, REPEAT, repeat_icon, r=54)])),
    ("spr_button_next_level", "screens/menu/button_next_level.svg", 1, 130, 130, _box(130, 54),
     lambda: strip(130, [button(130, NEXT, chevrons_icon, r=54)])),
    ("spr_button_next_level_explosion", "screens/menu/button_next_level_explosion.svg", 20, 160, 160, None,
     next_level_explosion),
]

def all_groups():
  import gen_screens_modes
  import gen_screens_select
  return [
      ("Menu and result buttons (tools/art/gen_screens.py); button_languages frame 0 is the globe, frames "
       "1-22 the codes " + " ".join(c for c, _ in LANGUAGES) + "; button_music 0 on, 1 off.", SPRITES),
      (gen_screens_modes.TITLE, gen_screens_modes.SPRITES),
      (gen_screens_select.TITLE, gen_screens_select.SPRITES),
  ]


def ini_text():
  out = ["; Screen pictures: menu, mode and craft selection, level start. Made by tools/art/gen_screens*.py;",
         "; regenerate them there. Origins are the picture centres; boxes cover the visible button or tile.",
         ""]
  for title, sprites in all_groups():
    words, line = title.split(), ";"
    lines = []
    for w in words:
      if len(line) + 1 + len(w) > 108:
        lines.append(line)
        line = ";"
      line += " " + w
    lines.append(line)
    out += lines + [""]
    for name, file, frames, w, h, shape, _ in sprites:
      out.append(ini_section(name, file, frames, w, h, (w / 2, h / 2), shape))
  return "\n".join(out)


def main():
  if "--ini" in sys.argv[1:]:
    sys.stdout.write(ini_text())
    return
  for _, sprites in all_groups():
    for _, file, _, _, _, _, picture in sprites:
      write(file, picture())


if __name__ == "__main__":
  main()
