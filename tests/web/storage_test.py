#!/usr/bin/python3
"""The web build's progress in the browser's storage, in headless Chromium over serve.py
(the classes and helpers of browser_test.py):

    tests/web/storage_test.py [--site build-web/site] [--out build-web/storage-test]

- storage full (a quota of one byte): the crossed-out disk shows and the console says so
  once over several saves; with room again both go, the recovery said once; the craft
  chosen meanwhile is there after a reload;
- IndexedDB refused (as in some private windows): the game plays, the disk shows; a
  database without its store gets one;
- two windows of one profile: the second stands still under its sign while the first keeps
  the progress, and writes nothing over what the first wins; the sign's button moves play
  (the first stores, lets go and shows the sign); the keeping window closed, the other's
  sign stays and its button brings play back with the latest progress;
- stored values of every kind the page could have written, damaged ones (no save file,
  UTF-16, past the size limit, no file at all) set aside with their bytes in IndexedDB, the
  newest three kept;
- persistent storage asked for once there is progress, not before; on an iPhone's browser
  the home-screen sign after a stage won, closed by a tap for good;
- an update over an old build whose cache lacks the game's code: the start is the new
  build whole, and the old build's cache is given up.

Prints one line per check and "N passed, N failed"; exits non-zero on any failure.
"""

import base64
import json
import os
import re
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_test as bt  # noqa: E402
from browser_test import Page, Server, Stop, pass_first_tap, tap_until  # noqa: E402

WHOLE_SECONDS = 360

IPHONE_UA = ("Mozilla/5.0 (iPhone; CPU iPhone OS 18_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
             "Version/18.2 Mobile/15E148 Safari/604.1")


def shown(element_id):
    return ("(() => { const e = document.getElementById(%s); return !!e && getComputedStyle(e).display !== 'none'; })()"
            % json.dumps(element_id))


SIGN_SHOWN = shown("elsewhere")
HINT_SHOWN = shown("home-hint")
# Whether the page says this tab keeps the progress.
KEEPS = "(typeof Module.vextrelMayKeep === 'function' && Module.vextrelMayKeep())"


class Tab(Page):
    """A tab that also notes what the page says in the console about the progress."""

    def __init__(self, *args, **kwargs):
        self.said = []
        super().__init__(*args, **kwargs)

    def on_event(self, method, params, session):
        if method == "Runtime.consoleAPICalled" and params["type"] in ("log", "warning", "info"):
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            if text.startswith("vextrel:"):
                self.said.append(text)
        super().on_event(method, params, session)

    def saying(self, words):
        return [t for t in self.said if words in t]


class NewWindows:
    """The browser, opening each tab in a window of its own, so that both stay in view."""

    def __init__(self, browser):
        self._browser = browser

    def __getattr__(self, name):
        return getattr(self._browser, name)

    def call(self, method, params=None, session=None, timeout=20):
        if method == "Target.createTarget":
            params = dict(params or {}, newWindow=True)
        return self._browser.call(method, params, session, timeout)


# ---------------------------------------------------------------------------------------
# The store, read and written from the page as the page itself would

