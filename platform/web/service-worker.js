// Keeps the game's files for the next visit, so that it starts without the network and a new
// build downloads only the files that changed. The build writes each file's content hash into
// `files`; a file is kept under its name and hash, so a build that changes the hash of one
// file makes this worker new, and the new one fetches that file alone.
"use strict";
const files = {/* the build writes the files and their hashes here */};
const cacheName = "game-files";
const key = (name) => new URL(`${name}?${files[name]}`, self.registration.scope).href;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    for (const name of Object.keys(files)) {
      if (await cache.match(key(name))) continue;
      // From the server, or the browser's own copy once the server says it is unchanged.
      const response = await fetch(name, { cache: "no-cache" });
      if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
      // A file of another build (the server was updated meanwhile) waits for that build's worker.
      const hash = await sha256(await response.clone().arrayBuffer());
      if (!hash.startsWith(files[name])) throw new Error(`${name}: not the file of this build`);
      await cache.put(key(name), response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    const current = new Set(Object.keys(files).map(key));
    for (const request of await cache.keys()) {
      if (!current.has(request.url)) await cache.delete(request);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || "game.html";
  if (!(name in files)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(key(name))) || fetch(request);
  })());
});
