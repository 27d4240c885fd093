#!/usr/bin/env python3
"""The five enemy helicopters, seen from above with the nose down (towards the player): each one SVG
strip of 11 frames. Frame 1 banks hardest towards the left of the screen, frame 5 flies exactly level
and frame 10 banks hardest towards the right, the banking easing through the frames in between (four
steps to the left of level, five to the right); frame 0 repeats frame 1, so that a bank can be looked up
by its number from 1 to 10.

The hulls are small 3-D models built with the craft's building blocks (gen_craft.py: faceted bodies,
wings, fins, canopies, glows, lines, one light from the top left) in screen-aligned model units
(x right, y down towards the nose, z up towards the viewer). A frame rolls the model about its long
axis, yaws the nose a little into the turn and looks at it in perspective, so the rotor disc on top
tilts with the hull. Every frame also turns the rotors on by 0.3 of the angle between two blades,
so frames 1 to 10 make a seamless spin (three blade spacings) whether they are played in order or a
single frame is held; faint trailing wedges and a tip ring make each still frame read as a spinning
rotor.

The collision shape covers what a player sees as the helicopter in every banking frame, the rotor discs
as well as the hull: the fairest circle or box (shape_fit.py) over frames 1 to 10.

Run: python3 tools/art/gen_hazards_heli.py          (writes assets/sprites/hazards/clasico_helicoptero_NN.svg)
     python3 tools/art/gen_hazards_heli.py --ini    (prints their sections for assets/sprites/sprites.ini)
"""
import math
import sys

from gen_craft import (EYE, Banking, Model, body, canopy, draw_part, ellipse_pts, light, outline_shapes, paint_part,
                       path_d, wing)
from shape_fit import Body, fairest
from svgkit import danger_rim, ini_section, linear_box, mix, n, radial, svg_doc, write

FRAMES = 11
LEVEL = 5  # the frame that flies exactly level
SIZE = 120
HALF = SIZE / 2
MAX_ROLL = math.radians(30)
MAX_YAW = math.radians(7)
MAX_SHIFT = 3.0
MARGIN = 1.5
SPIN_STEP = 0.3  # of one blade spacing per frame: frames 1 to 10 turn 3 spacings, so the loop is seamless


class View(Banking):
  """A helicopter's pose; u runs from -1 (bank left) to 1 (bank right). Its nose (+y) swings towards the turn."""

  def __init__(self, u, fit=1.0):
    super().__init__(u, MAX_ROLL, -MAX_YAW, MAX_SHIFT, fit)


def frame_u(f):
  """The bank of frame f: -1 in frames 0 and 1, 0 in LEVEL, 1 in the last frame."""
  f = max(1, f)
  return (f - LEVEL) / (LEVEL - 1) if f <= LEVEL else (f - LEVEL) / (FRAMES - 1 - LEVEL)


def frame_spin(f):
  """How many steps the rotors have turned in frame f; frame 0 shows frame 1."""
  return max(1, f) - 1


class Heli:
  """A hull model plus its rotors: main rotors lie flat over the hull, tail rotors stand upright."""

  def __init__(self):
    self.m = Model()
    self.rotors = []  # dict(at, r, blades, spin, phase, tip)
    self.tails = []  # dict(at, r, blades, phase)

  def rotor(self, at, r, blades, spin=1, phase=0.0, tip="#f0c830", blade="#8a909c", width=3.2):
    self.rotors.append(dict(at=at, r=r, blades=blades, spin=spin, phase=phase, tip=tip, blade=blade,
                            width=width))

  def tail_rotor(self, at, r, blades=2, phase=0.0, side=-1):
    self.tails.append(dict(at=at, r=r, blades=blades, phase=phase, side=side))


# ---- Rotors --------------------------------------------------------------------------------------------

