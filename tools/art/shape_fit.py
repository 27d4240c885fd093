"""Collision shapes from what is drawn: the generators paint a sprite's solid parts onto a grid (a Body),
measure_shapes.py reads them from the rasterised picture (a Grid), and both take the fairest circle or box
from here.

Fairest means the least total error a player could see. Every solid point outside the shape is a shot
passing through something drawn: it costs the square of twice its distance to the shape. Every point of
the shape over nothing drawn is a hit out of empty space: it costs the square of its distance to the
drawing beyond GRACE pixels, as nobody sees a hit that close. Squares make a few far errors weigh more
than many near ones, so a shape gives up a thin spike before it leaves a wide gap; the doubled miss makes
a shot passing through weigh more than one that hits a little early. Shapes are in frame pixels, to half
a pixel, as sprites.ini takes them.
"""
import math
import re

STEPS = (4.0, 2.0, 1.0, 0.5)
MISS_WEIGHT = 2.0
GRACE = 1.0


def outside(shape, px, py):
  """How far a point lies outside a shape ("circle", x, y, r) or ("box", left, top, right, bottom); 0 inside."""
  kind, *v = shape
  if kind == "circle":
    return max(0.0, math.hypot(px - v[0], py - v[1]) - v[2])
  if kind == "box":
    return math.hypot(max(v[0] - px, 0.0, px - v[2]), max(v[1] - py, 0.0, py - v[3]))
  return math.inf


def filled(mask, w, h):
  """The mask with every hole it encloses filled: whatever the outside cannot reach."""
  reach = bytearray(w * h)
  border = [x for x in range(w)] + [(h - 1) * w + x for x in range(w)]
  border += [y * w for y in range(h)] + [y * w + w - 1 for y in range(h)]
  stack = [i for i in border if not mask[i]]
  for i in stack:
    reach[i] = 1
  while stack:
    i = stack.pop()
    y, x = divmod(i, w)
    for j, ok in ((i - 1, x > 0), (i + 1, x < w - 1), (i - w, y > 0), (i + w, y < h - 1)):
      if ok and not reach[j] and not mask[j]:
        reach[j] = 1
        stack.append(j)
  return bytes(1 - r for r in reach)


def distances(mask, w, h):
  """Per cell, the distance in cells to the nearest cell of the mask (chamfer steps of 1 and 1.414)."""
  d = [0.0 if m else float(w + h) for m in mask]
  diag = math.sqrt(2)
  for y in range(h):
    for x in range(w):
      i = y * w + x
      v = d[i]
      if x > 0:
        v = min(v, d[i - 1] + 1)
      if y > 0:
        v = min(v, d[i - w] + 1, d[i - w - 1] + diag if x > 0 else v, d[i - w + 1] + diag if x < w - 1 else v)
      d[i] = v
  for y in range(h - 1, -1, -1):
    for x in range(w - 1, -1, -1):
      i = y * w + x
      v = d[i]
      if x < w - 1:
        v = min(v, d[i + 1] + 1)
      if y < h - 1:
        v = min(v, d[i + w] + 1, d[i + w + 1] + diag if x < w - 1 else v, d[i + w - 1] + diag if x > 0 else v)
      d[i] = v
  return d


