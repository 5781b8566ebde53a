// Installs the service worker that keeps the site for offline play, once
// the page has loaded so that it never delays the first dice.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js');
  });
}
