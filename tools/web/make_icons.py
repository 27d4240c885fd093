#!/usr/bin/python3
"""Makes the web build's icons from the game's icon, packaging/vextrel.svg.

    tools/web/make_icons.py --out build-web/site [--svg packaging/vextrel.svg]

writes icon.svg (a copy), icon-192.png and icon-512.png into the folder. The
PNGs are drawn by headless Chromium (Debian's chromium package), which draws
SVG as the browsers that show the icons do; their corners stay transparent.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SIZES = (192, 512)


def png_size(path):
    """(width, height) of a PNG file, or None if it is not one."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def render(chromium, page, size, out, profile):
    cmd = [
        chromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
        "--no-first-run", "--user-data-dir=" + profile, "--default-background-color=00000000",
        "--window-size=%d,%d" % (size, size), "--screenshot=" + out, "file://" + page,
    ]
    try:
        done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    except subprocess.TimeoutExpired:
        return "chromium took over a minute"
    if png_size(out) != (size, size):
        tail = done.stdout.decode(errors="replace").strip().splitlines()[-3:]
        return "chromium made no %dx%d picture (exit %d): %s" % (size, size, done.returncode, " / ".join(tail))
    return None


def main(argv=None):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description="Make the web build's icons.")
    ap.add_argument("--out", required=True, help="folder to write icon.svg, icon-192.png and icon-512.png into")
    ap.add_argument("--svg", default=os.path.join(root, "packaging", "vextrel.svg"), help="the icon to draw")
    ap.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    args = ap.parse_args(argv)

    if not os.path.isfile(args.svg):
        print("make_icons.py: no icon at %s" % args.svg, file=sys.stderr)
        return 2
    if not os.access(args.chromium, os.X_OK):
        print("make_icons.py: no chromium at %s (apt-get install chromium)" % args.chromium, file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    shutil.copyfile(args.svg, os.path.join(args.out, "icon.svg"))

    with tempfile.TemporaryDirectory(prefix="vextrel-icons-") as tmp:
        shutil.copyfile(args.svg, os.path.join(tmp, "icon.svg"))
        page = os.path.join(tmp, "icon.html")
        with open(page, "w") as f:
            f.write('<!doctype html><html><body style="margin:0;background:transparent">'
                    '<img src="icon.svg" style="display:block;width:100vw;height:100vh"></body></html>\n')
        for size in SIZES:
            shot = os.path.join(tmp, "icon-%d.png" % size)
            problem = render(args.chromium, page, size, shot, os.path.join(tmp, "profile"))
            if problem:
                print("make_icons.py: %s" % problem, file=sys.stderr)
                return 1
            shutil.copyfile(shot, os.path.join(args.out, "icon-%d.png" % size))
    print("make_icons.py: icon.svg, %s in %s" % (", ".join("icon-%d.png" % s for s in SIZES), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