class Grid:
  """One frame on a raster grid of `scale` cells per frame pixel: what is solid and what is drawn at all
  (solid or faint, holes filled). Cells are sampled at their centres."""

  def __init__(self, w, h, scale, solid, drawn):
    self.w, self.h, self.scale = w, h, scale
    self.sw, self.sh = w * scale, h * scale
    self.solid, self.drawn = solid, drawn
    self._far = None

  def point(self, i):
    return (i % self.sw + 0.5) / self.scale, (i // self.sw + 0.5) / self.scale

  def far(self):
    """Per cell, frame pixels to the nearest drawn cell."""
    if self._far is None:
      self._far = [v / self.scale for v in distances(self.drawn, self.sw, self.sh)]
    return self._far

  def bounds(self):
    """Left, top, right, bottom of the solid cells, or None."""
    xs = [i % self.sw for i in range(len(self.solid)) if self.solid[i]]
    if not xs:
      return None
    ys = [i // self.sw for i in range(len(self.solid)) if self.solid[i]]
    s = self.scale
    return min(xs) / s, min(ys) / s, (max(xs) + 1) / s, (max(ys) + 1) / s

  def compare(self, shape):
    """(coverage, miss, empty, stray): the share of solid cells inside the shape, the farthest solid
    cell outside it, the share of the shape over nothing drawn and its farthest point from anything drawn."""
    solid = inside = area = empty = 0
    miss = stray = 0.0
    far = self.far()
    for i in range(self.sw * self.sh):
      x, y = self.point(i)
      out = outside(shape, x, y)
      if self.solid[i]:
        solid += 1
        if out == 0:
          inside += 1
        else:
          miss = max(miss, out)
      if out == 0:
        area += 1
        if not self.drawn[i]:
          empty += 1
          stray = max(stray, far[i])
    return (inside / solid if solid else 1.0), miss, (empty / area if area else 0.0), stray


class Body(Grid):
  """A sprite frame's solid parts painted by a generator from the geometry it draws: everything painted
  is solid and drawn, and the holes it encloses count as drawn (a web's gaps, a rotor disc's inside)."""

  def __init__(self, w, h, scale=2):
    super().__init__(w, h, scale, bytearray(w * scale * h * scale), None)

  def _rows(self, y0, y1):
    s = self.scale
    return range(max(0, math.floor(y0 * s - 0.5)), min(self.sh, math.ceil(y1 * s + 0.5)))

  def polygon(self, pts):
    """Fills a closed polygon (even-odd)."""
    s = self.scale
    ys = [p[1] for p in pts]
    for j in self._rows(min(ys), max(ys)):
      yc = (j + 0.5) / s
      xs = []
      for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 <= yc < y1) or (y1 <= yc < y0):
          xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
      xs.sort()
      for a, b in zip(xs[::2], xs[1::2]):
        for i in range(max(0, math.ceil(a * s - 0.5)), min(self.sw, math.floor(b * s - 0.5) + 1)):
          self.solid[j * self.sw + i] = 1
    self._far = None
    return self

  def circle(self, cx, cy, r):
    s = self.scale
    for j in self._rows(cy - r, cy + r):
      dy = (j + 0.5) / s - cy
      if abs(dy) > r:
        continue
      half = math.sqrt(r * r - dy * dy)
      for i in range(max(0, math.ceil((cx - half) * s - 0.5)), min(self.sw, math.floor((cx + half) * s - 0.5) + 1)):
        self.solid[j * self.sw + i] = 1
    self._far = None
    return self

  def ellipse(self, cx, cy, rx, ry, angle=0.0):
    """angle in degrees, clockwise on screen as SVG's rotate()."""
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    pts = []
    for k in range(48):
      t = math.tau * k / 48
      x, y = rx * math.cos(t), ry * math.sin(t)
      pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return self.polygon(pts)

  def rect(self, x, y, w, h, angle=0.0, about=None):
    """A rectangle, turned by angle degrees about `about` (its centre by default)."""
    ox, oy = about or (x + w / 2, y + h / 2)
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    return self.polygon([(ox + (px - ox) * ca - (py - oy) * sa, oy + (px - ox) * sa + (py - oy) * ca)
                         for px, py in pts])

  def stroke(self, pts, width, closed=False):
    """A line of the given width through the points, with round joins and ends."""
    half = width / 2
    seq = pts + pts[:1] if closed else pts
    for (x0, y0), (x1, y1) in zip(seq, seq[1:]):
      d = math.hypot(x1 - x0, y1 - y0)
      if d > 0:
        nx, ny = -(y1 - y0) / d * half, (x1 - x0) / d * half
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
    for x, y in seq:
      self.circle(x, y, half)
    return self

  def path(self, d, stroke=0.0, fill=True):
    """Paints SVG path data (absolute M, L, H, V, C, Q and Z): fills each subpath, strokes it if
    stroke > 0 (closed where the data closes it)."""
    for sub, closed in path_points(d):
      if fill:
        self.polygon(sub)
      if stroke > 0:
        self.stroke(sub, stroke, closed=closed)
    return self

  def done(self):
    """Freezes what is painted; the drawn mask is the solid one with its holes filled."""
    self.solid = bytes(self.solid)
    self.drawn = filled(self.solid, self.sw, self.sh)
    return self


def path_points(d, steps=12):
  """The subpaths of absolute SVG path data as (points, closed), curves cut into `steps` segments."""
  toks = re.findall(r"[A-Za-z]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?", d)
  subs, cur, i, cmd = [], [], 0, None
  pos = (0.0, 0.0)

  def num(k):
    return [float(t) for t in toks[i:i + k]]

  while i < len(toks):
    if re.match(r"[A-Za-z]", toks[i]):
      cmd = toks[i]
      i += 1
      if cmd in "Zz":
        if cur:
          subs.append((cur, True))
          pos = cur[0]
        cur = []
        continue
    if cmd == "M":
      x, y = num(2)
      i += 2
      if cur:
        subs.append((cur, False))
      cur, pos, cmd = [(x, y)], (x, y), "L"
    elif cmd == "L":
      x, y = num(2)
      i += 2
      cur.append((x, y))
      pos = (x, y)
    elif cmd == "H":
      pos = (num(1)[0], pos[1])
      i += 1
      cur.append(pos)
    elif cmd == "V":
      pos = (pos[0], num(1)[0])
      i += 1
      cur.append(pos)
    elif cmd in "CQ":
      k = 6 if cmd == "C" else 4
      v = num(k)
      i += k
      ctrl = [pos] + [(v[j], v[j + 1]) for j in range(0, k, 2)]
      for s in range(1, steps + 1):
        cur.append(bezier(ctrl, s / steps))
      pos = ctrl[-1]
    else:
      raise ValueError(f"path command {cmd} is not read here: {d[:40]}")
  if cur:
    subs.append((cur, False))
  return [(s, closed) for s, closed in subs if len(s) > 1]


def bezier(ctrl, t):
  pts = list(ctrl)
  while len(pts) > 1:
    pts = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in zip(pts, pts[1:])]
  return pts[0]


