// The service worker: keeps the whole game on the phone so that it plays without a signal.
//
// Every file of the site is cached under one version, taken from the files' content when
// the site is built (tools/web/pack_site.py writes VERSION and FILES below). A new build
// is a new sw.js, which the browser notices on its next start while the old version keeps
// playing; the new one fills its own cache in the background and takes over the next time
// the game is opened, when no page of the old one is left. Only then are old caches
// dropped. The saves live in localStorage, which a worker cannot even see: nothing here
// reads, writes or clears them.
"use strict";

const VERSION = "@VERSION@";
const FILES = ["./" /* @FILES@ */];
const CACHE = `heatwave-${VERSION}`;

self.addEventListener("install", (event) => {
  // "no-cache": the copy must be the server's current one, not a stale one from the
  // browser's HTTP cache (a server that can answer "not modified" makes this cheap).
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("heatwave-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page is opened with test and profile parameters (?seed=7&device=web-phone); it is
    // one page whatever they say.
    const navigation = request.mode === "navigate";
    const cached = await cache.match(navigation ? "./" : request, { ignoreSearch: navigation });
    if (cached) return cached;
    return fetch(request);
  })());
});

// The page asks which version it runs (shown nowhere; tests and bug reports use it).
self.addEventListener("message", (event) => {
  if (event.data === "version" && event.ports[0]) event.ports[0].postMessage(VERSION);
});
