#!/usr/bin/env python3
"""The fifteen selectable craft: each one SVG strip of 21 frames, level in frame 10, banking left
towards frame 0 and right towards frame 20.

Every craft is one small 3-D model (x right, y towards the tail, z up towards the viewer) made of
flat-shaded facets, vertical fins, canopies, glows and lines. A frame rolls the model about its long
axis, looks at it in perspective from above (so the rising wing grows and the dipping one shrinks),
yaws it a few degrees into the turn, shifts it a little and shades every facet against one fixed light,
so the highlights travel across the hull as it banks. Facets turned away from the viewer are dropped.
The model is scaled once per craft so that no frame reaches past its cell (there is no clipping).

Run: python3 tools/art/gen_craft.py   (writes assets/sprites/craft/clasico_player_NN.svg and prints
the catalogue sections for assets/sprites/sprites.ini)
"""
import math

from svgkit import hex_to_rgb, linear_box, mix, n, radial, rgb_to_hex, svg_doc, write

FRAMES = 21
SIZE = 72
HALF = SIZE / 2
MAX_ROLL = math.radians(44)
MAX_YAW = math.radians(6)
MAX_SHIFT = 2.0
EYE = 105.0  # height of the eye above the craft, in model units: sets how strongly banking foreshortens
MARGIN = 1.2  # pixels kept clear at the cell's edge


def norm(v):
  d = math.sqrt(sum(c * c for c in v)) or 1.0
  return tuple(c / d for c in v)


LIGHT = norm((-0.3, -0.45, 0.84))
HALFWAY = norm((LIGHT[0], LIGHT[1], LIGHT[2] + 1.0))


def newell(pts):
  nx = ny = nz = 0.0
  for i, (x1, y1, z1) in enumerate(pts):
    x2, y2, z2 = pts[(i + 1) % len(pts)]
    nx += (y1 - y2) * (z1 + z2)
    ny += (z1 - z2) * (x1 + x2)
    nz += (x1 - x2) * (y1 + y2)
  return norm((nx, ny, nz))


def scale_rgb(c, k):
  return rgb_to_hex(tuple(x * k for x in hex_to_rgb(c)))


class Model:
  """Parts of one craft. Layers draw in order; within a layer the nearer part draws later."""

  def __init__(self):
    self.parts = []

  def _add(self, part, mirror):
    self.parts.append(part)
    if mirror:
      q = dict(part)
      if "pts" in q:
        q["pts"] = [(-x, y, z) for x, y, z in reversed(part["pts"])]
      if "at" in q:
        x, y, z = q["at"]
        q["at"] = (-x, y, z)
      if "normal" in q and q["normal"] is not None:
        nx, ny, nz = q["normal"]
        q["normal"] = (-nx, ny, nz)
      if "mirror_colour" in q:
        q["colour"] = q["mirror_colour"]
      self.parts.append(q)

  def face(self, pts, colour, layer=2, mirror=False, gloss=1.0, emissive=False, opacity=1.0, edge=0.4):
    """A one-sided facet, shaded, dropped when it faces away."""
    nrm = newell(pts)
    if nrm[2] < 0:
      nrm = tuple(-c for c in nrm)
    self._add(dict(kind="face", pts=list(pts), colour=colour, layer=layer, normal=nrm, gloss=gloss,
                   emissive=emissive, opacity=opacity, edge=edge), mirror)

  def fin(self, pts, colour, layer=6, mirror=False):
    """A thin upright surface seen from either side; a line when seen edge on."""
    self._add(dict(kind="fin", pts=list(pts), colour=colour, layer=layer, normal=newell(pts)), mirror)

  def canopy(self, pts, grad, layer=5, mirror=False, glint=None):
    self._add(dict(kind="canopy", pts=list(pts), grad=grad, layer=layer, normal=newell(pts)), mirror)
    if glint:
      at, r = glint
      self._add(dict(kind="glint", at=at, r=r, layer=layer, normal=None), mirror)

  def glow(self, at, rx, ry, grad, layer=8, mirror=False, opacity=1.0):
    self._add(dict(kind="glow", at=at, rx=rx, ry=ry, grad=grad, layer=layer, opacity=opacity, normal=None),
              mirror)

  def line(self, pts, colour, width=0.6, layer=4, mirror=False, normal=None, opacity=1.0, shade=False):
    self._add(dict(kind="line", pts=list(pts), colour=colour, width=width, layer=layer, normal=normal,
                   opacity=opacity, shade=shade), mirror)


# ---- Building blocks ---------------------------------------------------------------------------------

