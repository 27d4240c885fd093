"""The common look of the menu and selection screens' buttons and panels.

A button is a soft halo in its colour, a drop shadow, a bevelled rim (light at the top, dark at the
bottom), a face that is lighter at the top with a warm bounce of light at the bottom, a white icon
with a thin dark outline and its own shadow, and a glassy highlight over the upper half. Round and
rounded-rectangle buttons share every layer, so all screens read as one set.

Every function takes an id prefix `p` so that several buttons (frames) can live in one SVG, and returns
(defs, body) lists of SVG elements. Icons are callables `icon(ink, line, shade)` returning elements:
they are drawn twice, once as a dark shadow (shade True, ink = line = shadow colour) and once for real.

Not run on its own: gen_screens.py, gen_screens_modes.py and gen_screens_select.py use it.
"""
from svgkit import linear_box, mix, n, radial, radial_box


def palette(colour):
  return dict(
      light=mix(colour, "#ffffff", 0.72),
      top=mix(colour, "#ffffff", 0.22),
      base=colour,
      low=mix(colour, "#000000", 0.38),
      dark=mix(colour, "#000000", 0.62),
      ink_line=mix(colour, "#000000", 0.7),
  )


def _layers(p, colour, outer, face, halo_shape, shadow_shape, bounce, gloss, icon, icon_dy, halo_op=0.7,
            inlay=()):
  """Shared layer stack; outer/face/... are functions(fill, extra) -> element for the right shape."""
  c = palette(colour)
  defs = [
      linear_box(f"{p}rim", 0, 0, 0, 1, [(0, c["light"], 1), (0.45, c["base"], 1), (1, c["dark"], 1)]),
      linear_box(f"{p}face", 0, 0, 0, 1, [(0, c["top"], 1), (0.55, c["base"], 1), (1, c["low"], 1)]),
      radial(f"{p}bounce", [(0, c["light"], 0.55), (1, c["light"], 0)]),
      linear_box(f"{p}gloss", 0, 0, 0, 1, [(0, "#ffffff", 0.7), (1, "#ffffff", 0.06)]),
  ]
  body = []
  if halo_shape:
    body.append(halo_shape(f"{p}halo", c, defs, halo_op))
  body.append(shadow_shape())
  body.append(outer(f"url(#{p}rim)", ""))
  body.append(face(f"url(#{p}face)", f' stroke="{c["dark"]}" stroke-width="1"'))
  body.append(bounce(f"{p}bounce"))
  body += list(inlay)
  if icon:
    body.append(f'<g transform="translate(0,{n(icon_dy)})" opacity="0.5">'
                + "".join(icon(c["dark"], c["dark"], True)) + "</g>")
    body += icon("#ffffff", c["ink_line"], False)
  body.append(gloss(f"url(#{p}gloss)"))
  body.append(face("none", ' stroke="#ffffff" stroke-width="1" opacity="0.3"'))
  return defs, body


def round_button(p, cx, cy, r, colour, icon=None, halo=1.16, rim=0.13, halo_op=0.7):
  """A round glossy button of outer radius r centred on cx, cy; the halo reaches r * halo."""
  fr = r * (1 - rim)

  def halo_shape(gid, c, defs, op):
    rh = r * halo
    defs.append(radial(gid, [(0, c["base"], 0), (fr / rh, c["base"], 0), (r / rh, c["light"], op),
                             (1, c["base"], 0)]))
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(rh)}" fill="url(#{gid})"/>'

  def shadow():
    return f'<circle cx="{n(cx)}" cy="{n(cy + r * 0.06)}" r="{n(r)}" fill="#000000" opacity="0.45"/>'

  def outer(fill, extra):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}"{extra}/>'

  def face(fill, extra):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(fr)}" fill="{fill}"{extra}/>'

  def bounce(gid):
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy + fr * 0.62)}" rx="{n(fr * 0.7)}" ry="{n(fr * 0.34)}" '
            f'fill="url(#{gid})"/>')

  def gloss(fill):
    # The upper part of the face above a gentle curve.
    x0, x1, y0 = cx - fr * 0.86, cx + fr * 0.86, cy - fr * 0.2
    return (f'<path d="M{n(x0)},{n(y0)} A{n(fr * 0.9)},{n(fr * 0.9)} 0 0 1 {n(x1)},{n(y0)} '
            f'C{n(cx + fr * 0.4)},{n(cy - fr * 0.42)} {n(cx - fr * 0.4)},{n(cy - fr * 0.42)} '
            f'{n(x0)},{n(y0)} Z" '
            f'fill="{fill}"/>')

  return _layers(p, colour, outer, face, halo_shape if halo else None, shadow, bounce, gloss, icon, r * 0.05,
                 halo_op)


def rrect(x, y, w, h, rx, fill, extra=""):
  return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(rx)}" fill="{fill}"'
          f'{extra}/>')


