// The game's service worker. It keeps the game's files so that it starts offline, and adds
// the cross-origin isolation headers to everything it serves, so that the game's threads
// (SharedArrayBuffer) work on a host that cannot send those headers itself.
//
// The build writes its id over the placeholder below. A new id makes this script differ,
// so the browser installs the new worker beside the running one; it takes over when no page
// of the game is open any more (the next start after the player closed the game), keeps
// its files in a cache of its own and drops the old build's. Left as the placeholder (the
// site served straight from the source folder), the worker asks the network first and the
// cache only when offline.
'use strict';

const BUILD = '@BUILD_ID@';
const DEVELOPMENT = BUILD.charAt(0) === '@';
const CACHE_PREFIX = 'vextrel-';
const CACHE = CACHE_PREFIX + BUILD;

// Fetched when the worker installs: the page and everything small it needs to start.
const SHELL = [
  './', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'files.json',
  'backdrop.svg', 'progress-frame.svg', 'tap.svg', 'turn.svg', 'error.svg', 'reload.svg',
  'icon.svg', 'icon-192.png', 'icon-512.png', 'vextrel.js', 'vextrel.worker.js',
];
// Kept as they pass through, or fetched once the game runs (the page says 'keep'): too big
// to hold up the worker's start, and on a first visit the page fetched them already.
const LARGE = ['vextrel.wasm', 'vextrel.data'];

const scope = new URL(self.registration.scope);
const KEPT = new Set([...SHELL, ...LARGE].map((name) => new URL(name, scope).href));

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

// Fetches each of names not held yet and keeps it; one that fails (an icon the site lacks)
// is skipped, not a reason to fail the install. 'no-cache' asks the server, which answers
// 304 from the browser's own cache when the page downloaded the file already.
async function keep(names) {
  const cache = await caches.open(CACHE);
  await Promise.all(names.map(async (name) => {
    const url = new URL(name, scope).href;
    if (await cache.match(url)) return;
    try {
      const response = await fetch(url, { cache: 'no-cache' });
      if (response.status === 200) await cache.put(url, response);
    } catch (e) {
      // Offline or gone; the next visit tries again.
    }
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keep(SHELL));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name)));
    // No clients.claim(): a page is served by the worker from its next load on, so that no
    // page changes hands while it starts the game and its threads fetch their scripts.
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'keep') event.waitUntil(keep([...SHELL, ...LARGE]));
});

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

async function fromNetwork(request, cacheKey, event) {
  const response = await fetch(request);
  if (cacheKey && response.status === 200 && !response.headers.has('Content-Range')) {
    const copy = response.clone();
    event.waitUntil(caches.open(CACHE).then((cache) => cache.put(cacheKey, copy)).catch(() => {}));
  }
  return response;
}

async function respond(event) {
  const request = event.request;
  const cacheKey = KEPT.has(key(request.url)) && !request.headers.has('Range') ? key(request.url) : null;
  if (DEVELOPMENT) {
    try {
      return isolated(await fromNetwork(request, cacheKey, event));
    } catch (e) {
      const held = cacheKey && (await caches.match(cacheKey));
      if (held) return isolated(held);
      throw e;
    }
  }
  if (cacheKey) {
    const held = await caches.match(cacheKey, { cacheName: CACHE });
    if (held) return isolated(held);
  }
  return isolated(await fromNetwork(request, cacheKey, event));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // Only our own files; anything else goes to the network untouched.
  if (request.method !== 'GET' || !request.url.startsWith(scope.href)) return;
  // A cache-only request would otherwise fail for another origin's opaque response.
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  event.respondWith(respond(event));
});
