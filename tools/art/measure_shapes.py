#!/usr/bin/env python3
"""Measures how well each sprite's collision shape in sprites.ini matches what is drawn.

Every picture is rasterised by the library the game itself draws with (SDL2_image's nanosvg, called
through ctypes, as src/platform/sdl/sdl_draw.cpp does), at a few times its logical size, so the pixels
and their alpha are the ones a player sees. Two masks are taken from each frame:

- solid: alpha >= --solid (0.5): what a shot should not pass through;
- drawn: alpha >= --visible (0.15) with every hole it encloses filled: anything a player can see, so the
  faint inside of a rotor disc or the gaps of a web count as drawn, the clear space round a picture not.

Per sprite, over its frames, it reports the bounds of the solid pixels and how the shape compares:

- coverage: the share of solid pixels inside the shape;
- miss: how far (frame pixels) the farthest solid pixel lies outside the shape: a shot through there
  passes through something drawn;
- empty: the share of the shape over nothing drawn;
- stray: how far the farthest point of the shape lies from anything drawn: a hit there comes from
  empty space.

Frame pixels are the sprite's own, before the entity's scale. With --fit it also searches the fairest
circle and box (shape_fit.py; the generators search theirs the same way, on the parts they draw);
--png draws the frames with the shape on them.

Run: python3 tools/art/measure_shapes.py                     (the enemies and hazards)
     python3 tools/art/measure_shapes.py spr_rock spr_bomb  (those sprites)
     python3 tools/art/measure_shapes.py --fit --frames 10 spr_clasico_player_01
     python3 tools/art/measure_shapes.py --shape "circle 18 18 15" spr_rock   (try a shape first)
"""
import argparse
import configparser
import ctypes
import ctypes.util
import os
import struct
import sys
import zlib

from shape_fit import Fit, Grid, filled, outside

SPRITES_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            "..", "..", "assets", "sprites"))

# What enemies and hazards are drawn with; the enemy planes fly the craft pictures.
DEFAULT_SPRITES = (
    ["spr_rock", "spr_bomb", "spr_moving_bomb", "spr_web", "spr_paint_stain",
     "spr_spinning_rock", "spr_spinning_rock_small", "spr_random_meteor", "spr_area_bomb",
     "spr_ray", "spr_enemy_missile"]
    + [f"spr_clasico_helicoptero_{i:02d}" for i in range(1, 6)]
    + ["spr_dodge_rock"] + [f"spr_divozurir_ball_{s}" for s in ("400", "100", "50", "25")]
    + ["spr_snake_01", "spr_racing_coin"]
    + [f"spr_clasico_player_{i:02d}" for i in range(1, 16)])

RGBA32 = 0x16762004  # SDL_PIXELFORMAT_ABGR8888: bytes R, G, B, A in memory on little-endian machines


