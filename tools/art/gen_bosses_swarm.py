#!/usr/bin/env python3
"""The escort ships of the swarm bosses 9 to 16 and the far-off mothership behind them.

The ships are built like the bosses (gen_bosses_kit.py on gen_craft.py's model: facets, fins, canopies,
glows and lines, one light from the top left), nose down towards the player, each in its own livery
and outline so a swarm reads at a glance; bosses 14 and 15 field three ships of one family in rising
sizes. Four frames each: the engines flicker and a lamp blinks.

The mothership is a wide carrier for the top edge of the screen, drawn as scenery: muted colours, low
contrast, a haze over it and only faint lights, so it never reads as a target.

Run: python3 tools/art/gen_bosses_swarm.py          (writes assets/sprites/bosses/battle_boss_NN_ship_*.svg,
                                                     battle_boss_12_diver.svg and swarm_mothership.svg)
     python3 tools/art/gen_bosses_swarm.py --ini    (prints their sections for assets/sprites/sprites.ini)
"""
import math
import sys

from gen_bosses_kit import (TAU, Level, Model, Ship, barrel, body, canopy, dome, ellipse_pts, jet, lamp, plate,
                            pulse, render, spot, stripes, wing)
from gen_craft import light
from svgkit import ini_section, linear, n, radial, svg_doc, write

FRAMES = 4


def flick(ph, i=0):
  return 1.0 + 0.16 * math.sin(TAU * (ph + 0.3 * i))


def blink(ph, at=0.0):
  return 0.2 + 0.8 * pulse(ph, 1, at) ** 2


# ---- Boss 9: a forward-swept fighter --------------------------------------------------------------------

def talon(ph):
  m = Model()
  zf = wing(m, [(4, -10), (26, 6), (28, 11), (24, 12), (4, 6)], "#1fa89a", z0=1.5, dihedral=0.05)
  m.face([(x, y, zf(x, y) + 0.1) for x, y in [(18, 0.8), (26, 6), (28, 11), (24, 12), (19, 8)]], "#eef4f4", 2,
         mirror=True)
  wing(m, [(3, -22), (12, -26), (12, -22), (3, -16)], "#1fa89a", z0=2.2, dihedral=0.0)
  body(m, [(-27, 0), (-22, 3.0), (-8, 4.6), (8, 4.6), (20, 3.0), (28, 0)], 5.0, "#dfe8ea")
  canopy(m, 0, 12, 2.2, 5.0, 4.6)
  jet(m, 0, -26, 1.2, 2.4, flick(ph), plume=1.6)
  m.fin([(3, -12, 4.5), (3, -24, 4.5), (5, -27, 10), (5, -20, 10)], "#167a70", mirror=True)
  light(m, 27, 11, 2, "red", r=1.6, mirror=True, mirror_grad="green")
  lamp(m, 0, 26, 3, "eye", 1.8, blink(ph))
  return m


# ---- Boss 10: a wasp drone ------------------------------------------------------------------------------

def wasp(ph):
  m = Model()
  # Two curved mandible prongs reaching forward, a round striped body, clear wings.
  for pts in ([(4, 4), (10, 8), (11, 14), (8, 18), (6, 13), (3, 9)],):
    m.face([(x, y, 2.5) for x, y in pts], "#2a2a30", 3, mirror=True)
  m.face([(x, y, 2.0) for x, y in [(5, -6), (16, -14), (18, -9), (6, 0)]], "#d8f4ff", 1, mirror=True, opacity=0.5)
  body(m, [(-15, 0), (-12, 5.0), (-4, 7.0), (4, 6.5), (9, 4.0), (11, 0)], 6.0, "#f0c020", hp=0.6)
  for y in (-10, -5):
    m.line([(-5.5, y, 3.0), (0, y, 5.8), (5.5, y, 3.0)], "#1c1a18", 1.6, layer=4)
  m.face(ellipse_pts(0, 4, 3.2, 3.0, 6.0, 10), "#1c1a18", 5)
  lamp(m, 0, 4.5, 6.3, "eye", 2.6, blink(ph))
  jet(m, 0, -15, 1.5, 1.8, flick(ph), plume=1.5)
  return m


# ---- Boss 11: a ring drone ------------------------------------------------------------------------------

