// The page around the game: checks what the browser can do, downloads the game with a real
// progress bar, hands the files to vextrel.js, takes the first tap for audio, fullscreen and
// motion, and shows a pictorial error screen instead of ever leaving a blank page.
//
// vextrel.js is a classic emscripten script: it reads the global Module defined here, so
// Module is a top-level var and vextrel.js is only added once the downloads are done. All
// else stays inside the function below: classic scripts share one global scope, and
// emscripten's top-level names (runDependencies, abort, out, ...) would clash with ours.
var Module = {};

(function () {
'use strict';

// Downloaded here, for the bar; vextrel.js then finds them in Module.
const WASM_FILE = 'vextrel.wasm';
const DATA_FILE = 'vextrel.data';
// Uncompressed sizes, written by the build: a gzipped download's Content-Length is the
// compressed size, while the stream hands over the bytes unpacked.
const SIZES_FILE = 'files.json';
// Set while the page reloads to come back cross-origin isolated through the service worker,
// so that a worker that cannot help makes one reload, not a loop.
const ISOLATION_RELOAD = 'vextrel-isolation-reload';

// How the bar divides up: the downloads, then the start until the first frame.
const DOWNLOAD_SHARE = 0.85;
const SCRIPT_SHARE = 0.04;

const $ = (id) => document.getElementById(id);

// The canvas's backing store follows devicePixelRatio. Past two device pixels to a CSS pixel
// a phone's screen shows detail no eye resolves at arm's length, and every extra pixel is
// rasterised on each frame: the game reads a ratio capped there, the page's own CSS does not.
const MAX_PIXEL_RATIO = 2;
(function capPixelRatio() {
  const own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  const read = own && own.get ? () => own.get.call(window) : null;
  if (!read) return;
  try {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      enumerable: own.enumerable,
      get: () => Math.min(read(), MAX_PIXEL_RATIO),
      set: own.set ? (v) => own.set.call(window, v) : undefined,
    });
  } catch (e) {
    // A browser that will not have it keeps its own ratio: slower, never wrong.
  }
})();

// ---------------------------------------------------------------------------------------
// Screens

function showScreen(name) {
  document.body.dataset.screen = name;
}

let failed = false;

// The error screen: what failed by its technical name (a missing feature, a file and its
// HTTP status, the runtime's abort), and where, in small print. The first failure wins: it
// is the cause, what follows is its fallout.
function fail(name, detail) {
  if (failed) return;
  failed = true;
  detail = detail ? String(detail).split('\n')[0].slice(0, 160) : '';
  $('error-name').textContent = name;
  $('error-detail').textContent = detail;
  window.vextrelError = detail ? name + ' ' + detail : name;
  tapScreen.close();
  showScreen('error');
  console.warn('vextrel: stopped:', window.vextrelError);
}

$('again').addEventListener('click', () => location.reload());

// ---------------------------------------------------------------------------------------
// A shared run. An address ending in #run=... is a link made by `--share`: the game watches
// it (the whole address, which the game reads as it reads a link anywhere) instead of
// starting as ever. A watch is no copy of the player's game: the stored save is not handed
// to it and nothing is written back (sdl_web.js), it neither waits for nor holds the
// progress lock, and when it ends (its bar's home, the phone's back) the page goes on into
// the game itself, at the same address without the run. A link the game refuses shows a
// broken link, whose button goes there too.

const RUN_MARK = '#run=';

