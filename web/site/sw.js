// Keeps the site for playing without a network: every file of this version is stored when the
// worker installs, answers come from the store first, and a new version (another VERSION)
// replaces the stored one once it is installed.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const STORE = "sugarwhirl-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(STORE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("sugarwhirl-") && k !== STORE)
        .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(STORE).then((c) =>
      c.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req).then((res) => {
        if (res.ok) c.put(req, res.clone());
        return res;
      }))));
});
