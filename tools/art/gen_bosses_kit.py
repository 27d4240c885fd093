"""Shared pieces of the boss generators: a level view from above, armour building blocks on top of
gen_craft.py's model (facets, fins, canopies, glows, lines, one light from the top left) and the strip
writer that turns a model-per-frame function into an SVG strip with its catalogue section.

Model units are frame pixels before the fit; x runs right, y down the screen (the nose of every ship
here points to +y, towards the player's craft), z up towards the viewer.
"""
import math

from gen_craft import Banking, Model, body, canopy, draw_part, ellipse_pts, wing
from shape_fit import Body, Fit, fairest
from svgkit import DANGER, DANGER_KEY, ini_section, linear_box, n, radial, svg_doc

TAU = 2 * math.pi


class Level(Banking):
  """A level pose seen from straight above, in perspective from `eye` units over the model.

  The big ships get an eye further away than the craft's, so that their tall parts do not bulge.
  """

  def __init__(self, fit=1.0, eye=320.0):
    super().__init__(0.0, 0.0, 0.0, 0.0, fit)
    self.eye = eye

  def point(self, p):
    x, y, z = p
    s = self.eye / (self.eye - z)
    return x * s * self.fit, y * s * self.fit, s * self.fit


def spot(c):
  return [(0, "#ffffff", 1), (0.35, c, 0.9), (1, c, 0)]


def base_defs(pal):
  """Gradients every ship strip uses: canopy, glint, engine plume and core, navigation lamps."""
  eng = pal["engine"]
  defs = [
      linear_box("cg", 0, 0, 0.3, 1, [(0, pal["canopy"][0], 1), (0.45, pal["canopy"][1], 1),
                                      (1, pal["canopy"][2], 1)]),
      radial("glint", [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.35), (1, "#ffffff", 0)]),
      radial("plume", [(0, eng[0], 0.9), (0.25, eng[1], 0.85), (0.6, eng[1], 0.4), (1, eng[2], 0)]),
      radial("core", [(0, "#ffffff", 1), (0.45, eng[0], 0.9), (1, eng[1], 0)]),
      radial("red", [(0, "#ffffff", 1), (0.3, "#ff4a4a", 0.9), (1, "#ff2020", 0)]),
      radial("green", [(0, "#ffffff", 1), (0.3, "#50ff8a", 0.9), (1, "#20ff60", 0)]),
      radial("white", [(0, "#ffffff", 1), (0.3, "#e8f4ff", 0.85), (1, "#c0e0ff", 0)]),
  ]
  for gid, stops in pal.get("glows", {}).items():
    defs.append(radial(gid, stops))
  return defs


def pulse(ph, k=1, at=0.0):
  """A smooth 0..1 wave over the loop: k beats per loop, peaking at phase `at`."""
  return 0.5 + 0.5 * math.cos(TAU * k * (ph - at))


# ---- Armour building blocks ---------------------------------------------------------------------------

def inset(pts, d):
  """The polygon moved inwards by d along each corner's bisector (corners clamped on sharp turns)."""
  m = len(pts)
  area = sum(pts[i][0] * pts[(i + 1) % m][1] - pts[(i + 1) % m][0] * pts[i][1] for i in range(m))
  sgn = 1 if area > 0 else -1
  out = []
  for i in range(m):
    (x0, y0), (x1, y1), (x2, y2) = pts[i - 1], pts[i], pts[(i + 1) % m]
    e1 = norm2(x1 - x0, y1 - y0)
    e2 = norm2(x2 - x1, y2 - y1)
    n1 = (-e1[1] * sgn, e1[0] * sgn)
    n2 = (-e2[1] * sgn, e2[0] * sgn)
    bx, by = n1[0] + n2[0], n1[1] + n2[1]
    bl = math.hypot(bx, by) or 1.0
    cos_half = max(0.35, (bx * n1[0] + by * n1[1]) / bl)
    k = d / cos_half
    out.append((x1 + bx / bl * k, y1 + by / bl * k))
  return out


def norm2(x, y):
  d = math.hypot(x, y) or 1.0
  return x / d, y / d


def plate(m, pts, z, colour, bevel=3.0, drop=3.0, layer=3, mirror=False, top_colour=None, gloss=1.0,
          edge_colour=None):
  """An armour plate: a flat top at height z over the outline inset by `bevel`, with sloping sides
  falling `drop` to the outline itself, so each plate catches the light on one side."""
  top = inset(pts, bevel)
  m.face([(x, y, z) for x, y in top], top_colour or colour, layer, mirror=mirror, gloss=gloss)
  k = len(pts)
  for i in range(k):
    a, b = pts[i], pts[(i + 1) % k]
    ta, tb = top[i], top[(i + 1) % k]
    m.face([(a[0], a[1], z - drop), (b[0], b[1], z - drop), (tb[0], tb[1], z), (ta[0], ta[1], z)],
           edge_colour or colour, layer, mirror=mirror, gloss=gloss)


