#!/usr/bin/env python3
"""Status signs drawn over every screen.

- save_failed: a storage disk (a rounded body with a metal shutter and a label) under a red bar
  from corner to corner, shown while the game cannot save. A dark outline keeps it readable on the
  bright menu and on the dark levels alike; the bar stays bright under colour-vision simulations
  because it is lighter than the disk, not only redder.

Run: python3 tools/art/gen_status.py   (writes assets/sprites/status/*.svg)
     python3 tools/art/gen_status.py --ini   (prints the catalogue section)
"""
import sys

from svgkit import ini_section, linear_box, svg_doc, write

SIZE = 40


def save_failed():
  defs = [
      linear_box("body", 0, 0, 0, 1, [(0, "#5a7aa8", 1), (1, "#2c3f60", 1)]),
      linear_box("shutter", 0, 0, 1, 0, [(0, "#e8ecf2", 1), (1, "#9aa4b4", 1)]),
      linear_box("slash", 0, 0, 1, 1, [(0, "#ff8a70", 1), (1, "#e0301c", 1)]),
  ]
  body = [
      # The disk: a square with one corner cut, as storage disks are drawn.
      '<path d="M7,5 H29 L35,11 V33 Q35,35 33,35 H7 Q5,35 5,33 V7 Q5,5 7,5 Z" fill="url(#body)" '
      'stroke="#0c1424" stroke-width="2" stroke-linejoin="round"/>',
      '<rect x="12" y="5" width="14" height="10" rx="1" fill="url(#shutter)" stroke="#0c1424" stroke-width="1"/>',
      '<rect x="21" y="7" width="3" height="6" fill="#2c3f60"/>',
      '<rect x="10" y="21" width="20" height="11" rx="1.5" fill="#f4f1e8" stroke="#0c1424" stroke-width="1"/>',
      '<line x1="13" y1="25" x2="27" y2="25" stroke="#9aa4b4" stroke-width="1.2"/>',
      '<line x1="13" y1="28.5" x2="24" y2="28.5" stroke="#9aa4b4" stroke-width="1.2"/>',
      # The bar: a dark edge under a bright one, so it reads on any colour beneath.
      '<line x1="4" y1="36" x2="36" y2="4" stroke="#0c1424" stroke-width="8" stroke-linecap="round"/>',
      '<line x1="4" y1="36" x2="36" y2="4" stroke="url(#slash)" stroke-width="4.5" stroke-linecap="round"/>',
  ]
  return svg_doc(SIZE, SIZE, "\n".join(defs), "\n".join(body))


def main():
  if "--ini" in sys.argv:
    print(ini_section("spr_save_failed", "status/save_failed.svg", 1, SIZE, SIZE, (SIZE / 2, SIZE / 2)))
    return
  write("status/save_failed.svg", save_failed())


if __name__ == "__main__":
  main()
