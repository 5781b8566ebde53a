// What screen readers are told after each handler, in the words of the
// desktop's (the glue's Announcement), through a polite live region.

import {byId} from './dom.js';

// How long after a press of the mouse or a touch an announcement waits:
// Orca cuts short what is being said when it learns of the press, and
// drops the messages that wait to be said, whenever that is, and it may
// learn of it after the page has answered the click (Chromium). Nothing
// that shows waits for it.
const pointerLead = 1000;
let lastPointerDown = -Infinity;
let lastAnnouncement = '';

export function watchPointerPresses() {
  document.addEventListener('pointerdown', () => { lastPointerDown = performance.now(); }, true);
}

// Orca drops a message the same as the one before: a repeated one ends in
// a no-break space, which it strips before speaking.
export function announce(text) {
  const shown = text === lastAnnouncement ? `${text}\u00a0` : text;
  lastAnnouncement = shown;
  const wait = lastPointerDown + pointerLead - performance.now();
  const say = () => { byId('announcements').textContent = shown; };
  if (wait > 0)
    setTimeout(say, wait);
  else
    say();
}