def body(m, stations, h, colour, layer=3, cx=0.0, chine=0.55, chine_h=0.78, hp=0.5, twin=False,
         top_colour=None, gloss=1.0):
  """A faceted fuselage along the y axis from (y, half width) stations, nose first.

  Each side has a top facet (ridge to chine) and a side facet (chine to the waterline, z = 0). With
  twin, a copy is placed mirrored about x = 0 (nacelles, booms).
  """
  wmax = max(w for _, w in stations) or 1.0
  top_colour = top_colour or colour
  rows = []
  for y, w in stations:
    hh = h * (w / wmax) ** hp
    rows.append(((cx, y, hh), (cx + w * chine, y, hh * chine_h), (cx + w, y, 0.0)))
  for i in range(len(rows) - 1):
    a, b = rows[i], rows[i + 1]
    for pts, col in (([a[0], b[0], b[1], a[1]], top_colour), ([a[1], b[1], b[2], a[2]], colour)):
      pts = dedupe(pts)
      if len(pts) < 3:
        continue
      left = [(2 * cx - x, y, z) for x, y, z in reversed(pts)]
      m.face(pts, col, layer, mirror=twin, gloss=gloss)
      m.face(left, col, layer, mirror=twin, gloss=gloss)


def dedupe(pts):
  out = []
  for p in pts:
    if not out or max(abs(a - b) for a, b in zip(p, out[-1])) > 1e-6:
      out.append(p)
  if len(out) > 1 and max(abs(a - b) for a, b in zip(out[0], out[-1])) <= 1e-6:
    out.pop()
  return out


def plane(z0, dihedral, x0):
  return lambda x, y: z0 + dihedral * (abs(x) - x0)


def wing(m, pts, colour, z0=1.0, dihedral=0.1, layer=1, gloss=1.0, mirror=True):
  """A flat wing (right half, x > 0) rising by `dihedral` per unit outwards; returns its height function."""
  x0 = min(x for x, _ in pts)
  zf = plane(z0, dihedral, x0)
  m.face([(x, y, zf(x, y)) for x, y in pts], colour, layer, mirror=mirror, gloss=gloss)
  return zf


def decal(m, pts, zf, colour, layer=2, mirror=True, emissive=False, lift=0.05):
  m.face([(x, y, zf(x, y) + lift) for x, y in pts], colour, layer, mirror=mirror, emissive=emissive)


def ellipse_pts(cx, cy, rx, ry, z, k=12, dome=0.0):
  pts = []
  for i in range(k):
    a = 2 * math.pi * i / k
    pts.append((cx + rx * math.sin(a), cy - ry * math.cos(a), z))
  return pts


def canopy(m, cx, cy, rx, ry, z, mirror=False, grad="cg", layer=5, k=14):
  """An elliptic canopy lying at height z with a glint near its front."""
  m.canopy(ellipse_pts(cx, cy, rx, ry, z, k), grad, layer, mirror=mirror,
           glint=((cx - rx * 0.25, cy - ry * 0.35, z + 0.8), max(0.8, min(rx, ry) * 0.55)))


def engine(m, x, y, z, r, mirror=False, plume=2.6):
  """A nozzle at the tail: a dark ring on the hull, a hot core over it and a plume under the hull."""
  m.face(ellipse_pts(x, y, r, r * 0.55, z + 0.1, 10), "#20242c", 6, mirror=mirror, gloss=0.3)
  m.glow((x, y + r * plume * 0.75, z), r * 1.25, r * plume, "plume", 0, mirror=mirror)
  m.glow((x, y + r * 0.1, z + 0.2), r * 0.95, r * 0.7, "core", 7, mirror=mirror)


def light(m, x, y, z, grad, r=1.6, mirror=False, mirror_grad=None):
  m.glow((x, y, z), r, r, grad, 9)
  if mirror:
    m.glow((-x, y, z), r, r, mirror_grad or grad, 9)


# ---- Projection and drawing --------------------------------------------------------------------------

class View:
  def __init__(self, frame, fit=1.0):
    u = (frame - (FRAMES - 1) / 2) / ((FRAMES - 1) / 2)  # -1 (hard left) .. 1 (hard right)
    e = math.copysign(abs(u) ** 0.9, u)
    self.roll = MAX_ROLL * e
    self.yaw = MAX_YAW * e
    self.shift = MAX_SHIFT * e
    self.fit = fit
    self.cr, self.sr = math.cos(self.roll), math.sin(self.roll)
    self.cy, self.sy = math.cos(self.yaw), math.sin(self.yaw)

  def rot(self, p):
    x, y, z = p
    return (x * self.cr + z * self.sr, y, -x * self.sr + z * self.cr)

  def point(self, p):
    """Screen position (relative to the cell centre) and perspective scale of a model point."""
    xr, y, zr = self.rot(p)
    s = EYE / (EYE - zr)
    X, Y = xr * s, y * s
    X, Y = X * self.cy - Y * self.sy, X * self.sy + Y * self.cy
    return (X + self.shift) * self.fit, Y * self.fit, s * self.fit

  def depth(self, pts):
    return sum(self.rot(p)[2] for p in pts) / len(pts)