def ring_drone(ph):
  m = Model()
  k = 16
  for i in range(k):
    a0, a1 = TAU * i / k, TAU * (i + 1) / k
    p = lambda r, a, z: (r * math.sin(a), -r * math.cos(a), z)
    m.face([p(17, a0, 2), p(17, a1, 2), p(13, a1, 4.5), p(13, a0, 4.5)], "#3ec850" if i % 4 else "#c8ff60", 2)
    m.face([p(13, a0, 4.5), p(13, a1, 4.5), p(11, a1, 2.5), p(11, a0, 2.5)], "#2a8a38", 2)
  for a in (0.25, 0.75):
    x = 12 * math.sin(TAU * a)
    m.face([(0, -2, 3.5), (x, -1.5, 3.5), (x, 1.5, 3.5), (0, 2, 3.5)], "#2e3430", 1)
  body(m, [(-12, 0), (-9, 3.4), (0, 4.6), (8, 3.6), (12, 0)], 5.2, "#2e3430")
  canopy(m, 0, 5, 2.0, 3.0, 5.0)
  jet(m, 0, -11.5, 1.2, 1.8, flick(ph), plume=1.4)
  for i in range(4):
    a = TAU * (i + 0.5) / 4
    lamp(m, 15 * math.sin(a), -15 * math.cos(a), 4.6, "lime", 1.6, blink(ph, i / 4))
  return m


# ---- Boss 12: a carrier gunboat and its diver -----------------------------------------------------------

def gunboat(ph):
  m = Model()
  zf = wing(m, [(14, -30), (48, -16), (50, 6), (14, 14)], "#4e6074", z0=3.0, dihedral=0.0)
  stripes(m, 22, -20, 44, -10, zf(30, 0) + 0.2, 4, "#f0a020", 1.5, layer=2, mirror=True)
  body(m, [(-30, 0), (-26, 5), (-6, 6.5), (16, 6), (30, 3.5), (36, 0)], 6.5, "#3a4858", cx=38, twin=True, layer=3)
  barrel(m, 38, 30, 44, 4.5, 2.6, mirror=True)
  body(m, [(-48, 10), (-40, 18), (-10, 21), (20, 20), (40, 14), (52, 0)], 14, "#6a7c90", chine=0.65, chine_h=0.82,
       hp=0.3, top_colour="#7e90a4")
  # The hangar: a dark mouth under the nose lined with amber lamps, where the divers drop from.
  plate(m, [(-12, 18), (12, 18), (9, 42), (-9, 42)], 13.5, "#52647a", bevel=2, drop=3, layer=4)
  m.face([(-7, 24, 13.6), (7, 24, 13.6), (6, 40, 13.6), (-6, 40, 13.6)], "#0c1014", 5, gloss=0.2)
  for i in range(3):
    y = 27 + 5 * i
    lamp(m, 6.5, y, 13.8, "amber", 1.6, blink(ph, i / 3 + 0.1), mirror=True)
  plate(m, [(-10, -36), (10, -36), (12, -4), (-12, -4)], 15, "#52647a", bevel=2.5, drop=2.5, layer=4)
  top = dome(m, 0, -2, 7, 15, 4, "#3a4858", k=12, layer=5)
  barrel(m, -2.2, 2, 16, top - 0.5, 2.0, layer=6)
  barrel(m, 2.2, 2, 16, top - 0.5, 2.0, layer=6)
  canopy(m, 0, -20, 4, 7, 15.5, layer=6)
  jet(m, 0, -49, 6, 5, flick(ph), plume=1.4)
  jet(m, 38, -31, 2, 4, flick(ph, 1), plume=1.4, mirror=True)
  light(m, 50, -4, 3.5, "red", r=2.2, mirror=True, mirror_grad="green")
  return m


