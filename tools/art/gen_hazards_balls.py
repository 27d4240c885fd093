#!/usr/bin/env python3
"""Round things of the special modes: the four sizes of bouncing energy ball, the snake's head and the
racing coin.

- divozurir_ball_NNN: glossy energy balls, one family whose hue runs from magenta (the largest) to sky
  blue (the smallest); frame 0 is the ball, frame 1 the flash when a shot hits it (paler, white rim).
  Plasma filaments inside turn with the ball, so its spin reads.
- snake_01: a fierce viper head seen from above, pointing up, inside a soft red glow that blends into
  the glowing trail the game draws behind it; frame 1 is its hit flash.
- racing_coin: a gold coin with a reeded rim and a bevelled star.

Run: python3 tools/art/gen_hazards_balls.py          (writes assets/sprites/hazards/*.svg)
     python3 tools/art/gen_hazards_balls.py --ini    (prints their sections for assets/sprites/sprites.ini)
"""
import math
import sys

from shape_fit import Body, fairest
from svgkit import danger_edge, ini_section, linear_box, mix, n, points, radial, radial_box, star_points, svg_doc, write

TAU = 2 * math.pi


def strip(size_w, size_h, frames):
  """frames: list of (defs, body); each frame's gradient ids get its own prefix."""
  defs, body = [], []
  for i, (d, b) in enumerate(frames):
    pre = f"f{i}"
    defs += [x.replace('id="', f'id="{pre}') for x in d]
    body.append(f'<g transform="translate({n(i * size_w)},0)">'
                + "".join(x.replace("url(#", f"url(#{pre}") for x in b) + "</g>")
  return svg_doc(size_w * len(frames), size_h, "\n".join(defs), "\n".join(body))


# ---- Energy balls --------------------------------------------------------------------------------------

BALLS = [("400", 96, "#ff3cc8"), ("100", 64, "#c050ff"), ("50", 44, "#6a64ff"), ("25", 28, "#36b8ff")]
BALL_FILL = 0.86  # sphere radius as a share of half the frame; the rest is glow


def ball(size, colour, hit):
  c = size / 2
  r = c * BALL_FILL
  light = mix(colour, "#ffffff", 0.6)
  dark = mix(colour, "#000000", 0.62)
  if hit:
    colour, light, dark = mix(colour, "#ffffff", 0.45), mix(light, "#ffffff", 0.6), mix(colour, "#ffffff", 0.1)
  defs = [
      radial("halo", [(0, colour, 0), (0.72, colour, 0.0), (0.82, colour, 0.55 if hit else 0.4),
                      (1, colour, 0)]),
      radial_box("sphere", 0.4, 0.36, 0.72, [(0, light, 1), (0.45, colour, 1), (1, dark, 1)]),
      radial("core", [(0, "#ffffff", 0.75 if hit else 0.55), (0.5, light, 0.3), (1, light, 0)]),
      radial_box("gloss", 0.5, 0.5, 0.5, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)]),
      radial("spark", [(0, "#ffffff", 1), (0.4, "#ffffff", 0.6), (1, "#ffffff", 0)]),
  ]
  body = [
      f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(c)}" fill="url(#halo)"/>',
      f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(r)}" fill="url(#sphere)"/>',
      f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(r * 0.55)}" fill="url(#core)"/>',
  ]
  # Three filaments curling round the core: arcs of a spiral.
  sw = max(0.7, r * 0.05)
  for i in range(3):
    a0 = TAU * i / 3 + 0.4
    pts = []
    for k in range(9):
      t = k / 8
      a = a0 + t * 2.0
      rr = r * (0.25 + 0.55 * t)
      pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    d = "M" + " L".join(f"{n(x, 1)},{n(y, 1)}" for x, y in pts)
    body.append(f'<path d="{d}" fill="none" stroke="{light}" stroke-width="{n(sw * 2.2)}" stroke-linecap="round" '
                f'stroke-linejoin="round" opacity="0.25"/>')
    body.append(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{n(sw)}" stroke-linecap="round" '
                f'stroke-linejoin="round" opacity="0.6"/>')
    x, y = pts[-1]
    body.append(f'<circle cx="{n(x, 1)}" cy="{n(y, 1)}" r="{n(sw * 1.8)}" fill="url(#spark)"/>')
  rim_w = r * (0.12 if hit else 0.055)
  body += [
      f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(r - rim_w / 2)}" fill="none" '
      f'stroke="{"#ffffff" if hit else light}" stroke-width="{n(rim_w)}" opacity="{0.95 if hit else 0.7}"/>',
      f'<ellipse cx="{n(c - r * 0.36)}" cy="{n(c - r * 0.42)}" rx="{n(r * 0.36)}" ry="{n(r * 0.2)}" '
      f'fill="url(#gloss)" transform="rotate(-38 {n(c - r * 0.36)} {n(c - r * 0.42)})"/>',
      f'<circle cx="{n(c + r * 0.42)}" cy="{n(c + r * 0.44)}" r="{n(r * 0.07)}" fill="#ffffff" opacity="0.6"/>',
      # The danger rim on the sphere's own edge, bolder on the big ones, so its shape stays as it is.
      danger_edge([f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(r)}"/>'], *danger_widths(r)),
  ]
  return defs, body


