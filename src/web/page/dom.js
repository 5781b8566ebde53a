// What every part of the page's script shares: its elements, its state for
// tests and styles, the windows' stacking and the failure messages.

export const byId = (id) => document.getElementById(id);

// <html data-state>: "loading", "playing", "question" or "ended".
export const state = () => document.documentElement.dataset.state;
export function setState(newState) {
  document.documentElement.dataset.state = newState;
}

// A failure's message in the words that the end screen's markup gives for
// its kind (messages.h), each "%s" filled in turn with `parts`.
export function failureText(kind, ...parts) {
  const [first, ...rest] = byId('failure').dataset[kind].split('%s');
  return rest.reduce((text, piece, at) => text + String(parts[at]) + piece, first);
}

// The windows stand on the page as on a screen: the last one pressed or
// opened in front.
let topLayer = 10;
export function bringToFront(element) {
  element.style.zIndex = String(++topLayer);
}