class Surface(ctypes.Structure):
  _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
              ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class Rasteriser:
  """IMG_LoadSizedSVG_RW, the call the game draws its pictures with."""

  def __init__(self):
    def lib(name, fallback):
      path = ctypes.util.find_library(name) or fallback
      try:
        return ctypes.CDLL(path)
      except OSError:
        sys.exit(f"cannot load {path}: install the game's packages with tools/install-deps.sh")

    self.sdl = lib("SDL2-2.0", "libSDL2-2.0.so.0")
    self.img = lib("SDL2_image-2.0", "libSDL2_image-2.0.so.0")
    self.sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    self.sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    self.sdl.SDL_ConvertSurfaceFormat.restype = ctypes.POINTER(Surface)
    self.sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.POINTER(Surface), ctypes.c_uint32, ctypes.c_uint32]
    self.sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(Surface)]
    self.sdl.SDL_GetError.restype = ctypes.c_char_p
    self.sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
    self.img.IMG_LoadSizedSVG_RW.restype = ctypes.POINTER(Surface)
    self.img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]

  def rgba(self, path, w, h):
    """The picture at w x h pixels, as bytes R, G, B, A, row by row."""
    rw = self.sdl.SDL_RWFromFile(path.encode(), b"rb")
    if not rw:
      sys.exit(f"cannot open {path}")
    raw = self.img.IMG_LoadSizedSVG_RW(rw, w, h)
    self.sdl.SDL_RWclose(rw)
    if not raw:
      sys.exit(f"cannot rasterise {path}: {self.sdl.SDL_GetError().decode()}")
    surf = self.sdl.SDL_ConvertSurfaceFormat(raw, RGBA32, 0)
    self.sdl.SDL_FreeSurface(raw)
    s = surf.contents
    data = ctypes.string_at(s.pixels, s.pitch * s.h)
    got = (s.w, s.h)
    out = b"".join(data[y * s.pitch:y * s.pitch + s.w * 4] for y in range(s.h))
    self.sdl.SDL_FreeSurface(surf)
    if got != (w, h):
      sys.exit(f"{path} came out {got[0]} x {got[1]}, not {w} x {h}")
    return out


def fmt(v):
  return f"{v:.1f}".rstrip("0").rstrip(".")


def shape_text(shape):
  kind, *v = shape
  v = [fmt(x) for x in v]
  if kind == "circle":
    return f"circle {v[0]},{v[1]} r {v[2]}"
  if kind == "box":
    return f"box {v[0]},{v[1]} to {v[2]},{v[3]}"
  return "none"


def catalogue_shape(sec):
  kind = sec.get("shape", "box")
  keys = {"circle": ("x", "y", "r"), "box": ("left", "top", "right", "bottom")}.get(kind, ())
  return (kind, *(float(sec[f"shape_{k}"]) for k in keys))


def frame_grid(rgba, strip_w, index, w, h, scale, solid, visible):
  """One frame of a rasterised strip as a Grid; its colours are kept for --png."""
  sw, sh = w * scale, h * scale
  x0 = index * sw * 4
  pixels = b"".join(rgba[y * strip_w * 4 + x0:y * strip_w * 4 + x0 + sw * 4] for y in range(sh))
  alpha = pixels[3::4]
  s_cut, v_cut = round(solid * 255), round(visible * 255)
  g = Grid(w, h, scale, bytes(1 if a >= s_cut else 0 for a in alpha),
           filled(bytes(1 if a >= v_cut else 0 for a in alpha), sw, sh))
  g.rgba = pixels
  return g


def write_png(path, frames, shape):
  """The frames side by side over a dark field, the faint parts tinted, the shape's edge in green."""
  sw, sh = frames[0].sw, frames[0].sh
  gap = 2
  width = len(frames) * (sw + gap) - gap
  rows = []
  for y in range(sh):
    row = bytearray(b"\0")
    for k, f in enumerate(frames):
      for x in range(sw):
        i = y * sw + x
        r, g, b, a = f.rgba[i * 4:i * 4 + 4]
        t = a / 255
        px = [round(24 * (1 - t) + c * t) for c in (r, g, b)]
        if f.drawn[i] and not f.solid[i]:
          px = [min(255, px[0] + 30), px[1], min(255, px[2] + 30)]
        cx, cy = f.point(i)
        step = 1.0 / f.scale
        inside = outside(shape, cx, cy) == 0
        if inside and any(outside(shape, cx + dx * step, cy + dy * step) > 0
                          for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))):
          px = [40, 255, 90]
        row += bytes(px)
      if k < len(frames) - 1:
        row += bytes([90, 90, 90] * gap)
    rows.append(bytes(row))

  def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

  png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, sh, 8, 2, 0, 0, 0))
  png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
  with open(path, "wb") as out:
    out.write(png)


