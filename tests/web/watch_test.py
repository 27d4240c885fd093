#!/usr/bin/python3
"""A shared run opened in the browser, in headless Chromium over serve.py as a phone (the
classes and helpers of browser_test.py):

    tests/web/watch_test.py [--site build-web/site] [--native build/vextrel] [--out build-web/watch-test]

- a link made natively (--share of a committed recording, for the test server's address),
  opened in a profile that has progress of its own, kept by another tab: the first-tap
  screen comes first and the run waits under it; past the tap, at 4x, the run plays to
  its end and stands there with the scene, frame and numbers of the native --watch's
  dump; the watch tab neither waits for nor holds the progress lock, and the stored
  data.ini stays byte for byte;
- the bar's home leads into the game itself (the address without the run), at its menu,
  with the player's own progress; the phone's back in a watch does the same;
- damaged links (cut short, a character changed, another simulation version): the
  broken-link sign with its button, which opens the game.

Prints one line per check and "N passed, N failed"; exits non-zero on any failure.
"""

import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_test as bt  # noqa: E402
from browser_test import Page, Server, Stop, pass_first_tap  # noqa: E402

WHOLE_SECONDS = 120
RECORDING = os.path.join(bt.ROOT, "tests", "replays", "rookie_lost.txt")

# The watch bar along the bottom (src/app/watch_bar.cpp): four buttons while the run plays,
# restart and home once it has ended.
BAR_HOME_ENDED = (429, 440)

# Every entry of the profile's store as base64, read as the page itself reads it.
STORE = """(async () => {
  if (!(await indexedDB.databases()).some((d) => d.name === 'vextrel')) return {};
  const db = await new Promise((ok, no) => { const r = indexedDB.open('vextrel');
    r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error); });
  try {
    if (!db.objectStoreNames.contains('files')) return {};
    const entries = await new Promise((ok, no) => {
      const store = db.transaction('files').objectStore('files');
      const keys = store.getAllKeys(), values = store.getAll();
      values.onsuccess = () => ok(keys.result.map((k, i) => [k, values.result[i]]));
      values.onerror = () => no(values.error); });
    const out = {};
    for (const [k, v] of entries) {
      const bytes = v instanceof Uint8Array ? v : new Uint8Array(v);
      let text = '';
      for (const b of bytes) text += String.fromCharCode(b);
      out[k] = btoa(text);
    }
    return out;
  } finally { db.close(); }
})()"""

LOCKS = """(async () => {
  const q = await navigator.locks.query();
  const named = (list) => list.filter((l) => l.name === 'vextrel-progress').length;
  return { held: named(q.held), pending: named(q.pending) };
})()"""

# Run before the page's scripts: counts the page's openings of IndexedDB.
COUNT_OPENS = """
window.storeOpens = 0;
const open = IDBFactory.prototype.open;
IDBFactory.prototype.open = function () { window.storeOpens++; return open.apply(this, arguments); };
"""

SIGN_SHOWN = ("(() => { const e = document.getElementById('elsewhere');"
              " return !!e && getComputedStyle(e).display !== 'none'; })()")
KEEPS = "(typeof Module.vextrelMayKeep === 'function' && Module.vextrelMayKeep())"
BROKEN = ("document.body.dataset.screen === 'broken' && window.vextrelError === 'link refused' &&"
          " getComputedStyle(document.getElementById('open-game')).display !== 'none'")


def element_centre(page, element_id):
    return page.js("(() => { const r = document.getElementById(%s).getBoundingClientRect();"
                   " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(element_id))


def native(args, seconds=60):
    return subprocess.run(args, capture_output=True, text=True, timeout=seconds)


def share(native_game, site):
    done = native([native_game, "--share", RECORDING, "--site", site])
    if done.returncode != 0:
        raise Stop("--share failed: %s" % done.stderr.strip())
    return done.stdout.strip()


def native_watch(native_game, link):
    """The native --watch of the link: (exit status, its dump or None, what it said)."""
    with tempfile.TemporaryDirectory(prefix="vextrel-watch-") as d:
        dump = os.path.join(d, "end.json")
        done = native([native_game, "--headless", "--watch", link, "--dump", dump, "--data-dir", d])
        end = None
        if done.returncode == 0:
            with open(dump) as f:
                end = json.load(f)
        return done.returncode, end, done.stderr.strip()


def numbers(state):
    return {k: v for k, v in state.items() if isinstance(v, (int, float)) and not isinstance(v, bool)}


def another_version(link):
    """The same run sealed as another simulation version made it (its CRC made again), so that
    only the version is wrong."""
    site, payload = link.split("#run=", 1)
    raw = base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4))
    if raw[1] >= 0x7F:
        raise Stop("the simulation version is no longer one byte: the test's reseal needs a varint")
    body = raw[:1] + bytes([raw[1] + 1]) + raw[2:-4]
    sealed = body + zlib.crc32(body).to_bytes(4, "big")
    return site + "#run=" + base64.urlsafe_b64encode(sealed).decode().rstrip("=")


