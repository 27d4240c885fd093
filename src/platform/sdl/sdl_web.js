// The game's own side of the page, run before the game starts (linked in
// front of the emscripten output). It keeps the save folder in IndexedDB
// (with what was set aside as unreadable), asks for lasting storage once
// there is progress, reads the tilt, tells the game when the page goes
// away, watches the drawing context, and answers the page's and the tests'
// questions.
// The same script also runs in each worker thread: there it does nothing.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  if (typeof window !== 'object' || typeof document !== 'object') return;

  // Where the game keeps data.ini; handed to it as --data-dir, so this is
  // the one place that names it.
  const DATA_DIR = '/vextrel';
  const SAVE_NAME = 'data.ini';
  const SAVE = DATA_DIR + '/' + SAVE_NAME;
  const DB_NAME = 'vextrel', STORE = 'files';
  // Only data.ini is worth keeping across visits (the log is for now), and what was set aside
  // as unreadable beside it, the newest few: the game's own name for those.
  const ASIDE = /^data\.ini\.unreadable-/;
  const ASIDE_KEPT = 3;
  // The game refuses to read a larger data.ini, and then never saves over it
  // (IniStore::kMaxFile): the page sets such a value aside itself.
  const MAX_SAVE_BYTES = 16 * 1024 * 1024;
  // How long opening or reading IndexedDB may take before the game starts without it (a
  // browser may leave the request unanswered).
  const OPEN_LIMIT_MS = 5000;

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

  // ---------------------------------------------------------------------------------------
  // The save folder kept in IndexedDB. The game writes data.ini into its in-memory folder;
  // after each completed save the page copies it into the store, and before the next start
  // puts it back. A copy that fails in any way (storage full, IndexedDB refused or missing,
  // its store gone) is a failed save: the game shows its crossed-out disk, the console says
  // so once, every later save tries again, and the recovery is said too.

  // The date in the name of what is set aside, as the game writes it (UTC).
  function stamp(date) {
    const two = function (n) { return (n < 10 ? '0' : '') + n; };
    return date.getUTCFullYear() + two(date.getUTCMonth() + 1) + two(date.getUTCDate()) + '-' +
      two(date.getUTCHours()) + two(date.getUTCMinutes()) + two(date.getUTCSeconds());
  }

  function withTimeout(promise, ms, what) {
    return new Promise(function (resolve, reject) {
      const timer = setTimeout(function () { reject(new Error(what + ' took over ' + ms / 1000 + ' s')); }, ms);
      promise.then(function (v) { clearTimeout(timer); resolve(v); }, function (e) { clearTimeout(timer); reject(e); });
    });
  }

  function request(req) {
    return new Promise(function (resolve, reject) {
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function () { reject(req.error || new Error('IndexedDB request failed')); };
    });
  }

  let db = null, opening = null;

  function openDb(version) {
    return new Promise(function (resolve, reject) {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      const req = version ? indexedDB.open(DB_NAME, version) : indexedDB.open(DB_NAME);
      req.onupgradeneeded = function () {
        if (!req.result.objectStoreNames.contains(STORE)) req.result.createObjectStore(STORE);
      };
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function () { reject(req.error || new Error('IndexedDB refused')); };
      req.onblocked = function () { reject(new Error('IndexedDB blocked by another tab')); };
    }).then(function (opened) {
      if (opened.objectStoreNames.contains(STORE) || version) return opened;
      // A database without its store (cut short as it was made): one version up makes it.
      const next = opened.version + 1;
      opened.close();
      return openDb(next);
    });
  }

  // The open database, opened once more after a failure or a close.
  function database() {
    if (db) return Promise.resolve(db);
    if (!opening) {
      const asked = openDb(0);
      opening = withTimeout(asked, OPEN_LIMIT_MS, 'opening IndexedDB').then(function (opened) {
        opening = null;
        if (!opened.objectStoreNames.contains(STORE)) {
          opened.close();
          throw new Error('no store ' + STORE);
        }
        const forget = function () { if (db === opened) db = null; };
        // Another tab upgrading it, or the browser clearing the site's data.
        opened.onversionchange = function () { opened.close(); forget(); };
        opened.onclose = forget;
        db = opened;
        return opened;
      }, function (e) {
        opening = null;
        // One that opens after all, too late, is closed: the next copy asks afresh.
        asked.then(function (late) { if (db !== late) late.close(); }, function () {});
        throw e;
      });
    }
    return opening;
  }

  function forgetDb(which) {
    if (db !== which) return;
    db = null;
    try { which.close(); } catch (e) { /* closed already */ }
  }

  // A stored value as bytes: whatever the page could have written (a Uint8Array or another
  // view, an ArrayBuffer, a text, a Blob). Null for anything else; too large ones are only
  // measured, never read.
  function bytesOf(value) {
    if (value instanceof Uint8Array) return Promise.resolve(value);
    if (value instanceof ArrayBuffer) return Promise.resolve(new Uint8Array(value));
    if (ArrayBuffer.isView(value)) return Promise.resolve(new Uint8Array(value.buffer, value.byteOffset, value.byteLength));
    if (typeof value === 'string') return Promise.resolve(value.length > MAX_SAVE_BYTES ? { byteLength: value.length * 3 } : new TextEncoder().encode(value));
    if (typeof Blob !== 'undefined' && value instanceof Blob) {
      if (value.size > MAX_SAVE_BYTES) return Promise.resolve({ byteLength: value.size });
      return value.arrayBuffer().then(function (b) { return new Uint8Array(b); });
    }
    return Promise.resolve(null);
  }

  function describeValue(value) {
    if (value === null) return 'null';
    if (typeof value !== 'object') return typeof value;
    return (value.constructor && value.constructor.name) || 'object';
  }

  // True when the stored data.ini could not be handed to the game (IndexedDB not there at the
  // start, or a value it cannot read): the first copy moves it aside before it puts the new one.
  let storedUnread = true;
  // What the game set aside in its folder and the store holds now.
  const keptAside = new Set();

  // Before main(): the kept save goes back into the game's folder. A browser without storage
  // (some private windows) still plays; its first save says why its progress is not kept.
  // A watched link (the page sets vextrelWatching) plays the sharer's run: the watcher's save is
  // neither handed to the game nor ever written, and IndexedDB is not even opened.
  const watching = function () { return !!Module.vextrelWatching; };

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdirTree(DATA_DIR);
    if (watching()) return;
    addRunDependency('vextrel-saves');
    database().then(function (opened) {
      return withTimeout(request(opened.transaction(STORE, 'readonly').objectStore(STORE).get(SAVE_NAME)),
        OPEN_LIMIT_MS, 'reading IndexedDB');
    }).then(function (value) {
      if (value === undefined) {
        storedUnread = false;
        return;
      }
      return bytesOf(value).then(function (bytes) {
        if (bytes && bytes.byteLength <= MAX_SAVE_BYTES) {
          FS.writeFile(SAVE, bytes);
          storedUnread = false;
          return;
        }
        console.warn('vextrel: the kept progress is ' + (bytes ? 'larger than any save file (' + bytes.byteLength +
          ' bytes)' : 'not a file (' + describeValue(value) + ')') +
          ': it is kept aside as data.ini.unreadable-<date>, and progress starts afresh');
      });
    }).catch(function (e) {
      // Said, if it lasts, by the first save's copy.
      storedUnread = true;
      lastFailure = e;
    }).finally(function () {
      removeRunDependency('vextrel-saves');
    });
  });

  // The files a copy takes: data.ini, and what the game set aside that the store lacks.
  function gather() {
    const files = [];
    let names = [];
    try { names = FS.readdir(DATA_DIR); } catch (e) { return files; }
    names.forEach(function (name) {
      if (name !== SAVE_NAME && !(ASIDE.test(name) && !keptAside.has(name))) return;
      try {
        files.push({ name: name, bytes: FS.readFile(DATA_DIR + '/' + name) });
      } catch (e) { /* gone meanwhile */ }
    });
    return files;
  }

  // One copy into the store, all or nothing: the new data.ini, what was set aside (under a name
  // the store does not hold yet; the newest few kept), and, when the stored data.ini was never
  // read, that one moved aside first. Resolves once the transaction is complete.
  function write(opened, files) {
    return new Promise(function (resolve, reject) {
      let tx;
      try {
        tx = opened.transaction(STORE, 'readwrite');
      } catch (e) {
        forgetDb(opened);  // closed under us, or its store gone: opened afresh next time
        reject(e);
        return;
      }
      const named = [];
      tx.oncomplete = function () { resolve(named); };
      tx.onabort = function () { reject(tx.error || new Error('the copy was aborted')); };
      const store = tx.objectStore(STORE);
      const save = files.filter(function (f) { return f.name === SAVE_NAME; })[0];
      const asides = files.filter(function (f) { return f.name !== SAVE_NAME; });
      const putSave = function () { if (save) store.put(save.bytes, SAVE_NAME); };
      if (!asides.length && !storedUnread) {
        putSave();
        return;
      }
      store.getAllKeys().onsuccess = function (event) {
        const keys = new Set(event.target.result.map(String));
        const unique = function (name) {
          let n = name;
          for (let i = 2; keys.has(n); ++i) n = name + '-' + i;
          keys.add(n);
          return n;
        };
        const finish = function () {
          asides.forEach(function (f) {
            const to = unique(f.name);
            store.put(f.bytes, to);
            named.push({ from: f.name, to: to });
          });
          // The newest few set aside, by their dates; older ones go.
          const aside = Array.from(keys).filter(function (k) { return ASIDE.test(k); }).sort();
          aside.slice(0, Math.max(0, aside.length - ASIDE_KEPT)).forEach(function (k) { store.delete(k); });
          putSave();
        };
        if (!storedUnread) return finish();
        store.get(SAVE_NAME).onsuccess = function (got) {
          const value = got.target.result;
          if (value !== undefined) {
            const to = unique('data.ini.unreadable-' + stamp(new Date()));
            store.put(value, to);
            named.push({ from: null, to: to });
          }
          finish();
        };
      };
    });
  }

  let failing = false, lastFailure = null, skipped = false;
  let settled = Promise.resolve(true);

  // Whether this tab keeps the progress (the page decides: one tab at a time).
  function mayKeep() {
    return typeof Module.vextrelMayKeep !== 'function' || Module.vextrelMayKeep();
  }

  function copy() {
    if (watching()) return settled;
    if (!mayKeep()) {
      skipped = true;
      return settled;
    }
    skipped = false;
    const files = gather();
    noteProgress(files);
    const attempt = db ? write(db, files) : database().then(function (opened) { return write(opened, files); });
    const done = attempt.then(function (named) {
      storedUnread = false;
      named.forEach(function (n) {
        if (n.from) {
          keptAside.add(n.from);
          try { FS.unlink(DATA_DIR + '/' + n.from); } catch (e) { /* kept all the same */ }
        }
        console.warn('vextrel: unreadable progress is kept in this browser as ' + n.to);
      });
      if (failing) {
        failing = false;
        console.log('vextrel: progress is kept in this browser again');
      }
      return true;
    }, function (e) {
      lastFailure = e;
      if (!failing) {
        failing = true;
        console.warn('vextrel: progress cannot be kept in this browser (' + describeError(e) +
          '); every save tries again');
      }
      return false;
    });
    settled = settled.then(function () { return done; });
    return done;
  }

  function describeError(e) {
    if (!e) return 'unknown';
    const name = e.name && e.name !== 'Error' ? e.name : '';
    const message = e.message && e.message !== name ? e.message : '';
    return name && message ? name + ': ' + message : name || message || String(e);
  }

  // After a save the writer has finished: its whole file, never a half-written one.
  Module.vextrelKeep = function () { copy(); };
  // The page's own call: now, for instance once this tab may keep the progress again.
  // Resolves to whether the copy went through.
  Module.vextrelKeepNow = function () { return copy(); };
  // Resolves once every copy started so far has ended: true when the last one went through.
  Module.vextrelSettled = function () { return settled; };
  Module.vextrelCopySkipped = function () { return skipped; };
  Module.vextrelCopyFailing = function () { return failing; };

  // Once the player has progress (a craft chosen, a stage past the first, a best above
  // nothing, a stage won), the browser is asked, once, to keep the site's storage through its
  // clean-ups. The play time, the sound and the language are no progress of their own.
  const SCORE_BESTS = /^(competicion|racing|destruccion|esquivar|spaceinvaders)_stage$/;
  let persistAsked = false, stageWon = false;

  function hasProgress(text) {
    const entry = /^\s*global\.(\w+)\s*=\s*(\S+)\s*$/gm;
    for (let m; (m = entry.exec(text));) {
      const field = m[1], value = Number(m[2]);
      if (field === 'clasico_avion' && value !== 1) return true;
      if (/_stage$/.test(field) && value !== (SCORE_BESTS.test(field) ? 0 : 1)) return true;
    }
    return false;
  }

  function noteProgress(files) {
    if (!stageWon && Module.calledRun && Module._vextrel_status) {
      try {
        stageWon = JSON.parse(UTF8ToString(Module._vextrel_status())).scene === 'nivel_terminado';
        if (stageWon && Module.vextrelStageWon) Module.vextrelStageWon();
      } catch (e) { /* asked again at the next save */ }
    }
    if (persistAsked) return;
    const save = files.filter(function (f) { return f.name === SAVE_NAME; })[0];
    if (!stageWon && !(save && hasProgress(new TextDecoder().decode(save.bytes)))) return;
    persistAsked = true;
    const storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function') return;
    Promise.resolve(typeof storage.persisted === 'function' ? storage.persisted() : false).then(function (already) {
      return already || storage.persist();
    }).then(function (kept) {
      if (!kept) console.log('vextrel: the browser may clear the kept progress when it needs room');
    }, function (e) {
      console.log('vextrel: persistent storage: ' + describeError(e));
    });
  }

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
  // Tells the game where things stand, once it runs: a reason that came while it was still
  // starting found no one to tell.
  Module.vextrelTellAway = function () {
    wasAway = isAway();
    if (Module.calledRun && Module._vextrel_page_hidden) Module._vextrel_page_hidden(wasAway ? 1 : 0);
    if (Module.vextrelAwayChanged) Module.vextrelAwayChanged(wasAway);
  };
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

  // What the page and its tests can ask: the game's own answers, the save file's text, and
  // whether the browser's copy of it fails.
  Module.vextrelStatus = function () {
    if (!Module.calledRun || !Module._vextrel_status) return { scene: '', frame: 0, shown: 0, save: '', copy_failing: failing };
    const s = JSON.parse(UTF8ToString(Module._vextrel_status()));
    try { s.save = FS.readFile(SAVE, { encoding: 'utf8' }); } catch (e) { s.save = ''; }
    s.copy_failing = failing;
    return s;
  };
})();
