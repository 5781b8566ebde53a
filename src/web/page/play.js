// The game's handlers one at a time, as the desktop's event loop runs them,
// and the actions the page runs itself (the info window, the rules).

import {failureText} from './dom.js';
import {failGame, hasEnded} from './end.js';
import {openInfoWindow} from './info-window.js';
import {forget} from './kept-game.js';
import {newVersionInCharge} from './service-worker-registration.js';

// The module's PageGame, once it runs.
let game = null;
let busy = false;

export const takesInput = () => game !== null && !busy && !hasEnded();

export function startPlaying(pageGame) {
  game = pageGame;
}

// Runs `handler(game)`, which may return a promise; a failure that it
// throws ends the game with its message.
export function run(handler) {
  if (!takesInput())
    return Promise.resolve();
  busy = true;
  document.documentElement.dataset.busy = '';
  let outcome;
  try {
    outcome = Promise.resolve(handler(game));
  } catch (error) {
    outcome = Promise.reject(error);
  }
  return outcome
    .catch((error) => failGame(failureText('unexpectedFailure', error)))
    .finally(() => {
      busy = false;
      delete document.documentElement.dataset.busy;
    });
}

// A new game under a new version of the site, installed while this game
// was played: the page reloads, and deals it, rather than deal one with
// the old version's files. Nothing runs meanwhile.
export function tookUpNewVersion() {
  if (!newVersionInCharge())
    return false;
  busy = true;
  forget();
  location.reload();
  return true;
}

// The windows that the page opens itself; the game's handlers run every
// other action (the markup's data-action and data-number, from the
// layout table).
const pageActions = {
  openInfo: () => openInfoWindow(),
  showRules: () => window.open(game.rulesPath(), '_blank', 'noopener'),
};

export function act(control) {
  const {action, number} = control.dataset;
  if (action === 'replay' && takesInput() && tookUpNewVersion())
    return;
  if (!(action in pageActions))
    run((pageGame) => pageGame.act(action, Number(number ?? 0)));
  else if (takesInput())
    pageActions[action]();
}