def report(frames, shape):
  """Averages over the frames, and each error's worst frame."""
  rows = [(i, *f.compare(shape)) for i, f in frames]
  n = len(rows)
  cov = min(rows, key=lambda r: r[1])
  miss = max(rows, key=lambda r: r[2])
  empty = max(rows, key=lambda r: r[3])
  stray = max(rows, key=lambda r: r[4])
  return (f"coverage {100 * sum(r[1] for r in rows) / n:.1f}% (worst {100 * cov[1]:.1f}%, frame {cov[0]}), "
          f"miss {fmt(miss[2])} px (frame {miss[0]}), empty {100 * sum(r[3] for r in rows) / n:.1f}% "
          f"(worst {100 * empty[3]:.1f}%, frame {empty[0]}), stray {fmt(stray[4])} px (frame {stray[0]})")


def measure(name, sec, raster, args):
  if "file" not in sec:
    print(f"{name}: not a single strip, skipped")
    return
  w, h, count = int(sec["width"]), int(sec["height"]), int(sec.get("frames", "1"))
  shape = catalogue_shape(sec)
  if args.shape:
    kind, *vals = args.shape.replace(",", " ").split()
    shape = (kind, *(float(v) for v in vals))
  sc = args.scale
  rgba = raster.rgba(os.path.join(SPRITES_DIR, sec["file"]), w * count * sc, h * sc)
  chosen = range(count) if args.frames is None else [f for f in args.frames if f < count]
  frames = [(i, frame_grid(rgba, w * count * sc, i, w, h, sc, args.solid, args.visible)) for i in chosen]
  fit = Fit([f for _, f in frames], every=args.every)
  b = fit.bounds
  drawn = "nothing solid" if b is None else f"solid {fmt(b[0])},{fmt(b[1])} to {fmt(b[2])},{fmt(b[3])}"
  print(f"{name} ({w}x{h}, frames {','.join(str(i) for i, _ in frames)}): {drawn}; shape {shape_text(shape)}")
  if shape[0] != "none":
    print(f"  {report(frames, shape)}")
  if args.png:
    os.makedirs(args.png, exist_ok=True)
    write_png(os.path.join(args.png, name + ".png"), [f for _, f in frames], shape)
  if args.fit and b is not None:
    for kind in ("circle", "box"):
      s, _ = fit.search(kind)
      print(f"  fairest {shape_text(s)}: {report(frames, s)}")


def main():
  ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
  ap.add_argument("sprites", nargs="*", help="sprite names (default: the enemies and hazards)")
  ap.add_argument("--catalogue", default=os.path.join(SPRITES_DIR, "sprites.ini"))
  ap.add_argument("--scale", type=int, default=2, help="raster pixels per frame pixel (default 2)")
  ap.add_argument("--solid", type=float, default=0.5, help="alpha from which a pixel is solid (default 0.5)")
  ap.add_argument("--visible", type=float, default=0.15, help="alpha from which a pixel is drawn (default 0.15)")
  ap.add_argument("--frames", type=lambda s: [int(v) for v in s.split(",")],
                  help="only these frames, e.g. 10 or 1,5,10")
  ap.add_argument("--shape", help='measure this shape instead of the catalogue\'s: "circle X Y R" or "box L T R B"')
  ap.add_argument("--fit", action="store_true", help="also search the fairest circle and box")
  ap.add_argument("--every", type=float, default=1.0, help="frame pixels between the samples of --fit (default 1)")
  ap.add_argument("--png", metavar="DIR", help="also draw each sprite's frames with its shape, into DIR")
  args = ap.parse_args()
  cat = configparser.ConfigParser(interpolation=None)
  cat.optionxform = str
  with open(args.catalogue, encoding="utf-8") as f:
    cat.read_file(f)
  raster = Rasteriser()
  for name in args.sprites or DEFAULT_SPRITES:
    if not cat.has_section(name):
      print(f"{name}: not in the catalogue")
      continue
    measure(name, cat[name], raster, args)


if __name__ == "__main__":
  main()