def rect_button(p, cx, cy, w, h, colour, icon=None, radius=None, rim=4.0, halo=5.0, halo_op=0.6, inlay=()):
  """A rounded-rectangle glossy button w x h centred on cx, cy, with a halo `halo` px wide round it.

  inlay: elements drawn on the face under the icon and the gloss (slots, engravings).
  """
  rad = h * 0.32 if radius is None else radius
  x, y = cx - w / 2, cy - h / 2
  fx, fy, fw, fh, frad = x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(0.5, rad - rim)

  def halo_shape(gid, c, defs, op):
    # A rounded rectangle glow: a radial gradient stretched over a box a little bigger than the button.
    defs.append(radial_box(gid, 0.5, 0.5, 0.71, [(0, c["base"], op * 0.6), (0.55, c["light"], op * 0.5),
                                                  (1, c["base"], 0)]))
    return rrect(x - halo, y - halo, w + 2 * halo, h + 2 * halo, rad + halo, f"url(#{gid})")

  def shadow():
    return rrect(x, y + h * 0.05, w, h, rad, "#000000", ' opacity="0.45"')

  def outer(fill, extra):
    return rrect(x, y, w, h, rad, fill, extra)

  def face(fill, extra):
    return rrect(fx, fy, fw, fh, frad, fill, extra)

  def bounce(gid):
    return (f'<ellipse cx="{n(cx)}" cy="{n(fy + fh * 0.86)}" rx="{n(fw * 0.42)}" ry="{n(fh * 0.2)}" '
            f'fill="url(#{gid})"/>')

  def gloss(fill):
    gx0, gx1, gy0, gy1 = fx + 1.5, fx + fw - 1.5, fy + 1.5, fy + fh * 0.48
    rr = max(0.5, frad - 1.5)
    return (f'<path d="M{n(gx0)},{n(gy1)} L{n(gx0)},{n(gy0 + rr)} Q{n(gx0)},{n(gy0)} {n(gx0 + rr)},{n(gy0)} '
            f'L{n(gx1 - rr)},{n(gy0)} Q{n(gx1)},{n(gy0)} {n(gx1)},{n(gy0 + rr)} L{n(gx1)},{n(gy1)} '
            f'C{n(cx + fw * 0.2)},{n(gy1 - fh * 0.12)} {n(cx - fw * 0.2)},{n(gy1 - fh * 0.12)} '
            f'{n(gx0)},{n(gy1)} Z" '
            f'fill="{fill}"/>')

  halo_fn = halo_shape if halo > 0 else None
  return _layers(p, colour, outer, face, halo_fn, shadow, bounce, gloss, icon, h * 0.04, halo_op, inlay)


def play_triangle(cx, cy, size, corner=None):
  """An icon: a right-pointing triangle with rounded corners, `size` tall, optically centred on cx, cy."""
  corner = size * 0.16 if corner is None else corner
  h = size / 2
  w = size * 0.9
  x0 = cx - w * 0.42  # the centroid sits a third in from the flat side
  pts = f"{n(x0)},{n(cy - h)} {n(x0 + w)},{n(cy)} {n(x0)},{n(cy + h)}"

  def icon(ink, line, shade):
    outline = (f'<polygon points="{pts}" fill="{line}" stroke="{line}" stroke-width="{n(corner + 2.4)}" '
               f'stroke-linejoin="round"/>')
    fill = (f'<polygon points="{pts}" fill="{ink}" stroke="{ink}" stroke-width="{n(corner)}" '
            f'stroke-linejoin="round"/>')
    return [outline] if shade else [outline, fill]

  return icon


def fill(d, colour=None, evenodd=False, line=None):
  """An icon part: the area of path d (colour None = the icon's white ink)."""
  return dict(kind="fill", d=d, colour=colour, evenodd=evenodd, line=line)


def stroke(d, width, colour=None, cap="round", line=None):
  """An icon part: path d drawn as a line `width` px wide."""
  return dict(kind="stroke", d=d, w=width, colour=colour, cap=cap, line=line)


def icon_of(parts, outline=2.4):
  """An icon callable from parts; every part gets a dark outline `outline` px wide under the ink."""

  def render(part, colour, extra):
    if part["kind"] == "fill":
      rule = ' fill-rule="evenodd"' if part["evenodd"] else ""
      if extra:
        return (f'<path d="{part["d"]}" fill="{colour}"{rule} stroke="{colour}" stroke-width="{n(extra)}" '
                f'stroke-linejoin="round"/>')
      return f'<path d="{part["d"]}" fill="{colour}"{rule}/>'
    return (f'<path d="{part["d"]}" fill="none" stroke="{colour}" stroke-width="{n(part["w"] + extra)}" '
            f'stroke-linecap="{part["cap"]}" stroke-linejoin="round"/>')

  def icon(ink, line, shade):
    out = [render(p, line if shade or not p["line"] else p["line"], outline) for p in parts]
    if not shade:
      out += [render(p, p["colour"] or ink, 0) for p in parts]
    return out

  return icon


def layered(*icons):
  """Icons drawn one over another, each with its own outline (e.g. a slash across a symbol)."""

  def icon(ink, line, shade):
    out = []
    for i in icons:
      out += i(ink, line, shade)
    return out

  return icon


def slot_defs(p, colour):
  """Gradients of a recessed slot in a panel of `colour`: dark glass, shaded at the top edge."""
  return [
      linear_box(f"{p}slot", 0, 0, 0, 1, [(0, mix(colour, "#000000", 0.88), 1),
                                          (1, mix(colour, "#000000", 0.66), 1)]),
      linear_box(f"{p}slotrim", 0, 0, 0, 1, [(0, mix(colour, "#000000", 0.8), 1),
                                             (1, mix(colour, "#ffffff", 0.55), 1)]),
  ]


def slot_circle(p, cx, cy, r):
  return (f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{p}slot)" stroke="url(#{p}slotrim)" '
          f'stroke-width="2"/>')


def slot_rect(p, cx, cy, w, h, rx):
  return rrect(cx - w / 2, cy - h / 2, w, h, rx, f"url(#{p}slot)",
               f' stroke="url(#{p}slotrim)" stroke-width="2"')