def rotor_parts(rot, view, step):
  """A main rotor turned on by `step` spin steps: the faint disc, trailing wedges, blades with bright
  tips and the hub."""
  cx, cy, z = rot["at"]
  r, k = rot["r"], rot["blades"]
  gap = 360.0 / k
  base = rot["phase"] + rot["spin"] * step * SPIN_STEP * gap

  def pt(rr, a):
    a = math.radians(a)
    return view.point((cx + rr * math.cos(a), cy + rr * math.sin(a), z))[:2]

  out = []
  disc = [pt(r, 360.0 * i / 36) for i in range(36)]
  out.append(f'<path d="{path_d(disc)}" fill="url(#disc)"/>')
  ring = [pt(r * 0.96, 360.0 * i / 36) for i in range(36)]
  out.append(f'<path d="{path_d(ring)}" fill="none" stroke="#e8eef8" stroke-width="1.1" stroke-opacity="0.2"/>')
  for i in range(k):
    a = base + i * gap
    for trail, op in ((gap * 0.45, 0.05), (gap * 0.2, 0.08)):
      arc = [pt(r * 0.98, a - rot["spin"] * trail * j / 6) for j in range(7)]
      inner = [pt(r * 0.2, a - rot["spin"] * trail * j / 6) for j in range(6, -1, -1)]
      out.append(f'<path d="{path_d(arc + inner)}" fill="#dde4f0" opacity="{n(op)}"/>')
  w = rot["width"]
  for i in range(k):
    a = base + i * gap
    ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))

    def bp(rr, side):
      return view.point((cx + rr * ca - side * sa * w / 2, cy + rr * sa + side * ca * w / 2, z))[:2]

    blade = [bp(r * 0.12, -1), bp(r * 0.86, -1), bp(r * 0.86, 1), bp(r * 0.12, 1)]
    tip = [bp(r * 0.86, -1), bp(r, -0.8), bp(r, 0.8), bp(r * 0.86, 1)]
    out.append(f'<path d="{path_d(blade)}" fill="{rot["blade"]}" fill-opacity="0.82" stroke="#1a1c22" '
               f'stroke-width="0.5" stroke-opacity="0.6"/>')
    out.append(f'<path d="{path_d(tip)}" fill="{rot["tip"]}" stroke="#1a1c22" stroke-width="0.6"/>')
  hx, hy, s = view.point((cx, cy, z + 0.5))
  out.append(f'<circle cx="{n(hx, 1)}" cy="{n(hy, 1)}" r="{n(3.6 * s, 1)}" fill="#3a3e48" stroke="#14161a" '
             f'stroke-width="0.8"/>')
  out.append(f'<circle cx="{n(hx - 0.8 * s, 1)}" cy="{n(hy - 0.8 * s, 1)}" r="{n(1.4 * s, 1)}" fill="#c8ced8"/>')
  return out


def tail_parts(tr, view, step):
  """An upright tail rotor on the side of the boom: a thin disc (a line when level) and its blades."""
  x, y, z = tr["at"]
  r, k = tr["r"], tr["blades"]
  gap = 360.0 / k
  base = tr["phase"] + step * SPIN_STEP * gap

  def pt(rr, a):
    a = math.radians(a)
    return view.point((x, y + rr * math.cos(a), z + rr * math.sin(a)))[:2]

  disc = [pt(r, 360.0 * i / 24) for i in range(24)]
  out = [f'<path d="{path_d(disc)}" fill="#dde4f0" fill-opacity="0.22" stroke="#dde4f0" stroke-opacity="0.45" '
         f'stroke-width="1.2"/>']
  for i in range(k):
    p0, p1 = pt(r * 0.95, base + i * gap), pt(0, 0)
    out.append(f'<path d="M{n(p0[0], 1)} {n(p0[1], 1)}L{n(p1[0], 1)} {n(p1[1], 1)}" stroke="#30343c" '
               f'stroke-width="1.4" stroke-linecap="round"/>')
  hx, hy = pt(0, 0)
  out.append(f'<circle cx="{n(hx, 1)}" cy="{n(hy, 1)}" r="1.2" fill="#c8ced8"/>')
  return out


# ---- Rendering -----------------------------------------------------------------------------------------

