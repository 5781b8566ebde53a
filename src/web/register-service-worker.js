// Installs the service worker that keeps the site for offline play once the
// first dice are shown (torvanes-page.js, loaded before this script, sets
// window.torvanes.ready), so that its downloads never delay them. A visit
// under an installed worker also asks for a new version of the site, so
// that one whose install failed is tried again at each visit; offline, the
// question simply fails.
if ('serviceWorker' in navigator) {
  const returningVisit = navigator.serviceWorker.controller !== null;
  window.torvanes.ready
    .then(() => navigator.serviceWorker.register('service-worker.js'))
    .then((registration) => returningVisit && registration.update())
    .catch(() => {});
}