const watch = {
  link: location.hash.startsWith(RUN_MARK) ? location.href : '',
  game: location.href.split('#')[0],
  leaving: false,
  timer: 0,

  start() {
    if (!this.link) return;
    Module.vextrelWatching = true;
    Module.arguments = ['--watch', this.link];
    document.body.dataset.watching = '';
    window.vextrelWatchStarted = performance.now();
  },

  hold(on) {
    if (this.link && Module.vextrelAway) Module.vextrelAway('tap', on);
  },

  // The page polls the game a few times a second: the watch ends inside the game's own
  // frame (the bar's home or its keys), which has no word of its own for the page.
  follow() {
    if (!this.link || this.timer) return;
    this.timer = setInterval(() => {
      if (!Module.calledRun || !Module.vextrelStatus) return;
      let status;
      try {
        status = Module.vextrelStatus();
      } catch (e) {
        return;
      }
      if (status.stopped) this.leave();
    }, 250);
  },

  // Into the game. Off the page's own history entry first, so that the address the game
  // replaces is the link's and the Back from the game leads where the link came from.
  leave() {
    if (this.leaving) return;
    this.leaving = true;
    clearInterval(this.timer);
    window.vextrelWatchLeft = true;
    if (history.state && history.state.vextrel) {
      window.addEventListener('popstate', () => location.replace(this.game));
      history.back();
      setTimeout(() => location.replace(this.game), 800);  // a browser that did not go back
      return;
    }
    location.replace(this.game);
  },

  // The game ended: a link it refused before its first frame (status 2, the reason in the
  // console), a watch that came to its end, or a start that failed as it would without a link.
  exited(status, watching) {
    if (failed) return;
    if (watching && status === 0) return this.leave();
    if (!watching || status !== 2) return fail('exit', String(status));
    failed = true;
    window.vextrelError = 'link refused';
    tapScreen.close();
    showScreen('broken');
    console.warn('vextrel: the shared run cannot be played: the game\'s reason is above');
  },
};

$('open-game').addEventListener('click', () => location.replace(watch.game));
// A link pasted into the address bar of an open page changes only the fragment.
window.addEventListener('hashchange', () => {
  if (watch.link || location.hash.startsWith(RUN_MARK)) location.reload();
});

// Why the page stopped, as a short technical name and a place (file:line) when known.
function describe(error, file, line) {
  if (error instanceof DownloadError) return [error.file, String(error.status)];
  const name = error && typeof error === 'object' && error.name ? error.name : 'Error';
  file = file || (error && error.fileName) || '';
  line = line || (error && error.lineNumber) || '';
  const where = file ? file.split('/').pop() + (line ? ':' + line : '') : '';
  return [name, where || (error && error.message) || String(error)];
}

class DownloadError extends Error {
  constructor(file, status) {
    super(file + ' ' + status);
    this.name = 'DownloadError';
    this.file = file;
    this.status = status;
  }
}

// ---------------------------------------------------------------------------------------
// The progress bar. It only moves forward; window.vextrelProgress is there for the test.

const progress = {
  value: 0,
  set(v) {
    if (!(v > this.value)) return;
    this.value = Math.min(1, v);
    window.vextrelProgress = this.value;
    $('bar-fill').style.width = (this.value * 96).toFixed(2) + '%';
    $('percent').textContent = Math.floor(this.value * 100) + '%';
  },
};
window.vextrelProgress = 0;

// ---------------------------------------------------------------------------------------
// Downloads

// The uncompressed sizes from files.json, or {} when there is none (a hand-made site): then
// each file's own Content-Length counts where it is not compressed.
async function fetchSizes() {
  try {
    const response = await fetch(SIZES_FILE, { cache: 'no-cache' });
    if (!response.ok) return {};
    const sizes = await response.json();
    return sizes && typeof sizes === 'object' ? sizes : {};
  } catch (e) {
    return {};
  }
}

function sizeFromHeaders(response) {
  if (response.headers.get('Content-Encoding')) return 0;
  const n = Number(response.headers.get('Content-Length'));
  return n > 0 ? n : 0;
}