def diver(ph):
  m = Model()
  zf = wing(m, [(2.5, -4), (16, -15), (17, -10), (3, 7)], "#e05a1a", z0=1.5, dihedral=0.08)
  m.line([(3, 5, zf(3, 0) + 0.1), (16.5, -11, zf(16, 0) + 0.1)], "#ffd040", 0.8, layer=2, mirror=True)
  body(m, [(-15, 0), (-12, 3.0), (-4, 4.0), (6, 3.0), (16, 0)], 4.5, "#f0a030", top_colour="#ffc050")
  m.line([(0, -10, 4.6), (0, 8, 4.0)], "#6a1a08", 1.0, layer=4)
  canopy(m, 0, 1, 1.8, 3.6, 4.0)
  jet(m, 0, -15, 1.0, 2.0, flick(ph), plume=1.8)
  lamp(m, 0, 15, 2.5, "eye", 1.8, blink(ph))
  return m


# ---- Boss 13: a mantis with forward claws ---------------------------------------------------------------

def mantis(ph):
  m = Model()
  # Claws: two long blades reaching past the nose, bent inwards at the tips.
  for pts in ([(5, -2), (12, 4), (14, 16), (10, 25), (8, 24), (9, 14), (4, 6)],):
    m.face([(x, y, 2.8) for x, y in pts], "#8a3ad8", 3, mirror=True)
    m.line([(x, y, 2.9) for x, y in pts[:4]], "#c8ff50", 0.8, layer=4, mirror=True)
  zf = wing(m, [(4, -16), (22, -24), (24, -19), (5, -6)], "#5a2a9a", z0=1.5, dihedral=0.06)
  m.face([(x, y, zf(x, y) + 0.1) for x, y in [(16, -21.5), (22, -24), (24, -19), (17, -15)]], "#c8ff50", 2,
         mirror=True)
  body(m, [(-27, 0), (-22, 3.2), (-10, 5.0), (4, 5.2), (14, 3.8), (20, 0)], 5.5, "#3a2860")
  canopy(m, 0, 6, 2.4, 5.0, 5.0)
  jet(m, 0, -27, 1.2, 2.4, flick(ph), plume=1.6)
  lamp(m, 10, 24, 3.2, "lime", 1.8, blink(ph), mirror=True)
  return m


# ---- Boss 14: an ice-blue family, three sizes -----------------------------------------------------------

def frost_small(ph):
  m = Model()
  wing(m, [(3, -8), (17, -12), (18, -6), (4, 8)], "#6ac8f0", z0=1.2, dihedral=0.04)
  body(m, [(-18, 0), (-14, 2.8), (-4, 3.8), (8, 3.2), (18, 0)], 4.2, "#e8f4fc")
  m.line([(0, -14, 4.3), (0, 10, 3.5)], "#2a4a8a", 1.0, layer=4)
  canopy(m, 0, 4, 1.8, 3.6, 3.8)
  jet(m, 0, -18, 1.0, 1.8, flick(ph), plume=1.6)
  light(m, 17, -9, 1.8, "red", r=1.4, mirror=True, mirror_grad="green")
  return m


def frost_medium(ph):
  m = Model()
  zf = wing(m, [(4, -14), (24, -20), (27, -12), (24, 2), (4, 12)], "#3a88d0", z0=1.5, dihedral=0.03)
  m.face([(x, y, zf(x, y) + 0.1) for x, y in [(18, -18), (24, -20), (27, -12), (25, -5), (19, -6)]], "#e8f4fc", 2,
         mirror=True)
  body(m, [(-26, 0), (-21, 3.8), (-8, 5.4), (10, 5.0), (22, 3.0), (28, 0)], 6.0, "#d4e6f4")
  body(m, [(-14, 0), (-11, 2.2), (6, 2.4), (12, 1.5)], 2.8, "#2a4a8a", cx=18, twin=True, layer=3)
  canopy(m, 0, 10, 2.4, 5.0, 5.6)
  jet(m, 0, -26, 1.5, 2.6, flick(ph), plume=1.5)
  jet(m, 18, -14, 1.2, 1.6, flick(ph, 1), plume=1.4, mirror=True)
  light(m, 26, -14, 2, "red", r=1.6, mirror=True, mirror_grad="green")
  return m