def changed_character(link):
    site, payload = link.split("#run=", 1)
    i = len(payload) // 2
    return site + "#run=" + payload[:i] + ("B" if payload[i] != "B" else "C") + payload[i + 1:]


def press_key(page, key, code, vk):
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code, "text": key if kind == "keyDown" else "",
                                             "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk})
        time.sleep(0.05)


def frame(page):
    return page.status()["frame"]


def save_fields(text):
    return dict(line.split("=", 1) for line in (text or "").splitlines() if "=" in line)


def play_seconds(fields):
    return 60 * int(fields.get("global.tiempo_min", 0)) + int(fields.get("global.tiempo_sec", 0))


def into_the_game(page, results, label, game_url, saved):
    """After a watch ends: the game itself at the address without the run, at its menu past the
    first tap, with the player's own progress."""
    left = page.poll("!window.vextrelWatchStarted && window.vextrelReadyAt !== undefined &&"
                     " location.href.replace(/\\/$/, '') === %s" % json.dumps(game_url.rstrip("/")), 30)
    if not results.check("%s leads into the game at the address without the run" % label, bool(left), page.address()):
        return
    pass_first_tap(page, results, label + ", then the game")
    # Its play time has gone on counting since; all else is as the player left it.
    now, then = save_fields(page.status()["save"]), save_fields(saved)
    differ = sorted(k for k in set(now) | set(then) if now.get(k) != then.get(k) and "tiempo_" not in k)
    played_on = play_seconds(now) >= play_seconds(then)
    results.check("%s: the game has the player's own progress" % label, not differ and played_on,
                  "differing %s, play time %d s then %d s" % (differ[:4], play_seconds(then), play_seconds(now)))


def watched(browser, site, native_game, out, results):
    server = Server(site)
    keeping = Page(browser)
    watching = None
    try:
        link = share(native_game, server.url)
        status, end, said = native_watch(native_game, link)
        if status != 0 or not end:
            raise Stop("the native --watch failed (%d): %s" % (status, said))
        results.note("link of %d characters; the native watch ends at frame %d in %s"
                     % (len(link), end["frame"], end["scene"]))

        # The player's own game, with a save kept, holding the progress lock.
        keeping.navigate(server.url)
        if keeping.wait_ready().get("ready") is None:
            raise Stop("the player's game did not start")
        pass_first_tap(keeping, results, "the player's tab")
        keeping.js("Module.vextrelAway('hidden', true)")  # it saves as a hidden page does, then stills
        keeping.js("Module.vextrelSettled()")
        watching = Page(browser, context=keeping.context, init_script=COUNT_OPENS)
        time.sleep(0.5)
        keeping.js("Module.vextrelSettled()")
        before = keeping.js(STORE)
        saved = keeping.status()["save"]
        if not before.get("data.ini") or not saved:
            raise Stop("the player's tab kept no save: %s" % sorted(before))

        watching.navigate(link)
        state = watching.wait_ready()
        if state.get("ready") is None:
            raise Stop("the watch did not start: %s" % (state.get("error") or "screen %s" % state.get("screen")))
        results.note("from opening the link to the first watched frame: %.2f s (navigation start to the frame"
                     " under the first-tap screen, the game's files in the profile already)" % (state["ready"] / 1000))
        f0 = frame(watching)
        time.sleep(1.0)
        f1 = frame(watching)
        st = watching.status()
        results.check("the link opens under the first-tap screen, the watch waiting there",
                      state.get("screen") == "tap" and st["watching"] and f1 == f0 and f0 < 70,
                      "screen %s, watching %s, frames %d -> %d" % (state.get("screen"), st["watching"], f0, f1))
        locks = watching.js(LOCKS)
        results.check("the watch tab neither holds nor waits for the progress lock, and shows no sign",
                      locks == {"held": 1, "pending": 0} and keeping.js(KEEPS) is True
                      and watching.js(KEEPS) is False and not watching.js(SIGN_SHOWN),
                      "locks %s, player's tab keeps %s" % (locks, keeping.js(KEEPS)))

        watching.tap(bt.MENU_PLAY)
        gone = watching.poll("!document.getElementById('tap') && document.body.dataset.screen === 'none'", 3)
        press_key(watching, "4", "Digit4", 52)
        a, t0 = frame(watching), time.time()
        time.sleep(2.0)
        rate = (frame(watching) - a) / (time.time() - t0)
        results.check("past the first tap the watch plays, at 4x after the key 4", bool(gone) and rate > 150,
                      "%.0f frames a second" % rate)
        watching.screenshot(os.path.join(out, "watch-playing.png"))

        stands = watching.poll("(() => { const s = Module.vextrelStatus();"
                               " return s.watch_end > 0 && s.frame >= s.watch_end ? s : null; })()", 60, 0.25)
        time.sleep(1.0)
        st = watching.status()
        results.check("the watch stands at the run's end with the native watch's result",
                      bool(stands) and st["frame"] == end["frame"] and st["scene"] == end["scene"]
                      and st["state"] == numbers(end["state"]) and not st["stopped"],
                      "frame %s / %d, scene %s / %s, differing %s" % (
                          st["frame"], end["frame"], st["scene"], end["scene"],
                          sorted(k for k in numbers(end["state"]) if st["state"].get(k) != end["state"][k])[:6]))
        watching.screenshot(os.path.join(out, "watch-end.png"))
        after = keeping.js(STORE)
        opens = watching.js("window.storeOpens")
        results.check("the stored save is the same byte for byte, the watch never opened the store and its game"
                      " had no save", after == before and opens == 0 and st["save"] == "",
                      "keys %s -> %s, opened %s times, its save %d bytes" % (sorted(before), sorted(after), opens,
                                                                             len(st["save"])))
        results.check("the watch: no console error or exception", not watching.errors, "; ".join(watching.errors[:3]))

        # Home on the bar (a first tap may only bring the faded bar back).
        # Its tab only: the profile stays, with the watch's tab in it.
        keeping.owns_context, watching.owns_context = False, True
        keeping.close()
        keeping = None
        watching.js("window.vextrelLeaving = true")
        for _ in range(4):
            watching.tap(BAR_HOME_ENDED)
            if watching.poll("!window.vextrelLeaving || window.vextrelWatchLeft", 1.0):
                break
        into_the_game(watching, results, "the bar's home", server.url, saved)

        # The phone's back in a watch.
        watching.navigate(link)
        if watching.wait_ready().get("ready") is None:
            raise Stop("the second watch did not start")
        watching.tap(bt.MENU_PLAY)
        watching.poll("document.body.dataset.screen === 'none'", 3)
        time.sleep(0.5)
        watching.js("window.vextrelLeaving = true")
        watching.back()
        into_the_game(watching, results, "the phone's back in a watch", server.url, saved)
    finally:
        for page in (keeping, watching):
            if page:
                page.close()
        server.stop()