def shade(colour, nrm, gloss=1.0):
  d = max(0.0, sum(a * b for a, b in zip(nrm, LIGHT)))
  base = scale_rgb(colour, 0.38 + 0.78 * d)
  spec = max(0.0, sum(a * b for a, b in zip(nrm, HALFWAY))) ** 40 * 0.55 * gloss
  return mix(base, "#ffffff", min(1.0, spec))


def pts_attr(pp):
  return " ".join(f"{n(x, 1)},{n(y, 1)}" for x, y in pp)


def draw_part(part, view, out):
  nrm = part.get("normal")
  rn = view.rot(nrm) if nrm else None
  kind = part["kind"]
  if kind in ("face", "canopy"):
    if rn[2] <= 0.03:
      return
    pp = [view.point(p)[:2] for p in part["pts"]]
    if kind == "canopy":
      out.append(f'<polygon points="{pts_attr(pp)}" fill="url(#{part["grad"]})" stroke="#0c1018" '
                 f'stroke-width="0.5"/>')
      return
    fill = part["colour"] if part["emissive"] else shade(part["colour"], rn, part["gloss"])
    edge = mix(fill, "#000000", 0.3)
    op = "" if part["opacity"] >= 0.999 else f' opacity="{n(part["opacity"])}"'
    out.append(f'<polygon points="{pts_attr(pp)}" fill="{fill}" stroke="{edge}" '
               f'stroke-width="{n(part["edge"])}"{op}/>')
  elif kind == "fin":
    if rn[2] < 0:
      rn = tuple(-c for c in rn)
    fill = shade(part["colour"], rn)
    pp = [view.point(p)[:2] for p in part["pts"]]
    out.append(f'<polygon points="{pts_attr(pp)}" fill="{fill}" stroke="{mix(fill, "#000000", 0.25)}" '
               f'stroke-width="1" stroke-linejoin="round"/>')
  elif kind == "line":
    if rn and rn[2] <= 0.03:
      return
    col = shade(part["colour"], rn) if part["shade"] and rn else part["colour"]
    pp = [view.point(p)[:2] for p in part["pts"]]
    op = "" if part["opacity"] >= 0.999 else f' opacity="{n(part["opacity"])}"'
    out.append(f'<polyline points="{pts_attr(pp)}" fill="none" stroke="{col}" stroke-width="{n(part["width"])}" '
               f'stroke-linecap="round" stroke-linejoin="round"{op}/>')
  elif kind in ("glow", "glint"):
    x, y, s = view.point(part["at"])
    if kind == "glint":
      rx = ry = part["r"] * s
      grad, op = "glint", 0.9
      # The glint rides towards the light as the canopy rolls away from it.
      x -= view.sr * part["r"] * 0.8 * s
    else:
      rx, ry, grad, op = part["rx"] * s, part["ry"] * s, part["grad"], part["opacity"]
    rot = f" rotate({n(math.degrees(view.yaw), 1)})" if view.yaw else ""
    o = "" if op >= 0.999 else f' opacity="{n(op)}"'
    out.append(f'<circle r="1" fill="url(#{grad})"{o} '
               f'transform="translate({n(x, 1)},{n(y, 1)}){rot} scale({n(rx, 2)},{n(ry, 2)})"/>')


def extent(part, view):
  """Farthest reach of a part from the cell centre, per axis."""
  if part["kind"] in ("glow", "glint"):
    x, y, s = view.point(part["at"])
    r = max(part.get("rx", part.get("r")), part.get("ry", part.get("r"))) * s
    return abs(x) + r, abs(y) + r
  ex = ey = 0.0
  for p in part["pts"]:
    x, y, _ = view.point(p)
    ex, ey = max(ex, abs(x) + 0.6), max(ey, abs(y) + 0.6)
  return ex, ey


def render_frame(model, view):
  order = sorted(model.parts, key=lambda p: (p["layer"], view.depth(p["pts"]) if "pts" in p
                                              else view.rot(p["at"])[2]))
  out = []
  for part in order:
    draw_part(part, view, out)
  return out