def part_reach(p, view):
  if p["kind"] in ("glow", "glint"):
    x, y, s = view.point(p["at"])
    r = max(p.get("rx", p.get("r")), p.get("ry", p.get("r"))) * s
    return max(abs(x), abs(y)) + r
  return max(max(abs(c) for c in view.point(q)[:2]) + 0.8 for q in p["pts"])


def reach(heli, view):
  out = max(part_reach(p, view) for p in heli.m.parts)
  for rot in heli.rotors:
    cx, cy, z = rot["at"]
    for i in range(36):
      a = math.tau * i / 36
      x, y, _ = view.point((cx + rot["r"] * math.cos(a), cy + rot["r"] * math.sin(a), z))
      out = max(out, abs(x) + 0.8, abs(y) + 0.8)
  return out


def render(heli, view, step):
  m = heli.m
  order = sorted(m.parts, key=lambda p: (p["layer"], view.depth(p["pts"]) if "pts" in p
                                          else view.rot(p["at"])[2]))
  out = []
  for part in order:
    draw_part(part, view, out)
  hull = "".join(out)
  rot = []
  for tr in heli.tails:
    rot += tail_parts(tr, view, step)
  for r in sorted(heli.rotors, key=lambda r: r["at"][2]):
    rot += rotor_parts(r, view, step)
  return hull, "".join(rot)


def silhouette(heli, view):
  """What a player sees as the helicopter in one pose: the hull, the rotor discs and the tail rotors."""
  b = Body(SIZE, SIZE, scale=1)
  for part in heli.m.parts:
    paint_part(part, view, b, HALF, HALF)
  for rot in heli.rotors:
    cx, cy, z = rot["at"]
    b.polygon([(HALF + x, HALF + y) for x, y, _ in
               (view.point((cx + rot["r"] * math.cos(a), cy + rot["r"] * math.sin(a), z))
                for a in (math.tau * i / 36 for i in range(36)))])
  for tr in heli.tails:
    x, y, z = tr["at"]
    disc = [view.point((x, y + tr["r"] * math.cos(a), z + tr["r"] * math.sin(a)))
            for a in (math.tau * i / 24 for i in range(24))]
    b.stroke([(HALF + px, HALF + py) for px, py, _ in disc], 1.2, closed=True)
  return b.done()


def collision_shape(heli, fit):
  """One shape for every banking frame (the frame does not change it): the fairest over frames 1 to 10."""
  return fairest([silhouette(heli, View(frame_u(f), fit)) for f in range(1, FRAMES)], every=2.0)


def build_svg(heli, pal):
  worst = max(reach(heli, View(frame_u(f))) for f in range(FRAMES))
  fit = min(1.0, (HALF - MARGIN) / worst)
  defs = [
      linear_box("cg", 0, 0, 0.3, 1, [(0, pal["canopy"][0], 1), (0.45, pal["canopy"][1], 1),
                                      (1, pal["canopy"][2], 1)]),
      radial("glint", [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.35), (1, "#ffffff", 0)]),
      radial("red", [(0, "#ffffff", 1), (0.3, "#ff4a4a", 0.9), (1, "#ff2020", 0)]),
      radial("green", [(0, "#ffffff", 1), (0.3, "#50ff8a", 0.9), (1, "#20ff60", 0)]),
      radial("white", [(0, "#ffffff", 1), (0.3, "#e8f4ff", 0.85), (1, "#c0e0ff", 0)]),
      radial("heat", [(0, "#ffd8a0", 0.7), (0.4, "#ff8a40", 0.35), (1, "#ff5020", 0)]),
      radial("disc", [(0, "#dde4f0", 0.02), (0.6, "#dde4f0", 0.04), (0.9, "#e8eef8", 0.1),
                      (0.97, "#f4f8ff", 0.16), (1, "#f4f8ff", 0)]),
      radial("shadow", [(0, "#000000", 0.45), (0.6, "#000000", 0.2), (1, "#000000", 0)]),
  ]
  for gid, stops in pal.get("glows", {}).items():
    defs.append(radial(gid, stops))
  frames = []
  for f in range(FRAMES):
    v = View(frame_u(f), fit)
    hull, rotors = render(heli, v, frame_spin(f))
    # Facets share one thin dark edge, as on the craft; the rotors carry their own strokes.
    frames.append(f'<g transform="translate({n(f * SIZE + HALF)},{n(HALF)})">{danger_rim(outline_shapes(heli.m, v))}'
                  f'<g stroke="#000000" stroke-opacity="0.32" stroke-width="0.4" stroke-linejoin="round" '
                  f'stroke-linecap="round">{hull}</g>{rotors}</g>')
  svg = svg_doc(SIZE * FRAMES, SIZE, "\n".join(defs), "\n".join(frames))
  return svg, collision_shape(heli, fit)


