"""Small helpers shared by the art generators: number formatting, colours, writing SVG files.

Only what nanosvg (the run-time rasteriser) understands is emitted: shapes, paths, fills, strokes,
opacity, linear/radial gradients and transforms.
"""
import math
import os

SPRITES_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            "..", "..", "assets", "sprites"))


def n(v, places=2):
  """Compact number: at most `places` decimals, no trailing zeros."""
  s = f"{v:.{places}f}".rstrip("0").rstrip(".")
  return "0" if s in ("-0", "") else s


def hex_to_rgb(h):
  h = h.lstrip("#")
  return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(c):
  return "#%02x%02x%02x" % tuple(max(0, min(255, round(x))) for x in c)


def mix(a, b, t):
  """Blend two '#rrggbb' colours, t in [0, 1]."""
  ca, cb = hex_to_rgb(a), hex_to_rgb(b)
  return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def ramp(colours, t):
  """Colour at t in [0, 1] along an evenly spaced list of colours."""
  t = max(0.0, min(1.0, t))
  pos = t * (len(colours) - 1)
  i = min(int(pos), len(colours) - 2)
  return mix(colours[i], colours[i + 1], pos - i)


def clamp01(v):
  return max(0.0, min(1.0, v))


def ease_out(t, p=3):
  t = clamp01(t)
  return 1 - (1 - t) ** p


def fade(t, start, end):
  """1 before start, 0 after end, smooth in between."""
  if t <= start:
    return 1.0
  if t >= end:
    return 0.0
  u = (t - start) / (end - start)
  return 1 - u * u * (3 - 2 * u)


def radial(gid, stops):
  """Centred on the shape's bounding box. stops: list of (offset, colour, opacity).

  cx/cy/r are left to their defaults on purpose: nanosvg reads plain numbers there as pixels even in
  bounding-box units (only percentages are relative).
  """
  body = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>' for o, c, a in stops)
  return f'<radialGradient id="{gid}">{body}</radialGradient>'


def linear(gid, x1, y1, x2, y2, stops, user_space=True):
  body = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>' for o, c, a in stops)
  units = ' gradientUnits="userSpaceOnUse"' if user_space else ""
  return (f'<linearGradient id="{gid}"{units} x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}">'
          f'{body}</linearGradient>')


def glow(x, y, rx, ry, gid, opacity=1.0, angle=0.0):
  """A soft blob: a unit circle filled with a radial gradient, stretched to rx by ry and rotated."""
  if opacity <= 0.004 or rx <= 0.05 or ry <= 0.05:
    return ""
  rot = f" rotate({n(angle, 1)})" if angle else ""
  op = "" if opacity >= 0.999 else f' opacity="{n(opacity)}"'
  return (f'<circle r="1" fill="url(#{gid})"{op} '
          f'transform="translate({n(x, 1)},{n(y, 1)}){rot} scale({n(rx, 1)},{n(ry, 1)})"/>')


def polar(cx, cy, r, a):
  return cx + r * math.cos(a), cy + r * math.sin(a)


def points(pts):
  return " ".join(f"{n(x, 1)},{n(y, 1)}" for x, y in pts)


def svg_doc(width, height, defs, body):
  return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(width)}" height="{n(height)}" '
          f'viewBox="0 0 {n(width)} {n(height)}">\n'
          f'<defs>\n{defs}\n</defs>\n{body}\n</svg>\n')


def write(rel_path, text):
  path = os.path.join(SPRITES_DIR, rel_path)
  os.makedirs(os.path.dirname(path), exist_ok=True)
  with open(path, "w", encoding="utf-8", newline="\n") as f:
    f.write(text)
  print(f"wrote {rel_path} ({len(text)} bytes)")


def linear_box(gid, x1, y1, x2, y2, stops):
  """A linear gradient across each shape's own bounding box; x1..y2 are fractions of it.

  Written as percentages: nanosvg reads plain numbers as pixels even in bounding-box units.
  """
  body = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>' for o, c, a in stops)
  return (f'<linearGradient id="{gid}" x1="{n(x1 * 100)}%" y1="{n(y1 * 100)}%" x2="{n(x2 * 100)}%" '
          f'y2="{n(y2 * 100)}%">{body}</linearGradient>')


def radial_box(gid, cx, cy, r, stops):
  """A radial gradient placed inside each shape's own bounding box; cx, cy, r are fractions of it.

  Written as percentages (with the focus on the centre) for the same reason as linear_box.
  """
  body = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>' for o, c, a in stops)
  cxp, cyp = f"{n(cx * 100)}%", f"{n(cy * 100)}%"
  return (f'<radialGradient id="{gid}" cx="{cxp}" cy="{cyp}" fx="{cxp}" fy="{cyp}" r="{n(r * 100)}%">'
          f'{body}</radialGradient>')