def hull_bounds(model):
  view = View((FRAMES - 1) // 2)
  xs, ys = [], []
  for p in model.parts:
    if p["kind"] in ("face", "fin", "canopy"):
      for q in p["pts"]:
        x, y, _ = view.point(q)
        xs.append(x)
        ys.append(y)
  return min(xs), min(ys), max(xs), max(ys)


def build_svg(craft):
  model = craft["model"]()
  pal = craft["palette"]
  reach = 0.0
  for f in range(FRAMES):
    v = View(f)
    for p in model.parts:
      ex, ey = extent(p, v)
      reach = max(reach, ex, ey)
  fit = min(1.0, (HALF - MARGIN) / reach)
  defs = [
      linear_box("cg", 0, 0, 0.3, 1, [(0, pal["canopy"][0], 1), (0.45, pal["canopy"][1], 1),
                                      (1, pal["canopy"][2], 1)]),
      radial("glint", [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.35), (1, "#ffffff", 0)]),
      radial("plume", [(0, pal["engine"][0], 0.95), (0.35, pal["engine"][1], 0.75), (1, pal["engine"][2], 0)]),
      radial("core", [(0, "#ffffff", 1), (0.45, pal["engine"][0], 0.9), (1, pal["engine"][1], 0)]),
      radial("red", [(0, "#ffffff", 1), (0.3, "#ff4a4a", 0.9), (1, "#ff2020", 0)]),
      radial("green", [(0, "#ffffff", 1), (0.3, "#50ff8a", 0.9), (1, "#20ff60", 0)]),
  ]
  for gid, stops in pal.get("glows", {}).items():
    defs.append(radial(gid, stops))
  frames = []
  for f in range(FRAMES):
    v = View(f, fit)
    body = "".join(render_frame(model, v))
    frames.append(f'<g transform="translate({n(f * SIZE + HALF)},{n(HALF)})">{body}</g>')
  l, t, r, b = hull_bounds(model)
  return svg_doc(SIZE * FRAMES, SIZE, "\n".join(defs), "\n".join(frames)), (l * fit, t * fit, r * fit, b * fit)


# ---- The craft -----------------------------------------------------------------------------------------

def flecha():
  """01: a cranked delta with a tall tail fin; white and blue."""
  m = Model()
  zf = wing(m, [(3, -12), (14, 4), (28, 15), (28, 19), (4, 21)], "#2f6fe0", z0=1.0, dihedral=0.05)
  decal(m, [(16, 7), (27.5, 15.3), (27.5, 17.5), (18, 12)], zf, "#e8f0ff")
  m.line([(5, -10, zf(5, 0) + 0.1), (14, 4, zf(14, 0) + 0.1), (28, 15, zf(28, 0) + 0.1)], "#a8d0ff", 0.6,
         layer=2, mirror=True, normal=(0, 0, 1), shade=True)
  body(m, [(-31, 0), (-25, 2.6), (-15, 4.6), (2, 5.6), (18, 5.2), (24, 4.2)], 5.5, "#dfe6f0")
  canopy(m, 0, -14, 2.5, 6.2, 5.0)
  engine(m, 0, 23.5, 1.5, 3.2)
  m.fin([(0, 10, 5.3), (0, 23, 5), (0, 25, 13), (0, 21, 13)], "#2f6fe0")
  light(m, 28, 17, 2.5, "green", mirror=True, mirror_grad="red")
  return m


CRAFT = [
    dict(name="01", model=flecha,
         palette=dict(canopy=["#d8f4ff", "#3aa0e8", "#0a2050"], engine=["#c8f4ff", "#3ab0ff", "#1040ff"])),
]


def main():
  sections = []
  for c in CRAFT:
    svg, (l, t, r, b) = build_svg(c)
    write(f"craft/clasico_player_{c['name']}.svg", svg)
    w = max(30, min(50, round((r - l) * 0.8)))
    h = max(30, min(50, round((b - t) * 0.8)))
    sections.append(f"[spr_clasico_player_{c['name']}]\nfile = craft/clasico_player_{c['name']}.svg\n"
                    f"frames = {FRAMES}\nwidth = {SIZE}\nheight = {SIZE}\norigin_x = {int(HALF)}\n"
                    f"origin_y = {int(HALF)}\nshape = box\nshape_left = {int(HALF - w // 2)}\n"
                    f"shape_top = {int(HALF - h // 2)}\nshape_right = {int(HALF + w // 2)}\n"
                    f"shape_bottom = {int(HALF + h // 2)}\n")
  print("\n".join(sections))


if __name__ == "__main__":
  main()
