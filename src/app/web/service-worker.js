// The game's service worker. It keeps the game's files so that it starts offline, and adds
// the cross-origin isolation headers to everything it serves, so that the game's threads
// (SharedArrayBuffer) work on a host that cannot send those headers itself.
//
// The build writes its id over the placeholder below, and beside it the SHA-256 of each of
// its files. A new id makes this script differ, so the browser installs the new worker
// beside the running one; it takes over when no page of the game is open any more (the next
// start after the player closed the game), keeps its files in a cache of its own and drops
// the old build's.
//
// A visit never mixes two builds: the cache serves a visit only when it holds every file of
// its build; otherwise the whole visit comes from the host. A file the cache lacks (a first
// visit's caching cut short) is fetched for this build later, by its name and then by a
// query that carries the build id, and kept only if its bytes are this build's; when the
// host no longer has them, the build is given up whole and the next start takes the new one.
//
// Left as the placeholder (the site served straight from the source folder), the worker
// asks the network first and the cache only when offline.
'use strict';

const BUILD = '@BUILD_ID@';
const FILES = {/*@BUILD_FILES@*/};
const DEVELOPMENT = BUILD.charAt(0) === '@';
const CACHE_PREFIX = 'vextrel-';
const CACHE = CACHE_PREFIX + BUILD;
// Left by a build whose files the host no longer has: its cache is gone and stays gone.
const GIVEN_UP = CACHE + '-given-up';

// Fetched when the worker installs: the page and everything small it needs to start.
const SHELL = [
  './', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'files.json',
  'backdrop.svg', 'progress-frame.svg', 'tap.svg', 'turn.svg', 'error.svg', 'reload.svg',
  'elsewhere.svg', 'play-here.svg', 'home-screen.svg', 'broken-link.svg', 'open-game.svg',
  'icon.svg', 'icon-192.png', 'icon-512.png', 'vextrel.js', 'vextrel.worker.js',
];
// An update fetches these as it installs. On a first visit the page downloads them itself,
// and the worker takes them from the browser's cache once the game runs (the page says
// 'keep').
const LARGE = ['vextrel.wasm', 'vextrel.data'];

const scope = new URL(self.registration.scope);
const address = (name) => new URL(name, scope).href;
// The build's files: all of the lists that it has ('./' is its index.html).
const OWN = [...SHELL, ...LARGE].filter((name) => DEVELOPMENT || name === './' || name in FILES);
const NAMES = new Map(OWN.map((name) => [address(name), name]));

const ISOLATION = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

// The address a file is kept under: without the query, so './?from=homescreen' is './'.
function key(url) {
  const u = new URL(url);
  u.search = '';
  u.hash = '';
  return u.href;
}

// ---------------------------------------------------------------------------------------
// The cache of this build

// Whether the cache holds every file of the build; remembered until the cache changes.
let wholeAnswer = null;

async function missing() {
  if (!(await caches.has(CACHE))) return OWN.slice();
  const cache = await caches.open(CACHE);
  const held = await Promise.all(OWN.map((name) => cache.match(address(name))));
  return OWN.filter((name, i) => !held[i]);
}

