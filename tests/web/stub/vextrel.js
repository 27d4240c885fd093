// A stand-in for the game's WebAssembly build, to try the page and the browser test without
// it (tests/web/stub/make_site.py puts it in a site). It keeps the build's side of the
// contract: it reads the global Module the page defines (wasmBinary, getPreloadedPackage,
// canvas, print, onAbort, monitorRunDependencies), starts a thread on a SharedArrayBuffer,
// draws with WebGL, takes touches on the canvas only (and a mouse press there, its release
// anywhere), and offers onGameReady, vextrelStatus and vextrelResumeAudio.
//
// Its screens are coloured boxes where the game's buttons are, on the logical 800 x 480
// screen: the menu's Play, the Rookie tile, the fifteen craft tiles and the craft's Play,
// then a level that starts with a tap. Buttons answer a second after their screen opens.
var Module = typeof Module != 'undefined' ? Module : {};

// Like emscripten's output, it puts its runtime's names in the global scope, so that a page
// declaring one of them at its top level fails here as it would with the game.
var runDependencies = 0, wasmBinary = null, calledRun = false, ABORT = false;
function out(text) { (Module.print || console.log)(text); }
function err(text) { (Module.printErr || console.warn)(text); }
function abort(what) {
  ABORT = true;
  if (Module.onAbort) Module.onAbort(what);
  throw new WebAssembly.RuntimeError('Aborted(' + what + ')');
}

