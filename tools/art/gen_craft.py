#!/usr/bin/env python3
"""The fifteen selectable craft: each one SVG strip of 21 frames, level in frame 10, banking left
towards frame 0 and right towards frame 20.

Every craft is one small 3-D model (x right, y towards the tail, z up towards the viewer) made of
flat-shaded facets, vertical fins, canopies, glows and lines. A frame rolls the model about its long
axis, looks at it in perspective from above (so the rising wing grows and the dipping one shrinks),
yaws it a few degrees into the turn, shifts it a little and shades every facet against one fixed light,
so the highlights travel across the hull as it banks. Facets turned away from the viewer are dropped.
The model is scaled once per craft so that no frame reaches past its cell (there is no clipping).

The enemy planes are the same fifteen models in a hostile livery no player craft wears (crimson to
bone by each part's brightness, amber canopy, red exhaust) inside the hazards' danger rim, one level
frame each (hazards/enemy_plane_NN.svg): a diving plane can never be taken for the craft.

Run: python3 tools/art/gen_craft.py   (writes assets/sprites/craft/clasico_player_NN.svg and the planes)
     python3 tools/art/gen_craft.py --ini   (prints their sections for assets/sprites/sprites.ini)
"""
import math
import sys

from shape_fit import Body, fairest
from svgkit import danger_rim, hex_to_rgb, ini_section, linear_box, mix, n, radial, rgb_to_hex, svg_doc, write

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
      self.parts.append(q)

  def face(self, pts, colour, layer=2, mirror=False, gloss=1.0, emissive=False, opacity=1.0):
    """A one-sided facet, shaded, dropped when it faces away."""
    nrm = newell(pts)
    if nrm[2] < 0:
      nrm = tuple(-c for c in nrm)
    self._add(dict(kind="face", pts=list(pts), colour=colour, layer=layer, normal=nrm, gloss=gloss,
                   emissive=emissive, opacity=opacity), mirror)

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


def ellipse_pts(cx, cy, rx, ry, z, k=12):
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
  m.glow((x, y + r * plume * 0.85, z), r * 1.05, r * plume * 1.1, "plume", 0, mirror=mirror)
  m.glow((x, y + r * 0.1, z + 0.2), r * 0.95, r * 0.7, "core", 7, mirror=mirror)


def light(m, x, y, z, grad, r=1.6, mirror=False, mirror_grad=None):
  m.glow((x, y, z), r, r, grad, 9)
  if mirror:
    m.glow((-x, y, z), r, r, mirror_grad or grad, 9)


# ---- Projection and drawing --------------------------------------------------------------------------

class Banking:
  """Roll, yaw and perspective of one banking pose; u runs from -1 (hard left) to 1 (hard right)."""

  def __init__(self, u, max_roll, max_yaw, max_shift, fit=1.0):
    e = math.copysign(abs(u) ** 0.9, u)
    self.roll = max_roll * e
    self.yaw = max_yaw * e
    self.shift = max_shift * e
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


class View(Banking):
  """The pose of one of the craft's 21 frames."""

  def __init__(self, frame, fit=1.0):
    u = (frame - (FRAMES - 1) / 2) / ((FRAMES - 1) / 2)
    super().__init__(u, MAX_ROLL, MAX_YAW, MAX_SHIFT, fit)


def shade(colour, nrm, gloss=1.0):
  d = max(0.0, sum(a * b for a, b in zip(nrm, LIGHT)))
  base = scale_rgb(colour, 0.38 + 0.78 * d)
  shine = max(0.0, sum(a * b for a, b in zip(nrm, HALFWAY))) ** 40 * 0.55 * gloss
  return mix(base, "#ffffff", min(1.0, shine))


def path_d(pp, closed=True):
  """Compact path data: implicit line-tos, no separator before a minus sign."""
  out = []
  for x, y in pp:
    sx, sy = n(x, 1), n(y, 1)
    pair = sx + ("" if sy.startswith("-") else " ") + sy
    if out and not pair.startswith("-"):
      out.append(" ")
    out.append(pair)
  return "M" + "".join(out) + ("z" if closed else "")