// Reads a file whole, telling onSize(bytes) what its headers announce and onBytes(n) as bytes
// arrive; resolves to its ArrayBuffer.
async function download(file, expectedSize, onSize, onBytes) {
  let response;
  try {
    response = await fetch(file);
  } catch (e) {
    throw new DownloadError(file, 'fetch');  // offline, refused, or blocked
  }
  if (!response.ok) throw new DownloadError(file, response.status);
  onSize(sizeFromHeaders(response));
  if (!response.body || !response.body.getReader) {
    const whole = await response.arrayBuffer();
    onBytes(whole.byteLength);
    return whole;
  }
  // Into one buffer of the announced size, grown if the size was wrong, so that a 30 MB file
  // is not held twice as a list of chunks and then a copy.
  let buffer = new Uint8Array(expectedSize || sizeFromHeaders(response) || (1 << 20));
  let length = 0;
  const reader = response.body.getReader();
  for (;;) {
    let chunk;
    try {
      chunk = await reader.read();
    } catch (e) {
      throw new DownloadError(file, 'read');
    }
    if (chunk.done) break;
    const bytes = chunk.value;
    if (length + bytes.length > buffer.length) {
      const bigger = new Uint8Array(Math.max(buffer.length * 2, length + bytes.length));
      bigger.set(buffer.subarray(0, length));
      buffer = bigger;
    }
    buffer.set(bytes, length);
    length += bytes.length;
    onBytes(bytes.length);
  }
  return length === buffer.length ? buffer.buffer : buffer.buffer.slice(0, length);
}

async function downloadGame() {
  const sizes = await fetchSizes();
  const files = [WASM_FILE, DATA_FILE];
  // Without sizes the total grows as the files announce theirs; the bar may then wait a
  // little at the start but never runs past the end.
  let total = files.reduce((sum, f) => sum + (Number(sizes[f]) || 0), 0);
  let loaded = 0;
  const buffers = await Promise.all(files.map((file) =>
    download(file, Number(sizes[file]) || 0, (size) => { if (!sizes[file]) total += size; }, (n) => {
      loaded += n;
      total = Math.max(total, loaded);
      progress.set(DOWNLOAD_SHARE * loaded / total);
    })));
  progress.set(DOWNLOAD_SHARE);
  return { wasm: buffers[0], data: buffers[1] };
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new DownloadError(src, 'script'));
    document.body.appendChild(script);
  });
}

// ---------------------------------------------------------------------------------------
// The Module that vextrel.js reads

const preloaded = {};
let runDependencies = 0;

Object.assign(Module, {
  canvas: $('canvas'),
  // The game's files live beside this page.
  locateFile: (path) => new URL(path, location.href).href,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  // vextrel.data, downloaded above; null makes the packager fetch it itself.
  getPreloadedPackage: (name) => {
    const key = String(name).split('/').pop();
    const data = preloaded[key] || null;
    delete preloaded[key];
    return data;
  },
  // Whatever the runtime is waiting for before main (the data unpacked, the wasm compiled,
  // the threads started) fills the rest of the bar up to the first frame.
  monitorRunDependencies: (left) => {
    runDependencies = Math.max(runDependencies, left);
    const done = runDependencies ? (runDependencies - left) / runDependencies : 1;
    progress.set(DOWNLOAD_SHARE + SCRIPT_SHARE + (0.97 - DOWNLOAD_SHARE - SCRIPT_SHARE) * done);
  },
  setStatus: () => {},
  onAbort: (what) => fail('abort', what),
  // The game quit (its menu's back button): nothing runs any more, so offer to start again.
  onExit: (status) => {
    if (watch.link) return watch.exited(status, true);
    if (failed) return;
    tapScreen.close();
    showScreen('ended');
  },
  onGameReady: () => {
    if (failed) return;
    progress.set(1);
    window.vextrelReadyAt = performance.now();
    showScreen('tap');
    tapScreen.open();
    keepOffline();
    upright.apply();  // held upright since before the game ran: it learns so now
    keeper.apply();   // the same for play kept in another tab
    watch.hold(true);  // a watch waits for the first tap, so that none of it is missed
    if (Module.vextrelTellAway) Module.vextrelTellAway();
    watch.follow();
  },
  // A level is being played (or no longer): the screen stays awake only then.
  vextrelPlaying: (on) => wakeLock.want(on),
  // Away, a running level pauses: no play is wanted until the game says it goes on.
  vextrelAwayChanged: (away) => wakeLock.want(wakeLock.wanted && !away),
  // Only the tab that holds the progress writes it into the browser's storage.
  vextrelMayKeep: () => keeper.keeps(),
  vextrelStageWon: () => homeHint.stageWon(),
  vextrelExited: (status, watching) => watch.exited(status, watching),
});

