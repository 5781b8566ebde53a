// The end of the game: a page cannot close its tab, so an end screen offers
// a new game, with the French message naming what failed, if anything did.

import {byId, setState} from './dom.js';
import {forget} from './kept-game.js';
import {closeQuestion} from './question.js';

let ended = false;
const waitingForTheEnd = [];

// Resolves once the game has ended.
export const gameEnded = () => new Promise((resolve) => waitingForTheEnd.push(resolve));

export const hasEnded = () => ended;

export function endGame() {
  ended = true;
  forget();
  closeQuestion();
  byId('vok11').hidden = true;
  byId('vok12')?.remove();
  byId('end-screen').hidden = false;
  byId('new-game').focus();
  setState('ended');
  for (const resolve of waitingForTheEnd.splice(0))
    resolve();
}

// Ends the game with `message`; the first failure is the one shown.
export function failGame(message) {
  if (ended)
    return;
  const failure = byId('failure');
  failure.textContent = message;
  failure.hidden = false;
  endGame();
}

export function connectEndScreen() {
  byId('new-game').addEventListener('click', () => location.reload());
}