def frost_large(ph):
  m = Model()
  zf = wing(m, [(10, -30), (52, -40), (56, -26), (50, 0), (12, 22)], "#3a88d0", z0=2.5, dihedral=0.03)
  m.face([(x, y, zf(x, y) + 0.1) for x, y in [(40, -37.5), (52, -40), (56, -26), (53, -14), (42, -17)]], "#e8f4fc", 2,
         mirror=True)
  for k in (0.3, 0.55, 0.8):
    x = 12 + 40 * k
    m.line([(x, -30 - 10 * k, zf(x, 0) + 0.1), (x, 22 - 24 * k, zf(x, 0) + 0.1)], "#2a5aa0", 0.9, layer=2,
           mirror=True, normal=(0, 0, 1))
  body(m, [(-30, 0), (-25, 6), (-6, 7.5), (20, 7), (34, 4)], 7, "#d4e6f4", cx=32, twin=True, layer=3)
  barrel(m, 32, 30, 44, 5.5, 3.0, mirror=True)
  body(m, [(-54, 8), (-46, 14), (-20, 18), (12, 17), (36, 12), (50, 6), (58, 0)], 14, "#e4eef8",
       chine=0.62, chine_h=0.8, hp=0.35, top_colour="#f0f6fc")
  plate(m, [(-9, -44), (9, -44), (11, -14), (-11, -14)], 15.5, "#2a4a8a", bevel=2.5, drop=2.5, layer=4)
  top = dome(m, 0, 0, 8, 15, 4, "#2a4a8a", k=12, layer=5)
  barrel(m, -2.6, 4, 20, top - 0.5, 2.4, layer=6)
  barrel(m, 2.6, 4, 20, top - 0.5, 2.4, layer=6)
  canopy(m, 0, 34, 5, 9, 12)
  jet(m, 0, -55, 7, 6, flick(ph), plume=1.4)
  jet(m, 10, -50, 5, 4, flick(ph, 1), plume=1.3, mirror=True)
  jet(m, 32, -31, 3, 4, flick(ph, 2), plume=1.3, mirror=True)
  light(m, 55, -33, 3.5, "red", r=2.4, mirror=True, mirror_grad="green")
  for i in range(3):
    lamp(m, 0, -38 + 11 * i, 16, "ice", 2.0, blink(ph, i / 3))
  return m


# ---- Boss 15: a gold-and-black family: scout, bomber, heavy ----------------------------------------------

def hornet_scout(ph):
  m = Model()
  zf = wing(m, [(2.5, -4), (18, -14), (19, -10), (3, 8)], "#222226", z0=1.2, dihedral=0.06)
  m.line([(3, -3, zf(3, 0) + 0.1), (18, -13, zf(18, 0) + 0.1)], "#f0c040", 0.8, layer=2, mirror=True)
  body(m, [(-19, 0), (-15, 2.6), (-2, 3.4), (10, 2.6), (20, 0)], 3.8, "#f0c040", top_colour="#ffd860")
  canopy(m, 0, 5, 1.6, 3.6, 3.4)
  jet(m, 0, -19, 1.0, 1.7, flick(ph), plume=1.6)
  lamp(m, 18.5, -12, 2, "amber", 1.5, blink(ph), mirror=True)
  return m


def hornet_bomber(ph):
  m = Model()
  zf = wing(m, [(6, -14), (27, -6), (27, 6), (6, 12)], "#2a2a30", z0=2.0, dihedral=0.0)
  stripes(m, 12, -8, 24, -3, zf(12, 0) + 0.2, 3, "#f0c040", 1.6, layer=2, mirror=True)
  for x in (12, 21):
    m.face(ellipse_pts(x, 6, 2.5, 3.5, zf(x, 0) + 0.3, 10), "#3a3a40", 3, mirror=True)
    lamp(m, x, 6, zf(x, 0) + 0.8, "amber", 1.8, blink(ph, x / 40), mirror=True)
  body(m, [(-24, 4), (-19, 7.5), (-6, 9), (10, 8.5), (20, 5), (26, 0)], 7.0, "#f0c040", chine=0.6,
       top_colour="#ffd860")
  m.face([(-7, -14, 7.2), (7, -14, 7.2), (7, -4, 7.2), (-7, -4, 7.2)], "#2a2a30", 4)
  canopy(m, 0, 11, 3.0, 5.0, 6.2)
  jet(m, 5, -24, 1.5, 2.2, flick(ph), plume=1.5, mirror=True)
  jet(m, 22, -14, 1.5, 1.8, flick(ph, 1), plume=1.4, mirror=True)
  return m


