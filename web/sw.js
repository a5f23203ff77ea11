// The game's service worker: after the first visit the game starts from this cache, also with no
// network. Each build has its own cache, named by a hash of its files and filled whole before it
// serves; a new build waits until no page runs the old one, then drops the old cache, so a page
// never mixes files of two builds.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'freshcoat-' + VERSION;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('freshcoat-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page with any query (?scene=...) is the same page.
  const name = url.pathname.endsWith('/') ? 'index.html' : url.pathname.split('/').pop();
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(name))
    .then(hit => hit || fetch(event.request)));
});