def smooth_closed(pts, k=1.0):
  """Path data for a closed curve through every point (Catmull-Rom turned into cubic Beziers).

  k < 1 pulls the curve towards the polygon, k > 1 makes it rounder.
  """
  m = len(pts)
  out = [f"M{n(pts[0][0], 1)},{n(pts[0][1], 1)}"]
  for i in range(m):
    p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % m], pts[(i + 2) % m]
    c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
    c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
    out.append(f"C{n(c1[0], 1)},{n(c1[1], 1)} {n(c2[0], 1)},{n(c2[1], 1)} {n(p2[0], 1)},{n(p2[1], 1)}")
  return " ".join(out) + " Z"


def smooth_open(pts, k=1.0):
  """Path data for an open curve through every point, ends clamped."""
  m = len(pts)
  out = [f"M{n(pts[0][0], 1)},{n(pts[0][1], 1)}"]
  for i in range(m - 1):
    p0, p1, p2 = pts[max(0, i - 1)], pts[i], pts[i + 1]
    p3 = pts[min(m - 1, i + 2)]
    c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
    c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
    out.append(f"C{n(c1[0], 1)},{n(c1[1], 1)} {n(c2[0], 1)},{n(c2[1], 1)} {n(p2[0], 1)},{n(p2[1], 1)}")
  return " ".join(out)


def star_points(cx, cy, r_out, r_in, tips=5, rot=0.0):
  """Corners of a star with `tips` points, the first pointing up (rot in degrees, clockwise)."""
  pts = []
  for i in range(tips * 2):
    a = math.radians(rot) + i * math.pi / tips
    r = r_out if i % 2 == 0 else r_in
    pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
  return pts


def ini_section(name, file, frames, width, height, origin, shape=None):
  """One sprites.ini section. shape: None, ("box", left, top, right, bottom) or ("circle", x, y, r)."""
  lines = [f"[{name}]", f"file = {file}", f"frames = {frames}", f"width = {width}", f"height = {height}",
           f"origin_x = {n(origin[0])}", f"origin_y = {n(origin[1])}"]
  if shape is None:
    lines.append("shape = none")
  elif shape[0] == "box":
    lines += ["shape = box"] + [f"shape_{k} = {n(v)}" for k, v in zip(("left", "top", "right", "bottom"),
                                                                      shape[1:])]
  else:
    lines += ["shape = circle"] + [f"shape_{k} = {n(v)}" for k, v in zip("xyr", shape[1:])]
  return "\n".join(lines) + "\n"


def radial_view(gid, cx, cy, r, stops):
  """A radial gradient fixed to the whole picture (user space), so that every shape using it shares one
  smooth field; cx, cy, r are fractions of the picture, written as percentages."""
  body = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>' for o, c, a in stops)
  cxp, cyp = f"{n(cx * 100)}%", f"{n(cy * 100)}%"
  return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cxp}" cy="{cyp}" fx="{cxp}" '
          f'fy="{cyp}" r="{n(r * 100)}%">{body}</radialGradient>')


# Every hazard wears the same rim, so that danger reads by more than its colour: an amber line round
# the outline over a dark keyline. Amber stays bright and warm under red-green colour blindness and
# stands out from the dark sky; the pickups wear none.
DANGER = "#ffc21a"
DANGER_KEY = "#1a0c00"


def danger_rim(shapes, rim=1.6, key=1.1):
  """The rim under a picture made of `shapes` (unpainted SVG elements: paths, circles, ellipses): draw it
  first. `rim` and `key` are the widths in pixels outside the outline of the amber and the dark lines."""
  body = "".join(shapes)
  return (f'<g fill="{DANGER}" stroke="{DANGER}" stroke-width="{n(2 * (rim + key))}" stroke-linejoin="round">'
          f'{body}</g><g fill="{DANGER_KEY}" stroke="{DANGER_KEY}" stroke-width="{n(2 * key)}" '
          f'stroke-linejoin="round">{body}</g>')


def danger_edge(shapes, rim=1.5, key=0.9):
  """The same rim drawn on a picture's own edge, over it, for pictures that fill their cell: the amber
  line centred on the outline of `shapes` (unpainted elements) between dark keylines `key` wide."""
  body = "".join(shapes)
  return (f'<g fill="none" stroke-linejoin="round"><g stroke="{DANGER_KEY}" stroke-width="{n(rim + 2 * key)}">'
          f'{body}</g><g stroke="{DANGER}" stroke-width="{n(rim)}">{body}</g></g>')