# ---- The five helicopters --------------------------------------------------------------------------------

def boom(m, y0, y1, w0, w1, h, colour, layer=2):
  body(m, [(y0, w0), (y0 + (y1 - y0) * 0.5, (w0 + w1) / 2), (y1, w1)], h, colour, layer=layer, hp=0.3)


def artillado():
  """01: a gunship: a narrow hull with tandem seats, a chin gun, stub wings with rocket pods; olive."""
  h = Heli()
  m = h.m
  boom(m, -50, -14, 1.6, 4.2, 4.2, "#5e7434")
  wing(m, [(2, -44), (13, -45), (13, -40), (2, -39.5)], "#6e8640", z0=4.0, dihedral=0.0, layer=2)
  m.fin([(0, -52, 4), (0, -43, 4), (0, -46, 13), (0, -52.5, 13)], "#6e8640")
  light(m, 0, -52, 13.5, "red", r=1.8)
  body(m, [(-16, 4.8), (-6, 7.4), (10, 7.2), (22, 5.6), (30, 3.2), (35, 0)], 8.5, "#738c44",
       chine=0.62, chine_h=0.8, hp=0.35)
  zf = wing(m, [(6, -6), (21, -5), (21, 3), (6, 4)], "#5e7434", z0=4.5, dihedral=0.0, layer=2)
  for x in (15.5, 21.5):
    body(m, [(-8, 0), (-6, 2.6), (6, 2.8), (9, 1.8)], 2.6, "#3e4a28", cx=x, twin=True, layer=4)
    m.face(ellipse_pts(x, 9.2, 1.6, 0.8, 2.6, 8), "#101214", 5, mirror=True)
  m.line([(10, 0, zf(10, 0) + 0.1), (20.5, 0, zf(20, 0) + 0.1)], "#d8c048", 1.2, layer=3, mirror=True,
         normal=(0, 0, 1))
  m.canopy([(-3.4, 6, 8.8), (3.4, 6, 8.8), (4, 12, 8.6), (-4, 12, 8.6)], "cg", 5, glint=((-1.5, 7.5, 9.4), 1.6))
  m.canopy([(-3.6, 15, 8.0), (3.6, 15, 8.0), (3.0, 24, 6.4), (-3.0, 24, 6.4)], "cg", 5,
           glint=((-1.5, 17, 8.6), 1.6))
  m.line([(0, 30, 2.5), (0, 38, 2.0)], "#202226", 2.2, layer=6)
  m.face(ellipse_pts(0, 30.5, 2.6, 2.6, 3.4, 10), "#2a2e34", 6)
  m.face([(-4.5, -12, 8.8), (4.5, -12, 8.8), (4.5, -2, 9.2), (-4.5, -2, 9.2)], "#4e6230", 6)
  m.glow((5.5, -10, 8), 2.4, 3.4, "heat", 7, mirror=True, opacity=0.8)
  light(m, 21, -1, 5.5, "green", r=1.6, mirror=True, mirror_grad="red")
  h.rotor((0, -4, 11), 46, 4, spin=1, phase=20, tip="#f0c830")
  h.tail_rotor((-2.8, -49, 7), 9.5, blades=2)
  return h