def draw_part(part, view, out):
  nrm = part.get("normal")
  rn = view.rot(nrm) if nrm else None
  kind = part["kind"]
  if kind in ("face", "canopy"):
    if rn[2] <= 0.03:
      return
    pp = [view.point(p)[:2] for p in part["pts"]]
    if kind == "canopy":
      out.append(f'<path d="{path_d(pp)}" fill="url(#{part["grad"]})" stroke-opacity="0.7" '
                 f'stroke-width="0.5"/>')
      return
    fill = part["colour"] if part["emissive"] else shade(part["colour"], rn, part["gloss"])
    op = "" if part["opacity"] >= 0.999 else f' opacity="{n(part["opacity"])}"'
    out.append(f'<path d="{path_d(pp)}" fill="{fill}"{op}/>')  # the frame's group strokes it
  elif kind == "fin":
    if rn[2] < 0:
      rn = tuple(-c for c in rn)
    fill = shade(part["colour"], rn)
    pp = [view.point(p)[:2] for p in part["pts"]]
    out.append(f'<path d="{path_d(pp)}" fill="{fill}" stroke="{mix(fill, "#000000", 0.25)}" '
               f'stroke-opacity="1" stroke-width="1"/>')
  elif kind == "line":
    if rn and rn[2] <= 0.03:
      return
    col = shade(part["colour"], rn) if part["shade"] and rn else part["colour"]
    pp = [view.point(p)[:2] for p in part["pts"]]
    op = "" if part["opacity"] >= 0.999 else f' opacity="{n(part["opacity"])}"'
    out.append(f'<path d="{path_d(pp, False)}" fill="none" stroke="{col}" stroke-opacity="1" '
               f'stroke-width="{n(part["width"])}"{op}/>')
  elif kind in ("glow", "glint"):
    x, y, s = view.point(part["at"])
    if kind == "glint":
      rx = ry = part["r"] * s
      grad, op = "glint", 0.9
      # The glint rides towards the light as the canopy rolls away from it.
      x -= view.sr * part["r"] * 0.8 * s
    else:
      rx, ry, grad, op = part["rx"] * s, part["ry"] * s, part["grad"], part["opacity"]
    o = "" if op >= 0.999 else f' opacity="{n(op)}"'
    # Axis-aligned: the few degrees of yaw do not show on a soft blob.
    out.append(f'<ellipse cx="{n(x, 1)}" cy="{n(y, 1)}" rx="{n(rx, 1)}" ry="{n(ry, 1)}" '
               f'fill="url(#{grad})"{o}/>')


def paint_part(part, view, body, ox, oy):
  """Paints a part onto a shape_fit.Body the way draw_part draws it, at (ox, oy) in the frame: facets
  facing the viewer, fins and lines; glows and glints are light, not something to hit."""
  nrm = part.get("normal")
  rn = view.rot(nrm) if nrm else None
  kind = part["kind"]
  if kind in ("glow", "glint") or kind in ("face", "canopy") and rn[2] <= 0.03:
    return
  if kind == "line" and rn and rn[2] <= 0.03:
    return
  pp = [(ox + x, oy + y) for x, y, _ in (view.point(p) for p in part["pts"])]
  if kind == "line":
    body.stroke(pp, part["width"])
  else:
    body.polygon(pp)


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


