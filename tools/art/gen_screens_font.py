"""A small bold stroke font for the capital letters A-Z, drawn as stroked paths (nanosvg has no text).

Every glyph is a list of strokes in a box 10 units high (y down, 0 at the cap line) and `width` units
wide; a stroke is a list of points, and curves are written as runs of points along ellipse arcs so the
round joins of a thick stroke make them smooth. `text_paths` lays a word out and returns path data in
picture pixels, so the stroke width is given in pixels too and is not scaled by a transform.

Not run on its own: gen_screens.py uses it for the language codes.
"""
import math

from svgkit import n

CAP = 10.0


def arc(cx, cy, rx, ry, a0, a1, step=12.0):
  """Points along an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = up; either direction)."""
  count = max(2, int(abs(a1 - a0) / step) + 1)
  out = []
  for i in range(count + 1):
    a = math.radians(a0 + (a1 - a0) * i / count)
    out.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
  return out


def _p(*pts):
  return list(pts)


# width, strokes
GLYPHS = {
    "A": (6.4, [_p((0, 10), (3.2, 0), (6.4, 10)), _p((1.2, 6.4), (5.2, 6.4))]),
    "B": (6.0, [_p((0, 5), (0, 0), (3.0, 0)) + arc(3.0, 2.5, 2.5, 2.5, 90, -90) + _p((0, 5)),
                _p((0, 5), (0, 10), (3.3, 10)) + arc(3.3, 7.5, 2.7, 2.5, -90, 90) + _p((0, 5))]),
    "C": (6.2, [arc(3.4, 5, 3.4, 5, 48, 312)]),
    "D": (6.2, [_p((0, 5), (0, 0), (2.2, 0)) + arc(2.2, 5, 4.0, 5, 90, -90) + _p((0, 10), (0, 5))]),
    "E": (5.6, [_p((5.6, 0), (0, 0), (0, 10), (5.6, 10)), _p((0, 5), (4.4, 5))]),
    "F": (5.6, [_p((5.6, 0), (0, 0), (0, 10)), _p((0, 5), (4.4, 5))]),
    "G": (6.4, [arc(3.4, 5, 3.4, 5, 48, 360) + _p((6.4, 5.2), (3.6, 5.2))]),
    "H": (6.0, [_p((0, 0), (0, 10)), _p((6, 0), (6, 10)), _p((0, 5), (6, 5))]),
    "I": (3.6, [_p((1.8, 0), (1.8, 10)), _p((0, 0), (3.6, 0)), _p((0, 10), (3.6, 10))]),
    "J": (5.4, [_p((1.6, 0), (5.4, 0), (5.4, 7.0)) + arc(2.9, 7.0, 2.5, 3.0, 0, -170)]),
    "K": (6.0, [_p((0, 0), (0, 10)), _p((5.8, 0), (0, 6.3)), _p((2.2, 4.0), (6.0, 10))]),
    "L": (5.4, [_p((0, 0), (0, 10), (5.4, 10))]),
    "M": (7.6, [_p((0, 10), (0, 0), (3.8, 6.4), (7.6, 0), (7.6, 10))]),
    "N": (6.0, [_p((0, 10), (0, 0), (6, 10), (6, 0))]),
    "O": (7.0, [arc(3.5, 5, 3.5, 5, 90, 450)]),
    "P": (5.8, [_p((0, 10), (0, 0), (3.0, 0)) + arc(3.0, 2.8, 2.8, 2.8, 90, -90) + _p((0, 5.6))]),
    "Q": (7.0, [arc(3.5, 5, 3.5, 5, 90, 450), _p((4.2, 7.0), (7.0, 10.2))]),
    "R": (6.0, [_p((0, 10), (0, 0), (3.0, 0)) + arc(3.0, 2.8, 2.8, 2.8, 90, -90) + _p((0, 5.6)),
                _p((3.0, 5.6), (6.0, 10))]),
    "S": (6.0, [arc(3.0, 2.55, 2.7, 2.55, 28, 270) + arc(3.0, 7.45, 3.0, 2.55, 90, -152)]),
    "T": (6.4, [_p((0, 0), (6.4, 0)), _p((3.2, 0), (3.2, 10))]),
    "U": (6.0, [_p((0, 0), (0, 6.8)) + arc(3, 6.8, 3, 3.2, 180, 360) + _p((6, 0))]),
    "V": (6.4, [_p((0, 0), (3.2, 10), (6.4, 0))]),
    "W": (8.6, [_p((0, 0), (2.1, 10), (4.3, 2.6), (6.5, 10), (8.6, 0))]),
    "X": (6.2, [_p((0, 0), (6.2, 10)), _p((6.2, 0), (0, 10))]),
    "Y": (6.4, [_p((0, 0), (3.2, 5.2), (6.4, 0)), _p((3.2, 5.2), (3.2, 10))]),
    "Z": (6.0, [_p((0.2, 0), (6, 0), (0, 10), (6, 10))]),
}

GAP = 2.4  # between letters, in font units (the stroke width comes on top of it)


def text_width(text):
  return sum(GLYPHS[c][0] for c in text) + GAP * (len(text) - 1)


def text_paths(text, cx, cy, height, slant=0.0):
  """Path data (one string, all strokes) for `text` centred on cx, cy with capitals `height` px tall.

  slant leans the letters right by that fraction of their height (0.1 is a light italic).
  """
  k = height / CAP
  x = cx - text_width(text) * k / 2
  top = cy - height / 2
  parts = []
  for c in text:
    w, strokes = GLYPHS[c]
    for stroke in strokes:
      pts = [(x + (px + (CAP / 2 - py) * slant) * k, top + py * k) for px, py in stroke]
      parts.append("M" + " L".join(f"{n(px)},{n(py)}" for px, py in pts))
    x += (w + GAP) * k
  return " ".join(parts)