def danger_widths(r):
  """The danger rim's amber and keyline widths for a ball of radius r."""
  k = max(0.8, min(2.0, r / 26))
  return 1.5 * k, 0.9 * k


# ---- Snake head ----------------------------------------------------------------------------------------

# A viper's head: a narrow snout flaring to wide jaw hinges, then the neck.
SNAKE_HEAD = ("M20,3.4 C22.6,3.4 24.6,4.8 25.5,7.4 L31.4,19.4 C33.4,23.2 32.8,27.2 29.4,29 "
              "C27.4,30.1 25.9,31.3 25.5,33.4 L25.3,35.4 C23.5,37.4 16.5,37.4 14.7,35.4 L14.5,33.4 "
              "C14.1,31.3 12.6,30.1 10.6,29 C7.2,27.2 6.6,23.2 8.6,19.4 L14.5,7.4 C15.4,4.8 17.4,3.4 20,3.4 Z")


def snake_head(hit):
  s, c = 40, 20
  skin_hi, skin, skin_lo = ("#ffe0c0", "#ff8a80", "#d04848") if hit else ("#ffa24a", "#e4361a", "#5a0806")
  line = "#ffffff" if hit else "#4a0604"
  defs = [
      radial("halo", [(0, "#ff4020", 0.6), (0.55, "#ff3010", 0.3), (1, "#ff2000", 0)]),
      radial_box("skin", 0.45, 0.35, 0.75, [(0, skin_hi, 1), (0.5, skin, 1), (1, skin_lo, 1)]),
      radial("eye", [(0, "#ffffc0", 1), (0.55, "#f4ff3a", 1), (1, "#b0c810", 1)]),
      radial("eyeglow", [(0, "#f8ff80", 0.85), (0.45, "#e8ff40", 0.35), (1, "#c0ff20", 0)]),
      radial_box("gloss", 0.5, 0.5, 0.5, [(0, "#ffffff", 0.65), (1, "#ffffff", 0)]),
  ]
  head = SNAKE_HEAD
  tongue = "M20,3.8 L20,1.5 L18.5,0.1 M20,1.5 L21.5,0.1"
  body = [
      f'<circle cx="{c}" cy="{c + 2}" r="20" fill="url(#halo)"/>',
      f'<path d="{tongue}" fill="none" stroke="#ff5a96" stroke-width="0.9" stroke-linecap="round" '
      f'stroke-linejoin="round"/>',
      f'<path d="{head}" fill="url(#skin)" stroke="{line}" stroke-width="{1.5 if hit else 0.9}" '
      f'stroke-linejoin="round"/>',
  ]
  # Zigzag down the neck, the way vipers are marked.
  zig = [(c, 24.5)]
  for i in range(1, 6):
    zig.append((c + (2.4 if i % 2 else -2.4), 24.5 + i * 2.2))
  body.append(f'<polyline points="{points(zig)}" fill="none" stroke="{"#ffc8c0" if hit else "#6a0806"}" '
              f'stroke-width="2" stroke-linejoin="round" stroke-linecap="round" opacity="0.85"/>')
  # Head plates: two in front, a shield between the eyes and two big ones behind it.
  plates = [
      [(c, 7.6), (c - 3.4, 9.4), (c - 2.6, 11.6), (c, 11.2)],
      [(c, 7.6), (c + 3.4, 9.4), (c + 2.6, 11.6), (c, 11.2)],
      [(c - 2.6, 11.8), (c + 2.6, 11.8), (c + 2.2, 17.4), (c, 19.2), (c - 2.2, 17.4)],
      [(c - 2.4, 18.4), (c - 0.3, 20.2), (c - 0.4, 24), (c - 5.8, 24.6), (c - 6.6, 20.6)],
      [(c + 2.4, 18.4), (c + 0.3, 20.2), (c + 0.4, 24), (c + 5.8, 24.6), (c + 6.6, 20.6)],
  ]
  for pl in plates:
    body.append(f'<polygon points="{points(pl)}" fill="{skin_hi}" fill-opacity="0.22" stroke="{line}" '
                f'stroke-width="0.5" stroke-linejoin="round" opacity="0.55"/>')
  scale_col = "#ffffff" if hit else "#ffb070"
  for y, half, k in ((26.8, 9.6, 6), (29.6, 6.4, 4)):
    for i in range(k):
      x = c - half + (2 * half) * (i + 0.5) / k
      if abs(x - c) < 2.8:
        continue
      body.append(f'<path d="M{n(x - 1.2)},{n(y)} Q{n(x)},{n(y + 1.3)} {n(x + 1.2)},{n(y)}" fill="none" '
                  f'stroke="{scale_col}" stroke-width="0.5" opacity="0.5" stroke-linecap="round"/>')
  for side in (-1, 1):
    ex, ey = c + side * 7.0, 16.6
    ang = side * 62
    # The plate over each eye juts out as a dark ridge: the scowl.
    brow = [(c + side * 3.0, 12.2), (c + side * 7.4, 12.4), (c + side * 9.6, 15.0), (c + side * 8.4, 14.9),
            (c + side * 3.4, 14.2)]
    body += [
        f'<ellipse cx="{n(ex)}" cy="{n(ey)}" rx="4.6" ry="4.6" fill="url(#eyeglow)"/>',
        f'<ellipse cx="{n(ex)}" cy="{n(ey)}" rx="2.9" ry="1.8" fill="url(#eye)" stroke="#2a0402" '
        f'stroke-width="0.6" transform="rotate({ang} {n(ex)} {n(ey)})"/>',
        f'<ellipse cx="{n(ex)}" cy="{n(ey)}" rx="0.45" ry="1.6" fill="#140402" '
        f'transform="rotate({side * -15} {n(ex)} {n(ey)})"/>',
        f'<polygon points="{points(brow)}" fill="{"#ffe8e0" if hit else "#3a0604"}" stroke="#2a0402" '
        f'stroke-width="0.4" stroke-linejoin="round"/>',
        f'<circle cx="{n(c + side * 2.1)}" cy="6.6" r="0.7" fill="#2a0402"/>',
    ]
  body.append('<ellipse cx="16.6" cy="9" rx="2.8" ry="1.2" fill="url(#gloss)" transform="rotate(-62 16.6 9)"/>')
  body.append(danger_edge([f'<path d="{head}"/>'], 1.3, 0.7))
  return defs, body


