#!/usr/bin/env python3
"""The Battle bosses 1 to 8, their shields and shots, and the two boss explosions.

Every boss is a big ship built like the craft (gen_craft.py's flat-shaded facets, fins, canopies,
glows and lines, one light from the top left) and seen from above with its nose down, towards the
player's craft. The bosses are drawn upright and run one frame per game frame, so each strip is a
short loop in which only lights and engines change: the plumes flicker, running lights chase along
the hull and turrets or rings with an even number of arms turn by part of one arm spacing, so the loop
is seamless. Bosses 5 to 8 share one design, a gun disc with three, four, six or eight cannon arms (the
number of shots in their fans) in four liveries.

The shields are translucent bubbles, even all round because they spin; the shots are small, bright,
round and red or pink (the player's own shots are yellow, green and violet); the homing shot is an
armoured mine with a glowing eye that missiles can crack. The explosions are gen_explosions.py bursts,
bigger and longer.

Run: python3 tools/art/gen_bosses.py          (writes assets/sprites/bosses/*.svg, also the swarm ships
                                               and boss 17 from gen_bosses_swarm.py and gen_bosses_quarry.py)
     python3 tools/art/gen_bosses.py --ini    (prints all their sections for assets/sprites/sprites.ini)
"""
import math
import sys

from gen_bosses_kit import (TAU, Body, Model, Ship, barrel, body, canopy, centred_circle, disc_ring, dome, ellipse_pts,
                            jet, lamp, plate, pulse, spot, stripes, wing)
from gen_craft import light
from gen_explosions import Burst
from svgkit import danger_edge, danger_rim, ini_section, mix, n, points, radial, star_points, svg_doc, write

BOSS_FRAMES = 8


def flicker(ph, i=0):
  """Engine plume stretch for frame phase ph: two beats a loop, each engine a little out of step."""
  return 1.0 + 0.14 * math.sin(TAU * (2 * ph + 0.27 * i))


# ---- Boss 1: a heavy delta gunship ---------------------------------------------------------------------

def boss_01(ph):
  m = Model()
  # Delta wings swept back up the screen, white leading-edge bands and orange tips.
  zf = wing(m, [(12, 36), (84, -26), (86, -36), (12, -46)], "#45689e", z0=3.0, dihedral=0.02, layer=1)
  m.face([(x, y, zf(x, y) + 0.1) for x, y in [(60, -7), (84, -26), (86, -36), (64, -33)]], "#e8eef6", 2, mirror=True)
  m.face([(x, y, zf(x, y) + 0.15) for x, y in [(78, -22), (84, -26), (86, -36), (79, -35)]], "#ff8a2a", 2,
         mirror=True)
  for k in (0.32, 0.55):
    x0, y0 = 12 + 72 * k, 36 - 62 * k
    m.line([(x0, y0, zf(x0, 0) + 0.1), (x0, -44 + 8 * k, zf(x0, 0) + 0.1)], "#2c4878", 0.9, layer=2,
           mirror=True, normal=(0, 0, 1))
  # Gun pods on the wings with long barrels pointing at the player.
  body(m, [(-34, 0), (-30, 5.5), (-10, 7.5), (20, 7.0), (30, 4.5)], 6.5, "#5a6476", cx=44, twin=True, layer=3)
  barrel(m, 44, 26, 48, 5.5, 3.4, mirror=True)
  # The long armoured fuselage.
  body(m, [(-52, 8), (-44, 15), (-20, 19), (10, 18), (34, 13), (52, 7), (66, 0)], 15, "#8a94a8",
       chine=0.62, chine_h=0.8, hp=0.35, top_colour="#a4aec0")
  plate(m, [(-9, -40), (9, -40), (12, -16), (-12, -16)], 16.5, "#6e7890", bevel=2.5, drop=2.5, layer=4)
  plate(m, [(-11, -12), (11, -12), (10, 10), (-10, 10)], 16.5, "#6e7890", bevel=2.5, drop=2.5, layer=4)
  stripes(m, -8, -37, 8, -37, 16.7, 4, "#f0b020", 1.8, layer=5)
  # A twin-barrelled turret on the spine, turned straight down at the player.
  top = dome(m, 0, -2, 8.5, 16.5, 4.5, "#58627a", k=12, layer=5)
  barrel(m, -2.6, 2, 22, top - 0.5, 2.4, layer=6)
  barrel(m, 2.6, 2, 22, top - 0.5, 2.4, layer=6)
  canopy(m, 0, 40, 5.5, 11, 12.5)
  # Three engines on the tail and two in the pods.
  jet(m, 0, -52, 8, 6.5, flicker(ph, 0), plume=1.5)
  jet(m, 10, -47, 6, 4.2, flicker(ph, 1), plume=1.4, mirror=True)
  jet(m, 44, -34, 4, 4.0, flicker(ph, 2), plume=1.4, mirror=True)
  m.fin([(10, -30, 12), (10, -48, 12), (14, -56, 24), (14, -44, 24)], "#45689e", mirror=True)
  # Navigation lights and a chase of amber lamps running out along each leading edge.
  light(m, 86, -31, 4, "red", r=2.6, mirror=True, mirror_grad="green")
  for i in range(4):
    t = (i + 1) / 5
    x, y = 12 + 70 * t, 36 - 61 * t
    lamp(m, x, y, zf(x, 0) + 0.5, "amber", 3.0, 0.2 + 0.8 * pulse(ph, 1, i / 8) ** 3, mirror=True)
  lamp(m, 0, 58, 10, "eye", 3.2, 0.6 + 0.4 * pulse(ph, 2))
  return m


# ---- Boss 2: a crescent bomber -------------------------------------------------------------------------

