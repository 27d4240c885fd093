"""Reading and writing the 8-bit RGB and RGBA PNGs the game's screenshots are, with the standard library."""
import struct
import zlib


def read_png(path):
  """(width, height, channels, rows): rows of bytes, channels 3 or 4; 8-bit, not interlaced, no palette."""
  with open(path, "rb") as f:
    return decode_png(f.read(), path)


def decode_png(data, what="picture"):
  """read_png for the bytes of a PNG already in memory (a browser's screenshot, say)."""
  if data[:8] != b"\x89PNG\r\n\x1a\n":
    raise ValueError(f"{what}: not a PNG")
  pos, idat, w = 8, [], None
  while pos < len(data):
    size, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    pos += 12 + size
    if kind == b"IHDR":
      w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
      if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{what}: only 8-bit RGB or RGBA without interlace is read")
      ch = 3 if colour == 2 else 4
    elif kind == b"IDAT":
      idat.append(body)
    elif kind == b"IEND":
      break
  raw = zlib.decompress(b"".join(idat))
  stride = w * ch
  rows, prev = [], bytearray(stride)
  for y in range(h):
    ftype = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
      a = line[i - ch] if i >= ch else 0
      b = prev[i]
      c = prev[i - ch] if i >= ch else 0
      if ftype == 1:
        line[i] = (line[i] + a) & 255
      elif ftype == 2:
        line[i] = (line[i] + b) & 255
      elif ftype == 3:
        line[i] = (line[i] + (a + b) // 2) & 255
      elif ftype == 4:
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    prev = line
  return w, h, ch, rows


def write_png(path, w, h, ch, rows, by_left=False, level=6):
  """Rows of bytes as an 8-bit RGB (ch 3) or RGBA (ch 4) PNG. by_left: each row stored as its
  differences from the pixel to the left, which packs slow gradients (and dithers over them) far better."""
  def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

  raw = bytearray()
  for r in rows:
    if by_left:
      raw.append(1)
      raw += bytes((r[i] - (r[i - ch] if i >= ch else 0)) & 255 for i in range(len(r)))
    else:
      raw.append(0)
      raw += bytes(r)
  head = struct.pack(">IIBBBBB", w, h, 8, 2 if ch == 3 else 6, 0, 0, 0)
  with open(path, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), level)) +
            chunk(b"IEND", b""))
