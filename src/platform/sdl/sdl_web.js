// The game's own side of the page, run before the game starts (linked in
// front of the emscripten output). It keeps the save folder in IndexedDB,
// reads the tilt, tells the game when the page goes away, watches the
// drawing context, and answers the page's and the tests' questions.
// The same script also runs in each worker thread: there it does nothing.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  if (typeof window !== 'object' || typeof document !== 'object') return;

  // Where the game keeps data.ini; handed to it as --data-dir, so this is
  // the one place that names it.
  const DATA_DIR = '/vextrel';
  const SAVE = DATA_DIR + '/data.ini';
  const DB_NAME = 'vextrel', STORE = 'files';
  // Only these files are worth keeping across visits; the log is for now.
  const KEPT = ['data.ini'];

  Module.arguments = (Module.arguments || []).concat(['--data-dir', DATA_DIR]);

  // The runtime cancels every touch it handles, so that the browser neither scrolls nor makes
  // up mouse events; its listeners on the canvas are registered here as what they are (not
  // passive), and a touch the browser has made uncancelable (a scroll or a resize under way)
  // is handed over without the cancel, which would only be refused with a warning.
  (function cancelOnlyWhatCanBe(canvas) {
    if (!canvas || canvas.vextrelTouches) return;
    canvas.vextrelTouches = true;
    const wrapped = new WeakMap();
    const add = canvas.addEventListener, remove = canvas.removeEventListener;
    const isTouch = function (type) { return /^touch/.test(type); };
    const useCapture = function (options) { return typeof options === 'object' ? !!(options && options.capture) : !!options; };
    canvas.addEventListener = function (type, listener, options) {
      if (!isTouch(type) || typeof listener !== 'function') return add.call(this, type, listener, options);
      let own = wrapped.get(listener);
      if (!own) {
        own = function (e) {
          if (e.cancelable) return listener.call(this, e);
          e.preventDefault = function () {};
          try { return listener.call(this, e); } finally { delete e.preventDefault; }
        };
        wrapped.set(listener, own);
      }
      return add.call(this, type, own, { capture: useCapture(options), passive: false });
    };
    canvas.removeEventListener = function (type, listener, options) {
      const own = isTouch(type) && typeof listener === 'function' ? wrapped.get(listener) : null;
      return remove.call(this, type, own || listener, own ? { capture: useCapture(options) } : options);
    };
  })(Module.canvas);

  function openDb() {
    return new Promise(function (resolve, reject) {
      if (!('indexedDB' in window)) return reject(new Error('no IndexedDB'));
      const req = indexedDB.open(DB_NAME, 1);
      req.onupgradeneeded = function () { req.result.createObjectStore(STORE); };
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function () { reject(req.error); };
    });
  }
  let db = null;

  // Before main(): the kept files go back into the game's folder. A browser
  // without storage (some private windows) still plays; it says so once.
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency('vextrel-saves');
    openDb().then(function (opened) {
      db = opened;
      return Promise.all(KEPT.map(function (name) {
        return new Promise(function (resolve) {
          const req = db.transaction(STORE, 'readonly').objectStore(STORE).get(name);
          req.onsuccess = function () { resolve([name, req.result]); };
          req.onerror = function () { resolve([name, undefined]); };
        });
      }));
    }).then(function (found) {
      FS.mkdirTree(DATA_DIR);
      found.forEach(function (entry) {
        if (entry[1] instanceof Uint8Array) FS.writeFile(DATA_DIR + '/' + entry[0], entry[1]);
      });
    }).catch(function (e) {
      console.warn('vextrel: progress cannot be kept in this browser (' + e + ')');
    }).finally(function () {
      removeRunDependency('vextrel-saves');
    });
  });

  // After a save the writer has finished: its whole file, never a half-written one.
  Module.vextrelKeep = function (path) {
    if (!db) return;
    let bytes;
    try { bytes = FS.readFile(path); } catch (e) { return; }
    const name = path.substring(path.lastIndexOf('/') + 1);
    try {
      const tx = db.transaction(STORE, 'readwrite');
      tx.objectStore(STORE).put(new Uint8Array(bytes), name);
      tx.onerror = function () { console.warn('vextrel: could not keep ' + name + ' (' + tx.error + ')'); };
    } catch (e) {
      console.warn('vextrel: could not keep ' + name + ' (' + e + ')');
    }
  };

  // The tilt along the screen's width, positive when its right side is
  // lower, with the same dead zone as a phone's accelerometer (m/s²).
  const ua = navigator.userAgent || '';
  const isIos = /iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1);
  const isAndroid = /Android/.test(ua);
  let tilt = 0, motion = false;
  window.addEventListener('devicemotion', function (e) {
    const g = e.accelerationIncludingGravity;
    // Desktop browsers send events with empty readings: those are no motion.
    if (!g || typeof g.x !== 'number' || typeof g.y !== 'number') return;
    motion = true;
    const o = screen.orientation;
    const angle = ((o && typeof o.angle === 'number' ? o.angle : (window.orientation || 0)) % 360 + 360) % 360;
    // The reading points up, away from gravity; the screen's right axis in
    // the device's own axes depends on how the device is turned.
    let right = angle === 90 ? g.y : angle === 270 ? -g.y : angle === 180 ? g.x : -g.x;
    if (isIos) right = -right;  // iOS reports the opposite sign
    tilt = Math.abs(right) < 0.5 ? 0 : (right > 0 ? 1 : -1);
  });
  Module.vextrelTilt = function () { return motion ? tilt : 0; };
  Module.vextrelHasMotion = function () { return motion; };

  Module.vextrelDevice = function () {
    const touch = navigator.maxTouchPoints > 0 ||
      (window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    return (isAndroid ? 1 : isIos ? 2 : 0) | (touch ? 4 : 0);
  };

  // The game stands still while the page is away for any reason: hidden or
  // left (it saves at once, as no frame may follow), held upright (the page
  // shows its sign), or without its drawing context. It goes on once none
  // holds; a running level then waits under its pause overlay.
  const away = {};
  let wasAway = false;
  function isAway() { return Object.keys(away).some(function (k) { return away[k]; }); }
  Module.vextrelAway = function (reason, on) {
    away[reason] = !!on;
    const now = isAway();
    if (now === wasAway) return;
    wasAway = now;
    if (Module.calledRun && Module._vextrel_page_hidden) Module._vextrel_page_hidden(now ? 1 : 0);
    if (Module.vextrelAwayChanged) Module.vextrelAwayChanged(now);
  };
  Module.vextrelIsAway = isAway;
  document.addEventListener('visibilitychange', function () {
    Module.vextrelAway('hidden', document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { Module.vextrelAway('hidden', true); });
  window.addEventListener('pageshow', function (e) { if (e.persisted) Module.vextrelAway('hidden', false); });

  // The part of the canvas a notch, a rounded corner or a system bar covers,
  // from a probe the page pads with env(safe-area-inset-*): each side in
  // ten-thousandths of the canvas, measured afresh as side 0 is asked for
  // (once a frame), so a turn of the phone is followed at once.
  let safe = [0, 0, 0, 0];
  Module.vextrelSafeArea = function (side) {
    if (side === 0) {
      const probe = document.getElementById('safe-area');
      const canvas = Module.canvas;
      if (!probe || !canvas) return 0;
      const style = getComputedStyle(probe);
      const w = canvas.clientWidth, h = canvas.clientHeight;
      const part = function (v, of) { const n = parseFloat(v); return of > 0 && n > 0 ? Math.round(n / of * 10000) : 0; };
      safe = [part(style.paddingLeft, w), part(style.paddingTop, h), part(style.paddingRight, w), part(style.paddingBottom, h)];
    }
    return safe[side] || 0;
  };

  // A lost drawing context can come back only if the loss is taken; the
  // game then makes its renderer and pictures again.
  let context = 0;  // 0 fine, 1 lost, 2 restored
  function watchCanvas(canvas) {
    if (!canvas || canvas.vextrelWatched) return;
    canvas.vextrelWatched = true;
    // A level must not play on unseen while the context is gone.
    canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      context = 1;
      Module.vextrelAway('context', true);
    }, false);
    canvas.addEventListener('webglcontextrestored', function () {
      context = 2;
      Module.vextrelAway('context', false);
    }, false);
  }
  Module.preRun.push(function () { watchCanvas(Module.canvas); });
  Module.vextrelTakeContextState = function () {
    const s = context;
    if (s === 2) context = 0;
    return s;
  };

  Module.vextrelResumeAudio = function () {
    const a = Module.SDL2 && Module.SDL2.audioContext;
    if (a && a.state !== 'running' && a.resume) a.resume();
  };

  // What the page and its tests can ask: the game's own answers, and the save file's text.
  Module.vextrelStatus = function () {
    if (!Module.calledRun || !Module._vextrel_status) return { scene: '', frame: 0, shown: 0, save: '' };
    const s = JSON.parse(UTF8ToString(Module._vextrel_status()));
    try { s.save = FS.readFile(SAVE, { encoding: 'utf8' }); } catch (e) { s.save = ''; }
    return s;
  };
})();