def crescent(m, outer, inner, z_ridge, z_edge, col_front, col_back, layer=1, ridge_at=0.45):
  """A faceted wing between an outer (rear) and an inner (front) edge, with a ridge along its middle;
  the right half, mirrored. Returns the ridge points."""
  ridge = []
  for i, ((ox, oy), (ix, iy)) in enumerate(zip(outer, inner)):
    t = i / (len(outer) - 1)
    z = z_ridge[0] + (z_ridge[1] - z_ridge[0]) * t
    ridge.append((ox + (ix - ox) * ridge_at, oy + (iy - oy) * ridge_at, z))
  for i in range(len(outer) - 1):
    o0, o1 = outer[i], outer[i + 1]
    i0, i1 = inner[i], inner[i + 1]
    r0, r1 = ridge[i], ridge[i + 1]
    m.face([(o0[0], o0[1], z_edge), (o1[0], o1[1], z_edge), r1, r0], col_back, layer, mirror=True)
    m.face([r0, r1, (i1[0], i1[1], z_edge), (i0[0], i0[1], z_edge)], col_front, layer, mirror=True)
  return ridge


def boss_02(ph):
  m = Model()
  outer = [(6, -44), (34, -43), (60, -33), (80, -14), (93, 12), (99, 46)]
  inner = [(6, 18), (28, 4), (48, 0), (66, 8), (82, 26), (99, 46)]
  ridge = crescent(m, outer, inner, (7.0, 2.5), 1.0, "#8c1c2a", "#5e121e")
  # A dark spine along the ridge and glowing vents that breathe in and out.
  m.line(ridge, "#2a1c22", 2.2, layer=2, mirror=True)
  for i in range(1, 5):
    (ox, oy), (ix, iy) = outer[i], inner[i]
    x0, y0 = ox + (ix - ox) * 0.62, oy + (iy - oy) * 0.62
    x1, y1 = ox + (ix - ox) * 0.8, oy + (iy - oy) * 0.8
    glow_k = 0.35 + 0.65 * pulse(ph, 1, i / 8)
    m.line([(x0, y0, 4.8 - 0.6 * i), (x1, y1, 4.2 - 0.6 * i)], "#ff7a2a", 2.4, layer=2, mirror=True,
           opacity=0.5 + 0.5 * glow_k)
    lamp(m, (x0 + x1) / 2, (y0 + y1) / 2, 5 - 0.6 * i, "vent", 4.5, glow_k * 0.8, mirror=True, layer=3)
  # Horn cannons at the wing tips, pointing at the player.
  body(m, [(18, 0), (24, 4.0), (44, 5.0), (60, 3.0)], 5.0, "#2e2a32", cx=96, twin=True, layer=3)
  barrel(m, 96, 56, 68, 4.5, 3.0, mirror=True)
  lamp(m, 96, 46, 6.5, "red", 2.6, 0.4 + 0.6 * pulse(ph, 1, 0.5), mirror=True)
  # The central pod: black armour with crimson plates and a red sensor eye in the nose.
  body(m, [(-54, 7), (-46, 14), (-24, 18), (10, 18), (36, 14), (52, 8), (62, 0)], 16, "#3a343e",
       chine=0.6, chine_h=0.8, hp=0.35, top_colour="#4a444e")
  plate(m, [(-8, -42), (8, -42), (12, -20), (-12, -20)], 17, "#a02232", bevel=2.5, drop=2.5, layer=4)
  plate(m, [(-12, -16), (12, -16), (12, 6), (-12, 6)], 17, "#a02232", bevel=2.5, drop=2.5, layer=4)
  m.line([(0, -40, 17.2), (0, 4, 17.2)], "#1a1418", 1.4, layer=5)
  canopy(m, 0, 24, 6, 10, 15.5)
  m.face(ellipse_pts(0, 46, 7, 6, 11.5, 14), "#141014", 5, gloss=0.2)
  lamp(m, 0, 46, 12.5, "eye", 6.0 + 0.8 * pulse(ph, 2), 0.75 + 0.25 * pulse(ph, 2))
  jet(m, 0, -55, 8, 6.0, flicker(ph, 0), plume=1.5)
  jet(m, 28, -44, 2.5, 4.5, flicker(ph, 1), plume=1.4, mirror=True)
  jet(m, 52, -37, 2.5, 4.0, flicker(ph, 2), plume=1.4, mirror=True)
  return m


# ---- Boss 3: an octagonal fortress that grows a shield -------------------------------------------------

def octagon(r, rot=math.pi / 8):
  return [(r * math.sin(rot + TAU * i / 8), -r * math.cos(rot + TAU * i / 8)) for i in range(8)]