class Fit:
  """The error of shapes over a set of grids, on one sample per `every` frame pixels."""

  def __init__(self, grids, every=1.0):
    self.solid, self.empty = [], []  # solid points; (x, y, distance to anything drawn) where nothing is
    self.bounds = None
    for g in grids:
      far = g.far()
      step = max(1, round(every * g.scale))
      for j in range(step // 2, g.sh, step):
        for i in range(step // 2, g.sw, step):
          k = j * g.sw + i
          x, y = g.point(k)
          if g.solid[k]:
            self.solid.append((x, y))
          elif not g.drawn[k]:
            self.empty.append((x, y, far[k]))
      b = g.bounds()
      if b:
        self.bounds = b if self.bounds is None else (min(self.bounds[0], b[0]), min(self.bounds[1], b[1]),
                                                     max(self.bounds[2], b[2]), max(self.bounds[3], b[3]))

  def error(self, shape):
    e = sum((MISS_WEIGHT * outside(shape, x, y)) ** 2 for x, y in self.solid)
    return e + sum((f - GRACE) ** 2 for x, y, f in self.empty if f > GRACE and outside(shape, x, y) == 0)

  def search(self, kind, start=None, axis=None):
    """The fairest shape of a kind, by descent from `start` (default: round the solid bounds). With an
    axis (an x), the shape stays centred on it, as a mirror-symmetric picture's should."""
    l, t, r, b = (round(v * 2) / 2 for v in self.bounds)
    if kind == "circle":
      cur = list(start or (round(l + r) / 2, round(t + b) / 2, round(max(r - l, b - t) / 2)))
    else:
      cur = list(start or (l, t, r, b))
    if axis is not None:
      half = max(axis - cur[0], cur[2] - axis) if kind == "box" else 0.0
      cur = [half, cur[1], cur[3]] if kind == "box" else [cur[1], cur[2]]

    def shape(v):
      if axis is None:
        return (kind, *v)
      return ("box", axis - v[0], v[1], axis + v[0], v[2]) if kind == "box" else ("circle", axis, v[0], v[1])

    def valid(v):
      s = shape(v)
      return s[1] < s[3] and s[2] < s[4] if kind == "box" else s[3] > 0

    def cost(v):
      # Of two shapes that err alike, the smaller: strays within GRACE cost nothing.
      s = shape(v)
      return self.error(s), (s[3] - s[1]) * (s[4] - s[2]) if kind == "box" else s[3]

    best = cost(cur)
    for step in STEPS:
      moved = True
      while moved:
        moved = False
        for k in range(len(cur)):
          for d in (-step, step):
            v = list(cur)
            v[k] += d
            if not valid(v):
              continue
            c = cost(v)
            if c < best:
              best, cur, moved = c, v, True
    return shape(cur), best[0]


def fairest(grids, kinds=("circle", "box"), every=1.0, axis=None):
  """The fairest shape over the grids among the kinds: ("circle", x, y, r) or ("box", l, t, r, b);
  `axis`: keep it centred on that x."""
  fit = Fit(grids, every)
  return min((fit.search(k, axis=axis) for k in kinds), key=lambda se: se[1])[0]