def collision_shape(model, fit, size=SIZE):
  """The fairest circle or box (shape_fit.py) round the level hull: what the enemy planes show, and the
  craft at rest. Engine plumes and lights are glows and stay out."""
  view = View((FRAMES - 1) // 2, fit)
  b = Body(size, size)
  for p in model.parts:
    paint_part(p, view, b, size / 2, size / 2)
  return fairest([b.done()], axis=size / 2)


def outline_shapes(model, view):
  """The solid parts of one pose as unpainted paths, for the danger rim round them."""
  out = []
  for part in model.parts:
    if part["kind"] in ("face", "canopy", "fin"):
      rn = view.rot(part["normal"])
      if part["kind"] != "fin" and rn[2] <= 0.03:
        continue
      out.append(f'<path d="{path_d([view.point(p)[:2] for p in part["pts"]])}"/>')
  return out


def build_svg(craft, enemy=False):
  model = craft["model"]()
  pal = craft["palette"]
  if enemy:
    model = hostile(model)
    pal = ENEMY_PALETTE
  frames_drawn = [(FRAMES - 1) // 2] if enemy else list(range(FRAMES))
  reach = 0.0
  for f in range(FRAMES):
    v = View(f)
    for p in model.parts:
      ex, ey = extent(p, v)
      reach = max(reach, ex, ey)
  fit = min(1.0, (HALF - MARGIN) / reach)
  # An enemy plane is as large as its craft (and as hard to hit); its cell grows by the danger rim.
  size = ENEMY_SIZE if enemy else SIZE
  half = size / 2
  defs = [
      linear_box("cg", 0, 0, 0.3, 1, [(0, pal["canopy"][0], 1), (0.45, pal["canopy"][1], 1),
                                      (1, pal["canopy"][2], 1)]),
      radial("glint", [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.35), (1, "#ffffff", 0)]),
      radial("plume", [(0, pal["engine"][0], 0.9), (0.25, pal["engine"][1], 0.85),
                       (0.6, pal["engine"][1], 0.4), (1, pal["engine"][2], 0)]),
      radial("core", [(0, "#ffffff", 1), (0.45, pal["engine"][0], 0.9), (1, pal["engine"][1], 0)]),
      radial("red", [(0, "#ffffff", 1), (0.3, "#ff4a4a", 0.9), (1, "#ff2020", 0)]),
      radial("green", [(0, "#ffffff", 1), (0.3, "#50ff8a", 0.9), (1, "#20ff60", 0)]),
  ]
  for gid, stops in pal.get("glows", {}).items():
    defs.append(radial(gid, stops))
  frames = []
  for k, f in enumerate(frames_drawn):
    v = View(f, fit)
    body = "".join(render_frame(model, v))
    # Facets share one thin dark edge that also hides the hairline seams between them.
    edged = (f'stroke="#000000" stroke-opacity="0.32" stroke-width="0.4" stroke-linejoin="round" '
             f'stroke-linecap="round"')
    at = f'transform="translate({n(k * size + half)},{n(half)})"'
    if enemy:
      frames.append(f'<g {at}>{danger_rim(outline_shapes(model, v))}<g {edged}>{body}</g></g>')
    else:
      frames.append(f'<g {at} {edged}>{body}</g>')
  svg = svg_doc(size * len(frames_drawn), size, "\n".join(defs), "\n".join(frames))
  return svg, collision_shape(model, fit, size)


# ---- The craft -----------------------------------------------------------------------------------------
# Model units are pixels at level flight before the per-craft fit; the nose points to -y.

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


def halcon():
  """02: swept wings with canards and canted twin fins; graphite and scarlet."""
  m = Model()
  zf = wing(m, [(4, -1), (27, 15), (28.5, 20), (24, 20), (5, 14)], "#d02a2a", z0=1.2, dihedral=-0.03)
  decal(m, [(21, 11), (27, 15), (28.5, 20), (24, 20), (20, 14.5)], zf, "#2a2e36")
  wing(m, [(3.5, -20), (11, -15), (11.5, -12), (3.5, -12.5)], "#d02a2a", z0=2.6, dihedral=0.0)
  body(m, [(-32, 0), (-26, 2.4), (-18, 4.0), (-6, 5.2), (10, 5.6), (22, 5), (26, 4.6)], 5.0, "#646b78")
  m.face([(5.2, -8, 1.4), (7.2, -6, 1.4), (7.2, 1, 1.4), (5.5, 1, 1.4)], "#1a1c22", 2, mirror=True)
  canopy(m, 0, -17, 2.3, 5.6, 4.6)
  engine(m, 2.5, 25.5, 1.4, 2.2, mirror=True)
  m.fin([(4.2, 12, 3.2), (4.2, 24, 3.2), (7.2, 27, 10.5), (7.2, 21.5, 10.5)], "#d02a2a", mirror=True)
  light(m, 27.6, 18, 1.5, "green", mirror=True, mirror_grad="red")
  return m


def garza():
  """03: forward-swept wings, small tailplanes; olive and lime."""
  m = Model()
  zf = wing(m, [(4.5, 3), (26, -9), (28.5, -7.5), (27.5, -3.5), (5, 15)], "#86c846", z0=1.2, dihedral=0.06)
  decal(m, [(20, -5.6), (26, -9), (28.5, -7.5), (27.5, -3.5), (21, 1.5)], zf, "#2c3a22")
  for k in (0.35, 0.6):
    x1, y1 = 4.5 + (26 - 4.5) * k, 3 + (-9 - 3) * k
    x2, y2 = 5 + (27.5 - 5) * k, 15 + (-3.5 - 15) * k
    m.line([(x1, y1, zf(x1, 0) + 0.1), (x2, y2, zf(x2, 0) + 0.1)], "#4a7a2a", 0.5, layer=2, mirror=True,
           normal=(0, 0, 1), shade=True)
  wing(m, [(3.5, 15), (12.5, 20), (12.5, 24), (3.5, 23)], "#86c846", z0=1.5, dihedral=0.0)
  body(m, [(-31, 0), (-25, 3), (-12, 5), (8, 6), (20, 5.6), (25, 5)], 5.5, "#48663e")
  canopy(m, 0, -13, 2.8, 7.0, 5.2)
  engine(m, 0, 25, 1.5, 3.8)
  m.fin([(3.6, 13, 4.2), (3.6, 23, 4.2), (5.2, 24.5, 10), (5.2, 20, 10)], "#86c846", mirror=True)
  light(m, 28, -6, 1.5, "green", mirror=True, mirror_grad="red")
  return m


def gemelo():
  """04: twin booms joined by a tailplane, a short central pod; orange and cream."""
  m = Model()
  zf = wing(m, [(3, -6), (27, -4), (29, -1.5), (28.5, 5), (3, 7)], "#f08a24", z0=1.5, dihedral=0.0)
  decal(m, [(23, -4.3), (27, -4), (29, -1.5), (28.5, 5), (23, 5.5)], zf, "#f4ead2")
  m.face([(-13, 16, 2.0), (13, 16, 2.0), (13, 21.5, 2.0), (-13, 21.5, 2.0)], "#f4ead2", 1)
  body(m, [(-22, 0), (-18, 2.2), (-9, 3.1), (14, 3.0), (23, 2.5)], 3.4, "#f08a24", cx=13, twin=True)
  body(m, [(-25, 0), (-20, 3.4), (-10, 5.2), (3, 5.5), (9, 4.2), (12, 2)], 5.6, "#f4ead2")
  canopy(m, 0, -11, 3.0, 6.0, 5.2)
  engine(m, 13, 23.5, 1.2, 2.3, mirror=True)
  m.fin([(13, 13, 3.2), (13, 22, 3.2), (13, 24.5, 9.5), (13, 19, 9.5)], "#f08a24", mirror=True)
  light(m, 13, -21.5, 2.2, "nose", mirror=True)
  return m


def disco():
  """05: a saucer: faceted rim rings round a dome, side pods and a ring of lights; violet and silver."""
  m = Model()
  rings = [(25, 0.0, 18, 3.6, "#c4c4dc"), (18, 3.6, 10.5, 5.6, "#7a48d8")]
  k = 12
  for r0, z0, r1, z1, col in rings:
    for i in range(k):
      a0, a1 = 2 * math.pi * (i - 0.5) / k, 2 * math.pi * (i + 0.5) / k
      p = lambda r, a, z: (r * math.sin(a), -r * math.cos(a) * 0.96, z)
      m.face([p(r0, a0, z0), p(r0, a1, z0), p(r1, a1, z1), p(r1, a0, z1)], col, 3)
  m.canopy(ellipse_pts(0, 0, 10.5, 10.1, 5.6, 16), "cg", 5,
           glint=((-3, -3.5, 8.5), 3.2))
  body(m, [(-9, 0), (-6, 2.2), (6, 2.4), (10, 1.6)], 2.8, "#c4c4dc", cx=26.5, twin=True, layer=2)
  for i in range(8):
    a = 2 * math.pi * (i + 0.5) / 8
    m.glow((21.5 * math.sin(a), -21.5 * math.cos(a) * 0.96, 1.6), 1.6, 1.6, "rimA" if i % 2 else "rimB", 9)
  engine(m, 5.5, 22.5, 0.8, 2.2, mirror=True)
  engine(m, 26.5, 10, 0.8, 1.5, mirror=True)
  return m


def bisonte():
  """06: a heavy gunship: a boxy hull, stub wings, four engines, twin nose cannons; olive and yellow."""
  m = Model()
  zf = wing(m, [(8, -8), (23, -5), (23, 13), (8, 16)], "#7e8a4a", z0=2.0, dihedral=0.0)
  for i in range(3):
    y = -3 + i * 5
    decal(m, [(10, y), (12.5, y), (16, y + 3.5), (13.5, y + 3.5)], zf, "#f0c828")
  body(m, [(-17, 0), (-14, 3.0), (8, 3.6), (16, 3.2)], 3.8, "#646e3c", cx=25, twin=True)
  body(m, [(-26, 4.5), (-22, 7.2), (-14, 8.6), (14, 8.6), (21, 8.0), (25, 6.8)], 6.2, "#8c9656",
       chine=0.7, chine_h=0.86, hp=0.2)
  for x in (-4.5, 4.5):
    m.line([(x, -31, 2.5), (x, -22, 2.5)], "#2a2c30", 2.2, layer=2)
    m.line([(x - 0.3, -30.5, 3.2), (x - 0.3, -23, 3.2)], "#8a8e98", 0.6, layer=2)
  m.canopy([(-4.5, -20, 5.8), (4.5, -20, 5.8), (6, -15, 6.3), (-6, -15, 6.3)], "cg", 5,
           glint=((-2, -18, 6.5), 1.8))
  m.face(ellipse_pts(0, 3, 4.2, 4.2, 6.6, 12), "#5a6434", 5)
  m.line([(0, 3, 6.8), (0, -6, 6.8)], "#2a2c30", 1.6, layer=6)
  engine(m, 4.5, 24.5, 1.8, 2.6, mirror=True)
  engine(m, 25, 16, 1.2, 2.6, mirror=True)
  light(m, 25, -16.5, 1.5, "green", mirror=True, mirror_grad="red")
  return m


def aguja():
  """07: a needle interceptor: a long thin hull, canards, small rear wings with tip fins; black and cyan."""
  m = Model()
  zf = wing(m, [(3, 5), (16, 16), (17, 21), (3, 20)], "#22c8e0", z0=1.0, dihedral=0.0)
  decal(m, [(3.5, 12), (15.5, 18.5), (16, 20.5), (3.5, 18.5)], zf, "#12282e")
  wing(m, [(2.4, -18), (8, -13.5), (8.2, -11.5), (2.4, -12.5)], "#22c8e0", z0=1.8, dihedral=0.0)
  body(m, [(-35, 0), (-27, 1.7), (-14, 3.0), (4, 3.7), (22, 3.6), (27, 3.2)], 3.8, "#262c34")
  m.line([(1.1, -26, 3.3), (1.5, -6, 3.5), (1.5, 20, 3.5)], "#6ef4ff", 0.5, layer=4, mirror=True)
  canopy(m, 0, -9, 1.8, 5.2, 3.6)
  engine(m, 0, 26.5, 1.0, 2.6, plume=3.2)
  m.fin([(17, 16.5, 1.0), (17, 21, 1.0), (17, 22, 6.5), (17, 19, 6.5)], "#22c8e0", mirror=True)
  light(m, 0, -35, 1.5, "nose")
  return m


def bumeran():
  """08: a flying wing with a W trailing edge and glowing leading edges; charcoal and magenta."""
  m = Model()
  zf = wing(m, [(2, -19), (29, 8), (29.5, 13), (24, 14.5), (14, 6.5), (6, 11), (2, 11)], "#3e4452",
            z0=1.5, dihedral=0.03)
  m.line([(2.5, -18.5, zf(2.5, 0) + 0.2), (29, 8, zf(29, 0) + 0.2)], "#ff4ad8", 0.9, layer=2, mirror=True)
  for k in (0.45, 0.7):
    a = (2 + 27 * k, -19 + 27 * k)
    b = (a[0] - 4, a[1] + 5)
    m.line([(a[0], a[1] + 0.8, zf(a[0], 0) + 0.1), (b[0], b[1], zf(b[0], 0) + 0.1)], "#b02a98", 0.7,
           layer=2, mirror=True)
  body(m, [(-22, 0), (-17, 3.2), (-6, 5.4), (5, 5.4), (11, 3.6)], 4.2, "#555c6c")
  canopy(m, 0, -10.5, 2.6, 4.6, 4.0)
  engine(m, 6, 10.8, 1.6, 2.2, mirror=True)
  light(m, 29, 10.5, 1.6, "pink", mirror=True)
  return m


def tridente():
  """09: a central hull with two long forward prongs on short wings; ivory and gold."""
  m = Model()
  wing(m, [(3, -4), (14, -9), (14, 7), (3, 12)], "#e8c656", z0=1.4, dihedral=0.0)
  zf = wing(m, [(16, -2), (28.5, 8.5), (28.5, 12.5), (16, 10)], "#c99a26", z0=1.3, dihedral=0.04)
  decal(m, [(24, 4.8), (28.5, 8.5), (28.5, 12.5), (24, 11.4)], zf, "#f6f1e4")
  body(m, [(-31, 0), (-26, 1.8), (-15, 2.7), (8, 2.9), (14, 2.4)], 3.2, "#d9a830", cx=14.5, twin=True)
  body(m, [(-24, 0), (-19, 2.8), (-8, 4.3), (10, 4.7), (22, 4.0), (26, 3.5)], 4.8, "#f4efe2")
  canopy(m, 0, -11, 2.4, 5.6, 4.3)
  engine(m, 0, 26, 1.2, 3.0)
  engine(m, 14.5, 14.3, 0.8, 1.9, mirror=True)
  light(m, 14.5, -31, 2.2, "nose", mirror=True)
  return m


def murcielago():
  """10: a crescent wing with a scalloped trailing edge and ribs; black hull, crimson wings."""
  m = Model()
  lead = [(3, -11), (10, -10), (17, -7), (23, -2), (27, 3.5), (30, 10)]
  trail = [(28, 14.5), (25, 11), (21.5, 15), (18, 11.5), (14, 16), (10, 12.5), (6, 16), (3, 14.5)]
  zf = wing(m, lead + trail, "#a8182e", z0=1.3, dihedral=0.05)
  for tip in ((30, 10), (25, 11), (18, 11.5), (10, 12.5)):
    m.line([(4, -3, zf(4, 0) + 0.1), (tip[0], tip[1], zf(tip[0], 0) + 0.1)], "#3a0a14", 0.6, layer=2,
           mirror=True, normal=(0, 0, 1))
  m.line([(x, y, zf(x, 0) + 0.15) for x, y in lead[1:]], "#ff9a3a", 0.6, layer=2, mirror=True)
  body(m, [(-27, 0), (-22, 2.6), (-12, 4.4), (4, 5.0), (14, 4.0), (21, 2.6)], 5.0, "#2a2630")
  m.face([(1.8, -20, 2.5), (4.6, -27, 2.0), (4.2, -18, 2.6)], "#2a2630", 4, mirror=True)
  canopy(m, 0, -12, 2.4, 5.0, 4.6, grad="cg")
  engine(m, 2.2, 20.5, 1.3, 2.0, mirror=True)
  return m


def tandem():
  """11: two pairs of wings, winglets on the rear pair; teal and orange."""
  m = Model()
  zf = wing(m, [(4, 5), (27, 11.5), (27, 18), (4, 19)], "#2cb4a8", z0=1.2, dihedral=0.0)
  decal(m, [(20, 9.5), (27, 11.5), (27, 18), (20, 18.3)], zf, "#f07a30")
  wing(m, [(3, -17), (19, -12.5), (19.5, -8.5), (3, -9)], "#f07a30", z0=2.2, dihedral=0.04)
  body(m, [(-31, 0), (-25, 2.8), (-14, 4.2), (6, 4.7), (20, 4.2), (25, 3.8)], 4.8, "#1e8a86")
  canopy(m, 0, -20, 2.3, 5.0, 4.3)
  engine(m, 2.2, 25, 1.2, 2.0, mirror=True)
  m.fin([(27.2, 11, 1.2), (27.2, 18, 1.2), (27.8, 19, 7.5), (27.8, 14, 7.5)], "#f07a30", mirror=True)
  light(m, 19.4, -10.5, 1.5, "green", mirror=True, mirror_grad="red")
  return m


def manta():
  """12: a broad ray-like body with drooping tips, horns, glowing spots and a tail spike; navy and aqua."""
  m = Model()
  m.face([(3, -20, 2.4), (9, -18, 2.4), (15, -13.5, 2.4), (15, 11, 2.4), (9, 13.5, 2.4), (4, 16.5, 2.4)],
         "#244aa8", 1, mirror=True)
  outer = [(15, -13.5), (18, -11), (24, -4), (29, 3), (28, 7), (22, 9), (15, 11)]
  m.face([(x, y, 2.4 - 0.16 * (x - 15)) for x, y in outer], "#1c3a8a", 1, mirror=True)
  horn = [(3.5, -20, 2.4), (6.5, -28.5, 2.0), (9.2, -27.5, 2.0), (8.8, -18.4, 2.4)]
  m.face(horn, "#1c3a8a", 2, mirror=True)
  body(m, [(-24, 0), (-20, 3.5), (-10, 5.6), (6, 5.6), (14, 3.6), (18, 1.6)], 5.0, "#2a3a78")
  m.line([(0, 17, 1.6), (0, 33, 0.6)], "#2a3a78", 1.8, layer=2)
  m.line([(-0.3, 17.5, 1.9), (-0.2, 31, 0.9)], "#6a86d8", 0.5, layer=2)
  for x, y in ((9, -8), (11.5, 2), (19, -2), (23.5, 4.5)):
    z = 2.5 if x < 15 else 2.4 - 0.16 * (x - 15)
    m.glow((x, y, z + 0.1), 1.5, 1.5, "spot", 8, mirror=True)
  canopy(m, 0, -12, 2.6, 5.0, 5.0)
  engine(m, 5.5, 15, 1.6, 2.0, mirror=True)
  return m


def libelula():
  """13: a dragonfly: a thin segmented body, big eyes, two pairs of long clear wings; amber and bronze."""
  m = Model()
  for pts, z in (([(2.5, -15), (16, -19), (27, -18.5), (30, -15.5), (27, -12.5), (3, -9.5)], 2.6),
                 ([(2.5, -7), (15, -7.5), (26.5, -3.5), (28.5, -0.5), (25.5, 1.8), (3, -2)], 2.2)):
    m.face([(x, y, z) for x, y in pts], "#b8f0ff", 1, mirror=True, opacity=0.55)
    ys = [y for _, y in pts]
    mid = (min(ys) + max(ys)) / 2
    m.line([(3, mid, z + 0.1), (17, mid - 1.2 if z > 2.4 else mid, z + 0.1), (28, pts[3][1] + 0.5, z + 0.1)],
           "#e0a030", 0.5, layer=2, mirror=True, normal=(0, 0, 1))
    m.line([(x, y, z + 0.1) for x, y in pts[:5]], "#ffe8a0", 0.5, layer=2, mirror=True, opacity=0.85)
  body(m, [(-26, 0), (-24, 2.6), (-19, 3.8), (-12, 4.4), (-3, 3.6), (1, 2.0), (24, 1.7), (30, 0.8)], 4.0,
       "#8a5c22", hp=0.8)
  for y in range(4, 26, 5):
    m.line([(-1.8, y, 0.9), (0, y, 1.7), (1.8, y, 0.9)], "#3a2408", 0.5, layer=4)
  canopy(m, 2.9, -22, 2.8, 3.0, 3.2, mirror=True, k=12)
  engine(m, 0, 30, 0.7, 1.6, plume=2.4)
  return m


def diamante():
  """14: a faceted diamond lifting body with racing stripes and wingtip thrusters; white and red."""
  m = Model()
  N, S, T = (0, -31, 0.0), (21, -1, 0.0), (0, 25, 0.0)
  F, B, M = (0, -12, 7.0), (0, 9, 7.0), (9.5, -2, 5.0)
  tris = [[N, F, M], [F, B, M], [B, T, M], [N, M, S], [M, T, S]]
  cols = ["#f2f4f8", "#e6e9f0", "#f2f4f8", "#dfe3ea", "#dfe3ea"]
  for tri, c in zip(tris, cols):
    m.face(tri, c, 3, mirror=True)
  def on(tri, u, v, lift=0.08):
    a, b, c = tri
    return tuple(a[i] + u * (b[i] - a[i]) + v * (c[i] - a[i]) + (lift if i == 2 else 0) for i in range(3))
  t = tris[3]  # N, M, S: a red band just inside the leading edge
  m.face([on(t, 0.0, 0.22), on(t, 0.0, 0.95), on(t, 0.12, 0.83), on(t, 0.12, 0.1)], "#e02434", 4, mirror=True)
  t = tris[4]  # M, T, S: the band continues along the trailing edge
  m.face([on(t, 0.85, 0.1), on(t, 0.1, 0.85), on(t, 0.0, 0.78), on(t, 0.75, 0.03)], "#e02434", 4, mirror=True)
  body(m, [(-8, 0), (-5.5, 2.0), (5, 2.2), (8, 1.8)], 2.6, "#e02434", cx=22, twin=True, layer=4)
  canopy(m, 0, -10, 2.2, 5.0, 6.7)
  engine(m, 0, 22.5, 1.5, 2.6)
  engine(m, 22, 8, 0.8, 1.6, mirror=True)
  return m


def martillo():
  """15: a hammerhead: a wide forward bar with pods, a narrow rear hull and tail; steel and lime."""
  m = Model()
  zf = wing(m, [(3, -26), (24, -24.5), (24, -16.5), (3, -14)], "#7c8898", z0=2.6, dihedral=0.0)
  decal(m, [(8, -25.5), (11, -25.2), (11, -14.7), (8, -14.4)], zf, "#c8e040")
  body(m, [(-31, 0), (-28, 2.2), (-21, 2.8), (-13, 2.6), (-10, 1.8)], 3.4, "#c8e040", cx=26.5, twin=True)
  wing(m, [(3.5, 12), (14, 20), (14, 24), (3.5, 23)], "#6a7686", z0=1.5, dihedral=0.0)
  body(m, [(-30, 0), (-26, 3.2), (-16, 5.2), (0, 5.4), (18, 4.6), (26, 4.2)], 5.2, "#5c6678")
  m.line([(0, -4, 5.4), (0, 14, 5.0)], "#c8e040", 1.0, layer=4)
  canopy(m, 0, -21, 3.0, 4.4, 5.0)
  engine(m, 0, 26, 1.5, 3.4)
  m.fin([(3.8, 13, 3.8), (3.8, 23, 3.8), (6, 25, 9.5), (6, 20, 9.5)], "#7c8898", mirror=True)
  light(m, 26.5, -31, 1.6, "nose", mirror=True)
  return m


def spot(c):
  return [(0, "#ffffff", 1), (0.35, c, 0.9), (1, c, 0)]


CRAFT = [
    dict(name="01", model=flecha,
         palette=dict(canopy=["#d8f4ff", "#3aa0e8", "#0a2050"], engine=["#c8f4ff", "#3ab0ff", "#1040ff"])),
    dict(name="02", model=halcon,
         palette=dict(canopy=["#ffe8c0", "#e8a040", "#402008"], engine=["#fff0c0", "#ff9a30", "#ff3a10"])),
    dict(name="03", model=garza,
         palette=dict(canopy=["#f0ffd0", "#9ad040", "#1a3008"], engine=["#e8ffd0", "#7aff5a", "#20c040"])),
    dict(name="04", model=gemelo,
         palette=dict(canopy=["#d0f0ff", "#4a9ac8", "#102838"], engine=["#fff4d0", "#ffc050", "#ff7020"],
                      glows=dict(nose=spot("#ffd060")))),
    dict(name="05", model=disco,
         palette=dict(canopy=["#ffe0ff", "#c060ff", "#2a0a50"], engine=["#ffd8ff", "#d060ff", "#7020ff"],
                      glows=dict(rimA=spot("#ff60e0"), rimB=spot("#60e0ff")))),
    dict(name="06", model=bisonte,
         palette=dict(canopy=["#fff4c0", "#d8b040", "#3a2a08"], engine=["#fff0c0", "#ffb040", "#ff5a10"])),
    dict(name="07", model=aguja,
         palette=dict(canopy=["#e0ffff", "#30d8f0", "#06303a"], engine=["#e0ffff", "#40f0ff", "#1080ff"],
                      glows=dict(nose=spot("#80f8ff")))),
    dict(name="08", model=bumeran,
         palette=dict(canopy=["#ffd8f4", "#e040c0", "#300828"], engine=["#ffe0f8", "#ff50d0", "#a020ff"],
                      glows=dict(pink=spot("#ff50d8")))),
    dict(name="09", model=tridente,
         palette=dict(canopy=["#e0f4ff", "#4a90d0", "#0a1a40"], engine=["#fffbe0", "#ffe070", "#ffa020"],
                      glows=dict(nose=spot("#a0e8ff")))),
    dict(name="10", model=murcielago,
         palette=dict(canopy=["#ffe8b0", "#ff7020", "#400808"], engine=["#ffe8d0", "#ff6030", "#d01030"])),
    dict(name="11", model=tandem,
         palette=dict(canopy=["#e8fff8", "#40d0c0", "#083030"], engine=["#fff0d8", "#ffa050", "#ff5020"])),
    dict(name="12", model=manta,
         palette=dict(canopy=["#e0ffff", "#40e8e0", "#042a40"], engine=["#e0fff8", "#40ffe0", "#10a0ff"],
                      glows=dict(spot=spot("#50fff0")))),
    dict(name="13", model=libelula,
         palette=dict(canopy=["#f0ffd0", "#60c040", "#0a2a10"], engine=["#fff8d0", "#ffd050", "#ff9010"])),
    dict(name="14", model=diamante,
         palette=dict(canopy=["#d8e8ff", "#3a5ad0", "#0a0a30"], engine=["#ffe8e0", "#ff6050", "#ff2040"])),
    dict(name="15", model=martillo,
         palette=dict(canopy=["#f4ffd0", "#a8d040", "#1a2a08"], engine=["#f4ffd8", "#c8ff50", "#60d020"],
                      glows=dict(nose=spot("#e0ff60")))),
]


# ---- The enemy planes ------------------------------------------------------------------------------------

ENEMY_HULL = ("#8a1e2c", "#f6e8e2")  # a part's colour by its brightness: crimson for the darkest, bone for the lightest
ENEMY_PALETTE = dict(canopy=["#fff2c8", "#ffb020", "#481000"], engine=["#fff0d0", "#ff7030", "#ff2010"],
                     glows={g: spot("#ff9030") for g in ("nose", "rimA", "rimB", "pink", "spot")})
ENEMY_SIZE = SIZE + 6  # room for the danger rim (2.7 pixels) round the outline


def hostile(model):
  """The model repainted in the enemy livery; its dark parts are lifted, so that no plane is a shadow."""
  for part in model.parts:
    if "colour" in part and not part.get("emissive"):
      r, g, b = hex_to_rgb(part["colour"])
      lum = (0.3 * r + 0.59 * g + 0.11 * b) / 255
      part["colour"] = mix(ENEMY_HULL[0], ENEMY_HULL[1], min(1.0, 0.2 + 1.1 * lum))
    elif part.get("emissive"):
      part["colour"] = "#ff9030"
    if part.get("grad") in ("green", "red"):
      part["grad"] = "red"
  return model


def catalogue_section(name, shape):
  """The sprites.ini section of one craft."""
  return ini_section(f"spr_clasico_player_{name}", f"craft/clasico_player_{name}.svg", FRAMES, SIZE, SIZE,
                     (HALF, HALF), shape)


def enemy_section(name, shape):
  return ini_section(f"spr_enemy_plane_{name}", f"hazards/enemy_plane_{name}.svg", 1,
                     ENEMY_SIZE, ENEMY_SIZE, (ENEMY_SIZE / 2, ENEMY_SIZE / 2), shape)


def main():
  ini_only = "--ini" in sys.argv[1:]
  sections = []
  for c in CRAFT:
    svg, shape = build_svg(c)
    if not ini_only:
      write(f"craft/clasico_player_{c['name']}.svg", svg)
    sections.append(catalogue_section(c["name"], shape))
  for c in CRAFT:
    svg, shape = build_svg(c, enemy=True)
    if not ini_only:
      write(f"hazards/enemy_plane_{c['name']}.svg", svg)
    sections.append(enemy_section(c["name"], shape))
  if ini_only:
    print("\n".join(sections))


if __name__ == "__main__":
  main()