def boss_03(ph):
  m = Model()
  # The bridge: a wedge down the front with the canopy.
  plate(m, [(-16, 52), (16, 52), (9, 78), (-9, 78)], 8, "#3c5c5a", bevel=3, drop=5, layer=2)
  canopy(m, 0, 66, 5, 7.5, 8.5)
  # Engines on two stubs at the back.
  plate(m, [(14, -56), (32, -56), (30, -76), (16, -76)], 7, "#2e4644", bevel=2.5, drop=4, layer=2, mirror=True)
  jet(m, 23, -76, 5, 5.5, flicker(ph, 0), plume=1.3, mirror=True)
  # The octagonal hull: a sloping skirt, a flat deck, a raised core and a turning reactor ring.
  outer, deck, core = octagon(68), octagon(58), octagon(36)
  for i in range(8):
    a, b = outer[i], outer[(i + 1) % 8]
    c, d = deck[(i + 1) % 8], deck[i]
    m.face([(a[0], a[1], 1), (b[0], b[1], 1), (c[0], c[1], 8), (d[0], d[1], 8)], "#355250", 3)
  m.face([(x, y, 8) for x, y in deck], "#4c706c", 3)
  for i in range(8):
    a, b = octagon(54)[i], octagon(54)[(i + 1) % 8]
    p, q = octagon(40)[i], octagon(40)[(i + 1) % 8]
    plate(m, [a, b, q, p], 10.5, "#5c827c" if i % 2 else "#6a908a", bevel=1.8, drop=2.5, layer=4)
  for i in range(8):
    a, b = core[i], core[(i + 1) % 8]
    p, q = octagon(26)[i], octagon(26)[(i + 1) % 8]
    m.face([(a[0], a[1], 10), (b[0], b[1], 10), (q[0], q[1], 16), (p[0], p[1], 16)], "#2c4442", 5)
  # The reactor: eight vanes turning one vane spacing per loop round a green glass dome.
  spin = TAU / 8 * ph
  for i in range(8):
    a = spin + TAU * i / 8
    pts = [(r * math.sin(a + da), -r * math.cos(a + da), 16.2)
           for r, da in ((25, -0.2), (25, 0.12), (17, 0.2), (17, -0.05))]
    m.face(pts, "#9ad8c0" if i % 2 else "#1e3634", 6)
  m.face(ellipse_pts(0, 0, 17, 17, 16.3, 16), "#102422", 6)
  m.canopy(ellipse_pts(0, 0, 13, 13, 18.5, 16), "dome", 7, glint=((-4, -4, 21), 3.5))
  lamp(m, 0, 0, 19, "emit", 10, 0.35 + 0.3 * pulse(ph, 2), layer=8)
  # Shield emitters on the four diagonals, glowing in turn.
  for i, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
    x, y = 47 * sx, 47 * sy
    plate(m, [(x - 9, y - 9), (x + 9, y - 9), (x + 9, y + 9), (x - 9, y + 9)], 13, "#2c4442", bevel=2.5,
          drop=4, layer=6)
    top = dome(m, x, y, 6, 13, 4, "#b0f0d0", k=10, layer=7)
    k = pulse(ph, 1, i / 4)
    lamp(m, x, y, top + 1, "emit", 8 + 3 * k, 0.45 + 0.55 * k)
  # Gun turrets on the flats either side, pointing down.
  for sx in (-1, 1):
    top = dome(m, 58 * sx, 8, 7, 8, 4, "#3c5c5a", k=10, layer=6)
    barrel(m, 58 * sx, 12, 28, top - 0.3, 2.6, layer=7)
  light(m, 66, -20, 3, "red", r=2.4, mirror=True, mirror_grad="green")
  return m


# ---- Boss 4: a twin-hulled carrier of homing mines -----------------------------------------------------

def boss_04(ph):
  m = Model()
  # The two hulls.
  body(m, [(-62, 6), (-54, 12), (-30, 15), (20, 15), (46, 11), (62, 4), (70, 0)], 13, "#5c3c8e", cx=62,
       twin=True, layer=2, chine=0.6, chine_h=0.8, hp=0.35, top_colour="#6e4ca4")
  for y in (-40, -12, 16):
    plate(m, [(54, y), (70, y), (70, y + 20), (54, y + 20)], 14, "#7a58b2", bevel=2, drop=2, layer=3, mirror=True)
  m.line([(62, -52, 14.2), (62, 40, 14.2)], "#e0b040", 1.2, layer=4, mirror=True)
  barrel(m, 62, 52, 76, 8, 3.6, mirror=True)
  # The deck between them: a wide plate carrying three mines in their racks, a beam across the front.
  plate(m, [(-50, -42), (50, -42), (56, -32), (56, 14), (46, 24), (-46, 24), (-56, 14), (-56, -32)], 8, "#463070",
        bevel=3, drop=5, layer=2)
  stripes(m, -44, -36, 44, -36, 8.2, 11, "#e0b040", 2.0, layer=3)
  for x in (-40, -13, 13, 40):
    m.line([(x, -28, 8.2), (x, 10, 8.2)], "#2e2048", 1.0, layer=3)
  for x in (-44, 44):
    for j in range(4):
      m.line([(x - 3, -22 + 8 * j, 8.3), (x + 3, -22 + 8 * j, 8.3)], "#1c1428", 2.0, layer=3)
  m.line([(-40, 14, 8.2), (40, 14, 8.2)], "#2e2048", 1.0, layer=3)
  plate(m, [(-58, 30), (58, 30), (58, 40), (-58, 40)], 9, "#3c2864", bevel=2, drop=4, layer=2)
  for i, x in enumerate((-26, 0, 26)):
    m.face(ellipse_pts(x, -10, 10, 10, 8.2, 14), "#1c1428", 3, gloss=0.2)
    for j in range(8):
      a = TAU * j / 8 + TAU / 8 * ph
      m.line([(x + 7 * math.sin(a), -10 - 7 * math.cos(a), 9.5), (x + 10.5 * math.sin(a), -10 - 10.5 * math.cos(a), 9)],
             "#9aa0ac", 1.8, layer=4)
    top = dome(m, x, -10, 7, 9, 4, "#6e7282", k=10, layer=5)
    k = pulse(ph, 1, i / 3)
    lamp(m, x, -10, top + 1, "eye", 4.0 + 1.5 * k, 0.55 + 0.45 * k)
  # The bridge tower in front, over the beam.
  plate(m, [(-18, 12), (18, 12), (16, 58), (0, 68), (-16, 58)], 15, "#6e4ca4", bevel=3, drop=6, layer=4)
  canopy(m, 0, 46, 6, 9, 15.5, layer=7)
  m.line([(-15, 18, 15.2), (15, 18, 15.2)], "#e0b040", 1.6, layer=5)
  lamp(m, 0, 63, 12, "gold", 2.4, 0.3 + 0.7 * pulse(ph, 2))
  for i, x in enumerate((55, 69)):
    jet(m, x, -62, 5, 4.5, flicker(ph, i), plume=1.4, mirror=True)
  for i in range(3):
    y = -50 + 30 * i
    lamp(m, 76, y, 6, "gold", 2.2, 0.2 + 0.8 * pulse(ph, 1, i / 6) ** 2, mirror=True)
  light(m, 76, 40, 6, "red", r=2.2, mirror=True, mirror_grad="green")
  return m


