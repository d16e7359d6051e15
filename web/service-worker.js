// The course offline: on the first visit this worker keeps the page, the app and the content
// (what the page has just fetched) in a cache named by the build's hash (kBuild, written above
// by web/write-service-worker.mjs), and answers the page from it from then on. A new build's
// worker fills a cache of its own and waits while any page of the course is open, so a lesson
// never changes under the learner; it takes over at the next start and then removes the caches
// of older builds.
'use strict';

const kCachePrefix = 'english-course-';
const kCacheName = kCachePrefix + kBuild.hash;

// Every file must match the build's hash of it (integrity). The page has just fetched them, so
// the browser's HTTP cache answers first, whatever its age; a file missing there, or there from
// another build, is asked of the server again (no-cache), and one from another build there too
// fails the install, and the build in use stays.
async function fetchOfThisBuild(name, integrity) {
  try {
    const kept = await fetch(new Request(name, { cache: 'force-cache', integrity }));
    if (kept.ok) return kept;
  } catch (e) { /* not kept, or kept from another build */ }
  return fetch(new Request(name, { cache: 'no-cache', integrity }));
}

// The page that cannot unpack gzipped files registers this worker with "?plain", and uses the
// plain files beside them; the other page the gzipped ones. The worker keeps only those.
const kPlain = new URL(self.location.href).searchParams.has('plain');
function used(name) {
  const gzipped = name.endsWith('.gz');
  const pair = gzipped ? name.slice(0, -'.gz'.length) : name + '.gz';
  return !(pair in kBuild.files) || gzipped !== kPlain;
}

async function fillCache() {
  const cache = await caches.open(kCacheName);
  try {
    const files = Object.entries(kBuild.files).filter(([name]) => used(name));
    await Promise.all(files.map(async ([name, integrity]) => {
      const response = await fetchOfThisBuild(name, integrity);
      if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
      await cache.put(name, response);
    }));
  } catch (e) {
    await caches.delete(kCacheName);  // never left half full
    throw e;
  }
}

// Runs only once this build's cache is whole (the install succeeded).
async function removeOlderBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((n) => n.startsWith(kCachePrefix) && n !== kCacheName)
                         .map((n) => caches.delete(n)));
}

async function answer(request) {
  const cache = await caches.open(kCacheName);
  const kept = (await cache.match(request, { ignoreSearch: true })) ||
               (request.mode === 'navigate' && (await cache.match('index.html')));
  return kept || fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(fillCache()));
self.addEventListener('activate', (event) => event.waitUntil(removeOlderBuilds()));
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