def hornet_heavy(ph):
  m = Model()
  zf = wing(m, [(8, -22), (34, -14), (35, 8), (8, 16)], "#26262c", z0=2.5, dihedral=0.0)
  for y in (-14, -4, 6):
    m.line([(12, y, zf(12, 0) + 0.1), (32, y + 2, zf(32, 0) + 0.1)], "#f0c040", 1.2, layer=2, mirror=True)
  body(m, [(-20, 0), (-16, 4.5), (6, 5.0), (18, 4.0), (24, 0)], 5.0, "#3a3a42", cx=33, twin=True, layer=3)
  barrel(m, 33, 20, 32, 4.5, 2.6, mirror=True)
  body(m, [(-34, 6), (-28, 11), (-10, 13), (12, 12), (26, 8), (34, 0)], 10, "#f0c040", chine=0.62,
       top_colour="#ffd860")
  plate(m, [(-8, -28), (8, -28), (9, 0), (-9, 0)], 11, "#2a2a30", bevel=2, drop=2.5, layer=4)
  canopy(m, 0, 16, 3.6, 6, 9)
  jet(m, 0, -34, 4, 4, flick(ph), plume=1.4)
  jet(m, 33, -20, 2.5, 3, flick(ph, 1), plume=1.4, mirror=True)
  lamp(m, 0, -10, 11.5, "amber", 2.2, blink(ph))
  light(m, 35, -4, 3, "red", r=1.8, mirror=True, mirror_grad="green")
  return m


# ---- Boss 16: the squadron ship, bold enough to read at half size ---------------------------------------

def squadron(ph):
  m = Model()
  zf = wing(m, [(6, 30), (44, -18), (44, -28), (6, -30)], "#e8ecf0", z0=2.5, dihedral=0.02)
  m.face([(x, y, zf(x, y) + 0.1) for x, y in [(24, 7), (44, -18), (44, -28), (30, -28), (20, -10)]], "#28b060", 2,
         mirror=True)
  m.line([(8, 28, zf(8, 0) + 0.2), (44, -18, zf(44, 0) + 0.2)], "#1a6a3a", 2.0, layer=2, mirror=True)
  body(m, [(-40, 6), (-34, 10), (-10, 12), (16, 10), (32, 6), (44, 0)], 10, "#f4f6f8", chine=0.6,
       top_colour="#ffffff")
  m.face([(-5, -30, 10.2), (5, -30, 10.2), (6, 0, 10.2), (-6, 0, 10.2)], "#28b060", 4)
  canopy(m, 0, 18, 4, 8, 8.5)
  m.fin([(8, -14, 8), (8, -34, 8), (12, -40, 20), (12, -28, 20)], "#28b060", mirror=True)
  jet(m, 0, -41, 5, 5.5, flick(ph), plume=1.5)
  light(m, 44, -23, 3, "red", r=3, mirror=True, mirror_grad="green")
  return m


def spot_soft(c):
  return [(0, "#ffffff", 0.9), (0.4, c, 0.7), (1, c, 0)]


PAL = {
    "talon": dict(canopy=["#f0fff8", "#30d0c0", "#053030"], engine=["#e8fff8", "#50ffe0", "#10a0a0"],
                  glows=dict(eye=spot("#60ffe8"))),
    "wasp": dict(canopy=["#fff8d0", "#e0c020", "#302008"], engine=["#fff8e0", "#ffd050", "#ff8010"],
                 glows=dict(eye=spot("#ff3020"))),
    "ring": dict(canopy=["#f0ffe0", "#80e040", "#0a2008"], engine=["#f0ffe0", "#a0ff60", "#30c020"],
                 glows=dict(lime=spot("#c8ff50"))),
    "gunboat": dict(canopy=["#e0f0ff", "#5090d0", "#0a1a30"], engine=["#fff4e0", "#ffb050", "#ff6020"],
                    glows=dict(amber=spot("#ffb030"))),
    "diver": dict(canopy=["#fff0d0", "#ff9030", "#401008"], engine=["#fff0d0", "#ffa040", "#ff4010"],
                  glows=dict(eye=spot("#ffd040"))),
    "mantis": dict(canopy=["#f4ffd0", "#b0e040", "#1a2a08"], engine=["#f0e0ff", "#c070ff", "#7020ff"],
                   glows=dict(lime=spot("#c8ff50"))),
    "frost": dict(canopy=["#e8f8ff", "#40a0f0", "#061a40"], engine=["#e8f8ff", "#60c8ff", "#1060ff"],
                  glows=dict(ice=spot("#80e0ff"))),
    "hornet": dict(canopy=["#fff4d0", "#e0a020", "#2a1a04"], engine=["#fff4d8", "#ffc040", "#ff7010"],
                   glows=dict(amber=spot("#ffc030"))),
    "squadron": dict(canopy=["#e0fff0", "#30c070", "#042a14"], engine=["#e8fff0", "#60ffa0", "#10b050"]),
}

