// The site's service worker: it keeps the site's files in a cache of this
// release, filled when the site is first opened, and serves them from
// there, so that the game plays offline from then on.
//
// A release is known by its version, made at build time from the contents
// of the files (web/page/stamp.cmake writes them in). A new release is a
// new worker, which fills a cache of its own; it takes over once no page of
// the old release is open (a running page still loads the program's
// WebAssembly for each new run, which must come from its own release), and
// then deletes the old release's cache. The cache's name holds the site's
// folder, so that copies of the site in other folders of the same host keep
// theirs.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'globika ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;

// The page is kept under the folder's own address, by which it is opened
// (the manifest's start_url): some hosts answer index.html with a redirect
// there, and a page may not be served from a redirect.
const PAGE = './';
const URLS = FILES.map(file => file === 'index.html' ? PAGE : file);

self.addEventListener('install', event => {
  // Fetched past the browser's HTTP cache, so that a release keeps its own
  // files and not those of an earlier one.
  event.waitUntil(caches.open(CACHE).then(
      cache => cache.addAll(URLS.map(url => new Request(url, {cache: 'reload'})))));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(names => Promise.all(
      names.filter(name => name.startsWith(PREFIX) && name !== CACHE)
          .map(name => caches.delete(name)))));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  // The folder and its index.html are the page, whatever the query (the
  // tests' ?test).
  const url = new URL(request.url);
  const path = url.origin + url.pathname;
  const scope = self.registration.scope;
  const key = path === scope || path === scope + 'index.html' ? PAGE : request;
  event.respondWith(caches.open(CACHE)
      .then(cache => cache.match(key, {ignoreSearch: true}))
      .then(kept => kept || fetch(request)));
});