def disc_ring(m, cx, cy, r0, z0, r1, z1, colour, k=16, layer=3, phase=0.0, squash=1.0):
  """A ring of k facets from radius r0 at height z0 up (or down) to r1 at z1: a dome or a skirt."""
  for i in range(k):
    a0, a1 = TAU * (i - 0.5) / k + phase, TAU * (i + 0.5) / k + phase
    p = lambda r, a, z: (cx + r * math.sin(a), cy - r * math.cos(a) * squash, z)
    m.face([p(r0, a0, z0), p(r0, a1, z0), p(r1, a1, z1), p(r1, a0, z1)], colour, layer)


def dome(m, cx, cy, r, z0, h, colour, k=14, layer=5, rings=3, squash=1.0):
  """A faceted dome of radius r rising h above z0, topped with a flat cap."""
  prev_r, prev_z = r, z0
  for i in range(1, rings + 1):
    a = (math.pi / 2) * i / (rings + 0.6)
    rr, zz = r * math.cos(a), z0 + h * math.sin(a)
    disc_ring(m, cx, cy, prev_r, prev_z, rr, zz, colour, k, layer, squash=squash)
    prev_r, prev_z = rr, zz
  m.face([(cx + prev_r * math.sin(TAU * i / k), cy - prev_r * math.cos(TAU * i / k) * squash, prev_z)
          for i in range(k)], colour, layer)
  return prev_z


def barrel(m, x, y0, y1, z, w, colour="#2a2c30", hi="#8a8e98", layer=6, mirror=False):
  """A gun barrel along y: a dark thick line with a thin lit line along it and a muzzle ring."""
  m.line([(x, y0, z), (x, y1, z)], colour, w, layer=layer, mirror=mirror)
  m.line([(x - w * 0.18, y0 + (y1 - y0) * 0.05, z + 0.5), (x - w * 0.18, y1 - (y1 - y0) * 0.08, z + 0.5)], hi,
         max(0.5, w * 0.25), layer=layer, mirror=mirror)
  m.face(ellipse_pts(x, y1, w * 0.62, w * 0.32, z + 0.6, 8), "#16181c", layer, mirror=mirror, gloss=0.2)


def jet(m, x, y, z, r, flick=1.0, plume=2.6, mirror=False, layer=6, grad="plume"):
  """An engine nozzle on the rear edge (towards -y): a dark ring, a hot core and a plume up the screen.

  flick stretches the plume and brightens the core between frames.
  """
  m.face(ellipse_pts(x, y, r, r * 0.55, z + 0.1, 12), "#20242c", layer, mirror=mirror, gloss=0.3)
  m.glow((x, y - r * plume * 0.85 * flick, z), r * 1.05 * (0.9 + 0.1 * flick), r * plume * 1.1 * flick, grad, 0,
         mirror=mirror)
  m.glow((x, y - r * 0.1, z + 0.2), r * 0.95, r * 0.7, "core", layer + 1, mirror=mirror,
         opacity=min(1.0, 0.7 + 0.3 * flick))


def lamp(m, x, y, z, grad, r=2.0, opacity=1.0, mirror=False, mirror_grad=None, layer=9):
  if opacity <= 0.02:
    return
  m.glow((x, y, z), r, r, grad, layer, opacity=opacity)
  if mirror:
    m.glow((-x, y, z), r, r, mirror_grad or grad, layer, opacity=opacity)


def stripes(m, x0, y0, x1, y1, z, k, colour, width, layer=4, mirror=False):
  """k short parallel slanted bars between two points: warning chevrons on a flat deck."""
  for i in range(k):
    t = (i + 0.5) / k
    x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
    m.line([(x - width, y - width * 0.7, z), (x + width, y + width * 0.7, z)], colour, width * 0.7, layer=layer,
           mirror=mirror)


# ---- Strips --------------------------------------------------------------------------------------------

def render(model, view):
  order = sorted(model.parts, key=lambda p: (p["layer"], view.depth(p["pts"]) if "pts" in p
                                              else view.rot(p["at"])[2]))
  out = []
  for part in order:
    draw_part(part, view, out)
  return "".join(out)


def reach(model, view):
  """Farthest reach of the model from the cell centre, per axis."""
  ex = ey = 0.0
  for p in model.parts:
    if p["kind"] in ("glow", "glint"):
      x, y, s = view.point(p["at"])
      r = max(p.get("rx", p.get("r")), p.get("ry", p.get("r"))) * s
      ex, ey = max(ex, abs(x) + r), max(ey, abs(y) + r)
    else:
      w = p.get("width", 0.8) / 2 + 0.5
      for q in p["pts"]:
        x, y, _ = view.point(q)
        ex, ey = max(ex, abs(x) + w), max(ey, abs(y) + w)
  return ex, ey


def solid_parts(model, view):
  """The parts of a model that are there to hit, as drawn: facets facing the viewer, fins and lines;
  each as (part, its points on the picture). Glows are light, not something to hit."""
  for p in model.parts:
    kind = p["kind"]
    if kind in ("glow", "glint") or p.get("opacity", 1.0) < 0.5:
      continue
    nrm = p.get("normal")
    rn = view.rot(nrm) if nrm else None
    if kind in ("face", "canopy", "line") and rn and rn[2] <= 0.03:
      continue
    yield p, [view.point(q)[:2] for q in p["pts"]]