# ---- Bosses 5 to 8: the gun discs ----------------------------------------------------------------------

def along(a, u, v):
  """The point u along the direction a (degrees from straight down, clockwise on screen) and v across."""
  s, c = math.sin(math.radians(a)), math.cos(math.radians(a))
  return (-u * s + v * c, u * c + v * s)


def gun_disc(arms, livery):
  hull, deck, accent, dark, _ = livery  # the glow colour goes to the palette
  bridge_hw = {3: 14, 4: 13, 6: 10, 8: 8}[arms]

  def make(ph):
    m = Model()
    angles = [360 * i / arms + (0 if arms == 3 else 180 / arms) for i in range(arms)]
    # The cannon arms reach out from under the deck, each with a gun housing and a muzzle that
    # lights up in turn round the disc.
    for i, a in enumerate(angles):
      plate(m, [along(a, 36, -12), along(a, 36, 12), along(a, 78, 8), along(a, 78, -8)], 8, hull, bevel=2.2,
            drop=5, layer=4)
      plate(m, [along(a, 60, -9), along(a, 60, 9), along(a, 82, 7), along(a, 82, -7)], 11, deck, bevel=2,
            drop=3, layer=4, top_colour=dark)
      m.line([(*along(a, 50, 0), 8.2), (*along(a, 62, 0), 8.2)], accent, 2.4, layer=4)
      for v in (-3, 3):
        p0, p1 = along(a, 80, v), along(a, 94, v)
        m.line([(p0[0], p0[1], 9), (p1[0], p1[1], 9)], "#24262c", 3.0, layer=5)
        m.line([(p0[0], p0[1], 9.6), (p1[0], p1[1], 9.6)], "#9a9ea8", 0.8, layer=5)
      k = pulse(ph, 1, -i / arms)
      p = along(a, 95, 0)
      lamp(m, p[0], p[1], 9.5, "muzzle", 4 + 2.5 * k, 0.3 + 0.7 * k)
      p = along(a, 71, 0)
      lamp(m, p[0], p[1], 11.5, "muzzle", 2.6, 0.4 + 0.6 * k)
    # The bridge at the front (on the three-armed disc it sits on the lowest arm).
    plate(m, [along(0, 40, -bridge_hw), along(0, 40, bridge_hw), along(0, 66, bridge_hw * 0.55),
              along(0, 66, -bridge_hw * 0.55)], 13, deck, bevel=2.5, drop=4, layer=6)
    canopy(m, 0, 56, min(5, bridge_hw * 0.45), 7, 13.5, layer=7)
    # Engines at the back.
    plate(m, [(-14, -40), (14, -40), (11, -62), (-11, -62)], 8, dark, bevel=2, drop=4, layer=4)
    jet(m, 0, -62, 6, 6, flicker(ph, 0), plume=1.3)
    if arms <= 4:
      plate(m, [(20, -40), (34, -40), (32, -56), (22, -56)], 6, dark, bevel=2, drop=3, layer=4, mirror=True)
      jet(m, 27, -56, 4, 4, flicker(ph, 1), plume=1.2, mirror=True)
    # The disc: a skirt, a deck ring of plates, a turning inner ring and the reactor dome.
    disc_ring(m, 0, 0, 54, 1, 47, 9, dark, k=24, layer=3)
    for i in range(12):
      a0, a1 = 360 * (i + 0.06) / 12, 360 * (i + 0.94) / 12
      pts = [along(a0, 47, 0), along(a1, 47, 0), along(a1, 33, 0), along(a0, 33, 0)]
      plate(m, pts, 12, hull if i % 2 else deck, bevel=1.6, drop=2.5, layer=5)
    disc_ring(m, 0, 0, 32, 12, 26, 15, dark, k=16, layer=5)
    for i in range(arms * 2):
      a = 360 * (i + ph * 2) / (arms * 2)
      pts = [along(a - 5, 25, 0), along(a + 5, 25, 0), along(a + 7, 18, 0), along(a - 7, 18, 0)]
      m.face([(x, y, 15.2) for x, y in pts], accent, 6, emissive=True)
    m.face(ellipse_pts(0, 0, 18, 18, 15.1, 16), dark, 6)
    m.canopy(ellipse_pts(0, 0, 14, 14, 18, 16), "dome", 7, glint=((-4.5, -4.5, 21), 3.6))
    lamp(m, 0, 0, 19, "muzzle", 8, 0.3 + 0.25 * pulse(ph, 2))
    for i in range(arms):
      a = angles[i] + 180 / arms
      p = along(a, 51, 0)
      lamp(m, p[0], p[1], 7, "white", 2.0, 0.25 + 0.75 * pulse(ph, 1, i / arms) ** 4)
    return m

  return make


LIVERIES = {
    # hull, deck, accent, dark, glow colour
    "05": ("#d4dce4", "#aab8c6", "#28d8c0", "#3a4450", "#40ffe0"),
    "06": ("#4a4e58", "#5e6270", "#ff8a20", "#26282e", "#ffa030"),
    "07": ("#b8b4cc", "#8e88aa", "#a050ff", "#3a3450", "#c070ff"),
    "08": ("#8a1c28", "#6a141e", "#f0c040", "#2c1014", "#ffd050"),
}


