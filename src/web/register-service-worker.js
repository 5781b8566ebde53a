// Installs the service worker that keeps the site for offline play once the
// first dice are shown (torvanes-page.js, loaded before this script, sets
// window.torvanes.ready), so that its downloads never delay them.
if ('serviceWorker' in navigator)
  window.torvanes.ready.then(() => navigator.serviceWorker.register('service-worker.js'));