def explorador():
  """02: a scout: a glass bubble nose on a small pod, a thin boom, landing skids; orange and white."""
  h = Heli()
  m = h.m
  for x in (-11, 11):
    m.line([(x, -14, -1.5), (x, 22, -1.5)], "#2a2e36", 2.2, layer=0)
    m.line([(x, 22, -1.5), (x * 0.9, 25.5, 0.5)], "#2a2e36", 2.2, layer=0)
    m.line([(x, -6, -1.5), (x * 0.45, -4, 3)], "#5a5e68", 1.4, layer=0)
    m.line([(x, 12, -1.5), (x * 0.45, 12, 3)], "#5a5e68", 1.4, layer=0)
  boom(m, -50, -10, 1.3, 3.0, 3.4, "#f4f0e8")
  m.face([(-1.2, -47, 3.6), (1.2, -47, 3.6), (1.2, -30, 3.6), (-1.2, -30, 3.6)], "#e8702a", 4)
  wing(m, [(1.5, -42), (9, -42.5), (9, -38), (1.5, -37.5)], "#e8702a", z0=3.4, dihedral=0.0, layer=2)
  m.fin([(0, -51, 3), (0, -44, 3), (0, -47, 10.5), (0, -52, 10.5)], "#e8702a")
  light(m, 0, -51.5, 11, "red", r=1.6)
  body(m, [(-14, 4.5), (-8, 8.2), (4, 9.6), (14, 9.4), (22, 7.6), (28, 4.2), (31, 0)], 9.0, "#f07a2a",
       chine=0.6, chine_h=0.78, hp=0.4, top_colour="#f4f0e8")
  m.canopy(ellipse_pts(0, 20, 8.4, 10, 8.4, 18), "cg", 5, glint=((-3, 16, 10.5), 3.2))
  m.line([(-8.3, 16, 8.5), (0, 9.6, 9.6), (8.3, 16, 8.5)], "#3a3e48", 1.0, layer=6)
  m.face([(-3.6, -8, 9.2), (3.6, -8, 9.2), (3.6, 4, 9.8), (-3.6, 4, 9.8)], "#d86420", 6)
  m.face(ellipse_pts(0, -9.5, 2.2, 1.6, 8.8, 10), "#202226", 6)
  m.glow((0, -12, 8.4), 2.4, 3.4, "heat", 7, opacity=0.8)
  light(m, 9.5, 4, 6, "green", r=1.4, mirror=True, mirror_grad="red")
  h.rotor((0, -1, 11.5), 41, 3, spin=-1, phase=10, tip="#ffffff", blade="#9aa0ac", width=3.0)
  h.tail_rotor((-2.4, -48.5, 6.5), 8.0, blades=2)
  return h


def carguero():
  """03: a heavy transport: a long boxy hull with a rotor at each end; slate blue with yellow bands."""
  h = Heli()
  m = h.m
  body(m, [(-38, 7.5), (-33, 11.2), (-18, 12), (16, 12), (27, 11.2), (34, 8.5), (39, 3.5)], 10.5, "#6e849a",
       chine=0.74, chine_h=0.9, hp=0.18)
  body(m, [(-31, 0), (-28, 3.8), (-15, 4.0), (-11, 2.6)], 4.4, "#5a6e82", cx=14.5, twin=True, layer=4)
  m.face(ellipse_pts(14.5, -30.5, 2.4, 1.1, 4.2, 10), "#181a1e", 5, mirror=True)
  m.face([(-9.5, -38.2, 7.5), (9.5, -38.2, 7.5), (9.5, -33, 10.2), (-9.5, -33, 10.2)], "#4a5a6a", 5)
  for y in (-12, 4):
    m.face([(-8.5, y, 10.7), (8.5, y, 10.7), (8.5, y + 4, 10.7), (-8.5, y + 4, 10.7)], "#f0c830", 6)
  m.line([(0, -28, 10.7), (0, 24, 10.7)], "#3a4654", 1.2, layer=6)
  m.canopy([(-8, 32, 7.4), (8, 32, 7.4), (6, 37.5, 4.2), (-6, 37.5, 4.2)], "cg", 5,
           glint=((-3, 33.5, 7.8), 1.8))
  # Rotor towers: the rear one is taller, so the blades clear each other.
  m.face(ellipse_pts(0, -25, 5.5, 6.5, 13.2, 12), "#5a6e82", 6)
  m.face(ellipse_pts(0, 24, 5, 5.5, 11.4, 12), "#5a6e82", 6)
  light(m, 0, -38, 11, "red", r=1.8)
  light(m, 12.5, 30, 7, "green", r=1.5, mirror=True, mirror_grad="red")
  m.glow((14.5, -33.5, 4.2), 2.4, 3.4, "heat", 7, mirror=True, opacity=0.8)
  h.rotor((0, 24, 12), 33, 3, spin=1, phase=0, tip="#f0c830", blade="#868c98", width=3.4)
  h.rotor((0, -25, 14.5), 33, 3, spin=-1, phase=60, tip="#f0c830", blade="#868c98", width=3.4)
  return h


