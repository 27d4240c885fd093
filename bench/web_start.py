#!/usr/bin/python3
"""How fast the web game starts on a phone's terms, beside its floor.

    bench/web_start.py [--site build-web/site] [--floor build-web] [--runs 7]

Loads the page in headless Chromium as an Android phone (800 x 400 at DPR 2,
touch), each time in a fresh profile so every file comes over the network,
and reads the moment of the first menu frame after navigation start and the
bytes transferred (gzipped where the server sends gzip). The floor is a bare
SDL window built the same way (bare_window_web: the same threads, download
and flags) that presents one frame from a page that does nothing else; the
figures are taken in turns, game then floor, and printed as min, median and
max with the ratio of the medians. `make web-bench` builds both and runs it.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_test as bt  # noqa: E402  (the test's DevTools client and server)

FLOOR_PAGE = """<!doctype html><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><link rel="icon" href="data:,">
<style>html, body { margin: 0; height: 100%; background: #000 } canvas { width: 100%; height: 100%; display: block }</style>
<canvas id="canvas"></canvas>
<script>var Module = { canvas: document.getElementById('canvas') };</script>
<script src="bare_window_web.js"></script>
"""


def floor_site(build):
    site = tempfile.mkdtemp(prefix="vextrel-floor-")
    for ext in ("js", "wasm", "worker.js", "data"):
        name = "bare_window_web." + ext
        shutil.copy(os.path.join(build, name), site)
        os.system("gzip -9 -k -n '%s'" % os.path.join(site, name))
    with open(os.path.join(site, "index.html"), "w") as f:
        f.write(FLOOR_PAGE)
    return site


def load(browser, url):
    page = bt.Page(browser)
    try:
        page.navigate(url + "/")
        ready = page.poll("window.vextrelReadyAt", bt.READY_SECONDS, 0.02)
        return (ready / 1000.0 if ready else None), page.bytes
    finally:
        page.close()


def row(name, values, unit):
    return "%-28s %8.3f %8.3f %8.3f %s" % (name, min(values), statistics.median(values), max(values), unit)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    ap.add_argument("--floor", default=os.path.join(ROOT, "build-web"), help="folder with bare_window_web.*")
    ap.add_argument("--runs", type=int, default=7)
    args = ap.parse_args()

    floor = floor_site(args.floor)
    browser = bt.Browser("/usr/bin/chromium")
    game_server, floor_server = bt.Server(args.site), bt.Server(floor)
    game, floor_ready, game_bytes, floor_bytes = [], [], [], []
    try:
        load(browser, game_server.url)  # the browser's own first start (its GPU process) counts for neither
        for _ in range(args.runs):
            t, b = load(browser, game_server.url)
            game.append(t), game_bytes.append(b)
            t, b = load(browser, floor_server.url)
            floor_ready.append(t), floor_bytes.append(b)
    finally:
        game_server.stop(), floor_server.stop(), browser.close()
        shutil.rmtree(floor, ignore_errors=True)
    if None in game or None in floor_ready:
        print("web_start: a page never showed its first frame", file=sys.stderr)
        return 1
    print("%-28s %8s %8s %8s" % ("", "min", "median", "max"))
    print(row("game: first menu frame", game, "s"))
    print(row("floor: first frame", floor_ready, "s"))
    print(row("game: download", [b / 1e6 for b in game_bytes], "MB"))
    print(row("floor: download", [b / 1e6 for b in floor_bytes], "MB"))
    print("game / floor, medians: %.2f" % (statistics.median(game) / statistics.median(floor_ready)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
