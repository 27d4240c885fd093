#!/usr/bin/python3
"""Makes a site like the web build's, with a stand-in for the game, to try the page alone.

    tests/web/stub/make_site.py OUT [--megabytes 8]
    tests/web/browser_test.py --site OUT

It lays out OUT as the build does: the page's files from src/app/web with the
build id written into service-worker.js, the icons (tools/web/make_icons.py),
files.json with the uncompressed sizes, a .gz copy beside each large file, and
in place of the game this folder's vextrel.js and vextrel.worker.js with a
valid vextrel.wasm and a vextrel.data of the given size.
"""

import argparse
import gzip
import hashlib
import json
import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
WEB = os.path.join(ROOT, "src", "app", "web")
COMPRESSED = (".js", ".wasm", ".data", ".json", ".css", ".svg", ".html", ".webmanifest")


def leb128(n):
    out = bytearray()
    while True:
        byte, n = n & 0x7F, n >> 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def filler(size, seed):
    """Bytes that compress about as well as the game's (a few to one), the same every time."""
    rng = random.Random(seed)
    words = [bytes(rng.randrange(256) for _ in range(rng.randrange(4, 24))) for _ in range(4096)]
    out = bytearray()
    while len(out) < size:
        out += rng.choice(words)
    return bytes(out[:size])


def wasm_module(size):
    """An empty but valid module, padded to about size bytes with a custom section."""
    name = b"padding"
    payload = filler(max(0, size - 32), 1)
    body = leb128(len(name)) + name + payload
    return b"\0asm\x01\0\0\0" + b"\x00" + leb128(len(body)) + body


def main(argv=None):
    ap = argparse.ArgumentParser(description="Make a site with a stand-in for the game.")
    ap.add_argument("out", help="folder to make (emptied first)")
    ap.add_argument("--megabytes", type=float, default=8, help="size of vextrel.wasm and vextrel.data together")
    args = ap.parse_args(argv)

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    for name in sorted(os.listdir(WEB)):
        shutil.copyfile(os.path.join(WEB, name), os.path.join(args.out, name))
    for name in ("vextrel.js", "vextrel.worker.js"):
        shutil.copyfile(os.path.join(HERE, name), os.path.join(args.out, name))
    total = int(args.megabytes * 1e6)
    with open(os.path.join(args.out, "vextrel.wasm"), "wb") as f:
        f.write(wasm_module(total // 3))
    with open(os.path.join(args.out, "vextrel.data"), "wb") as f:
        f.write(filler(total - total // 3, 2))

    icons = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "web", "make_icons.py"), "--out", args.out])
    if icons.returncode != 0:
        return icons.returncode

    # The build id: any change to any file makes a new one, and so a new service worker.
    digest = hashlib.sha256()
    for name in sorted(os.listdir(args.out)):
        with open(os.path.join(args.out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    build = digest.hexdigest()[:16]
    worker = os.path.join(args.out, "service-worker.js")
    with open(worker) as f:
        text = f.read()
    with open(worker, "w") as f:
        f.write(text.replace("@BUILD_ID@", build))

    sizes = {name: os.path.getsize(os.path.join(args.out, name)) for name in sorted(os.listdir(args.out))}
    with open(os.path.join(args.out, "files.json"), "w") as f:
        json.dump(sizes, f, indent=1)
        f.write("\n")
    for name in sorted(os.listdir(args.out)):
        if name.endswith(COMPRESSED) and os.path.getsize(os.path.join(args.out, name)) > 1024:
            with open(os.path.join(args.out, name), "rb") as src, gzip.open(os.path.join(args.out, name + ".gz"), "wb", 6) as dst:
                shutil.copyfileobj(src, dst)
    print("make_site.py: stand-in site %s in %s" % (build, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