def sombra():
  """04: a stealthy attack helicopter: faceted hull, shrouded tail fan, internal bays; graphite and red."""
  h = Heli()
  m = h.m
  boom(m, -52, -14, 2.2, 5.0, 4.8, "#565c6a")
  # The shrouded fan: a flat ring in the fin seen from above as a thick bar.
  m.fin([(0, -54, 4.5), (0, -41, 4.5), (0, -45, 14), (0, -55, 14)], "#636a78")
  wing(m, [(2.5, -48), (12, -50), (12, -45.5), (2.5, -43.5)], "#565c6a", z0=4.6, dihedral=0.12, layer=2)
  m.face([(-10, -50, 5.4), (-12, -50.2, 5.6), (-12, -45.5, 5.6), (-10, -45.2, 5.4)], "#c8283a", 5)
  m.face([(10, -50, 5.4), (12, -50.2, 5.6), (12, -45.5, 5.6), (10, -45.2, 5.4)], "#c8283a", 5)
  m.face([(0, 34, 4.5), (7.5, 18, 6.5), (0, 16, 8.5)], "#7a8292", 3, mirror=True)
  m.face([(0, 16, 8.5), (7.5, 18, 6.5), (9, -4, 7.5), (0, -4, 10)], "#727a8a", 3, mirror=True)
  m.face([(0, -4, 10), (9, -4, 7.5), (6, -16, 6), (0, -16, 7.2)], "#687080", 3, mirror=True)
  m.face([(7.5, 18, 6.5), (9.5, 16, 0), (11, -4, 0), (9, -4, 7.5)], "#565c6a", 3, mirror=True)
  m.face([(9, -4, 7.5), (11, -4, 0), (7, -16, 0), (6, -16, 6)], "#565c6a", 3, mirror=True)
  m.face([(0, 34, 4.5), (3, 33, 0), (9.5, 16, 0), (7.5, 18, 6.5)], "#565c6a", 3, mirror=True)
  zf = wing(m, [(9, -5), (19, -7), (19, 1), (9, 4)], "#565c6a", z0=4.0, dihedral=-0.05, layer=2)
  m.face([(12, -4.5, zf(12, 0) + 0.1), (17.5, -5.8, zf(17.5, 0) + 0.1), (17.5, 0, zf(17.5, 0) + 0.1),
          (12, 1.8, zf(12, 0) + 0.1)], "#2a2e36", 3, mirror=True)
  m.canopy([(0, 27, 6.0), (4.6, 19, 7.2), (4.0, 10, 8.6), (0, 8, 9.4), (-4.0, 10, 8.6), (-4.6, 19, 7.2)], "cg", 5,
           glint=((-1.6, 11, 9.8), 1.7))
  m.line([(-4.3, 15, 8.0), (0, 14, 8.6), (4.3, 15, 8.0)], "#202226", 0.9, layer=6)
  m.line([(-8, -2, 8.2), (-1.2, 24, 6.6)], "#c8283a", 1.1, layer=6)
  m.line([(8, -2, 8.2), (1.2, 24, 6.6)], "#c8283a", 1.1, layer=6)
  m.glow((5, -14, 7), 2.2, 3.4, "heat", 7, mirror=True, opacity=0.75)
  light(m, 19, -3, 4.6, "red", r=1.7, mirror=True)
  light(m, 0, 33, 5.5, "redeye", r=2.2)
  h.rotor((0, -2, 12), 46, 5, spin=1, phase=5, tip="#e83040", blade="#6e7482", width=3.0)
  return h


