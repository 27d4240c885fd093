#!/usr/bin/python3
"""The web build in a real browser: headless Chromium, as a touch phone, over serve.py.

    tests/web/browser_test.py [--site build-web/site] [--out build-web/browser-test]

Plays the game as a person on an Android phone would: waits for the loading
screen to give way, passes the first-tap screen, taps from the menu through
the modes and the craft (choosing one other than the one saved) into a Rookie
level, starts it and fires; then hides the page, loses and restores the WebGL
context, reloads and finds the chosen craft still saved, and starts once more
with the server stopped, from the service worker's cache. Then, each in a
fresh profile: a desktop with a mouse; a new build on the host taking the
kept one's place; and the page's own failures (no WebAssembly, a missing
file, a script that throws, the runtime aborting, a host without the
isolation headers, which the service worker supplies, and one where nothing
can). Any exception or console error fails, unless the case expects it.

Screenshots go to --out. Prints one line per check and closes with
"N passed, N failed"; exits non-zero on any failure. Needs Debian's chromium
and nothing else: it speaks the DevTools protocol over a pipe.
"""

import argparse
import base64
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SERVE = os.path.join(ROOT, "tools", "web", "serve.py")
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
from pngkit import decode_png  # noqa: E402  (the art tools' reader, beside the pictures it reads)

PHONE_UA = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/156.0.0.0 Mobile Safari/537.36")
PHONE_UA_METADATA = {
    "brands": [{"brand": "Chromium", "version": "156"}],
    "fullVersion": "156.0.0.0", "platform": "Android", "platformVersion": "14",
    "architecture": "arm", "model": "Pixel 8", "mobile": True,
}
VIEW = {"width": 800, "height": 400, "deviceScaleFactor": 2, "mobile": True,
        "screenOrientation": {"type": "landscapePrimary", "angle": 90}}

READY_SECONDS = 60      # from navigation to the game's first frame
SCENE_SECONDS = 15      # for one tap to lead to the next screen
WHOLE_SECONDS = 420     # the whole run, whatever happens

# Where the game's buttons are on its logical 800 x 480 screen (src/game/screens/ and the
# committed replays in tests/replays/).
MENU_PLAY = (400, 270)
MODES_ROOKIE = (135, 180)
CRAFT_PLAY = (650, 405)
LEVEL_PANEL = (400, 300)
FIRE = (620, 300)
PAUSE_BUTTON = (772, 52)  # a running level's corner
PAUSE_RESUME = (300, 280)  # the overlay's play button


