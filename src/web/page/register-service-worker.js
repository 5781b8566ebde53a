// Installs the service worker that keeps the site for offline play once the
// first dice are shown (torvanes-page.js, loaded before this script, sets
// window.torvanes.ready), so that its downloads never delay them. A visit
// under an installed worker also asks for a new version of the site, so
// that one whose install failed is tried again at each visit; offline, the
// question simply fails.
// A new version that takes over while a game is open is taken up at the
// next new game (torvanes-page.js asks window.torvanes.newVersionInCharge):
// a worker that takes over a page that it did not serve is a new version,
// except the first one of a first visit, which installs the page's own.
if ('serviceWorker' in navigator) {
  const returningVisit = navigator.serviceWorker.controller !== null;
  let ownVersionToCome = !returningVisit;
  window.torvanes.newVersionInCharge = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    window.torvanes.newVersionInCharge ||= !ownVersionToCome;
    ownVersionToCome = false;
  });
  window.torvanes.ready
    .then(() => navigator.serviceWorker.register('service-worker.js'))
    .then((registration) => returningVisit && registration.update())
    .catch(() => {});
}