def doble():
  """05: a heavy coaxial gunship: a wide hull, side cannon pods, two stacked counter-turning rotors and a
  twin-finned tail instead of a tail rotor; violet and teal."""
  h = Heli()
  m = h.m
  boom(m, -44, -12, 2.2, 5.2, 5.0, "#6a46a0")
  wing(m, [(2, -46), (15, -46), (15, -40), (2, -39)], "#7a54b4", z0=4.6, dihedral=0.0, layer=2)
  for x in (15,):
    m.fin([(x, -47, 4.6), (x, -38.5, 4.6), (x, -41, 13), (x, -47.5, 13)], "#35c8c0", mirror=True)
  light(m, 15, -47, 13.5, "teal", r=1.7, mirror=True)
  body(m, [(-16, 6), (-8, 11), (8, 12), (20, 10.5), (28, 7), (33, 0)], 9.5, "#7a54b4",
       chine=0.66, chine_h=0.82, hp=0.3)
  for x in (14.5,):
    body(m, [(-10, 0), (-7, 3.4), (10, 3.6), (14, 2.2), (20, 0.8)], 3.4, "#35b0a8", cx=x, twin=True, layer=4)
    m.line([(x, 17, 2.0), (x, 25, 1.6)], "#202226", 1.6, layer=5, mirror=True)
  m.canopy([(-6.5, 15, 8.4), (6.5, 15, 8.4), (5.2, 25, 6.0), (-5.2, 25, 6.0)], "cg", 5, glint=((-2.5, 17, 9), 2))
  m.line([(-6.2, 19, 7.8), (6.2, 19, 7.8)], "#202226", 0.8, layer=6)
  m.face(ellipse_pts(0, -3, 6.5, 9, 10.2, 12), "#5a3a8a", 6)
  m.line([(-9, -12, 9.5), (-9, 8, 10)], "#35c8c0", 1.2, layer=6)
  m.line([(9, -12, 9.5), (9, 8, 10)], "#35c8c0", 1.2, layer=6)
  m.glow((5, -12.5, 9), 2.2, 3.2, "heat", 7, mirror=True, opacity=0.8)
  light(m, 12, 22, 6, "green", r=1.5, mirror=True, mirror_grad="red")
  h.rotor((0, -2, 12), 45, 3, spin=1, phase=0, tip="#40f0e0", blade="#8a86a0", width=3.4)
  h.rotor((0, -2, 15), 45, 3, spin=-1, phase=30, tip="#40f0e0", blade="#9a96b0", width=3.4)
  return h


def spot(c):
  return [(0, "#ffffff", 1), (0.35, c, 0.9), (1, c, 0)]


HELIS = [
    dict(name="01", model=artillado, palette=dict(canopy=["#f0ffd0", "#7aa040", "#102008"])),
    dict(name="02", model=explorador, palette=dict(canopy=["#e0f8ff", "#50b0e0", "#082038"])),
    dict(name="03", model=carguero, palette=dict(canopy=["#e8f4ff", "#5a90c0", "#0a1a30"])),
    dict(name="04", model=sombra, palette=dict(canopy=["#ffd8d8", "#d83040", "#300608"],
                                               glows=dict(redeye=spot("#ff3040")))),
    dict(name="05", model=doble, palette=dict(canopy=["#e0fff8", "#40d0c0", "#06302c"],
                                              glows=dict(teal=spot("#40f0e0")))),
]


def main():
  ini_only = "--ini" in sys.argv[1:]
  out = []
  for hdef in HELIS:
    svg, shape = build_svg(hdef["model"](), hdef["palette"])
    file = f"hazards/clasico_helicoptero_{hdef['name']}.svg"
    if not ini_only:
      write(file, svg)
    out.append(ini_section(f"spr_clasico_helicoptero_{hdef['name']}", file, FRAMES, SIZE, SIZE, (HALF, HALF),
                           shape))
  if ini_only:
    print("\n".join(out))


if __name__ == "__main__":
  main()