def paint(model, view, grid, ox, oy):
  """Paints the solid parts of a model onto a shape_fit grid as they are drawn."""
  for p, pts in solid_parts(model, view):
    pp = [(ox + x, oy + y) for x, y in pts]
    if p["kind"] == "line":
      grid.stroke(pp, p["width"])
    else:
      grid.polygon(pp)
  return grid.done()


def rim_under(model, view, rim, key):
  """The danger rim round a model's solid parts (as `svgkit.danger_rim`, drawn first), with its lines
  too, so a barrel or a spar wears the rim as the hull does; `rim` and `key` in pixels outside."""
  shapes, lines = [], []
  for p, pts in solid_parts(model, view):
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)
    if p["kind"] == "line":
      lines.append((d, p["width"]))
    else:
      shapes.append(f'<path d="{d} Z"/>')
  out = []
  for colour, w in ((DANGER, rim + key), (DANGER_KEY, key)):
    body = "".join(shapes) + "".join(f'<path d="{d}" fill="none" stroke-width="{n(lw + 2 * w)}"/>' for d, lw in lines)
    out.append(f'<g fill="{colour}" stroke="{colour}" stroke-width="{n(2 * w)}" stroke-linejoin="round" '
               f'stroke-linecap="round">{body}</g>')
  return "".join(out)


def centred_circle(grid, cx, cy):
  """The fairest circle about a fixed centre: for pictures that turn about their origin."""
  fit = Fit([grid])
  best = None
  r = 1.0
  limit = math.hypot(grid.w, grid.h) / 2
  while r < limit:
    e = fit.error(("circle", cx, cy, r))
    if best is None or e < best[0]:
      best = (e, r)
    r += 0.5
  return ("circle", cx, cy, best[1])


class Ship:
  """One ship strip: make(ph) builds the model at loop phase ph in [0, 1); frames share one fit.

  rim: the danger rim's (amber, keyline) widths in picture pixels, for a ship that must be dodged; its
  cell grows by `pad` pixels a side to hold it, while the ship keeps the size and fit of a width x height
  cell, so its touch shape stays the same about the origin.
  """

  def __init__(self, name, file, frames, width, height, make, pal, eye=320.0, margin=1.5, edge=0.5,
               phases=None, shape="box", rim=None):
    self.name, self.file, self.frames = name, file, frames
    self.w, self.h = width, height
    self.rim = rim
    self.pad = math.ceil(rim[0] + rim[1] - margin + 0.5) if rim else 0
    self.make, self.pal, self.eye, self.margin, self.edge = make, pal, eye, margin, edge
    self.phases = phases or [f / frames for f in range(frames)]
    self.shape_kind = shape

  def build(self):
    models = [self.make(ph) for ph in self.phases]
    ex = ey = 0.0
    for m in models:
      x, y = reach(m, Level(1.0, self.eye))
      ex, ey = max(ex, x), max(ey, y)
    self.fit = min(1.0, (self.w / 2 - self.margin) / ex, (self.h / 2 - self.margin) / ey)
    frames = []
    cw, ch = self.cell()
    for f, m in enumerate(models):
      v = Level(self.fit, self.eye)
      at = f'transform="translate({n(f * cw + cw / 2)},{n(ch / 2)})"'
      edged = (f'stroke="#000000" stroke-opacity="0.34" stroke-width="{n(self.edge)}" stroke-linejoin="round" '
               f'stroke-linecap="round"')
      if self.rim:
        frames.append(f'<g {at}>{rim_under(m, v, *self.rim)}<g {edged}>{render(m, v)}</g></g>')
      else:
        frames.append(f'<g {at} {edged}>{render(m, v)}</g>')
    self.svg = svg_doc(cw * self.frames, ch, "\n".join(base_defs(self.pal)), "\n".join(frames))
    self.grid = paint(models[0], Level(self.fit, self.eye), Body(self.w, self.h), self.w / 2, self.h / 2)
    return self.svg

  def cell(self):
    return self.w + 2 * self.pad, self.h + 2 * self.pad

  def shape(self):
    """A box centred on the ship's axis, or for ships that may turn, a circle about the origin; in the
    grown cell's pixels."""
    cx, cy = self.w / 2, self.h / 2
    if self.shape_kind == "circle":
      s = centred_circle(self.grid, cx, cy)
      return (s[0], s[1] + self.pad, s[2] + self.pad, s[3])
    s = fairest([self.grid], kinds=("box",), axis=cx)
    return (s[0],) + tuple(v + self.pad for v in s[1:])

  def section(self):
    cw, ch = self.cell()
    return ini_section(self.name, self.file, self.frames, cw, ch, (cw / 2, ch / 2), self.shape())


__all__ = ["Body", "Level", "Model", "Ship", "TAU", "barrel", "body", "canopy", "centred_circle", "disc_ring", "dome",
           "ellipse_pts", "inset", "jet", "lamp", "plate", "pulse", "spot", "stripes", "wing"]