# Every entry of the store: its type, and for bytes (a value of any type the page can take
# as bytes) their size, SHA-256 and, when short, their text; a value of no such type as JSON.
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
      let bytes = null;
      if (v instanceof Uint8Array) bytes = v;
      else if (v instanceof ArrayBuffer) bytes = new Uint8Array(v);
      else if (typeof v === 'string') bytes = new TextEncoder().encode(v);
      else if (v instanceof Blob) bytes = new Uint8Array(await v.arrayBuffer());
      const sha = bytes ? Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
                                     (b) => b.toString(16).padStart(2, '0')).join('') : null;
      out[k] = { type: v === null ? 'null' : typeof v !== 'object' ? typeof v : v.constructor.name,
                 size: bytes ? bytes.length : null, sha,
                 text: bytes && bytes.length < 4096 ? new TextDecoder().decode(bytes) : null,
                 json: bytes ? null : JSON.stringify(v) };
    }
    return out;
  } finally { db.close(); }
})()"""

# Puts the value of a JavaScript expression into the store as data.ini.
PUT_SAVE = """(async () => {
  const value = await (async () => (%s))();
  const db = await new Promise((ok, no) => { const r = indexedDB.open('vextrel');
    r.onupgradeneeded = () => { if (!r.result.objectStoreNames.contains('files')) r.result.createObjectStore('files'); };
    r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error); });
  await new Promise((ok, no) => { const tx = db.transaction('files', 'readwrite');
    tx.objectStore('files').put(value, 'data.ini'); tx.oncomplete = ok; tx.onabort = () => no(tx.error); });
  db.close();
  return true;
})()"""

ASIDE = re.compile(r"^data\.ini\.unreadable-\d{8}-\d{6}(-\d+)?$")


def stored_craft(entry):
    return bt.saved_craft(entry.get("text") if entry else None)


def craft_saved(craft):
    return "%s.exec(Module.vextrelStatus().save)?.[1] === '%d'" % ("/" + bt.CRAFT_LINE + "/m", craft)


def choose_craft(page, craft):
    """From the menu to the craft screen, where the craft is chosen and saved (in the game's
    own folder: where it goes from there is what the cases look at)."""
    tap_until(page, bt.MENU_PLAY, bt.scene_is("modos"), "mode selection")
    tap_until(page, bt.MODES_ROOKIE, bt.scene_is("clasico_seleccion_avion"), "craft selection")
    tap_until(page, bt.craft_tile(craft), craft_saved(craft), "craft %d saved" % craft)


def start(page, url, results, label):
    page.navigate(url)
    state = page.wait_ready()
    if state.get("ready") is None:
        raise Stop("%s: the game did not start: %s" % (label, state.get("error") or "screen %s" % state.get("screen")))
    pass_first_tap(page, results, label)


def element_centre(page, element_id):
    return page.js("(() => { const r = document.getElementById(%s).getBoundingClientRect();"
                   " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(element_id))


def disk_pixels(page):
    """How many pixels of the crossed-out disk's red slash show where the game draws it (a
    square of 28 around (300, 12) on its 800 x 480 screen)."""
    x0, y0 = page.to_css(286, 0)
    x1, y1 = page.to_css(314, 26)
    png = page.call("Page.captureScreenshot", {"format": "png", "clip": {
        "x": x0, "y": y0, "width": x1 - x0, "height": y1 - y0, "scale": 1}}, timeout=30)["data"]
    width, height, channels, rows = bt.decode_png(base64.b64decode(png))
    red = 0
    for row in rows:
        for x in range(width):
            r, g, b = row[x * channels:x * channels + 3]
            red += r > 170 and g < 120 and b < 110
    return red


# ---------------------------------------------------------------------------------------
# Cases


def full_storage(browser, site, out, results):
    """A quota of one byte: IndexedDB takes the copy, then aborts it (QuotaExceededError)."""
    server = Server(site)
    # The worker's cache is refused too; the page plays on without it.
    page = Tab(browser, allowed_errors=[r"(?i)quota"])
    try:
        origin = server.url.rstrip("/")
        page.call("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
        start(page, server.url, results, "storage full")
        choose_craft(page, 4)
        failing = page.poll("Module.vextrelStatus().copy_failing", 5)
        time.sleep(3.2)  # three more saves of the clock, each trying again
        shown = disk_pixels(page)
        page.screenshot(os.path.join(out, "storage-full.png"))
        said = page.saying("cannot be kept")
        results.check("storage full: the crossed-out disk shows, and the console says so once over several saves",
                      bool(failing) and shown >= 12 and len(said) == 1,
                      "failing %s, %d red pixels of the sign, said %s" % (failing, shown, said))
        page.call("Storage.overrideQuotaForOrigin", {"origin": origin})
        recovered = page.poll("!Module.vextrelStatus().copy_failing", 5)
        time.sleep(2.2)
        gone = disk_pixels(page)
        again = page.saying("kept in this browser again")
        results.check("room again: the disk goes with the next save, the recovery said once",
                      bool(recovered) and gone <= 2 and len(again) == 1,
                      "recovered %s, %d red pixels, said %s" % (recovered, gone, again))
        page.reload()
        state = page.wait_ready()
        save = page.status()["save"] if state.get("ready") is not None else ""
        keeps = page.poll(KEEPS, 5)
        results.check("the craft chosen while storage was full is there after a reload, which keeps the progress"
                      " again (no sign of another window)", bt.saved_craft(save) == 4 and bool(keeps) and not page.js(SIGN_SHOWN),
                      "clasico_avion %s, keeps %s, sign %s" % (bt.saved_craft(save), keeps, page.js(SIGN_SHOWN)))
        results.check("storage full: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


# Run before the page's scripts: IndexedDB refuses to open, as in some private windows.
REFUSE_INDEXEDDB = """
IDBFactory.prototype.open = function () {
  const request = {};
  setTimeout(() => {
    request.error = new DOMException('refused in this window', 'InvalidStateError');
    if (request.onerror) request.onerror({ target: request });
  });
  return request;
};
"""


def refused(browser, site, out, results):
    server = Server(site)
    page = Tab(browser, init_script=REFUSE_INDEXEDDB)
    try:
        start(page, server.url, results, "IndexedDB refused")
        choose_craft(page, 4)
        failing = page.poll("Module.vextrelStatus().copy_failing", 5)
        time.sleep(2.2)
        shown = disk_pixels(page)
        said = page.saying("cannot be kept")
        results.check("IndexedDB refused: the game plays, the crossed-out disk shows, said once",
                      bool(failing) and shown >= 12 and len(said) == 1 and page.status()["scene"] == "clasico_seleccion_avion",
                      "failing %s, %d red pixels, said %s" % (failing, shown, said))
        results.check("IndexedDB refused: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


# How the windows settle which keeps the progress: the lock, or messages where a browser
# has no Web Locks (the API taken away before the page's scripts run).
SETTLED_BY = [
    ("Web Locks", None),
    ("BroadcastChannel", "delete Navigator.prototype.locks;"),
]


def missing_store(browser, site, out, results):
    """A database of the game's name without its store (cut short as it was made, or made by
    another page of the site): the page makes the store, and progress is kept."""
    server = Server(site)
    page = Tab(browser, allowed_errors=[r"status of 404.*/(no-game-here|favicon\.ico)$"])
    try:
        page.navigate(server.url + "no-game-here")
        page.poll("document.readyState === 'complete'", 10)
        page.js("new Promise((ok, no) => { const r = indexedDB.open('vextrel', 1);"
                " r.onsuccess = () => { r.result.close(); ok(true); }; r.onerror = () => no(r.error); })")
        start(page, server.url, results, "no store")
        choose_craft(page, 4)
        time.sleep(1.5)
        kept = stored_craft(page.js(STORE).get("data.ini"))
        results.check("a database without its store gets one, and keeps the progress",
                      kept == 4 and not page.js("Module.vextrelStatus().copy_failing"), "stored clasico_avion %s" % kept)
        results.check("no store: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


def two_windows(browser, site, out, results):
    for label, script in SETTLED_BY:
        try:
            windows_of_one_profile(browser, site, out, results, label, script)
        except Stop as e:
            results.check("two windows (%s)" % label, False, str(e))


def windows_of_one_profile(browser, site, out, results, label, script):
    """Two windows of one profile: one keeps the progress, the other stands still under its
    sign and writes nothing; the sign's button moves play; the keeping one closed, the other's
    button brings it back."""
    server = Server(site)
    windows = NewWindows(browser)
    first = Tab(windows, init_script=script)
    second = None
    results.note("settled by %s" % label)
    try:
        start(first, server.url, results, "window 1")
        results.check("a single window keeps the progress, without the sign",
                      first.js(KEEPS) is True and not first.js(SIGN_SHOWN))
        second = Tab(windows, context=first.context, init_script=script)
        second.navigate(server.url)
        state = second.wait_ready()
        sign = second.poll(SIGN_SHOWN, 5)
        time.sleep(0.2)  # the one frame that shows the game stilled
        f0 = second.status()["frame"]
        time.sleep(0.6)
        f1 = second.status()["frame"]
        if not script:
            second.screenshot(os.path.join(out, "elsewhere.png"))
        results.check("a second window shows the sign over its game, which stands still, and keeps nothing",
                      state.get("ready") is not None and bool(sign) and f0 == f1 and second.js(KEEPS) is False
                      and first.js("document.visibilityState") == "visible",
                      "sign %s, frames %d -> %d, first window %s" % (sign, f0, f1, first.js("document.visibilityState")))

        # The first wins progress while the second idles: nothing is written over it.
        choose_craft(first, 4)
        time.sleep(3.5)
        kept = stored_craft(first.js(STORE).get("data.ini"))
        results.check("the idle window writes nothing over what the other one won", kept == 4,
                      "stored clasico_avion %s" % kept)

        # The button moves play: the first stores, lets go and shows the sign; the second reloads.
        second.js("window.vextrelLeaving = true")
        second.touch(*element_centre(second, "play-here"))
        handed = first.poll(SIGN_SHOWN + " && Module.vextrelStatus().paused && !" + KEEPS, 10)
        state = second.wait_ready()
        took = state.get("ready") is not None and second.poll(KEEPS + " && !(" + SIGN_SHOWN + ")", 10)
        craft = bt.saved_craft(second.status()["save"]) if took else None
        if not script:
            first.screenshot(os.path.join(out, "elsewhere-handed.png"))
        results.check("the sign's button moves play: the other window stills under the sign, this one reloads"
                      " with its progress", bool(handed) and bool(took) and craft == 4,
                      "handed %s, took %s, clasico_avion %s" % (handed, took, craft))

        pass_first_tap(second, results, "window 2, playing")
        choose_craft(second, 5)
        time.sleep(3.5)
        kept = stored_craft(second.js(STORE).get("data.ini"))
        results.check("the window now playing keeps its progress while the first idles", kept == 5,
                      "stored clasico_avion %s" % kept)

        # The keeping window closes: the other's sign stays, and its button takes the free lock.
        second.close()
        errors = second.errors
        second = None
        time.sleep(1.5)
        stays = first.js(SIGN_SHOWN)
        first.js("window.vextrelLeaving = true")
        first.touch(*element_centre(first, "play-here"))
        state = first.wait_ready()
        back = state.get("ready") is not None and first.poll(KEEPS + " && !(" + SIGN_SHOWN + ")", 10)
        craft = bt.saved_craft(first.status()["save"]) if back else None
        results.check("the keeping window closed, the other's sign stays; its button brings play back with"
                      " the latest progress", bool(stays) and bool(back) and craft == 5,
                      "sign stayed %s, back %s, clasico_avion %s" % (stays, back, craft))
        errors = errors + first.errors
        results.check("two windows (%s): no console error or exception" % label, not errors, "; ".join(errors[:3]))
    finally:
        for page in (second, first):
            if page:
                page.close()
        server.stop()


# Stored values as the page could have written them, or damaged; what becomes of each:
# "aside" (kept aside whole in IndexedDB, progress starts afresh) or the craft the game reads.
STORED_VALUES = [
    ("bytes that are no save file", "new Uint8Array([0, 255, 19, 55, 128, 10, 254, 1, 59, 61])", "aside"),
    ("a save in UTF-16", "(() => { const t = '\\ufeff[SEC8]\\nglobal.clasico_avion=7\\n';"
     " const b = new Uint8Array(t.length * 2);"
     " for (let i = 0; i < t.length; ++i) { b[2 * i] = t.charCodeAt(i) & 255; b[2 * i + 1] = t.charCodeAt(i) >> 8; }"
     " return b; })()", "aside"),
    ("a save as text", "'[SEC8]\\nglobal.clasico_avion=6\\n'", 6),
    ("a save as an ArrayBuffer", "new TextEncoder().encode('[SEC8]\\nglobal.clasico_avion=8\\n').buffer", 8),
    ("a save as a Blob", "new Blob(['[SEC8]\\nglobal.clasico_avion=9\\n'])", 9),
    ("a save past the size limit", "(() => { const b = new Uint8Array(16 * 1024 * 1024 + 1).fill(10);"
     " b.set(new TextEncoder().encode('[SEC8]\\nglobal.clasico_avion=5\\n')); return b; })()", "aside"),
    ("a value that is no file", "({ clasico_avion: 3 })", "aside"),
]


def stored_values(browser, site, out, results):
    """Each value put into the store as data.ini before a start, in one profile, one after
    the other: read, or set aside with its bytes while progress starts afresh and saving goes
    on; of what was set aside the newest three stay."""
    server = Server(site)
    page = Tab(browser, allowed_errors=[r"status of 404.*/(no-game-here|favicon\.ico)$"])
    try:
        for name, value, becomes in STORED_VALUES:
            # A page of the site that is not the game: the store is the site's, the game is off.
            page.navigate(server.url + "no-game-here")
            page.poll("document.readyState === 'complete' && location.pathname.endsWith('no-game-here')", 10)
            time.sleep(1.0)  # the game's last copy, made as it was left, lands first
            page.js(PUT_SAVE % value, timeout=60)
            before = page.js(STORE, timeout=60)
            put = before.get("data.ini") or {}
            page.navigate(server.url)
            state = page.wait_ready()
            if state.get("ready") is None:
                results.check(name, False, "the game did not start: %s" % state.get("error"))
                continue
            # The first save's copy replaces the stored value.
            copied = page.poll("(%s).then((s) => s['data.ini'] && s['data.ini'].type === 'Uint8Array' &&"
                               " s['data.ini'].sha !== %s && s['data.ini'].text.includes('tiempo_sec') ? s : null)"
                               % (STORE, json.dumps(put.get("sha"))), 15, 0.5)
            after = copied or {}
            if becomes == "aside":
                new = [k for k in after if ASIDE.match(k) and k not in before]
                kept = [after[k] for k in new]
                same = len(kept) == 1 and all(kept[0].get(f) == put.get(f) for f in ("type", "size", "sha", "json"))
                fresh = stored_craft(after.get("data.ini")) == 1 and bt.saved_craft(page.status()["save"]) == 1
                results.check("%s: set aside whole in IndexedDB, progress starts afresh and saving goes on" % name,
                              same and fresh and not page.js("Module.vextrelStatus().copy_failing"),
                              "set aside as %s (%s, put %s), saved craft %s" % (
                                  new, [(k.get("type"), k.get("size")) for k in kept],
                                  (put.get("type"), put.get("size")), stored_craft(after.get("data.ini"))))
            else:
                craft = bt.saved_craft(page.status()["save"])
                results.check("%s: read, and copied back as bytes" % name,
                              craft == becomes and stored_craft(after.get("data.ini")) == becomes,
                              "the game has clasico_avion %s, the store %s" % (craft, stored_craft(after.get("data.ini"))))
        aside = sorted(k for k in page.js(STORE, timeout=60) if ASIDE.match(k))
        results.check("of what was set aside, the newest three stay", len(aside) == 3, ", ".join(aside))
        results.check("stored values: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


# Run before the page's scripts: the storage's persist() noted, never granted before.
WRAP_PERSIST = """
window.persistAsked = 0;
(() => {
  const storage = navigator.storage;
  if (!storage) return;
  storage.persisted = () => Promise.resolve(false);
  storage.persist = () => { window.persistAsked++; return Promise.resolve(true); };
})();
"""

# Run before the page's scripts: the game starts on the level-complete screen, as after a
# stage won (the arguments the page hands the game, given one more).
START_WON = """
(() => {
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
    module = m;
    if (m && !(m.arguments || []).includes('--scene')) m.arguments = ['--scene', 'nivel_terminado'].concat(m.arguments || []);
  } });
})();
"""


def lasting_storage(browser, site, out, results):
    """persist() is asked once the player has progress, not for the play time alone, and once."""
    server = Server(site)
    page = Tab(browser, init_script=WRAP_PERSIST)
    try:
        start(page, server.url, results, "lasting storage")
        time.sleep(3.2)  # three saves of the play time alone
        before = page.js("window.persistAsked")
        choose_craft(page, 4)
        asked = page.poll("window.persistAsked === 1", 5)
        time.sleep(2.2)
        results.check("lasting storage is asked for once there is progress, and only once",
                      before == 0 and bool(asked) and page.js("window.persistAsked") == 1,
                      "before %s, after %s" % (before, page.js("window.persistAsked")))
        results.check("lasting storage: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


def home_screen_hint(browser, site, out, results):
    """An iPhone's browser, the game not installed: after a stage won, the sign of the two
    steps to the home screen; a tap closes it, and it never comes again."""
    server = Server(site)
    page = Tab(browser, init_script=WRAP_PERSIST + START_WON)
    try:
        page.call("Emulation.setUserAgentOverride", {"userAgent": IPHONE_UA, "platform": "iPhone"})
        page.navigate(server.url)
        if page.wait_ready().get("ready") is None:
            raise Stop("the game did not start as on an iPhone")
        early = page.js(HINT_SHOWN)
        page.tap((400, 120))  # the first-tap screen, where the result screen has no button
        shown = page.poll(HINT_SHOWN + " && document.body.dataset.screen === 'none'", 5)
        page.screenshot(os.path.join(out, "home-screen-hint.png"))
        results.check("iPhone: after a stage won the home-screen sign shows (not over the first-tap screen);"
                      " lasting storage is asked for", not early and bool(shown) and page.js("window.persistAsked") == 1,
                      "over the tap screen %s, shown %s, persist asked %s" % (early, shown, page.js("window.persistAsked")))
        page.touch(*element_centre(page, "home-hint"))
        closed = page.poll("!(%s)" % HINT_SHOWN, 3)
        scene = page.status()["scene"]
        page.reload()
        page.wait_ready()
        page.tap((400, 120))
        time.sleep(2.5)  # a save or two on the won stage's screen
        again = page.js(HINT_SHOWN)
        # Asked again for lasting storage: the won stage was seen after the reload too.
        seen = page.js("window.persistAsked") == 1
        results.check("a tap closes the sign, without reaching the game, and it never comes again",
                      bool(closed) and scene == "nivel_terminado" and seen and not again,
                      "closed %s, scene %s, stage won seen again %s, shown after a reload %s" % (closed, scene, seen, again))
        results.check("iPhone: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


def wasm_with_mark(wasm):
    """The same module with a custom section more: another build's code that runs alike."""
    name, payload = b"vextrel-next", b"next"
    body = bytes([len(name)]) + name + payload
    return wasm + b"\x00" + bytes([len(body)]) + body


