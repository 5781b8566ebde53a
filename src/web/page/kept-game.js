// The game kept in the tab's sessionStorage through a reload
// (docs/web-edition.md, "The game survives a reload").

import {byId} from './dom.js';

// The module's version is the build's digest of it: a game kept by another
// version is not taken back.
const keeping = {key: 'les torvanes', version: '1 @VERSION_OF_torvanes.wasm@'};

// The game as the module last handed it over.
let keptGame = null;

// What the tab keeps of this version ({game, info}), or null.
export function readKeptGame() {
  try {
    const stored = JSON.parse(sessionStorage.getItem(keeping.key));
    return stored?.version === keeping.version ? stored : null;
  } catch {
    // Unreadable, or no storage in this tab: a new deal.
    return null;
  }
}

// Keeps the game and the info window where it stands; a tab without
// storage keeps nothing.
export function keep(game = keptGame) {
  keptGame = game;
  if (!keptGame)
    return;
  const frame = byId('vok12');
  const info = frame && {left: parseFloat(frame.style.left), top: parseFloat(frame.style.top)};
  try {
    sessionStorage.setItem(keeping.key, JSON.stringify({version: keeping.version, game: keptGame, info}));
  } catch {
    // No storage, or full: the game goes on unkept.
  }
}

export function forget() {
  keptGame = null;
  try {
    sessionStorage.removeItem(keeping.key);
  } catch {
    // Nothing was kept.
  }
}
