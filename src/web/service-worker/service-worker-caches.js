// The caches of this copy of the site. Their names carry the scope of its
// worker, so that another copy served on the same origin at another scope
// (a /beta/ beside a /stable/) keeps caches of its own, which this worker
// never touches. The build inlines this part into the service worker and
// into the worker that retires the site.
const scope = new URL(self.registration.scope).pathname;
const ownCacheName = (name) => `les-torvanes-${name} ${scope}`;
// Before cache names carried the scope, the workers of every scope named
// each version's cache les-torvanes-VERSION and shared one list of pages
// (whose entries are under each scope): a version's cache of that time is
// this scope's if it holds this scope's start page.
const sharedPagesCacheName = 'les-torvanes-pages';

async function isOwnVersionCache(name) {
  if (!name.startsWith('les-torvanes-') || name === sharedPagesCacheName || name === ownCacheName('pages'))
    return false;
  if (name.includes(' '))
    return name.endsWith(` ${scope}`);
  return await caches.match(self.registration.scope, { cacheName: name }) !== undefined;
}

// The names of this scope's caches of versions, whatever their version.
async function ownVersionCaches() {
  const names = [];
  for (const name of await caches.keys()) {
    if (await isOwnVersionCache(name))
      names.push(name);
  }
  return names;
}
