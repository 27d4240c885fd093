#!/usr/bin/env python3
"""The pause's pictures, in the glossy button style of the other screens.

- pause_button: the small round button in the corner of a running level, two upright bars.
- pause_resume: the large resume button of the pause overlay, a play triangle.
- pause_home: the large home button beside it, the house of the result screens' home button.
- pause_keys: without a touch screen, the keys under them: 0 P, 1 Esc, 2 H.

Run: python3 tools/art/gen_screens_pause.py        (writes assets/sprites/screens/pause/*.svg)
     python3 tools/art/gen_screens_pause.py --ini  (prints their catalogue sections)
"""
import sys

from gen_screens import HOME, PLAY, _box, _poly, _xy, button, house_icon, strip
from gen_screens_font import text_paths
from gen_screens_kit import fill, icon_of, play_triangle, rrect
from gen_screens_modes import INK
from svgkit import ini_section, linear_box, svg_doc, write

TITLE = ("The pause (tools/art/gen_screens_pause.py): pause_button in a running level's corner, pause_resume "
         "and pause_home on the overlay; pause_keys 0 P, 1 Esc, 2 H.")

STILL = "#5a6a8c"  # a quiet colour: the corner button must not pull the eye from the play


def bars_icon(cx, cy, k):
  parts = []
  for x in (-12, 4):
    parts.append(fill(_poly(_xy(k, cx, cy, [(x, -15), (x + 8, -15), (x + 8, 15), (x, 15)]))))
  return icon_of(parts, 2.6 * k)


def resume_icon(cx, cy, k):
  return play_triangle(cx + 3 * k, cy, 40 * k)


KEY_W, KEY_H = 40, 28  # one key cap frame; Esc's three letters need the width
KEY_FRAMES = ["P", "ESC", "H"]


def pause_keys():
  """Key caps as on the level-start panel: a light cap over a darker skirt, the letters in the stroke font."""
  defs = [
      linear_box("pface", 0, 0, 0, 1, [(0, "#ffffff", 1), (1, "#c4ccda", 1)]),
      linear_box("pskirt", 0, 0, 0, 1, [(0, "#8a94a8", 1), (1, "#4a5266", 1)]),
  ]
  body = []
  for i, label in enumerate(KEY_FRAMES):
    ox = i * KEY_W
    size = 12 if len(label) == 1 else 9
    body.append(rrect(ox + 1, 1.5, KEY_W - 2, 25.5, 5, "url(#pskirt)")
                + rrect(ox + 2.5, 2, KEY_W - 5, 20.5, 4, "url(#pface)", ' stroke="#ffffff" stroke-width="0.8"')
                + f'<path d="{text_paths(label, ox + KEY_W / 2, 12.2, size)}" fill="none" stroke="{INK}" '
                  f'stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>')
  return svg_doc(KEY_W * len(KEY_FRAMES), KEY_H, "\n".join(defs), "\n".join(body))


# name, file, frames, frame width, frame height, shape, picture
SPRITES = [
    ("spr_pause_button", "screens/pause/pause_button.svg", 1, 48, 48, _box(48, 20),
     lambda: strip(48, [button(48, STILL, bars_icon, "pb")])),
    ("spr_pause_resume", "screens/pause/pause_resume.svg", 1, 130, 130, _box(130, 54),
     lambda: strip(130, [button(130, PLAY, resume_icon, "pr", r=54)])),
    ("spr_pause_home", "screens/pause/pause_home.svg", 1, 130, 130, _box(130, 54),
     lambda: strip(130, [button(130, HOME, house_icon, "ph", r=54)])),
    ("spr_pause_keys", "screens/pause/pause_keys.svg", len(KEY_FRAMES), KEY_W, KEY_H, None, pause_keys),
]


def main():
  if "--ini" in sys.argv[1:]:
    words, line = TITLE.split(), ";"
    for w in words:
      if len(line) + 1 + len(w) > 108:
        print(line)
        line = ";"
      line += " " + w
    print(line + "\n")
    for name, file, frames, w, h, shape, _ in SPRITES:
      print(ini_section(name, file, frames, w, h, (w / 2, h / 2), shape))
    return
  for _, file, _, _, _, _, picture in SPRITES:
    write(file, picture())


if __name__ == "__main__":
  main()