def disc_palette(key):
  glow = LIVERIES[key][4]
  return dict(canopy=["#ffffff", glow, "#101020"], engine=["#fff6e0", glow, "#ff5020"],
              glows=dict(muzzle=spot(glow), dome_light=spot(glow)))


PALETTES = {
    "01": dict(canopy=["#ffe0c8", "#ff6a3a", "#3a0a08"], engine=["#fff2d0", "#ffa040", "#ff4a10"],
               glows=dict(amber=spot("#ffb030"), eye=spot("#ff5030"))),
    "02": dict(canopy=["#ffd8d8", "#e03040", "#300608"], engine=["#fff0d0", "#ff8a30", "#ff3010"],
               glows=dict(eye=spot("#ff2a2a"), vent=[(0, "#ffd0a0", 0.8), (0.4, "#ff7a2a", 0.45), (1, "#ff4010", 0)])),
    "03": dict(canopy=["#e8fff0", "#40e090", "#06301c"], engine=["#f0fff0", "#60ffb0", "#20c070"],
               glows=dict(emit=[(0, "#ffffff", 0.95), (0.3, "#70ffb0", 0.7), (1, "#30ff90", 0)])),
    "04": dict(canopy=["#fff4d0", "#e0b040", "#3a2808"], engine=["#fff0e0", "#ff9a50", "#ff4020"],
               glows=dict(eye=spot("#ff3a30"), gold=spot("#ffd060"))),
}
for key in LIVERIES:
  PALETTES[key] = disc_palette(key)
for key, pal in PALETTES.items():
  c = pal["canopy"]
  pal["glows"]["dome"] = [(0, c[0], 0.95), (0.5, c[1], 0.85), (1, c[2], 0.9)]

BOSSES = [
    dict(n="01", make=boss_01, w=184, h=160),
    dict(n="02", make=boss_02, w=204, h=136),
    dict(n="03", make=boss_03, w=160, h=168),
    dict(n="04", make=boss_04, w=172, h=160),
] + [dict(n=key, make=gun_disc(arms, LIVERIES[key]), w=184, h=184, shape="circle")
     for key, arms in (("05", 3), ("06", 4), ("07", 6), ("08", 8))]


# ---- Shields --------------------------------------------------------------------------------------------

def bubble_defs(c_body, c_rim, c_node):
  return [
      radial("bubble", [(0, c_body, 0.0), (0.55, c_body, 0.05), (0.8, c_body, 0.16), (0.92, c_rim, 0.42),
                        (0.97, "#ffffff", 0.7), (1, c_rim, 0)]),
      radial("inner", [(0, c_body, 0), (0.75, c_body, 0), (0.9, c_body, 0.12), (1, c_body, 0)]),
      radial("node", [(0, "#ffffff", 1), (0.35, c_node, 0.85), (1, c_node, 0)]),
  ]


def ring_path(cx, cy, r, k=48):
  pts = [(cx + r * math.sin(TAU * i / k), cy - r * math.cos(TAU * i / k)) for i in range(k)]
  return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + " Z"


def arc_d(cx, cy, r, a0, a1):
  """An arc from angle a0 to a1 (degrees, clockwise from up)."""
  x0, y0 = cx + r * math.sin(math.radians(a0)), cy - r * math.cos(math.radians(a0))
  x1, y1 = cx + r * math.sin(math.radians(a1)), cy - r * math.cos(math.radians(a1))
  large = 1 if (a1 - a0) % 360 > 180 else 0
  return f"M{n(x0)},{n(y0)} A{n(r)},{n(r)} 0 {large} 1 {n(x1)},{n(y1)}"