def damaged(browser, site, native_game, out, results):
    server = Server(site)
    try:
        link = share(native_game, server.url)
        cases = [
            ("cut short", link[:-12], "damaged"),
            ("a character changed", changed_character(link), "damaged"),
            ("another simulation version", another_version(link), "simulation version"),
        ]
        for label, bad, reason in cases:
            status, _, said = native_watch(native_game, bad)
            if not results.check("%s: the native watch refuses it for its reason" % label,
                                 status == 2 and reason in said, "status %d: %s" % (status, said)):
                continue
            page = Page(browser)
            try:
                page.navigate(bad)
                sign = page.poll(BROKEN, bt.READY_SECONDS)
                if label == "cut short":
                    page.screenshot(os.path.join(out, "broken-link.png"))
                results.check("%s: the page shows the broken link with its button" % label,
                              bool(sign) and not page.errors,
                              "screen %s, error %s; %s" % (page.js("document.body.dataset.screen"),
                                                            page.js("window.vextrelError"), "; ".join(page.errors[:2])))
                if not sign:
                    continue
                page.js("window.vextrelLeaving = true")
                page.touch(*element_centre(page, "open-game"))
                state = page.wait_ready()
                results.check("%s: the button opens the game itself" % label,
                              state.get("ready") is not None and state.get("screen") == "tap"
                              and page.js("location.href").rstrip("/") == server.url.rstrip("/")
                              and not page.js("Module.vextrelStatus().watching"),
                              "address %s, screen %s" % (page.js("location.href"), state.get("screen")))
            finally:
                page.close()
    finally:
        server.stop()


def main(argv=None):
    args = bt.arguments("A shared run opened in the web build, in headless Chromium.", "watch-test", argv,
                        lambda ap: ap.add_argument("--native", default=os.path.join(bt.ROOT, "build", "vextrel"),
                                                   help="the native game"))
    if not os.access(args.native, os.X_OK):
        print("watch_test.py: no native game at %s (make build)" % args.native, file=sys.stderr)
        return 2

    # The parts make their links with the native game.
    def with_native(part):
        def run(browser, site, out, results):
            return part(browser, site, args.native, out, results)
        run.__name__ = part.__name__
        return run

    return bt.run_parts("watch_test.py", args, [with_native(p) for p in (watched, damaged)], WHOLE_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
