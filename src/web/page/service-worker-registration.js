// The service worker that keeps the site offline and brings its updates
// (docs/web-edition.md, "Offline and installable", "Safe updates").

let versionInCharge = false;

// Whether a new version of the site took over this page while it ran: the
// next new game is then that version's (a reload).
export const newVersionInCharge = () => versionInCharge;

// Installs the worker once `shown` resolves (the first dice are shown, or
// the game has ended), so that its downloads never delay them. A visit
// under an installed worker also asks for a new version of the site, so
// that one whose install failed is tried again at each visit; offline,
// the question simply fails. A worker that takes over a page that it did
// not serve is a new version, except the first one of a first visit,
// which installs the page's own.
export function registerServiceWorker(shown) {
  if (!('serviceWorker' in navigator))
    return;
  const returningVisit = navigator.serviceWorker.controller !== null;
  let ownVersionToCome = !returningVisit;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    versionInCharge ||= !ownVersionToCome;
    ownVersionToCome = false;
  });
  shown
    .then(() => navigator.serviceWorker.register('service-worker.js'))
    .then((registration) => returningVisit && registration.update())
    .catch(() => {});
}