// ---------------------------------------------------------------------------------------
// The phone's back. Android's back gesture and a browser's Back walk the page's history: one
// entry of the game's own stays pushed on top, and going back from it is the game's back
// (its Backspace, or the pause in a running level), after which the entry is pushed again.
// On the menu, where the game's back would quit and a page cannot, a first back stays and
// the entry comes back only after two seconds: a second back within them leaves the page.

const BACK_AGAIN_MS = 2000;

const history_ = {
  armed: false,
  again: 0,

  // From the first tap: pushed inside a gesture, the browser does not skip the entry.
  arm() {
    if (this.armed) return;
    this.armed = true;
    window.addEventListener('popstate', () => this.back());
    this.push();
  },

  push() {
    clearTimeout(this.again);
    this.again = 0;
    if (!(history.state && history.state.vextrel)) history.pushState({ vextrel: 1 }, '');
  },

  back() {
    if (history.state && history.state.vextrel) return;  // forward again, onto the entry
    if (failed || !Module.calledRun || !Module._vextrel_back) return;
    if (watch.link) {
      // The back ends a watch (the game takes it so); the page is on the link's entry already.
      if (!watch.leaving) Module._vextrel_back();
      watch.leaving = true;
      location.replace(watch.game);
      return;
    }
    if (Module._vextrel_back()) {
      this.push();
      return;
    }
    // The menu: the game kept its progress; the next back within the time is the browser's.
    clearTimeout(this.again);
    this.again = setTimeout(() => this.push(), BACK_AGAIN_MS);
  },
};

// ---------------------------------------------------------------------------------------
// Held upright, a phone shows a sign to turn it over the dimmed game, which stands still
// (a running level pauses); turned back, the game goes on, a level under its pause overlay.

const upright = {
  query: window.matchMedia ? matchMedia('(orientation: portrait)') : null,

  watch() {
    if (!this.query) return;
    const changed = () => this.apply();
    if (this.query.addEventListener) this.query.addEventListener('change', changed);
    else if (this.query.addListener) this.query.addListener(changed);
    this.apply();
  },

  apply() {
    // A desktop window may be narrow and tall: only a phone or a tablet is turned.
    const on = touchDevice && this.query.matches;
    if (on) document.body.dataset.upright = '';
    else delete document.body.dataset.upright;
    if (Module.vextrelAway) Module.vextrelAway('upright', on);
  },
};

// ---------------------------------------------------------------------------------------
// One tab keeps the progress at a time. Two tabs or windows of the game (an installed app
// beside a browser tab) would each save their own state every second, the idle one over
// what the other won. The tab that holds the lock 'vextrel-progress' (for its whole life)
// keeps the progress; any other stands still under a sign whose button moves play to it:
// the keeping tab is told, stills its game, stores its last state, lets go of the lock and
// shows the sign itself, and the new one reloads, which restores what was stored. When the
// keeping tab closes, the others' signs stay: their button then finds the lock free and
// moves play at once. Without Web Locks, the tabs settle it over a BroadcastChannel; with
// neither, the tab keeps the progress as any page would.

const PROGRESS_LOCK = 'vextrel-progress';
// In the tab's sessionStorage: set for one reload by a tab that reloads to take play over,
// and while the tab keeps the progress, for its own reloads.
const TAKING_OVER = 'vextrel-taking-over';
const KEPT_HERE = 'vextrel-kept-here';
// How long a start waits for the lock held elsewhere: a tab taking play over waits for the
// other to store its progress; a tab reloaded while keeping it, for its old page to let go of
// it, a moment after the new one asks; any other tab a moment only.
const TAKE_OVER_WAIT_MS = 10000;
const RELOAD_WAIT_MS = 2500;
const LOCK_WAIT_MS = 500;
// A keeping tab that does not answer (frozen in the background) has the lock taken from it.
const HAND_OVER_MS = 5000;
// Without Web Locks: how long a start waits for a keeping tab to say so.
const CLAIM_WAIT_MS = 700;