def update_over_partial_cache(browser, site, out, results):
    """The first visit's caching was cut short (the old build's cache lacks vextrel.wasm),
    and a new build is on the host: the start must be the new build whole, never the old
    page with the new code, and the old build gives up its cache."""
    scratch = tempfile.mkdtemp(prefix="vextrel-site-")
    server = player = page = None
    try:
        served = bt.site_changed(site, {}, os.path.join(scratch, "site"))
        server = Server(served)
        player = Tab(browser)  # holds the profile
        page = Tab(browser, context=player.context)
        page.navigate(server.url)
        if page.wait_ready().get("ready") is None:
            raise Stop("the first build did not start")
        page.reload()
        if page.wait_ready().get("ready") is None or not page.js("!!navigator.serviceWorker.controller"):
            raise Stop("the first build is not served by the service worker on its second start")
        old = page.poll("(async () => { for (const name of await caches.keys()) {"
                        " const c = await caches.open(name);"
                        " if (await c.match('vextrel.wasm') && await c.match('vextrel.data')) return name; }"
                        " return null; })()", 20, 0.5)
        if not old:
            raise Stop("the first build was not kept")
        page.js("caches.open(%s).then((c) => c.delete('vextrel.wasm'))" % json.dumps(old))
        page.close()
        time.sleep(1.0)

        # The next build: another id, other code, a mark in its page.
        for name in ("service-worker.js", "index.html", "vextrel.wasm"):
            for stale in (name, name + ".gz"):
                if os.path.lexists(os.path.join(served, stale)):
                    os.remove(os.path.join(served, stale))
        with open(os.path.join(site, "service-worker.js")) as f:
            worker, n = re.subn(r"(const BUILD = ')([^']*)'", r"\1\2-next'", f.read())
        if n != 1:
            raise Stop("service-worker.js has no line const BUILD = '...'")
        with open(os.path.join(site, "index.html")) as f:
            index = f.read().replace("<head>", '<head>\n<meta name="vextrel-build" content="next">', 1)
        with open(os.path.join(site, "vextrel.wasm"), "rb") as f:
            wasm = wasm_with_mark(f.read())
        for name, data in (("service-worker.js", worker.encode()), ("index.html", index.encode()), ("vextrel.wasm", wasm)):
            with open(os.path.join(served, name), "wb") as f:
                f.write(data)

        page = Tab(browser, context=player.context,
                   allowed_errors=[r"status of 404.*vextrel\.wasm\?build="])  # the old build's file, asked for by its id
        page.navigate(server.url)
        state = page.wait_ready()
        marked = page.js("!!document.querySelector('meta[name=vextrel-build]')")
        code = page.js("Module.wasmBinary ? Module.wasmBinary.byteLength : null")
        results.check("an update over a partly kept build: the start is the new build whole, its page and its code",
                      state.get("ready") is not None and marked and code == len(wasm),
                      "ready %s, new page %s, code of %s bytes (new %d)" % (state.get("ready") is not None, marked, code, len(wasm)))
        given_up = page.poll("caches.keys().then((k) => !k.includes(%s))" % json.dumps(old), 20, 0.5)
        results.check("the old build, no longer on the host, gives up its cache", bool(given_up),
                      "caches %s" % page.js("caches.keys()"))
        results.check("the update over a partly kept build: no console error or exception", not page.errors,
                      "; ".join(page.errors[:3]))
    finally:
        for p in (page, player):
            if p:
                p.close()
        if server:
            server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


# ---------------------------------------------------------------------------------------


def main(argv=None):
    args = bt.arguments("The web build's progress in the browser's storage, in headless Chromium.", "storage-test", argv,
                        lambda ap: ap.add_argument("--only", help="run only the cases whose function name contains this"))
    parts = (full_storage, refused, missing_store, two_windows, stored_values, lasting_storage, home_screen_hint,
             update_over_partial_cache)
    return bt.run_parts("storage_test.py", args, [p for p in parts if not args.only or args.only in p.__name__],
                        WHOLE_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