(function () {
  'use strict';

  const print = out;
  const SAVE_KEY = 'vextrel-stub-data.ini';
  const ARM_FRAMES = 60;

  // What the runtime waits for before main: the data, the compiled wasm, a running thread.
  function addDependency() {
    runDependencies++;
    if (Module.monitorRunDependencies) Module.monitorRunDependencies(runDependencies);
  }
  function removeDependency() {
    runDependencies--;
    if (Module.monitorRunDependencies) Module.monitorRunDependencies(runDependencies);
    if (runDependencies === 0) setTimeout(main, 0);
  }

  const locate = (name) => (Module.locateFile ? Module.locateFile(name, '') : name);

  addDependency();
  const data = Module.getPreloadedPackage ? Module.getPreloadedPackage(locate('vextrel.data'), 0) : null;
  if (!(data instanceof ArrayBuffer) || data.byteLength === 0) abort('no vextrel.data');
  setTimeout(removeDependency, 50);

  addDependency();
  wasmBinary = Module.wasmBinary;
  if (!wasmBinary) abort('no wasmBinary');
  WebAssembly.compile(wasmBinary).then(removeDependency, (e) => abort('wasm: ' + e));

  addDependency();
  if (typeof SharedArrayBuffer !== 'function') abort('no SharedArrayBuffer');
  const shared = new Int32Array(new SharedArrayBuffer(8));
  const thread = new Worker(locate('vextrel.worker.js'));
  thread.onmessage = () => {
    if (Atomics.load(shared, 0) !== 42) abort('thread did not write');
    removeDependency();
  };
  thread.onerror = (e) => abort('thread: ' + e.message);
  thread.postMessage(shared.buffer);

  // ---- the "game"

  const canvas = Module.canvas;
  let gl = null;
  let contextLost = false;

  const state = {
    scene: 'cargando',
    sceneFrame: 0,
    frame: 0,
    shown: 0,
    paused: false,
    craft: 1,
    started: false,
    fire: false,
  };

  function readSave() {
    try {
      return localStorage.getItem(SAVE_KEY) || '';
    } catch (e) {
      return '';
    }
  }

  function save() {
    const text = '[data]\nclasico_avion=' + state.craft + '\ntiempo_sec=' + Math.floor(state.frame / 60) + '\n';
    try {
      localStorage.setItem(SAVE_KEY, text);
    } catch (e) {
      print('stub: cannot save');
    }
  }

  const saved = /clasico_avion=(\d+)/.exec(readSave());
  if (saved) state.craft = Number(saved[1]);

  function goTo(scene) {
    state.scene = scene;
    state.sceneFrame = state.frame;
    print('stub: scene ' + scene);
  }

  const box = (x, y, w, h) => ({ x: x - w / 2, y: y - h / 2, w, h });
  const inside = (b, p) => p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h;
  const PLAY = box(400, 262, 230, 74);
  const ROOKIE = box(135, 180, 150, 100);
  const CRAFT_PLAY = box(650, 418, 140, 90);
  const tile = (n) => box(70 + 88 * ((n - 1) % 5), 195 + 92 * Math.floor((n - 1) / 5), 80, 80);

  // The logical point under a CSS point: the 800 x 480 screen letterboxed into the canvas.
  function logical(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const s = Math.min(r.width / 800, r.height / 480);
    return { x: (clientX - r.left - (r.width - 800 * s) / 2) / s, y: (clientY - r.top - (r.height - 480 * s) / 2) / s };
  }

  function press(p) {
    if (state.scene === 'room_nivel' && state.started) state.fire = p.x >= 400;
  }

  function release(p) {
    state.fire = false;
    if (state.frame - state.sceneFrame < ARM_FRAMES) return;
    if (state.scene === 'menu' && inside(PLAY, p)) goTo('modos');
    else if (state.scene === 'modos' && inside(ROOKIE, p)) goTo('clasico_seleccion_avion');
    else if (state.scene === 'clasico_seleccion_avion') {
      for (let n = 1; n <= 15; n++) {
        if (inside(tile(n), p)) {
          state.craft = n;
          save();
        }
      }
      if (inside(CRAFT_PLAY, p)) goTo('room_nivel');
    } else if (state.scene === 'room_nivel' && !state.started) state.started = true;
  }

  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    const t = e.changedTouches[0];
    press(logical(t.clientX, t.clientY));
  });
  canvas.addEventListener('touchend', (e) => {
    e.preventDefault();
    const t = e.changedTouches[0];
    release(logical(t.clientX, t.clientY));
  });
  let mouseDown = false;
  canvas.addEventListener('mousedown', (e) => {
    mouseDown = true;
    press(logical(e.clientX, e.clientY));
  });
  document.addEventListener('mouseup', (e) => {
    if (!mouseDown) return;
    mouseDown = false;
    release(logical(e.clientX, e.clientY));
  });
  document.addEventListener('visibilitychange', () => {
    state.paused = document.visibilityState === 'hidden';
    if (state.paused) save();
  });
  window.addEventListener('pagehide', save);

  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();  // so that it may come back
    contextLost = true;
    print('stub: context lost');
  });
  canvas.addEventListener('webglcontextrestored', () => {
    contextLost = false;
    print('stub: context restored');
  });

  function fill(b, rgb, view) {
    const x = Math.round(view.ox + b.x * view.s), y = Math.round(view.oy + b.y * view.s);
    const w = Math.round(b.w * view.s), h = Math.round(b.h * view.s);
    gl.scissor(x, canvas.height - y - h, w, h);
    gl.clearColor(rgb[0], rgb[1], rgb[2], 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  function draw() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr)), h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const s = Math.min(w / 800, h / 480);
    const view = { s, ox: (w - 800 * s) / 2, oy: (h - 480 * s) / 2 };
    gl.viewport(0, 0, w, h);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.enable(gl.SCISSOR_TEST);
    fill(box(400, 240, 800, 480), [0.03, 0.05, 0.14], view);
    if (state.scene === 'menu') fill(PLAY, [0.08, 0.78, 0.56], view);
    if (state.scene === 'modos') fill(ROOKIE, [0.29, 0.85, 1], view);
    if (state.scene === 'clasico_seleccion_avion') {
      for (let n = 1; n <= 15; n++) fill(tile(n), n === state.craft ? [1, 0.82, 0.19] : [0.16, 0.42, 0.88], view);
      fill(CRAFT_PLAY, [0.08, 0.78, 0.56], view);
    }
    if (state.scene === 'room_nivel') {
      fill(box(400 + 300 * Math.sin(state.frame / 40), 420, 40, 40), [0.9, 0.95, 1], view);
      if (!state.started) fill(box(400, 300, 300, 120), [0.2, 0.25, 0.4], view);
      if (state.fire) fill(box(400 + 300 * Math.sin(state.frame / 40), 300, 6, 200), [1, 0.82, 0.19], view);
    }
    // A star that moves, so that no two moments look alike.
    fill(box((state.frame * 3) % 800, 40, 6, 6), [1, 1, 1], view);
  }

  let last = 0;
  let readyTold = false;
  function tick(now) {
    requestAnimationFrame(tick);
    if (!last) last = now;
    const steps = Math.min(10, Math.floor((now - last) / (1000 / 60)));
    if (!state.paused && steps > 0) {
      state.frame += steps;
      last += steps * (1000 / 60);
      if (state.scene === 'cargando' && state.frame > 30) goTo('menu');
    }
    if (state.paused) last = now;
    if (contextLost || gl.isContextLost() || state.paused) return;
    draw();
    state.shown++;
    if (!readyTold) {
      readyTold = true;
      if (Module.onGameReady) Module.onGameReady();
    }
  }

  function main() {
    calledRun = true;
    gl = canvas.getContext('webgl2', { antialias: false }) || canvas.getContext('webgl', { antialias: false });
    if (!gl) abort('no WebGL');
    Module.ctx = gl;
    print('stub: main, ' + data.byteLength + ' bytes of data, craft ' + state.craft);
    requestAnimationFrame(tick);
  }

  const ua = navigator.userAgent;
  Module.vextrelStatus = () => ({
    scene: state.scene,
    frame: state.frame,
    shown: state.shown,
    paused: state.paused,
    touch: navigator.maxTouchPoints > 0,
    os: /Android/.test(ua) ? 'android' : /iPhone|iPad|iPod/.test(ua) ? 'ios' : 'other',
    save: readSave(),
  });

  let audio = null;
  Module.vextrelResumeAudio = () => {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio) audio.resume().catch(() => {});
  };
})();