const keeper = {
  state: 'asking',  // asking, keeping, handing (storing before it lets go), elsewhere
  locks: !!(navigator.locks && typeof navigator.locks.request === 'function'),
  channel: null,
  letGo: null,
  since: 0,
  id: Math.random().toString(36).slice(2),
  moving: false,
  reloading: false,

  keeps() {
    return this.state === 'keeping' || this.state === 'handing';
  },

  start() {
    // A watch keeps nothing: it asks no one, holds nothing, and answers no tab.
    if (watch.link) {
      this.state = 'watching';
      return;
    }
    try {
      this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(PROGRESS_LOCK) : null;
    } catch (e) {
      this.channel = null;
    }
    if (this.channel) this.channel.onmessage = (event) => this.message(event.data || {});
    $('play-here').addEventListener('click', () => this.take());
    const takingOver = sessionFlag(TAKING_OVER) === 'yes';
    const keptHere = sessionFlag(KEPT_HERE) === 'yes';
    sessionFlag(TAKING_OVER, null);
    if (this.locks) this.lock(takingOver ? TAKE_OVER_WAIT_MS : keptHere ? RELOAD_WAIT_MS : LOCK_WAIT_MS);
    else if (this.channel) this.claim(takingOver);
    else this.keep();
  },

  lock(waitMs) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), waitMs);
    navigator.locks.request(PROGRESS_LOCK, { signal: abort.signal }, () => {
      clearTimeout(timer);
      return new Promise((resolve) => {
        this.letGo = resolve;
        this.keep();
      });
    }).then(() => {}, (e) => {
      clearTimeout(timer);
      // Waited in vain (another tab keeps it), or taken by a tab this one did not answer.
      if (e && e.name === 'AbortError') return this.elsewhere();
      console.warn('vextrel: the progress lock:', e);
      this.keep();
    });
  },

  // Without Web Locks: a tab that keeps the progress answers a start's question.
  claim(takingOver) {
    if (takingOver) return this.keep(true);
    this.post({ type: 'who' });
    this.claimTimer = setTimeout(() => { if (this.state === 'asking') this.keep(); }, CLAIM_WAIT_MS);
  },

  keep(took) {
    clearTimeout(this.claimTimer);
    this.state = 'keeping';
    this.since = Date.now();
    sessionFlag(KEPT_HERE, 'yes');
    this.show(false);
    // A save that came while this tab was asking reaches the storage now.
    if (Module.calledRun && Module.vextrelCopySkipped && Module.vextrelCopySkipped()) Module.vextrelKeepNow();
    if (!this.locks) this.post({ type: 'keeping', id: this.id, since: this.since, took: !!took });
  },

  elsewhere() {
    clearTimeout(this.claimTimer);
    sessionFlag(KEPT_HERE, null);
    this.state = 'elsewhere';
    this.letGo = null;
    this.show(true);
  },

  show(on) {
    if (on) {
      if (document.body.dataset.elsewhere === undefined) document.body.dataset.elsewhere = '';
    } else {
      delete document.body.dataset.elsewhere;
    }
    this.apply();
  },

  // The game stands still while play is elsewhere; it learns so once it runs.
  apply() {
    if (Module.vextrelAway) Module.vextrelAway('elsewhere', this.state === 'elsewhere' || this.state === 'handing');
  },

  post(message) {
    if (!this.channel) return;
    try {
      this.channel.postMessage(message);
    } catch (e) {
      // Closed with the page.
    }
  },

  message(data) {
    // A request older than the wait for it came to a tab that was frozen: its sender went on.
    if (data.type === 'take' && this.state === 'keeping' && !(Date.now() - data.at > HAND_OVER_MS)) this.handOver();
    else if (data.type === 'released' && this.moving && !this.locks) this.moveHere();
    else if (data.type === 'who' && this.state === 'keeping' && !this.locks) {
      this.post({ type: 'keeping', id: this.id, since: this.since });
    } else if (data.type === 'keeping' && !this.locks) {
      // A tab that took play over has it; of two that started together the later gives way.
      const later = data.took || this.since > data.since || (this.since === data.since && this.id > data.id);
      if (this.state === 'asking' || (this.state === 'keeping' && later)) this.elsewhere();
    }
  },

  // Asked by a tab that takes play over: the game stills (and saves), its state is stored,
  // and only then is the lock let go.
  async handOver() {
    this.state = 'handing';
    this.show(true);
    if (Module.calledRun && Module.vextrelKeepNow) {
      // Stilled already (hidden), it saved as it went; stilled now, it has just saved.
      Module.vextrelKeepNow();
      if (Module.vextrelSettled) await withTimeout(Module.vextrelSettled(), 3000);
    }
    this.state = 'elsewhere';
    sessionFlag(KEPT_HERE, null);
    this.apply();
    const letGo = this.letGo;
    this.letGo = null;
    if (letGo) letGo();
    this.post({ type: 'released' });
  },

  // The sign's button.
  take() {
    if (this.moving) return;
    this.moving = true;
    document.body.dataset.elsewhere = 'moving';
    this.post({ type: 'take', at: Date.now() });
    if (!this.locks) {
      setTimeout(() => this.moveHere(), HAND_OVER_MS);  // 'released' comes sooner
      return;
    }
    const hold = () => {
      this.moveHere();
      return new Promise(() => {});  // held until the reload lets go of it
    };
    const stuck = setTimeout(() => {
      navigator.locks.request(PROGRESS_LOCK, { steal: true }, hold).catch(() => {});
    }, HAND_OVER_MS);
    navigator.locks.request(PROGRESS_LOCK, () => {
      clearTimeout(stuck);
      return hold();
    }).catch(() => {});
  },

  moveHere() {
    if (this.reloading) return;
    this.reloading = true;
    sessionFlag(TAKING_OVER, 'yes');
    location.reload();
  },
};