# ---- Coin ----------------------------------------------------------------------------------------------

def coin():
  s, c = 36, 18
  defs = [
      radial("halo", [(0, "#ffd040", 0), (0.78, "#ffd040", 0), (0.86, "#ffc830", 0.5), (1, "#ffb020", 0)]),
      linear_box("rim", 0, 0, 1, 1, [(0, "#fff4b0", 1), (0.45, "#f0b020", 1), (1, "#8a5208", 1)]),
      linear_box("face", 0, 0, 1, 1, [(0, "#b87810", 1), (0.55, "#e8a820", 1), (1, "#ffe080", 1)]),
      radial_box("gloss", 0.5, 0.5, 0.5, [(0, "#ffffff", 0.85), (1, "#ffffff", 0)]),
  ]
  body = [
      f'<circle cx="{c}" cy="{c}" r="18" fill="url(#halo)"/>',
      f'<circle cx="{c}" cy="{c}" r="15.6" fill="url(#rim)" stroke="#5a3404" stroke-width="0.8"/>',
  ]
  for i in range(40):
    a = TAU * i / 40
    x0, y0 = c + 13.4 * math.cos(a), c + 13.4 * math.sin(a)
    x1, y1 = c + 15.0 * math.cos(a), c + 15.0 * math.sin(a)
    body.append(f'<line x1="{n(x0)}" y1="{n(y0)}" x2="{n(x1)}" y2="{n(y1)}" stroke="#8a5a0c" stroke-width="0.5" '
                f'opacity="0.55"/>')
  body.append(f'<circle cx="{c}" cy="{c}" r="12.4" fill="url(#face)" stroke="#7a4a06" stroke-width="0.7"/>')
  # The star's ten facets, each shaded by how much it faces the light in the top left.
  star = star_points(c, c + 0.4, 9.8, 4.1, 5)
  lx, ly = -math.sqrt(0.5), -math.sqrt(0.5)
  for i in range(10):
    p, q = star[i], star[(i + 1) % 10]
    mx, my = (p[0] + q[0]) / 2 - c, (p[1] + q[1]) / 2 - c - 0.4
    d = math.hypot(mx, my) or 1
    t = 0.5 + 0.5 * (mx * lx + my * ly) / d
    col = mix("#a86a08", "#fff6c0", t)
    body.append(f'<polygon points="{points([(c, c + 0.4), p, q])}" fill="{col}" stroke="{col}" stroke-width="0.3" '
                f'stroke-linejoin="round"/>')
  body.append(f'<polygon points="{points(star)}" fill="none" stroke="#6a4006" stroke-width="0.6" '
              f'stroke-linejoin="round"/>')
  body += [
      f'<ellipse cx="11.5" cy="10" rx="5" ry="2.4" fill="url(#gloss)" transform="rotate(-40 11.5 10)"/>',
      f'<polygon points="{points(star_points(27, 8.5, 3.2, 0.7, 4))}" fill="#ffffff" opacity="0.9"/>',
  ]
  return svg_doc(s, s, "\n".join(defs), "\n".join(body))