def craft_tile(n):
    """The centre of craft n's tile: five columns from (70, 195), 88 and 92 apart."""
    return (70 + 88 * ((n - 1) % 5), 195 + 92 * ((n - 1) // 5))


class Stop(Exception):
    """A step cannot go on; the message says why."""


class OutOfTime(Exception):
    """The whole run took too long."""


# ---------------------------------------------------------------------------------------
# Results


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print("PASS  %s%s" % (name, " (%s)" % detail if detail else ""), flush=True)
        else:
            self.failed += 1
            print("FAIL  %s%s" % (name, ": %s" % detail if detail else ""), flush=True)
        return ok

    @staticmethod
    def note(text):
        print("      %s" % text, flush=True)


# ---------------------------------------------------------------------------------------
# The server


class Server:
    def __init__(self, site, *options):
        self.log = tempfile.TemporaryFile(mode="w+")
        self.proc = subprocess.Popen(
            ["/usr/bin/python3", SERVE, "--dir", site, "--host", "127.0.0.1", "--port", "0", "--quiet", *options],
            stdout=subprocess.PIPE, stderr=self.log, text=True, start_new_session=True)
        STARTED.append(self.proc)
        line = read_line(self.proc.stdout, 10)
        match = re.search(r"(https?://\S+)", line or "")
        if not match:
            self.stop()
            self.log.seek(0)
            raise Stop("serve.py did not start: %s" % (self.log.read().strip() or line or "no output"))
        self.url = match.group(1)

    def stop(self):
        stop_process(self.proc)


def read_line(stream, seconds):
    """The first line of stream, or None after seconds."""
    lines = queue.Queue()
    threading.Thread(target=lambda: lines.put(stream.readline()), daemon=True).start()
    try:
        return lines.get(timeout=seconds)
    except queue.Empty:
        return None


# Every process the test starts, so that whatever happens main() can end them all.
STARTED = []


def stop_process(proc):
    """Ends proc and whatever it started (it leads its own process group)."""
    if proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(wait)
            return
        except subprocess.TimeoutExpired:
            pass


# ---------------------------------------------------------------------------------------
# Chromium over the DevTools protocol (--remote-debugging-pipe: JSON messages ending in NUL,
# read by the browser on fd 3, written on fd 4)


class Browser:
    def __init__(self, chromium):
        self.profile = tempfile.mkdtemp(prefix="vextrel-chromium-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "w+")
        to_browser = os.pipe()
        from_browser = os.pipe()

        def give_pipes():
            # Copies first: a pipe may already sit on fd 3 or 4, marked close-on-exec.
            a, b = os.dup(to_browser[0]), os.dup(from_browser[1])
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--user-data-dir=" + self.profile, "--remote-debugging-pipe", "--no-first-run",
             "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-extensions", "--mute-audio", "--disable-renderer-backgrounding",
             "--disable-background-timer-throttling", "--window-size=800,400", "about:blank"],
            preexec_fn=give_pipes, close_fds=False, stdin=subprocess.DEVNULL, stdout=self.log,
            stderr=subprocess.STDOUT, start_new_session=True)
        STARTED.append(self.proc)
        os.close(to_browser[0])
        os.close(from_browser[1])
        self.out, self.inp = to_browser[1], from_browser[0]
        self.lock = threading.Lock()
        self.next_id = 0
        self.replies = {}
        self.listeners = {}  # session id -> callable(method, params)
        self.closed = False
        threading.Thread(target=self.read, daemon=True).start()
        try:
            self.version = self.call("Browser.getVersion", timeout=30)["product"]
        except Stop:
            self.close()
            self.log.seek(0)
            raise Stop("chromium did not answer: %s" % " / ".join(self.log.read().strip().splitlines()[-3:]))

    def read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.inp, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            pending += chunk
            while b"\0" in pending:
                raw, pending = pending.split(b"\0", 1)
                self.dispatch(json.loads(raw))
        self.closed = True
        for reply in list(self.replies.values()):
            reply.put({"error": {"message": "chromium went away"}})

    def dispatch(self, message):
        if "id" in message:
            reply = self.replies.pop(message["id"], None)
            if reply:
                reply.put(message)
            return
        listener = self.listeners.get(message.get("sessionId"))
        if listener:
            try:
                listener(message["method"], message.get("params", {}), message.get("sessionId"))
            except Exception as e:  # a bug here, or a closed stdout, must not kill the reader
                try:
                    print("      (event handler: %r)" % e, flush=True)
                except OSError:
                    pass

    def send(self, method, params=None, session=None):
        """Sends without waiting: for the reader thread, which cannot wait for itself."""
        with self.lock:
            self.next_id += 1
            message = {"id": self.next_id, "method": method, "params": params or {}}
            if session:
                message["sessionId"] = session
            reply = queue.Queue(1)
            self.replies[self.next_id] = reply
            try:
                os.write(self.out, json.dumps(message).encode() + b"\0")
            except OSError:
                raise Stop("chromium went away")
        return reply

    def call(self, method, params=None, session=None, timeout=20):
        reply = self.send(method, params, session)
        try:
            message = reply.get(timeout=timeout)
        except queue.Empty:
            raise Stop("%s: no answer in %d s" % (method, timeout))
        if "error" in message:
            raise Stop("%s: %s" % (method, message["error"].get("message")))
        return message["result"]

    def close(self):
        try:
            if not self.closed:
                self.send("Browser.close")
                self.proc.wait(5)
        except (Stop, subprocess.TimeoutExpired):
            pass
        stop_process(self.proc)
        for fd in (self.out, self.inp):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab in a fresh profile (browser context) of its own, emulating an Android phone."""

    def __init__(self, browser, allowed_errors=(), init_script=None, context=None, phone=True):
        """A tab in a new profile, or in the given one (another tab of the same player); a
        phone, or as it comes (a desktop with a mouse)."""
        self.browser = browser
        self.allowed = [re.compile(p) for p in allowed_errors]
        self.errors = []        # console errors and exceptions, as text
        self.bytes = 0          # encodedDataLength of every finished request
        self.requests = 0
        self.sessions = set()
        self.owns_context = context is None
        self.context = context or browser.call("Target.createBrowserContext", {"disposeOnDetach": True})["browserContextId"]
        self.target = browser.call("Target.createTarget", {"url": "about:blank", "browserContextId": self.context})["targetId"]
        self.session = browser.call("Target.attachToTarget", {"targetId": self.target, "flatten": True})["sessionId"]
        self.watch(self.session)
        for method in ("Page.enable", "Runtime.enable", "Log.enable", "Network.enable"):
            self.call(method)
        if phone:
            self.call("Emulation.setDeviceMetricsOverride", VIEW)
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self.call("Emulation.setUserAgentOverride", {"userAgent": PHONE_UA, "platform": "Linux armv8l",
                                                         "userAgentMetadata": PHONE_UA_METADATA})
        # The game's threads and the service worker: their errors count too.
        self.call("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": False, "flatten": True})
        if init_script:
            self.call("Page.addScriptToEvaluateOnNewDocument", {"source": init_script})

    def call(self, method, params=None, timeout=20):
        return self.browser.call(method, params, self.session, timeout)

    def watch(self, session):
        self.sessions.add(session)
        self.browser.listeners[session] = self.on_event

    def on_event(self, method, params, session):
        if method == "Target.attachedToTarget":
            child = params["sessionId"]
            self.watch(child)
            for m in ("Runtime.enable", "Log.enable", "Network.enable", "Runtime.runIfWaitingForDebugger"):
                self.browser.send(m, {}, child)
        elif method == "Runtime.exceptionThrown":
            d = params["exceptionDetails"]
            text = d.get("exception", {}).get("description") or d.get("text", "")
            self.error("exception: %s (%s:%s)" % (text.splitlines()[0] if text else "?", d.get("url", ""), d.get("lineNumber", "")))
        elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            args = " ".join(str(a.get("value", a.get("description", a.get("type")))) for a in params.get("args", []))
            self.error("console.%s: %s" % (params["type"], args))
        elif method == "Log.entryAdded" and (params["entry"]["level"] == "error" or
                                             params["entry"].get("source") == "intervention"):
            e = params["entry"]
            self.error("log (%s): %s %s" % (e.get("source"), e.get("text"), e.get("url", "")))
        elif method == "Network.loadingFinished":
            self.bytes += params.get("encodedDataLength", 0)
            self.requests += 1
        elif method == "Page.javascriptDialogOpening":
            self.browser.send("Page.handleJavaScriptDialog", {"accept": True}, session)

    def error(self, text):
        if any(p.search(text) for p in self.allowed):
            return
        self.errors.append(text)
        print("      ! %s" % text, flush=True)

    def js(self, expression, timeout=20):
        """The value of a JavaScript expression (awaited if a promise)."""
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            d = result["exceptionDetails"]
            raise Stop("in the page: %s" % (d.get("exception", {}).get("description") or d.get("text")))
        return result["result"].get("value")

    def poll(self, expression, seconds, step=0.1):
        """Evaluates expression until it is truthy; returns that value, or the last one."""
        end = time.time() + seconds
        value = None
        while True:
            try:
                value = self.js(expression)
            except Stop:
                value = None  # between documents during a navigation
            if value or time.time() > end:
                return value
            time.sleep(step)

    def navigate(self, url):
        self.bytes = self.requests = 0
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.bytes = self.requests = 0
        # Marks the document that goes, so that what follows waits for the one that comes.
        self.js("window.vextrelLeaving = true")
        self.call("Page.reload", {"ignoreCache": False})

    def wait_ready(self):
        """Waits for the first frame or the error screen: {ready, error, progress, screen}."""
        return self.poll("!window.vextrelLeaving && (window.vextrelReadyAt !== undefined || window.vextrelError !== undefined) ? "
                         "{ready: window.vextrelReadyAt, error: window.vextrelError, progress: window.vextrelProgress,"
                         " screen: document.body.dataset.screen, isolated: crossOriginIsolated,"
                         " navigation: performance.getEntriesByType('navigation')[0].type} : null",
                         READY_SECONDS, 0.1) or {}

    def status(self):
        return self.js("Module.vextrelStatus()")

    # Touch, in CSS pixels of the page, or in the game's logical coordinates.

    def view(self):
        """The game's 800 x 480 view in CSS pixels [left, top, width, height]: letterboxed into
        the canvas less its safe-area insets (a notch), as the game places it."""
        r = self.js("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                    " const p = document.getElementById('safe-area');"
                    " const s = p ? getComputedStyle(p) : null; const n = (v) => s ? parseFloat(v) || 0 : 0;"
                    " return [r.left, r.top, r.width, r.height,"
                    "         n(s && s.paddingLeft), n(s && s.paddingTop), n(s && s.paddingRight), n(s && s.paddingBottom)]; })()")
        left, top, width, height, il, it, ir, ib = r
        if width - il - ir < 1 or height - it - ib < 1:
            il = it = ir = ib = 0
        w, h = width - il - ir, height - it - ib
        k = min(w / 800, h / 480)
        return [left + il + (w - 800 * k) / 2, top + it + (h - 480 * k) / 2, 800 * k, 480 * k]

    def to_css(self, lx, ly):
        """A logical point (800 x 480) in CSS pixels."""
        x, y, w, h = self.view()
        return x + lx * w / 800, y + ly * h / 480

    def back(self):
        """The phone's back gesture, as the browser's own back: one history entry back."""
        h = self.call("Page.getNavigationHistory")
        i = h["currentIndex"]
        if i == 0:
            raise Stop("no history entry to go back to")
        self.call("Page.navigateToHistoryEntry", {"entryId": h["entries"][i - 1]["id"]})

    def address(self):
        h = self.call("Page.getNavigationHistory")
        return h["entries"][h["currentIndex"]]["url"]

    def touch(self, x, y, hold=0.1):
        point = {"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(hold)  # a few frames, as a finger stays down
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap(self, logical, hold=0.1):
        self.touch(*self.to_css(*logical), hold=hold)

    def click(self, logical):
        x, y = self.to_css(*logical)
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
            time.sleep(0.1)

    def screenshot(self, path=None, game_area_scale=None):
        """Saves a PNG of the page; with game_area_scale, returns the game's letterboxed area
        at that scale as PNG bytes instead."""
        params = {"format": "png"}
        if game_area_scale:
            x0, y0 = self.to_css(0, 0)
            x1, y1 = self.to_css(800, 480)
            params["clip"] = {"x": x0, "y": y0, "width": x1 - x0, "height": y1 - y0, "scale": game_area_scale}
        data = base64.b64decode(self.call("Page.captureScreenshot", params, timeout=30)["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def close(self):
        for session in self.sessions:
            self.browser.listeners.pop(session, None)
        try:
            if self.owns_context:
                self.browser.call("Target.disposeBrowserContext", {"browserContextId": self.context})
            else:
                self.browser.call("Target.closeTarget", {"targetId": self.target})
        except Stop:
            pass


# ---------------------------------------------------------------------------------------
# Pictures


def column_brightness(png, x0, x1, scale):
    """The mean brightness (0..765) of the page's columns x0..x1 (CSS px) of a screenshot
    taken at `scale` device pixels a CSS pixel."""
    width, height, channels, rows = decode_png(png)
    total = count = 0
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(int(x0 * scale), min(width, int(x1 * scale))):
            total += sum(row[x * channels:x * channels + 3])
            count += 1
    return total / max(1, count)


def colour_count(png):
    """How many different colours a PNG has (up to a few thousand sampled pixels)."""
    width, height, channels, rows = decode_png(png)
    colours = set()
    for y in range(0, height, max(1, height // 60)):
        row = rows[y]
        for x in range(0, width, max(1, width // 100)):
            colours.add(row[x * channels:x * channels + 3])
    return len(colours)


# ---------------------------------------------------------------------------------------
# The game, played


def wait_scene(page, scene, seconds=SCENE_SECONDS):
    return page.poll("Module.vextrelStatus && Module.vextrelStatus().scene === %s" % json.dumps(scene), seconds)


def tap_until(page, logical, condition, what, seconds=SCENE_SECONDS):
    """Taps at a logical point until the JavaScript condition holds: a screen's buttons only
    answer about a second after it opens, so an early tap is lost and needs repeating."""
    end = time.time() + seconds
    while time.time() < end:
        page.tap(logical)
        if page.poll(condition, 1.5):
            return True
    raise Stop("no %s after tapping (%d, %d) for %d s (scene %s)" % (what, logical[0], logical[1], seconds,
                                                                     page.status().get("scene")))


def scene_is(name):
    return "Module.vextrelStatus().scene === %s" % json.dumps(name)


# The craft's line in data.ini: "clasico_avion=3", or with a prefix, "global.clasico_avion=3".
CRAFT_LINE = r"^\s*(?:[\w.]*\.)?clasico_avion\s*=\s*(\d+)\s*$"


def saved_craft(save):
    match = re.search(CRAFT_LINE, save or "", re.M)
    return int(match.group(1)) if match else None


# Run in the page before its scripts: notes each width the loading bar's fill takes (in % of
# the bar; 96 is full).
WATCH_BAR = """
window.barWidths = [];
document.addEventListener('DOMContentLoaded', () => {
  const fill = document.getElementById('bar-fill');
  if (!fill) return;
  new MutationObserver(() => window.barWidths.push(parseFloat(fill.style.width) || 0))
    .observe(fill, { attributes: true, attributeFilter: ['style'] });
});
"""


def say_ready(label, state, page):
    print("      %s: ready %.2f s after navigation start, %.1f MB over the network in %d requests"
          % (label, state["ready"] / 1000, page.bytes / 1e6, page.requests), flush=True)


def pass_first_tap(page, results, label, mouse=False):
    """Taps (or clicks) the first-tap screen where the menu's Play is behind it; the tap must
    reach the page's handler (audio resumed once) and not the game (still in the menu)."""
    if not results.check("%s: the menu is up behind the first-tap screen" % label,
                         wait_scene(page, "menu", 20) and page.js("document.body.dataset.screen") == "tap",
                         "scene %s, screen %s" % (page.status().get("scene"), page.js("document.body.dataset.screen"))):
        raise Stop("no first-tap screen over the menu")
    # Until its buttons answer, a tap that leaked through would go unnoticed: wait for them.
    armed_at = page.status()["frame"] + 90
    page.poll("Module.vextrelStatus().frame >= %d" % armed_at, 5)
    page.js("(() => { const resume = Module.vextrelResumeAudio; window.resumed = 0;"
            " Module.vextrelResumeAudio = function () { window.resumed++; return resume.apply(this, arguments); }; })()")
    if mouse:
        page.click(MENU_PLAY)
    else:
        page.tap(MENU_PLAY)
    gone = page.poll("!document.getElementById('tap') && document.body.dataset.screen === 'none'", 3)
    time.sleep(1.5)  # long enough for Play's press to change the screen, had it got through
    st = page.status()
    resumed = page.js("window.resumed")
    results.check("%s: the first tap resumes audio, goes away and does not reach the game" % label,
                  gone and resumed == 1 and st["scene"] == "menu",
                  "screen gone %s, audio resumed %s times, scene %s" % (bool(gone), resumed, st["scene"]))
    fullscreen = page.js("!!document.fullscreenElement")
    results.note("fullscreen after the first tap: %s" % ("yes" if fullscreen else "no (refused here)"))


def play(browser, site, out, results):
    """The game from a fresh profile to a level and back after a reload, then offline."""
    server = Server(site)
    page = Page(browser, init_script=WATCH_BAR)
    try:
        page.navigate(server.url)
        state = page.wait_ready()
        if not results.check("the game loads and shows its first frame within %d s" % READY_SECONDS,
                             state.get("ready") is not None, state.get("error") or "screen %s" % state.get("screen")):
            page.screenshot(os.path.join(out, "not-ready.png"))
            return
        say_ready("first start", state, page)
        widths = page.js("window.barWidths") or []
        during_download = [w for w in widths if w < 0.85 * 96]
        results.check("the loading bar moves forward while the files come, fills, and gives way to the first-tap screen",
                      widths == sorted(widths) and len(set(during_download)) >= 3 and widths[-1:] == [96]
                      and state["screen"] == "tap" and state["isolated"],
                      "%d steps, %d while downloading, last %s%%; screen %s, isolated %s"
                      % (len(widths), len(set(during_download)), widths[-1:], state["screen"], state["isolated"]))
        page.screenshot(os.path.join(out, "first-tap.png"))
        st = page.status()
        results.check("the game sees a touch screen on Android", st["touch"] is True and st["os"] == "android",
                      "touch %s, os %s" % (st["touch"], st["os"]))

        pass_first_tap(page, results, "first start")

        # Menu, modes, craft: a craft other than the saved one, so the save must change.
        tap_until(page, MENU_PLAY, scene_is("modos"), "mode selection")
        tap_until(page, MODES_ROOKIE, scene_is("clasico_seleccion_avion"), "craft selection")
        before = saved_craft(page.status()["save"]) or 1
        craft = 4 if before != 4 else 5
        tap_until(page, craft_tile(craft),
                  "%s.exec(Module.vextrelStatus().save)?.[1] === '%d'" % ("/" + CRAFT_LINE + "/m", craft), "craft %d saved" % craft)
        results.check("choosing craft %d on the craft screen saves it" % craft, True, "was %d" % before)
        tap_until(page, CRAFT_PLAY, scene_is("room_nivel"), "level")

        # The level runs: frames go on, the start panel takes a tap, holding the right half fires.
        f0 = page.status()["frame"]
        time.sleep(1.5)  # the panel, like any button, answers a second after it opens
        f1 = page.status()["frame"]
        page.tap(LEVEL_PANEL)
        time.sleep(0.5)
        page.tap(FIRE, hold=1.0)
        st = page.status()
        shot = page.screenshot(game_area_scale=0.25)
        page.screenshot(os.path.join(out, "level.png"))
        colours = colour_count(shot)
        results.check("the level runs and is drawn", f1 > f0 and st["scene"] in ("room_nivel", "avion_destruido", "nivel_terminado")
                      and colours > 1, "frames %d -> %d, scene %s, %d colours" % (f0, f1, st["scene"], colours))

        pause_by_touch(page, out, results)
        tilt(page, results)
        hidden(page, out, results)
        context_loss(page, out, results)

        # Reload: the saved craft is still there.
        page.reload()
        state = page.wait_ready()
        if not results.check("after a reload the game is ready again", state.get("ready") is not None,
                             state.get("error") or "screen %s" % state.get("screen")):
            return
        say_ready("reload", state, page)
        pass_first_tap(page, results, "after the reload")
        save = page.status()["save"]
        results.check("the chosen craft is still saved after the reload", saved_craft(save) == craft,
                      "clasico_avion %s" % saved_craft(save))

        offline(page, server, results)
        results.check("no exception or console error while playing", not page.errors, "; ".join(page.errors[:5]))
    finally:
        page.close()
        server.stop()


def desktop(browser, site, out, results):
    """A desktop browser with a mouse: the first-tap screen takes a click, which does not
    reach the game, and the next click does; no fullscreen is asked for."""
    server = Server(site)
    page = Page(browser, phone=False)
    try:
        page.navigate(server.url)
        state = page.wait_ready()
        if not results.check("desktop: the game starts", state.get("ready") is not None,
                             state.get("error") or "screen %s" % state.get("screen")):
            return
        pass_first_tap(page, results, "desktop", mouse=True)
        end = time.time() + SCENE_SECONDS
        while time.time() < end and not page.poll(scene_is("modos"), 1.5):
            page.click(MENU_PLAY)
        st = page.status()
        results.check("desktop: after it, a click on Play reaches the game, without fullscreen",
                      st["scene"] == "modos" and not page.js("!!document.fullscreenElement") and st["touch"] is False,
                      "scene %s, touch %s" % (st["scene"], st["touch"]))
        results.check("desktop: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


def tilt(page, results):
    """The phone's motion readings steer: held in landscape (the emulated screen is turned
    90 degrees), the device's y axis runs along the screen's width, with the accelerometer's
    dead zone of 0.5 m/s2 around level."""
    for y, want in ((3.0, 1), (-3.0, -1), (0.2, 0), (-9.0, -1), (0.0, 0)):
        page.js("window.dispatchEvent(new DeviceMotionEvent('devicemotion', "
                "{accelerationIncludingGravity: {x: 0, y: %s, z: 9.5}}))" % y)
        steered = page.poll("Module.vextrelStatus().tilt === %d" % want, 2)
        results.check("a motion reading of %+.1f along the screen's width steers %+d" % (y, want), steered is True,
                      "tilt %s" % page.status().get("tilt"))


def pause_by_touch(page, out, results):
    """The corner button pauses a running level and the overlay's play button resumes it."""
    if page.status()["scene"] != "room_nivel":
        results.note("the level had ended before the pause could be tried")
        return
    page.tap(PAUSE_BUTTON)
    held = page.poll("Module.vextrelStatus().held", 3)
    page.screenshot(os.path.join(out, "paused.png"))
    results.check("a tap on the corner button pauses the level", held is True)
    page.tap(PAUSE_RESUME)
    results.check("a tap on the overlay's play button resumes it",
                  page.poll("Module.vextrelStatus().held === false", 3) is True)


def hidden(page, out, results):
    """Another tab in front hides the page, as a phone's home button does: the game must
    pause, and go on when it comes back; a running level comes back under its pause
    overlay, so it never plays on under the player's fingers."""
    running_level = page.status()["scene"] == "room_nivel"
    tab = page.browser.call("Target.createTarget", {"url": "about:blank", "browserContextId": page.context})["targetId"]
    try:
        went = page.poll("document.visibilityState === 'hidden'", 3)
        if not went:
            results.note("this browser keeps the page visible behind another tab: pause not checked")
            return
        paused = page.poll("Module.vextrelStatus().paused", 3)
        results.check("the game pauses when the page is hidden", paused is True)
    finally:
        page.browser.call("Target.closeTarget", {"targetId": tab})
    if page.poll("document.visibilityState === 'visible'", 3):
        running = page.poll("!Module.vextrelStatus().paused", 3)
        f0 = page.status()["frame"]
        time.sleep(0.5)
        f1 = page.status()["frame"]
        results.check("the game goes on when the page shows again", running is True and f1 > f0,
                      "paused %s, frames %d -> %d" % (not running, f0, f1))
        if running_level:
            held = page.poll("Module.vextrelStatus().held", 3)
            page.screenshot(os.path.join(out, "back-from-hidden.png"))
            results.check("the level comes back paused, under its overlay", held is True)
            page.tap(PAUSE_RESUME)
            page.poll("Module.vextrelStatus().held === false", 3)


def context_loss(page, out, results):
    """The WebGL context lost (as a phone does under memory pressure) and given back: the
    game must draw again, and something other than one colour."""
    found = page.js("(() => { const canvas = document.getElementById('canvas');"
                    " const gl = Module.ctx || canvas.getContext('webgl2') || canvas.getContext('webgl');"
                    " const lose = gl && gl.getExtension('WEBGL_lose_context');"
                    " if (!lose) return false; window.loseContext = lose; lose.loseContext(); return true; })()")
    if not results.check("the game's canvas has a WebGL context that can be lost", found):
        return
    time.sleep(0.5)
    page.js("window.loseContext.restoreContext()")
    time.sleep(0.5)
    s0 = page.status()["shown"]
    time.sleep(1.0)
    s1 = page.status()["shown"]
    shot = page.screenshot(game_area_scale=0.25)
    page.screenshot(os.path.join(out, "after-context-loss.png"))
    colours = colour_count(shot)
    lost = page.js("(Module.ctx || document.getElementById('canvas').getContext('webgl2') ||"
                   " document.getElementById('canvas').getContext('webgl')).isContextLost()")
    results.check("after the WebGL context comes back the game draws again", s1 > s0 and colours > 1 and not lost,
                  "frames shown %d -> %d, %d colours, context lost %s" % (s0, s1, colours, lost))


def offline(page, server, results):
    """The server stops; a reload starts the game from the service worker's cache."""
    kept = page.poll("(async () => { for (const name of await caches.keys()) {"
                     " const cache = await caches.open(name);"
                     " if (await cache.match('vextrel.wasm') && await cache.match('vextrel.data')"
                     "     && await cache.match('vextrel.js') && await cache.match('./')) return name; }"
                     " return null; })()", 20, 0.5)
    if not results.check("the service worker keeps the game's files", bool(kept), kept or "not in any cache after 20 s"):
        return
    server.stop()
    # With the server gone, the browser's check for a new service worker fails, as it does
    # on a phone offline; that one message is the browser's, not the page's.
    page.allowed.append(re.compile(r"service-worker\.js|ERR_CONNECTION_REFUSED"))
    page.reload()
    state = page.wait_ready()
    if results.check("with the server stopped the game starts from the cache",
                     state.get("ready") is not None and wait_scene(page, "menu", 20),
                     state.get("error") or "screen %s" % state.get("screen")):
        say_ready("offline start", state, page)


# ---------------------------------------------------------------------------------------
# A phone in the hand: its back, its notch, thumbs, turning it upright, sleep, fast displays


PLAYING = "Module.vextrelStatus().playing === true"
HELD = "Module.vextrelStatus().held === true"

# Run before the page's scripts: the Screen Wake Lock API replaced by one that notes what the
# page asks of it (the real one depends on the browser's permission).
WRAP_WAKE_LOCK = """
window.wakeLog = [];
window.wakeHeld = 0;
(() => {
  const fake = { request(type) {
    window.wakeLog.push('request ' + type);
    window.wakeHeld++;
    const listeners = [];
    let released = false;
    return Promise.resolve({ type, get released() { return released; },
      addEventListener(name, f) { if (name === 'release') listeners.push(f); },
      release() { if (!released) { released = true; window.wakeHeld--; window.wakeLog.push('release');
                                   listeners.forEach((f) => f()); } return Promise.resolve(); } });
  } };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => fake });
})();
"""

# Run before the page's scripts: animation frames at 250 a second, as a 240 Hz display gives.
FAST_FRAMES = """
window.animationFrames = 0;
window.requestAnimationFrame = (f) => setTimeout(() => { window.animationFrames++; f(performance.now()); }, 4);
"""


def phone(width, height, ratio=2.0, upright=False):
    return {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary", "angle": 0} if upright
            else {"type": "landscapePrimary", "angle": 90}}


def started(browser, site, label, results, view=None, init_script=None, insets=None):
    """A fresh phone at the menu past its first tap: (server, page)."""
    server = Server(site)
    page = Page(browser, init_script=init_script)
    try:
        if view:
            page.call("Emulation.setDeviceMetricsOverride", view)
        if insets:
            page.call("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
        page.navigate(server.url)
        state = page.wait_ready()
        if state.get("ready") is None:
            raise Stop("%s: the game did not start: %s" % (label, state.get("error") or "screen %s" % state.get("screen")))
        pass_first_tap(page, results, label)
    except BaseException:
        page.close()
        server.stop()
        raise
    return server, page


def to_level(page):
    """From the menu into a running Rookie level."""
    tap_until(page, MENU_PLAY, scene_is("modos"), "mode selection")
    tap_until(page, MODES_ROOKIE, scene_is("clasico_seleccion_avion"), "craft selection")
    tap_until(page, CRAFT_PLAY, scene_is("room_nivel"), "level")
    tap_until(page, LEVEL_PANEL, PLAYING, "running level")


def back_gesture(browser, site, out, results):
    """The phone's back walks the game's own screens, never out of the page, except twice
    on the menu: a back on the mode screen goes to the menu; in a running level a first back
    pauses it and a second goes to the menu; on the menu a first back stays (saved), a second
    within two seconds leaves, and one after them stays again."""
    server, page = started(browser, site, "back", results)
    try:
        address = page.address()
        tap_until(page, MENU_PLAY, scene_is("modos"), "mode selection")
        page.back()
        results.check("back on the mode screen goes to the menu, in the page",
                      bool(page.poll(scene_is("menu"), 3)) and page.address() == address,
                      "scene %s, address %s" % (page.status()["scene"], page.address()))
        to_level(page)
        page.back()
        results.check("the first back in a running level pauses it",
                      bool(page.poll(HELD, 3)) and page.status()["scene"] == "room_nivel",
                      "scene %s, held %s" % (page.status()["scene"], page.status()["held"]))
        page.screenshot(os.path.join(out, "back-paused.png"))
        page.back()
        results.check("a back on the pause overlay goes to the menu", bool(page.poll(scene_is("menu"), 3)),
                      "scene %s" % page.status()["scene"])
        time.sleep(1.5)  # the menu's buttons arm; no back is due any more
        saves = page.js("Module.vextrelStatus().save")
        page.js("window.savedBefore = Module.vextrelStatus().save.length")
        page.back()
        time.sleep(0.5)
        stays = page.status()["scene"] == "menu" and page.address().startswith(server.url.rstrip("/"))
        results.check("a first back on the menu stays in the game, its state saved",
                      stays and bool(page.status()["save"]) and saves is not None,
                      "scene %s, address %s" % (page.status()["scene"], page.address()))
        time.sleep(2.5)  # past the two seconds: the next back is a first one again
        page.back()
        time.sleep(0.5)
        results.check("a back more than two seconds later stays too",
                      page.address().startswith(server.url.rstrip("/")) and page.status()["scene"] == "menu",
                      page.address())
        page.back()
        left = page.poll("location.href === 'about:blank'", 5)
        results.check("a second back within two seconds leaves the page", bool(left), page.address())
        results.check("back: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


def notch_and_thumbs(browser, site, out, results):
    """A 16:9 phone at 640 x 360 with a notch on each side (40 px insets): the view sits
    inside the safe area, its bars show the scene's backdrop, the pause button's touch area
    is a thumb's size and clear of the notch, and fire, boost and a tap on pause act together;
    then the screen's wake lock in play and the phone turned upright."""
    insets = {"left": 40, "right": 40, "top": 0, "bottom": 0}
    server, page = started(browser, site, "notch", results, view=phone(640, 360), init_script=WRAP_WAKE_LOCK,
                           insets=insets)
    try:
        time.sleep(0.5)
        shot = page.screenshot()
        with open(os.path.join(out, "notch-menu.png"), "wb") as f:
            f.write(shot)
        # Under the notch (x 25..35 CSS px) the menu's sky shows dimmed, not black; just inside
        # the safe area (45..55) it shows whole. Without the insets the view would reach x 20.
        under, inside = (column_brightness(shot, x0, x1, 2.0) for x0, x1 in ((25, 35), (45, 55)))
        results.check("the view lies inside the safe area and the notch shows the backdrop dimmed",
                      0 < under < 0.6 * inside, "brightness under the notch %.1f, inside %.1f" % (under, inside))
        to_level(page)
        # The pause button's touch area: its corners, a thumb's size, clear of the notch.
        left, top = page.to_css(724, 22)
        right, bottom = page.to_css(800, 96)
        results.check("the pause button's touch area is at least 48 CSS px and clear of the notch",
                      right - left >= 48 and bottom - top >= 48 and right <= 600.5,
                      "%.1f x %.1f CSS px, right edge %.1f" % (right - left, bottom - top, right))
        results.check("the screen is kept awake while the level is played",
                      bool(page.poll("window.wakeHeld === 1", 3)), "log %s" % page.js("window.wakeLog"))
        shot = page.screenshot()
        with open(os.path.join(out, "notch-level.png"), "wb") as f:
            f.write(shot)
        # Two thumbs held, fire on the right and boost on the left, and a third finger on pause.
        fire, boost, pause = page.to_css(560, 330), page.to_css(200, 330), page.to_css(772, 52)
        held = [{"x": boost[0], "y": boost[1], "id": 1}, {"x": fire[0], "y": fire[1], "id": 2}]
        page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": held})
        time.sleep(0.4)
        page.call("Input.dispatchTouchEvent", {"type": "touchStart",
                                               "touchPoints": held + [{"x": pause[0], "y": pause[1], "id": 3}]})
        time.sleep(0.12)
        # The protocol lifts the points a touchEnd names (all of them when it names none).
        page.call("Input.dispatchTouchEvent", {"type": "touchEnd",
                                               "touchPoints": [{"x": pause[0], "y": pause[1], "id": 3}]})
        paused = page.poll(HELD, 2)
        page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        results.check("a third finger's tap on pause pauses the level while fire and boost are held", bool(paused))
        results.check("the wake lock is let go on the pause", bool(page.poll("window.wakeHeld === 0", 3)),
                      "log %s" % page.js("window.wakeLog"))
        page.tap(PAUSE_RESUME)
        results.check("resumed, the screen is kept awake again",
                      bool(page.poll(PLAYING, 3)) and bool(page.poll("window.wakeHeld === 1", 3)),
                      "log %s" % page.js("window.wakeLog"))
        # Hidden, the lock goes with the page; shown again, the level waits paused, and the
        # lock comes back with the play.
        tab = page.browser.call("Target.createTarget", {"url": "about:blank", "browserContextId": page.context})["targetId"]
        went = page.poll("document.visibilityState === 'hidden'", 3)
        let_go = page.poll("window.wakeHeld === 0", 3)
        asked = page.js("window.wakeLog.length")
        page.browser.call("Target.closeTarget", {"targetId": tab})
        if went and page.poll("document.visibilityState === 'visible'", 3):
            waits = page.poll(HELD, 3)
            time.sleep(0.3)
            asked_while_paused = page.js("window.wakeLog.length") - asked
            page.tap(PAUSE_RESUME)
            results.check("hidden, the wake lock is let go, not taken while the level waits paused, and taken again"
                          " when play goes on", bool(let_go) and bool(waits) and asked_while_paused == 0
                          and bool(page.poll("window.wakeHeld === 1", 3)), "log %s" % page.js("window.wakeLog"))

        # Upright: the sign over the dimmed game, which stands still; turned back, the overlay.
        page.call("Emulation.setDeviceMetricsOverride", phone(360, 640, upright=True))
        sign = page.poll("getComputedStyle(document.getElementById('turn')).display !== 'none'"
                         " && Module.vextrelStatus().paused", 3)
        f0 = page.status()["frame"]
        time.sleep(0.5)
        f1 = page.status()["frame"]
        page.screenshot(os.path.join(out, "upright.png"))
        results.check("held upright, the turning sign shows and the game stands still",
                      bool(sign) and f1 == f0 and page.js("window.wakeHeld") == 0,
                      "sign %s, frames %d -> %d, wake %s" % (sign, f0, f1, page.js("window.wakeHeld")))
        page.call("Emulation.setDeviceMetricsOverride", phone(640, 360))
        back = page.poll("getComputedStyle(document.getElementById('turn')).display === 'none'"
                         " && !Module.vextrelStatus().paused", 3)
        results.check("turned back, the level waits under its pause overlay",
                      bool(back) and bool(page.poll(HELD, 2)), "status %s" % page.status())
        page.tap(PAUSE_RESUME)
        page.poll(PLAYING, 3)

        # A lost drawing context pauses the level as a hide does; the overlay once it is back.
        lose = page.js("(() => { const c = document.getElementById('canvas');"
                       " const gl = Module.ctx || c.getContext('webgl2') || c.getContext('webgl');"
                       " const x = gl && gl.getExtension('WEBGL_lose_context');"
                       " if (!x) return false; window.loseContext = x; x.loseContext(); return true; })()")
        if lose:
            stood = page.poll("Module.vextrelStatus().paused", 2)
            time.sleep(0.2)  # the one frame that shows the pause
            f0 = page.status()["frame"]
            time.sleep(0.5)
            f1 = page.status()["frame"]
            page.js("window.loseContext.restoreContext()")
            came = page.poll("!Module.vextrelStatus().paused", 3)
            results.check("a lost drawing context stops the level, which waits paused once it is back",
                          bool(stood) and f0 == f1 and bool(came) and bool(page.poll(HELD, 2)),
                          "stood %s, frames %d -> %d, back %s, held %s" % (stood, f0, f1, came, page.status()["held"]))
        results.check("notch: no console error or exception", not page.errors, "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


def fast_display(browser, site, out, results):
    """A display that gives 250 animation frames a second: the game still runs 60 frames a
    second of wall time."""
    server, page = started(browser, site, "fast display", results, init_script=FAST_FRAMES)
    try:
        a0, f0, t0 = page.js("[window.animationFrames, Module.vextrelStatus().frame, performance.now()]")
        time.sleep(3)
        a1, f1, t1 = page.js("[window.animationFrames, Module.vextrelStatus().frame, performance.now()]")
        seconds = (t1 - t0) / 1000
        rate, calls = (f1 - f0) / seconds, (a1 - a0) / seconds
        results.check("at %.0f animation frames a second the game runs 60 frames a second" % calls,
                      calls > 100 and 57 <= rate <= 63, "%.1f frames a second" % rate)
    finally:
        page.close()
        server.stop()


# Run before the page's scripts: a plain ratio of 3 the page cannot cap, for the figures.
UNCAPPED_RATIO = "Object.defineProperty(window, 'devicePixelRatio', { configurable: true, value: 3 });"


def pixel_ratio(browser, site, out, results):
    """At a device pixel ratio of 3 (915 x 412), the canvas holds no more than 2 pixels a CSS
    pixel. Noted beside it: the frames shown a second in a level with fire held and the
    animation frame's time, at 2, at 3 and at 3 uncapped."""
    for label, ratio, script in (("DPR 2", 2.0, None), ("DPR 3", 3.0, None), ("DPR 3 uncapped", 3.0, UNCAPPED_RATIO)):
        server, page = started(browser, site, label, results, view=phone(915, 412, ratio), init_script=script)
        try:
            to_level(page)
            width, css = page.js("[document.getElementById('canvas').width, document.getElementById('canvas').clientWidth]")
            x, y = page.to_css(*FIRE)
            page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
            measured = page.js("new Promise((done) => { const s0 = Module.vextrelStatus().shown, t0 = performance.now();"
                               " const gaps = []; let last = t0;"
                               " const tick = (t) => { gaps.push(t - last); last = t;"
                               "   if (t - t0 < 3000) requestAnimationFrame(tick);"
                               "   else { gaps.sort((a, b) => a - b);"
                               "          done([(Module.vextrelStatus().shown - s0) / ((t - t0) / 1000), gaps[gaps.length >> 1],"
                               "                gaps[Math.floor(gaps.length * 0.99)]]); } };"
                               " requestAnimationFrame(tick); })", timeout=30)
            page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            results.note("%s: canvas %d px for %d CSS px; %.1f frames shown a second, animation frame median %.1f ms,"
                         " p99 %.1f ms" % (label, width, css, measured[0], measured[1], measured[2]))
            if label == "DPR 3":
                results.check("at DPR 3 the canvas holds at most 2 pixels a CSS pixel", width <= 2 * css + 1,
                              "%d for %d CSS px" % (width, css))
        finally:
            page.close()
            server.stop()


def tablet(browser, site, out, results):
    """A 1024 x 768 tablet: touches into a level, and no intervention in the console."""
    view = {"width": 1024, "height": 768, "deviceScaleFactor": 2, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
    server, page = started(browser, site, "tablet", results, view=view)
    try:
        to_level(page)
        page.tap(FIRE, hold=0.5)
        results.check("tablet: into a level by touch, with no intervention or error in the console", not page.errors,
                      "; ".join(page.errors[:3]))
    finally:
        page.close()
        server.stop()


# ---------------------------------------------------------------------------------------
# The page's own failures


def site_changed(site, changes, into):
    """A copy of site (hard links to its files, copies across file systems: serve.py follows
    no link out of its folder) with some files left out (None) or replaced (text); a changed
    file's .gz goes too, or it would be served in its place."""
    os.makedirs(into)
    for name in os.listdir(site):
        if name not in changes and name[:-3] not in changes:
            try:
                os.link(os.path.join(site, name), os.path.join(into, name))
            except OSError:
                shutil.copy2(os.path.join(site, name), os.path.join(into, name))
    for name, text in changes.items():
        if text is not None:
            with open(os.path.join(into, name), "w") as f:
                f.write(text)
    return into


# name, serve.py options, files left out (None) or replaced, a script run before the page's,
# and the error the page must show (None: it must start, isolated), with the console errors
# that case causes.
FAILURES = [
    ("no WebAssembly", [], {}, "delete globalThis.WebAssembly;", "WebAssembly", []),
    ("a file missing", [], {"vextrel.data": None}, None, "vextrel.data 404", [r"status of 404.*vextrel\.data"]),
    ("the game's script throws", [], {"vextrel.js": "startTheGame();\n"}, None, "ReferenceError vextrel.js:1",
     [r"ReferenceError: startTheGame"]),
    ("the runtime aborts", [], {}, "WebAssembly.instantiate = WebAssembly.compile ="
     " () => Promise.reject(new TypeError('refused'));", "abort", [r"refused"]),
    ("a host without isolation headers", ["--no-isolation"], {}, None, None, []),
    ("no isolation headers and no service worker", ["--no-isolation"], {},
     "delete Navigator.prototype.serviceWorker;", "crossOriginIsolated", []),
]


def update(browser, site, out, results):
    """A new build on the host replaces the one the service worker keeps. The start that
    finds it still plays the kept build (the new worker installs beside the running one);
    once the player has closed the game, the next start is the new build, and the old
    build's cache is gone."""
    scratch = tempfile.mkdtemp(prefix="vextrel-site-")
    server = player = page = None
    try:
        served = site_changed(site, {}, os.path.join(scratch, "site"))
        server = Server(served)
        player = Page(browser)  # holds the profile; its own tab stays blank
        kept_build = ("(async () => { for (const name of await caches.keys())"
                      " if (await (await caches.open(name)).match('vextrel.data')) return name;"
                      " return null; })()")

        def start():
            tab = Page(browser, context=player.context)
            tab.navigate(server.url)
            state = tab.wait_ready()
            if state.get("ready") is None:
                tab.close()
                raise Stop("a start did not get ready: %s" % (state.get("error") or "screen %s" % state.get("screen")))
            return tab

        # Two starts of the first build: the second one is served by the worker.
        page = start()
        page.reload()
        if page.wait_ready().get("ready") is None or not page.js("!!navigator.serviceWorker.controller"):
            raise Stop("the first build is not served by the service worker on its second start")
        old = page.poll(kept_build, 20, 0.5)
        if not old:
            raise Stop("the first build was not kept")
        page.close()

        # The next build: another id in the worker, a mark in the page.
        for name in ("service-worker.js", "index.html"):
            with open(os.path.join(site, name)) as f:
                text = f.read()
            for stale in (name, name + ".gz"):
                if os.path.lexists(os.path.join(served, stale)):
                    os.remove(os.path.join(served, stale))
            if name == "service-worker.js":
                text, n = re.subn(r"(const BUILD = ')([^']*)'", r"\1\2-next'", text)
                if n != 1:
                    raise Stop("service-worker.js has no line const BUILD = '...'")
            else:
                text = text.replace("<head>", '<head>\n<meta name="vextrel-build" content="next">', 1)
            with open(os.path.join(served, name), "w") as f:
                f.write(text)
        marked = "!!document.querySelector('meta[name=vextrel-build]')"

        page = start()
        # It finds the new worker, which installs while this start plays on.
        finds = page.poll("navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))"
                          " || !!document.querySelector('meta[name=vextrel-build]')", 15, 0.2)
        errors = []
        # The player closes the game and starts it again. A tab goes on closing a moment
        # after the protocol says so; a start in that moment still finds the old worker in
        # charge, so the start after that one is allowed too.
        for attempt in (1, 2):
            page.close()
            gone_by = time.time() + 5
            while time.time() < gone_by and any(t["targetId"] == page.target for t in
                                                browser.call("Target.getTargets")["targetInfos"]):
                time.sleep(0.1)
            time.sleep(0.5)
            errors += page.errors
            page = start()
            if page.poll(marked, 3):
                break
        caches_now = page.js("caches.keys()")
        results.check("a new build is there once the player has closed the game, and the old cache goes",
                      finds and page.js(marked) and old not in caches_now,
                      "found %s, new page %s at start %d after it, caches %s (old %s)"
                      % (bool(finds), page.js(marked), attempt, caches_now, old))
        errors += page.errors
        results.check("the update: no console error or exception", not errors, "; ".join(errors[:3]))
    finally:
        for p in (page, player):
            if p:
                p.close()
        if server:
            server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


def failures(browser, site, out, results):
    for name, options, changes, script, expected, allowed in FAILURES:
        scratch = tempfile.mkdtemp(prefix="vextrel-site-")
        server = page = None
        try:
            served = site_changed(site, changes, os.path.join(scratch, "site")) if changes else site
            server = Server(served, *options)
            page = Page(browser, allowed_errors=allowed, init_script=script)
            page.navigate(server.url)
            state = page.wait_ready()
            if expected is None:
                results.check("%s: the service worker makes the page isolated, with one reload" % name,
                              state.get("ready") is not None and state.get("isolated") and state.get("navigation") == "reload",
                              "ready %s, isolated %s, navigation %s, %s" % (state.get("ready") is not None, state.get("isolated"),
                                                                           state.get("navigation"), state.get("error")))
            else:
                shown = page.poll("document.body.dataset.screen === 'error' &&"
                                  " document.querySelector('#error .pictogram').naturalWidth > 0 &&"
                                  " getComputedStyle(document.getElementById('error')).display !== 'none'", 2)
                page.screenshot(os.path.join(out, "error-%s.png" % re.sub(r"\W+", "-", name)))
                results.check("%s: the error screen shows %s" % (name, expected),
                              bool(shown) and (state.get("error") == expected or (state.get("error") or "").startswith(expected + " ")),
                              "error %r, screen %s" % (state.get("error"), state.get("screen")))
            results.check("%s: no other console error or exception" % name, not page.errors, "; ".join(page.errors[:3]))
        except Stop as e:
            results.check(name, False, str(e))
        finally:
            if page:
                page.close()
            if server:
                server.stop()
            shutil.rmtree(scratch, ignore_errors=True)


# ---------------------------------------------------------------------------------------


SITE_FILES = ("index.html", "page.js", "service-worker.js", "vextrel.js", "vextrel.wasm", "vextrel.data")


def arguments(description, out, argv=None, extra=None):
    """The options every web test takes (--site, --out, --chromium), and extra(parser)'s."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"), help="the built site (default build-web/site)")
    ap.add_argument("--out", default=os.path.join(ROOT, "build-web", out), help="folder for the screenshots")
    ap.add_argument("--chromium", default="/usr/bin/chromium")
    if extra:
        extra(ap)
    return ap.parse_args(argv)


def run_parts(tool, args, parts, seconds):
    """Plays each part (a function of browser, site, out and results) in one headless Chromium,
    all of it within `seconds`; prints the totals and returns the exit status (2 when the
    site or the browser is missing)."""
    for name in SITE_FILES:
        if not os.path.isfile(os.path.join(args.site, name)):
            print("%s: %s has no %s (build the web version first)" % (tool, args.site, name), file=sys.stderr)
            return 2
    if not os.access(args.chromium, os.X_OK):
        print("%s: no chromium at %s (apt-get install chromium)" % (tool, args.chromium), file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)

    def out_of_time(signum, frame):
        raise OutOfTime("the whole test took over %d s" % seconds)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(1))  # so that the cleanup runs
    signal.alarm(seconds)
    results = Results()
    browser = None
    started = time.time()
    try:
        browser = Browser(args.chromium)
        print("      %s, site %s" % (browser.version, os.path.abspath(args.site)), flush=True)
        for part in parts:
            try:
                part(browser, args.site, args.out, results)
            except Stop as e:
                results.check(part.__name__, False, str(e))
    except (Stop, OutOfTime) as e:
        results.check("the browser" if isinstance(e, Stop) else "in time", False, str(e))
    finally:
        signal.alarm(0)
        if browser:
            browser.close()
        for proc in STARTED:
            stop_process(proc)
    print("      screenshots in %s; %.0f s in all" % (args.out, time.time() - started))
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed or not results.passed else 0


def main(argv=None):
    args = arguments("Play the web build in headless Chromium.", "browser-test", argv)
    return run_parts("browser_test.py", args, (play, back_gesture, notch_and_thumbs, fast_display, pixel_ratio, tablet,
                                               desktop, update, failures), WHOLE_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