def shield_rim(c, r):
  """The Battle shields cost a life at a touch, so they wear the danger rim on their touch circle."""
  return danger_edge([f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(r - 1)}"/>'], 2.4, 1.2)


def shield_03(r=84):
  """Boss 3's shield: a green bubble of radius r with a band of twelve hexagonal cells, even all round."""
  size = 2 * math.ceil(r) + 8
  c = size / 2
  defs = bubble_defs("#30e890", "#80ffc0", "#60ffb0")
  body = [f'<circle cx="{n(c)}" cy="{n(c)}" r="{r}" fill="url(#bubble)"/>',
          f'<circle cx="{n(c)}" cy="{n(c)}" r="{r - 8}" fill="url(#inner)"/>']
  # The band of cells: twelve hexagons round the rim, each with a brighter node at its outer corner.
  for i in range(12):
    a = TAU * i / 12
    hx, hy = c + (r - 12) * math.sin(a), c - (r - 12) * math.cos(a)
    hexa = [(hx + 9.5 * math.sin(a + TAU * j / 6), hy - 9.5 * math.cos(a + TAU * j / 6)) for j in range(6)]
    body.append(f'<polygon points="{points(hexa)}" fill="#50ffa8" fill-opacity="0.08" stroke="#a8ffd0" '
                f'stroke-width="1.3" stroke-opacity="0.6" stroke-linejoin="round"/>')
    nx, ny = c + (r - 2.5) * math.sin(a), c - (r - 2.5) * math.cos(a)
    body.append(f'<circle cx="{n(nx)}" cy="{n(ny)}" r="3.6" fill="url(#node)"/>')
  # Two thin inner rings, broken into arcs so the turning reads.
  for i in range(6):
    a0 = 60 * i + 8
    body.append(f'<path d="{arc_d(c, c, r - 26, a0, a0 + 40)}" fill="none" stroke="#80ffc0" stroke-width="1.4" '
                f'stroke-linecap="round" opacity="0.55"/>')
    body.append(f'<path d="{arc_d(c, c, r - 31, a0 + 30, a0 + 52)}" fill="none" stroke="#c8ffe4" '
                f'stroke-width="0.9" stroke-linecap="round" opacity="0.45"/>')
  body.append(f'<path d="{ring_path(c, c, r - 1.2)}" fill="none" stroke="#d8fff0" stroke-width="1.2" opacity="0.7"/>')
  body.append(shield_rim(c, r))
  return svg_doc(size, size, "\n".join(defs), "\n".join(body)), size, ("circle", c, c, r - 1)


def shield_fan(r=78):
  """The shield of bosses 5 to 8: a rose-pink bubble of radius r with a chain of eight diamonds and a
  lattice."""
  size = 2 * math.ceil(r) + 8
  c = size / 2
  defs = bubble_defs("#ff40b0", "#ff90d8", "#ff70d0")
  body = [f'<circle cx="{n(c)}" cy="{n(c)}" r="{r}" fill="url(#bubble)"/>',
          f'<circle cx="{n(c)}" cy="{n(c)}" r="{r - 6}" fill="url(#inner)"/>']
  # A lattice of crossing chords between 16 points on the rim: an even mesh, clear in the middle.
  k = 16
  for i in range(k):
    a0, a1 = TAU * i / k, TAU * (i + 3) / k
    x0, y0 = c + (r - 4) * math.sin(a0), c - (r - 4) * math.cos(a0)
    x1, y1 = c + (r - 4) * math.sin(a1), c - (r - 4) * math.cos(a1)
    body.append(f'<line x1="{n(x0)}" y1="{n(y0)}" x2="{n(x1)}" y2="{n(y1)}" stroke="#ffa8e4" stroke-width="0.9" '
                f'opacity="0.35"/>')
  for i in range(8):
    a = TAU * (i + 0.5) / 8
    dx, dy = c + (r - 7) * math.sin(a), c - (r - 7) * math.cos(a)
    ux, uy = math.sin(a), -math.cos(a)
    dia = [(dx + ux * 7, dy + uy * 7), (dx - uy * 4, dy + ux * 4), (dx - ux * 7, dy - uy * 7),
           (dx + uy * 4, dy - ux * 4)]
    body.append(f'<polygon points="{points(dia)}" fill="#ff80d8" fill-opacity="0.35" stroke="#ffd8f4" '
                f'stroke-width="1.1" stroke-opacity="0.8" stroke-linejoin="round"/>')
    body.append(f'<circle cx="{n(dx)}" cy="{n(dy)}" r="4" fill="url(#node)"/>')
  body.append(f'<path d="{ring_path(c, c, r - 1.2)}" fill="none" stroke="#ffe0f6" stroke-width="1.3" opacity="0.75"/>')
  body.append(f'<path d="{ring_path(c, c, r - 14)}" fill="none" stroke="#ff90d8" stroke-width="0.8" opacity="0.4"/>')
  body.append(shield_rim(c, r))
  return svg_doc(size, size, "\n".join(defs), "\n".join(body)), size, ("circle", c, c, r - 1)


def shield_classic():
  """The Classic helicopter boss's shield: a gold bubble round the whole rotor, arcs and nodes in threes."""
  size, r = 150, 72
  c = size / 2
  defs = bubble_defs("#ffc030", "#ffe080", "#ffd060")
  body = [f'<circle cx="{n(c)}" cy="{n(c)}" r="{r}" fill="url(#bubble)"/>',
          f'<circle cx="{n(c)}" cy="{n(c)}" r="{r - 6}" fill="url(#inner)"/>']
  for i in range(3):
    a0 = 120 * i
    for a, b, rr, w, op in ((a0 + 6, a0 + 70, r - 6, 2.6, 0.85), (a0 + 80, a0 + 112, r - 6, 1.4, 0.6),
                            (a0 + 40, a0 + 100, r - 13, 1.1, 0.5)):
      body.append(f'<path d="{arc_d(c, c, rr, a, b)}" fill="none" stroke="#fff0b8" stroke-width="{w}" '
                  f'stroke-linecap="round" opacity="{op}"/>')
    for a in (a0 + 70, a0 + 112):
      x, y = c + (r - 6) * math.sin(math.radians(a)), c - (r - 6) * math.cos(math.radians(a))
      body.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{3.8 if a == a0 + 70 else 2.6}" fill="url(#node)"/>')
  body.append(f'<path d="{ring_path(c, c, r - 1.2)}" fill="none" stroke="#fff6d8" stroke-width="1.2" opacity="0.7"/>')
  return svg_doc(size, size, "\n".join(defs), "\n".join(body)), size, ("circle", c, c, r - 2)


# ---- Shots ----------------------------------------------------------------------------------------------

def round_at(c, r, a):
  """The point r from the centre (c, c) of a square picture at angle a (radians, clockwise from up)."""
  return c + r * math.sin(a), c - r * math.cos(a)


def shot_aimed():
  """The aimed shot: a red-hot ball in a dark ring with three teeth, a white core and a wide halo."""
  s, c = 20, 10
  defs = [radial("halo", [(0, "#ff6040", 0.85), (0.45, "#ff3020", 0.4), (1, "#ff2010", 0)]),
          radial("ball", [(0, "#ffffff", 1), (0.3, "#ffe0a0", 1), (0.65, "#ff5030", 1), (1, "#b01010", 1)])]
  teeth = []
  for i in range(3):
    a = TAU * i / 3
    teeth += [round_at(c, 6.2, a - 0.5), round_at(c, 8.6, a), round_at(c, 6.2, a + 0.35)]
  body = [f'<circle cx="{c}" cy="{c}" r="10" fill="url(#halo)"/>',
          f'<polygon points="{points(teeth)}" fill="#ffb080" stroke="#ffffff" stroke-width="0.5" '
          f'stroke-linejoin="round"/>',
          # The danger rim along the teeth; the dark ring and the ball cover its inner half.
          danger_edge([f'<polygon points="{points(teeth)}"/>'], 1.4, 0.65),
          f'<circle cx="{c}" cy="{c}" r="6" fill="#3a0608"/>',
          f'<circle cx="{c}" cy="{c}" r="4.9" fill="url(#ball)"/>',
          f'<circle cx="{c}" cy="{c}" r="6" fill="none" stroke="#ff8060" stroke-width="0.8"/>']
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), s, ("circle", c, c, 7)


def shot_fan():
  """The fan shot: a hot-pink four-pointed star round a white core."""
  s, c = 20, 10
  defs = [radial("halo", [(0, "#ff60d0", 0.85), (0.45, "#ff30b0", 0.4), (1, "#ff2090", 0)]),
          radial("ball", [(0, "#ffffff", 1), (0.4, "#ffe0f4", 1), (1, "#ff50c0", 1)])]
  star = star_points(c, c, 9, 3.2, tips=4, rot=45)
  inner = star_points(c, c, 6, 2.2, tips=4, rot=0)
  body = [f'<circle cx="{c}" cy="{c}" r="10" fill="url(#halo)"/>',
          # The danger rim round the star, under it: the star keeps its colour.
          danger_rim([f'<polygon points="{points(star)}"/>'], 1.2, 0.8),
          f'<polygon points="{points(inner)}" fill="#ffb0e8" opacity="0.8"/>',
          f'<polygon points="{points(star)}" fill="#ff50c8" stroke="#ffe0f6" stroke-width="0.7" '
          f'stroke-linejoin="round"/>',
          f'<circle cx="{c}" cy="{c}" r="3.6" fill="url(#ball)"/>']
  return svg_doc(s, s, "\n".join(defs), "\n".join(body)), s, ("circle", c, c, 6.5)


def mine_outline(c, spin):
  """The homing mine's outline: the shell (radius 17) with its eight spikes standing out of it."""
  pts = []
  for i in range(8):
    a = spin + TAU * (i + 0.5) / 8
    side = 0.2 * (24 - 17) / (24 - 15)  # where a spike's side meets the shell
    pts += [round_at(c, 17, a - side), round_at(c, 24, a), round_at(c, 17, a + side)]
    pts += [round_at(c, 17, a + TAU / 8 * k / 4) for k in (1, 2, 3)]
  return pts


def shot_homing(frames=8):
  """Boss 4's homing mine: an armoured shell of eight lit plates with rivets and seams, a ring of
  spikes turning a little each frame and a red eye that throbs: something to shoot down."""
  s, c = 52, 26
  light_a = math.atan2(-1, -1)
  defs = [radial("halo", [(0, "#ff5030", 0.5), (0.6, "#ff3020", 0.18), (1, "#ff2010", 0)]),
          radial("eye", [(0, "#ffffff", 1), (0.25, "#ffd080", 1), (0.6, "#ff4020", 1), (1, "#801010", 1)]),
          radial("eyeglow", [(0, "#ff8040", 0.9), (0.5, "#ff4020", 0.4), (1, "#ff2010", 0)])]
  out = []
  for f in range(frames):
    ph = f / frames
    g = []
    g.append(f'<circle cx="{c}" cy="{c}" r="25" fill="url(#halo)"/>')
    spin = TAU / 8 * ph
    for i in range(8):
      a = spin + TAU * (i + 0.5) / 8
      tip = (c + 24 * math.sin(a), c - 24 * math.cos(a))
      l = (c + 15 * math.sin(a - 0.2), c - 15 * math.cos(a - 0.2))
      r = (c + 15 * math.sin(a + 0.2), c - 15 * math.cos(a + 0.2))
      lit = 0.5 + 0.5 * math.cos(math.atan2(tip[1] - c, tip[0] - c) - light_a)
      g.append(f'<polygon points="{points([l, tip, r])}" fill="{mix("#3a3e48", "#c8ccd6", lit)}" stroke="#101216" '
               f'stroke-width="0.6" stroke-linejoin="round"/>')
    # The danger rim along the spiked outline (drawn at 0.65, so wide here), under the shell plates.
    g.append(danger_edge([f'<polygon points="{points(mine_outline(c, spin))}"/>'], 2.2, 1.2))
    for i in range(8):
      a0, a1 = TAU * i / 8, TAU * (i + 1) / 8
      mid = (a0 + a1) / 2
      lit = 0.5 + 0.5 * math.cos(math.atan2(-math.cos(mid), math.sin(mid)) - light_a)
      pts = [(c + 17 * math.sin(a0), c - 17 * math.cos(a0)), (c + 17 * math.sin(a1), c - 17 * math.cos(a1)),
             (c + 10 * math.sin(a1), c - 10 * math.cos(a1)), (c + 10 * math.sin(a0), c - 10 * math.cos(a0))]
      col = mix("#2e323a", "#8e94a2", lit)
      g.append(f'<polygon points="{points(pts)}" fill="{col}" stroke="#0c0e12" stroke-width="0.8" '
               f'stroke-linejoin="round"/>')
      rx, ry = c + 14.2 * math.sin(mid), c - 14.2 * math.cos(mid)
      g.append(f'<circle cx="{n(rx)}" cy="{n(ry)}" r="1.1" fill="{mix(col, "#ffffff", 0.45)}"/>')
    # A hazard band round the eye, then the eye itself.
    g.append(f'<circle cx="{c}" cy="{c}" r="10" fill="#1a1010"/>')
    for i in range(8):
      a0 = TAU * i / 8
      seg = [round_at(c, 9.6, a0), round_at(c, 9.6, a0 + 0.4), round_at(c, 7.6, a0 + 0.55), round_at(c, 7.6, a0 + 0.15)]
      g.append(f'<polygon points="{points(seg)}" fill="#f0c030"/>')
    k = pulse(ph, 1)
    g.append(f'<circle cx="{c}" cy="{c}" r="{n(9 + 3 * k)}" fill="url(#eyeglow)"/>')
    g.append(f'<circle cx="{c}" cy="{c}" r="6.4" fill="url(#eye)"/>')
    g.append(f'<circle cx="{c}" cy="{c}" r="{n(2 + 1.2 * k)}" fill="#ffffff" opacity="{n(0.6 + 0.4 * k)}"/>')
    out.append(f'<g transform="translate({f * s},0)">{"".join(g)}</g>')
  grid = Body(s, s)
  grid.circle(c, c, 17)
  for i in range(8):
    a = TAU * (i + 0.5) / 8
    grid.polygon([round_at(c, 15, a - 0.2), round_at(c, 24, a), round_at(c, 15, a + 0.2)])
  return svg_doc(s * frames, s, "\n".join(defs), "\n".join(out)), s, centred_circle(grid.done(), c, c)


# ---- Explosions -----------------------------------------------------------------------------------------

EXPLOSIONS = [
    dict(name="spr_battle_boss_explosion", file="bosses/battle_boss_explosion.svg", frames=60, size=272,
         seed=1701, fire=["#ffffff", "#e8f6ff", "#ffe080", "#ff9a30", "#e04a24", "#7a1e2a", "#2a1018"],
         flash="#e8f4ff", rings=["#a8dcff", "#ffb050", "#ff6a3a"], sparks=["#ffffff", "#ffd070", "#9cd4ff", "#ff8a50"],
         smoke="#2e2630", puffs=14, n_sparks=34, rays=20, ray_colour="#fff0c8", debris=11, blasts=4),
    dict(name="spr_classic_boss_explosion", file="bosses/classic_boss_explosion.svg", frames=60, size=240,
         seed=1702, fire=["#ffffff", "#fff8d0", "#ffd850", "#ff9020", "#c8401c", "#5a2418", "#221410"],
         flash="#fff6d8", rings=["#ffe08a", "#ff9a40"], sparks=["#ffffff", "#ffe070", "#ffb040"],
         smoke="#3a3028", puffs=12, n_sparks=28, rays=14, ray_colour="#fff4c0", debris=10, blasts=4,
         shards=10, shard_colour="#c8d0a0"),
]


def shield_radius(shapes, least):
  """A shield's radius: at least `least`, and its touch circle (1 px inside the rim) 3 px past the
  farthest point of every boss shape it guards (about the boss's origin), so that missiles always meet
  the shield before the boss."""
  r = least
  for shape in shapes:
    if shape[0] == "circle":
      r = max(r, shape[3] + 4)
    else:
      _, left, top, right, bottom, cx, cy = shape
      r = max(r, max(math.hypot(x - cx, y - cy) for x in (left, right) for y in (top, bottom)) + 4)
  return math.ceil(r * 2) / 2


def flat_sprites(boss_shapes):
  """Shields and shots: (name, file, frames, width, svg, shape). boss_shapes: each boss's shape with its
  origin, by number."""
  out = []
  r03 = shield_radius([boss_shapes["03"]], 84)
  r_fan = shield_radius([boss_shapes[k] for k in ("05", "06", "07", "08")], 78)
  for name, file, fn in (("spr_battle_boss_03_shield", "bosses/battle_boss_03_shield.svg", lambda: shield_03(r03)),
                         ("spr_battle_boss_shield", "bosses/battle_boss_shield.svg", lambda: shield_fan(r_fan)),
                         ("spr_classic_boss_shield", "bosses/classic_boss_shield.svg", shield_classic),
                         ("spr_boss_shot_aimed", "bosses/boss_shot_aimed.svg",
                          shot_aimed),
                         ("spr_boss_shot_fan", "bosses/boss_shot_fan.svg", shot_fan)):
    svg, size, shape = fn()
    out.append((name, file, 1, size, svg, shape))
  svg, size, shape = shot_homing()
  out.append(("spr_boss_shot_homing", "bosses/boss_shot_homing.svg", 8, size, svg, shape))
  return out


def boss_ships():
  out = []
  for b in BOSSES:
    out.append(Ship(f"spr_battle_boss_{b['n']}", f"bosses/battle_boss_{b['n']}.svg", BOSS_FRAMES, b["w"], b["h"],
                    b["make"], PALETTES[b["n"]], edge=0.55, shape=b.get("shape", "box")))
  return out


def catalogue(write_files=True):
  """Writes the pictures (unless told not to) and returns their sprites.ini sections."""
  sections = []
  boss_shapes = {}
  for ship in boss_ships():
    svg = ship.build()
    if write_files:
      write(ship.file, svg)
    shape = ship.shape()
    boss_shapes[ship.name[-2:]] = shape if shape[0] == "circle" else shape + tuple(c / 2 for c in ship.cell())
    sections.append(ship.section())
  for name, file, frames, size, svg, shape in flat_sprites(boss_shapes):
    if write_files:
      write(file, svg)
    sections.append(ini_section(name, file, frames, size, size, (size / 2, size / 2), shape))
  for look in EXPLOSIONS:
    if write_files:
      write(look["file"], Burst(look).svg())
    sections.append(ini_section(look["name"], look["file"], look["frames"], look["size"], look["size"],
                                (look["size"] / 2, look["size"] / 2)))
  return sections


def main():
  import gen_bosses_quarry
  import gen_bosses_swarm
  ini_only = "--ini" in sys.argv[1:]
  sections = []
  for module_catalogue in (catalogue, gen_bosses_swarm.catalogue, gen_bosses_quarry.catalogue):
    sections += module_catalogue(not ini_only)
  if ini_only:
    print("\n".join(sections))


if __name__ == "__main__":
  main()