function whole() {
  if (!wholeAnswer) wholeAnswer = missing().then((m) => m.length === 0, () => false);
  return wholeAnswer;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file of this build from the host: by its name (the browser's own cache answers when the
// page downloaded it already), then by a query with the build id (for a host that keeps
// builds apart, or a cache in front of it that holds an older copy). Null when neither is
// this build's file; throws when the host cannot be reached.
async function fetchOwn(name) {
  const expected = FILES[name === './' ? 'index.html' : name];
  const byId = new URL(address(name));
  byId.searchParams.set('build', BUILD);
  for (const url of [address(name), byId.href]) {
    const response = await fetch(url, { cache: 'no-cache' });
    if (response.status !== 200) continue;
    const body = await response.arrayBuffer();
    if (expected && hex(await crypto.subtle.digest('SHA-256', body)) !== expected) continue;
    const headers = new Headers(response.headers);
    // The body is kept as it arrived, unpacked.
    headers.delete('Content-Encoding');
    headers.delete('Content-Length');
    return new Response(body, { status: 200, statusText: response.statusText, headers });
  }
  return null;
}

// Completes the cache with the files it lacks, each checked to be this build's. When the
// host has none of them any more, the build is given up: its cache goes, so that nothing of
// it is served again, and the browser is asked to look for the new worker.
let completing = null;

function complete() {
  if (!completing) {
    completing = (async () => {
      if (await caches.has(GIVEN_UP)) return false;
      const need = await missing();
      if (!need.length) return true;
      const cache = await caches.open(CACHE);
      const found = await Promise.all(need.map(fetchOwn));
      if (found.some((response) => !response)) {
        const gone = need.filter((name, i) => !found[i]);
        console.warn('vextrel: the host no longer has build ' + BUILD + ' (' + gone.join(', ') +
                     '): the next start takes the new one');
        await caches.delete(CACHE);
        await caches.open(GIVEN_UP);
        self.registration.update().catch(() => {});
        return false;
      }
      await Promise.all(need.map((name, i) => cache.put(address(name), found[i])));
      return true;
    })().catch(() => false).finally(() => {
      wholeAnswer = null;
      completing = null;
    });
  }
  return completing;
}

// Development: whatever passes is kept, for offline use only.
async function keepPassing(names) {
  const cache = await caches.open(CACHE);
  await Promise.all(names.map(async (name) => {
    try {
      const response = await fetch(address(name), { cache: 'no-cache' });
      if (response.status === 200) await cache.put(address(name), response);
    } catch (e) {
      // Offline or gone; the next visit tries again.
    }
  }));
}

// ---------------------------------------------------------------------------------------
// The worker's life

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    if (DEVELOPMENT) return keepPassing(SHELL);
    // An update takes over only with every file of its build in hand: a failure here fails
    // the install, and the browser tries again later. A first visit's worker takes the
    // large files after the page (complete()), and serves nothing from its cache before.
    const names = self.registration.active ? OWN : OWN.filter((name) => !LARGE.includes(name));
    const cache = await caches.open(CACHE);
    await Promise.all(names.map(async (name) => {
      if (await cache.match(address(name))) return;
      const response = await fetch(address(name), { cache: 'no-cache' });
      if (response.status !== 200) throw new Error(name + ' ' + response.status);
      await cache.put(address(name), response);
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE && name !== GIVEN_UP)
      .map((name) => caches.delete(name)));
    // No clients.claim(): a page is served by the worker from its next load on, so that no
    // page changes hands while it starts the game and its threads fetch their scripts.
  })());
});

self.addEventListener('message', (event) => {
  if (event.data !== 'keep') return;
  event.waitUntil(DEVELOPMENT ? keepPassing([...SHELL, ...LARGE]) : complete());
});

// ---------------------------------------------------------------------------------------
// Serving

// The same response with the isolation headers. Opaque responses (other sites, no-cors)
// cannot be changed and need none: the page asks nothing of other sites.
function isolated(response) {
  if (response.type === 'opaque' || response.type === 'opaqueredirect' || response.status === 0) {
    return response;
  }
  const headers = new Headers(response.headers);
  for (const name in ISOLATION) headers.set(name, ISOLATION[name]);
  // A compressed download reaches us unpacked; these would describe bytes we do not send.
  if (headers.has('Content-Encoding')) {
    headers.delete('Content-Encoding');
    headers.delete('Content-Length');
  }
  const noBody = [101, 204, 205, 304].includes(response.status);
  return new Response(noBody ? null : response.body, {
    status: response.status,
    statusText: response.statusText,
    headers,
  });
}

async function respondInDevelopment(event, name) {
  const request = event.request;
  try {
    const response = await fetch(request);
    if (name && response.status === 200 && !response.headers.has('Content-Range')) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(address(name), copy)).catch(() => {}));
    }
    return isolated(response);
  } catch (e) {
    const held = name && (await caches.match(address(name)));
    if (held) return isolated(held);
    throw e;
  }
}

async function respond(event) {
  const request = event.request;
  const name = request.headers.has('Range') ? null : NAMES.get(key(request.url)) || null;
  if (DEVELOPMENT) return respondInDevelopment(event, name);
  if (name && (await whole())) {
    const held = await caches.match(address(name), { cacheName: CACHE });
    if (held) return isolated(held);
    // Lost meanwhile: this build's copy from the host, else the host's own.
    wholeAnswer = null;
    const own = await fetchOwn(name).catch(() => null);
    if (own) return isolated(own);
  }
  // Not whole: this visit is the host's, every file of it.
  return isolated(await fetch(request));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // Only our own files; anything else goes to the network untouched.
  if (request.method !== 'GET' || !request.url.startsWith(scope.href)) return;
  // A cache-only request would otherwise fail for another origin's opaque response.
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  event.respondWith(respond(event));
});