def round_shape(body):
  return fairest([body.done()], kinds=("circle",))


def main():
  ini_only = "--ini" in sys.argv[1:]
  out = []

  def emit(name, svg, frames, w, h, shape):
    file = f"hazards/{name[4:]}.svg"
    if not ini_only:
      write(file, svg)
    out.append(ini_section(name, file, frames, w, h, (w / 2, h / 2), shape))

  # Shapes: the fairest circle (shape_fit.py) round each one's solid parts, its glow left out.
  for label, size, colour in BALLS:
    svg = strip(size, size, [ball(size, colour, hit) for hit in (False, True)])
    sphere = Body(size, size).circle(size / 2, size / 2, size / 2 * BALL_FILL)
    emit(f"spr_divozurir_ball_{label}", svg, 2, size, size, round_shape(sphere))
  # The head with its outline; the flicking tongue stays out.
  emit("spr_snake_01", strip(40, 40, [snake_head(hit) for hit in (False, True)]), 2, 40, 40,
       round_shape(Body(40, 40).path(SNAKE_HEAD, stroke=1.5)))
  # The coin out to its rim's edge (15.6 and half its 0.8 stroke); the halo stays out.
  emit("spr_racing_coin", coin(), 1, 36, 36, round_shape(Body(36, 36).circle(18, 18, 16)))
  if ini_only:
    print("\n".join(out))


if __name__ == "__main__":
  main()