SHIPS = [
    ("spr_battle_boss_09_ship_01", talon, "talon", 60),
    ("spr_battle_boss_10_ship_01", wasp, "wasp", 40),
    ("spr_battle_boss_11_ship_01", ring_drone, "ring", 40),
    ("spr_battle_boss_12_ship_01", gunboat, "gunboat", 110),
    ("spr_battle_boss_12_diver", diver, "diver", 40),
    ("spr_battle_boss_13_ship_01", mantis, "mantis", 56),
    ("spr_battle_boss_14_ship_01", frost_small, "frost", 44),
    ("spr_battle_boss_14_ship_02", frost_medium, "frost", 60),
    ("spr_battle_boss_14_ship_03", frost_large, "frost", 120),
    ("spr_battle_boss_15_ship_01", hornet_scout, "hornet", 44),
    ("spr_battle_boss_15_ship_02", hornet_bomber, "hornet", 56),
    ("spr_battle_boss_15_ship_03", hornet_heavy, "hornet", 72),
    ("spr_battle_boss_16_ship_01", squadron, "squadron", 90),
]

# The scale the game draws an escort at, where it is not 1: the squadrons of bosses 13 to 16 fly at half
# size, boss 12's divers at three quarters.
DRAWN_AT = {"spr_battle_boss_12_diver": 0.75, **{s[0]: 0.5 for s in SHIPS if int(s[0].split("_")[3]) >= 13}}

# Every escort ends the run at a touch, so each wears the danger rim, as wide on screen as the enemy
# planes' whatever scale it is drawn at.
RIM_ON_SCREEN = (1.5, 1.0)


def ships():
  out = []
  for name, make, pal, size in SHIPS:
    file = "bosses/" + name[len("spr_"):] + ".svg"
    edge = 0.4 if size <= 60 else 0.5
    if name.endswith("16_ship_01"):
      edge = 0.8  # drawn at half size: a heavier outline keeps the edges
    rim = tuple(w / DRAWN_AT.get(name, 1.0) for w in RIM_ON_SCREEN)
    out.append(Ship(name, file, FRAMES, size, size, make, PAL[pal], eye=max(110.0, size * 2.6), edge=edge, rim=rim))
  return out


# ---- The mothership -------------------------------------------------------------------------------------

MOTHER_W, MOTHER_H = 760, 150


def mothership_model():
  m = Model()
  # A long carrier lying across the screen: a central citadel, two long wings of hull blocks, a row of
  # hangar mouths along the front edge and engine banks on the rear edge.
  body(m, [(-70, 30), (-60, 56), (-20, 70), (20, 70), (52, 56), (62, 30)], 26, "#5a6478", chine=0.7, chine_h=0.86,
       hp=0.25)
  wing(m, [(40, -40), (210, -36), (300, -24), (350, -10), (376, 4), (346, 18), (300, 30), (210, 40), (40, 44)],
       "#4a5468", z0=10, dihedral=-0.012)
  wing(m, [(120, -44), (250, -40), (262, -30), (250, 30), (120, 36)], "#525c70", z0=13, dihedral=0.0, layer=2)
  for i, x in enumerate(range(70, 310, 36)):
    w = 14 + 6 * (i % 2)
    plate(m, [(x, -26 + 2 * (i % 3)), (x + w, -26 + 2 * (i % 3)), (x + w, 24 - 2 * (i % 2)), (x, 24 - 2 * (i % 2))],
          14 + 3 * (i % 2), "#586278", bevel=2, drop=3, layer=3, mirror=True)
  for x in range(60, 330, 26):
    m.face([(x, 28, 13.4), (x + 14, 28, 13.4), (x + 13, 35, 13.4), (x + 1, 35, 13.4)], "#141820", 4, mirror=True,
           gloss=0.2)
  plate(m, [(-40, -46), (40, -46), (46, 40), (-46, 40)], 30, "#646e84", bevel=4, drop=4, layer=4)
  dome(m, 0, -6, 22, 30, 8, "#505a70", k=16, layer=5)
  for x in (-150, -60, 60, 150):
    for dx in (0, 16):
      m.face(ellipse_pts(x + dx, -38, 6, 3, 10.5, 10), "#1a1e26", 5)
  return m