// ---------------------------------------------------------------------------------------
// Safari on an iPhone or iPad clears a site's storage after some weeks without a visit,
// unless the game is on the home screen. Outside an installed app, once the first stage is
// won, a sign shows how to put it there (share, then add); a tap closes it, for good.

const HOME_HINT = 'vextrel-home-hint';

const homeHint = {
  shown: false,

  wanted() {
    const ua = navigator.userAgent || '';
    const ios = /iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1);
    const installed = navigator.standalone === true || (window.matchMedia &&
      (matchMedia('(display-mode: standalone)').matches || matchMedia('(display-mode: fullscreen)').matches));
    if (!ios || installed) return false;
    try {
      return localStorage.getItem(HOME_HINT) !== 'dismissed';
    } catch (e) {
      return true;  // no storage to remember it in: shown once a visit
    }
  },

  stageWon() {
    if (this.shown || !this.wanted()) return;
    this.shown = true;
    const sign = $('home-hint');
    sign.addEventListener('click', (event) => this.dismiss(event));
    // The touch that closes it must not reach the game behind.
    for (const type of ['touchstart', 'touchend', 'pointerdown', 'pointerup']) {
      sign.addEventListener(type, (event) => event.stopPropagation(), { passive: true });
    }
    document.body.dataset.homeHint = '';
  },

  dismiss(event) {
    event.preventDefault();
    event.stopPropagation();
    delete document.body.dataset.homeHint;
    try {
      localStorage.setItem(HOME_HINT, 'dismissed');
    } catch (e) {
      // Asked again on a later visit.
    }
  },
};

