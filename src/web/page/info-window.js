// The info window: copied from its build-time markup as it opens, moved by its
// title bar, destroyed by its Ok, kept in the tab where it stands.

import {bringToFront, byId, failureText} from './dom.js';
import {failGame} from './end.js';
import {keep} from './kept-game.js';

// `place`, where given, is where a kept info window stood; the style puts
// it at its stored place otherwise.
export function openInfoWindow(place) {
  let frame = byId('vok12');
  if (!frame) {
    frame = buildInfoWindow();
    if (Number.isFinite(place?.left) && Number.isFinite(place?.top)) {
      frame.style.left = `${place.left}px`;
      frame.style.top = `${place.top}px`;
    }
    document.body.append(frame);
  }
  bringToFront(frame);
  byId('Commande1').focus();
  keep();
}

function buildInfoWindow() {
  const frame = byId('info-window').content.firstElementChild.cloneNode(true);
  const picture = frame.querySelector('#vok12-picture');
  picture.addEventListener('error', () => failGame(failureText('unreadablePicture', picture.src)));
  // The main window takes the focus back, as when a window closes on the
  // desktop.
  const focusBefore = document.activeElement;
  frame.querySelector('#Commande1').addEventListener('click', () => {
    frame.remove();
    keep();
    if (focusBefore?.isConnected)
      focusBefore.focus();
  });
  frame.addEventListener('pointerdown', () => bringToFront(frame));
  makeDraggable(frame, frame.querySelector('#vok12-title'));
  return frame;
}

function makeDraggable(frame, handle) {
  handle.addEventListener('pointerdown', (event) => {
    if (event.button !== 0)
      return;
    event.preventDefault();
    const startX = event.clientX - frame.offsetLeft;
    const startY = event.clientY - frame.offsetTop;
    handle.setPointerCapture(event.pointerId);
    const move = (moveEvent) => {
      frame.style.left = `${moveEvent.clientX - startX}px`;
      frame.style.top = `${moveEvent.clientY - startY}px`;
    };
    const stop = () => {
      keep();
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', stop);
      handle.removeEventListener('pointercancel', stop);
    };
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', stop);
    handle.addEventListener('pointercancel', stop);
  });
}
