// The main window's controls, from their build-time markup, connected to the
// game: its clicks, its hint markers, its die pictures.

import {bringToFront, byId, failureText} from './dom.js';
import {failGame} from './end.js';
import {act} from './play.js';

// Option1(0) to Option1(12), by their number.
const markers = [];

export const marker = (number) => markers[number];

// Of the markers only the selected one is a tab stop, as for any group of
// option buttons; the document's order is the tab order.
export function updateMarkerTabStop() {
  for (const entry of markers)
    entry.tabIndex = entry.checked ? 0 : -1;
}

// A die picture that cannot be shown ends the game, naming it; the page's
// head gave each its first picture, which may have failed already.
function watchDiePictures() {
  for (let die = 1; die <= 3; ++die) {
    const picture = byId(`Image${die}`);
    const failed = () => failGame(failureText('unreadableDiePicture', picture.currentSrc || picture.src));
    picture.addEventListener('error', failed);
    if (picture.src && picture.complete && picture.naturalWidth === 0)
      failed();
  }
}

export function connectMainWindow() {
  for (const entry of document.querySelectorAll('#client-area input[type=radio]'))
    markers[Number(entry.dataset.marker)] = entry;
  updateMarkerTabStop();
  for (const entry of markers)
    entry.addEventListener('change', updateMarkerTabStop);
  for (const control of document.querySelectorAll('#client-area [data-action]'))
    control.addEventListener('click', () => act(control));
  watchDiePictures();
  // The style places the main window, at its client area's stored place.
  const frame = byId('vok11');
  frame.addEventListener('pointerdown', () => bringToFront(frame), true);
}