// ---------------------------------------------------------------------------------------
// The screen stays awake while a level is played: the lock is taken when play starts or
// resumes and let go on the pause, in menus and on results; the browser lets it go when the
// page is hidden, and it is taken again when the page shows. Without the API, or refused,
// the game plays on, and says so once.

const wakeLock = {
  wanted: false,
  lock: null,
  asking: false,
  said: false,

  want(on) {
    this.wanted = !!on;
    this.update();
  },

  needed() {
    return this.wanted && document.visibilityState === 'visible' &&
      !(Module.vextrelIsAway && Module.vextrelIsAway());
  },

  update() {
    if (!this.needed()) {
      const lock = this.lock;
      this.lock = null;
      if (lock) lock.release().catch(() => {});
      return;
    }
    if (this.lock || this.asking) return;
    if (!navigator.wakeLock || typeof navigator.wakeLock.request !== 'function') {
      this.say('no Screen Wake Lock here');
      return;
    }
    this.asking = true;
    navigator.wakeLock.request('screen').then((lock) => {
      this.asking = false;
      this.lock = lock;
      lock.addEventListener('release', () => { if (this.lock === lock) this.lock = null; });
      // Play may have stopped while the browser answered.
      if (!this.needed()) this.update();
    }, (e) => {
      this.asking = false;
      this.say(e && e.name ? e.name : e);
    });
  },

  say(why) {
    if (this.said) return;
    this.said = true;
    console.log('vextrel: the screen may dim during play (' + why + ')');
  },
};

document.addEventListener('visibilitychange', () => wakeLock.update());

// ---------------------------------------------------------------------------------------
// The first tap. Browsers only let a page start audio, go fullscreen or ask for motion
// inside a user gesture, so one tap on this screen does all of it, and the tap itself never
// reaches the game (it must not press Play behind it).

const touchDevice = navigator.maxTouchPoints > 0 ||
  (window.matchMedia && matchMedia('(pointer: coarse)').matches);

const tapScreen = {
  element: $('tap'),
  armed: false,

  open() {
    this.armed = true;
    for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'mouseup', 'click']) {
      this.element.addEventListener(type, this, { passive: false });
    }
    // Keys go to the window, where SDL listens: catch them before it does.
    window.addEventListener('keydown', this, true);
    window.addEventListener('keyup', this, true);
    this.element.focus({ preventScroll: true });
  },

  close() {
    if (!this.armed) return;
    this.armed = false;
    window.removeEventListener('keydown', this, true);
    window.removeEventListener('keyup', this, true);
    if (document.body.dataset.screen === 'tap') showScreen('none');
    // The element stays a while, invisible, to take the mouse events a browser makes up
    // after a touch; removed at once, they would fall through onto the canvas.
    this.element.style.display = 'flex';
    this.element.style.opacity = '0';
    setTimeout(() => this.element.remove(), 500);
  },

  handleEvent(event) {
    event.stopPropagation();
    // Cancelling the touch keeps the browser from making up mouse events and a click from it
    // (they would land on the canvas); keys keep their defaults (reload, developer tools).
    const key = event.type === 'keydown' || event.type === 'keyup';
    if (!key && event.cancelable) event.preventDefault();
    if (!this.armed) return;
    // The gestures every browser counts as the user's, for audio, fullscreen and motion:
    // the end of a touch (iOS asks for motion only there), a click, a key.
    const isGesture =
      event.type === 'touchend' || event.type === 'click' ||
      (event.type === 'keydown' && event.key !== 'Escape' && !event.repeat);
    if (isGesture) this.go();
  },

  go() {
    this.close();
    history_.arm();
    watch.hold(false);
    try {
      if (Module.vextrelResumeAudio) Module.vextrelResumeAudio();
    } catch (e) {
      console.warn('vextrel: audio:', e);
    }
    askForMotion();
    if (touchDevice) goFullscreen();
  },
};