def mothership():
  """The whole silhouette at low contrast, wrapped in a haze, with faint lights: scenery."""
  m = mothership_model()
  view = Level(1.0, 900.0)
  defs = [
      linear("haze", 0, 0, 0, MOTHER_H, [(0, "#0a0e1e", 0.1), (0.6, "#0c1226", 0.5), (1, "#0c1226", 0.85)]),
      radial("fog", [(0, "#101830", 0.55), (0.7, "#101830", 0.35), (1, "#101830", 0)]),
      radial("lamp", spot_soft("#9ab8ff")),
      radial("engine", [(0, "#a0c0ff", 0.5), (0.5, "#5070c0", 0.25), (1, "#3050a0", 0)]),
      radial("cg", [(0, "#8090b0", 1), (1, "#303850", 1)]),
      radial("glint", [(0, "#ffffff", 0.3), (1, "#ffffff", 0)]),
  ]
  cx, cy = MOTHER_W / 2, MOTHER_H / 2 + 2
  body_svg = render(m, view)
  lights = []
  for x in range(60, 330, 26):
    for sx in (-1, 1):
      lights.append(f'<ellipse cx="{n(cx + sx * (x + 7))}" cy="{n(cy + 31)}" rx="3.5" ry="2" fill="url(#lamp)" '
                    f'opacity="0.45"/>')
  for x in (-150, -60, 60, 150):
    for dx in (0, 16):
      lights.append(f'<ellipse cx="{n(cx + x + dx)}" cy="{n(cy - 44)}" rx="7" ry="12" fill="url(#engine)"/>')
  for x in (-30, -10, 10, 30):
    lights.append(f'<ellipse cx="{n(cx + x)}" cy="{n(cy + 44)}" rx="2.2" ry="1.6" fill="url(#lamp)" opacity="0.5"/>')
  out = [
      # The hull is faded and desaturated by drawing it part-transparent over the dark field.
      f'<g opacity="0.42" transform="translate({n(cx)},{n(cy)})" stroke="#000000" stroke-opacity="0.25" '
      f'stroke-width="0.6" stroke-linejoin="round">{body_svg}</g>',
      "".join(lights),
      f'<rect x="0" y="0" width="{MOTHER_W}" height="{MOTHER_H}" fill="url(#haze)"/>',
  ]
  for x, y, rx, ry in ((120, 110, 160, 40), (380, 120, 220, 40), (640, 110, 160, 40), (250, 40, 120, 30),
                       (520, 40, 120, 30)):
    out.append(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="url(#fog)"/>')
  return svg_doc(MOTHER_W, MOTHER_H, "\n".join(defs), "\n".join(out))


def catalogue(write_files=True):
  """Writes the pictures (unless told not to) and returns their sprites.ini sections."""
  sections = []
  for ship in ships():
    svg = ship.build()
    if write_files:
      write(ship.file, svg)
    sections.append(ship.section())
  file = "bosses/swarm_mothership.svg"
  if write_files:
    write(file, mothership())
  # Hung from the top edge: drawn at (400, 0) it fills the strip just below the top of the screen.
  sections.append(ini_section("spr_swarm_mothership", file, 1, MOTHER_W, MOTHER_H, (MOTHER_W / 2, 0)))
  return sections


def main():
  ini_only = "--ini" in sys.argv[1:]
  sections = catalogue(not ini_only)
  if ini_only:
    print("\n".join(sections))


if __name__ == "__main__":
  main()