// iOS 13+ only sends devicemotion after the user allows it, asked from a tap.
function askForMotion() {
  const motion = window.DeviceMotionEvent;
  if (!motion || typeof motion.requestPermission !== 'function') return;
  motion.requestPermission().then(
    (answer) => { if (answer !== 'granted') console.warn('vextrel: motion:', answer); },
    (e) => console.warn('vextrel: motion:', e));
}

// Fullscreen and landscape; a browser may refuse either (desktops, iPhones), and then the
// game plays letterboxed in the page as it is.
function goFullscreen() {
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  let entered;
  try {
    entered = request ? Promise.resolve(request.call(root, { navigationUI: 'hide' })) : Promise.resolve();
  } catch (e) {
    entered = Promise.resolve();
  }
  entered.catch(() => {}).then(() => {
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('landscape').catch(() => {});
    }
  });
}

// ---------------------------------------------------------------------------------------
// The service worker keeps the game's files for offline play and adds the isolation
// headers to what it serves, for hosts that cannot send them.

function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve(null);
  return navigator.serviceWorker.register('service-worker.js', { scope: './' }).catch((e) => {
    console.warn('vextrel: service worker:', e);  // offline with no worker yet, or blocked
    return null;
  });
}

function sessionFlag(name, value) {
  try {
    if (value === undefined) return sessionStorage.getItem(name);
    if (value === null) sessionStorage.removeItem(name);
    else sessionStorage.setItem(name, value);
  } catch (e) {
    // No storage (some private modes): answer "already tried", so nothing reloads.
    return '1';
  }
  return null;
}

function withTimeout(promise, ms) {
  return Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(null), ms))]);
}

// Not isolated: once the service worker runs, a reload gets this page through it, with the
// headers. Resolves to true when the page is reloading.
async function reloadIsolated(registration) {
  if (!registration || sessionFlag(ISOLATION_RELOAD)) return false;
  if (!(await withTimeout(navigator.serviceWorker.ready, 15000))) return false;
  sessionFlag(ISOLATION_RELOAD, '1');
  location.reload();
  return true;
}

// Once the game runs, the worker fetches whatever it does not hold yet (the first visit's
// downloads did not pass through it), so that the next start works offline.
function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.ready.then((registration) => {
    if (registration.active) registration.active.postMessage('keep');
  }).catch(() => {});
}

// ---------------------------------------------------------------------------------------
// Start

// Fire is a held finger: no long-press menu, and no pinch zoom on iOS, which ignores
// user-scalable=no.
document.addEventListener('contextmenu', (event) => event.preventDefault());
document.addEventListener('gesturestart', (event) => event.preventDefault());

window.addEventListener('error', (event) => {
  // Runtime errors only; a picture that fails to load is no reason to stop.
  if (!(event instanceof ErrorEvent)) return;
  fail(...describe(event.error, event.filename, event.lineno));
});

window.addEventListener('unhandledrejection', (event) => {
  // Before the first frame a lost promise means the start went wrong; afterwards the game
  // runs on and the console has it.
  if (window.vextrelReadyAt === undefined) fail(...describe(event.reason));
});

watch.start();
upright.watch();
keeper.start();

async function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    return fail('WebAssembly');
  }
  // Registered on every start, so that the browser looks for a new build; waited for only
  // when the page needs it for its headers.
  const registration = registerServiceWorker();
  if (!window.crossOriginIsolated) {
    if (await reloadIsolated(await registration)) return;
    return fail('crossOriginIsolated', 'SharedArrayBuffer');
  }
  sessionFlag(ISOLATION_RELOAD, null);
  if (typeof SharedArrayBuffer !== 'function') return fail('SharedArrayBuffer');

  const files = await downloadGame();
  Module.wasmBinary = files.wasm;
  preloaded[DATA_FILE] = files.data;
  await loadScript('vextrel.js');
  progress.set(DOWNLOAD_SHARE + SCRIPT_SHARE);
}

start().catch((error) => fail(...describe(error)));
})();
