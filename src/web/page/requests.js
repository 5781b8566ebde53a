// The page's side of the glue's requests: one entry for each of
// src/web/page_requests.h, with the same arguments (tests/web checks both).

import {announce} from './announcer.js';
import {byId} from './dom.js';
import {endGame, failGame} from './end.js';
import {showPicture} from './fit.js';
import {keep} from './kept-game.js';
import {marker, updateMarkerTabStop} from './main-window.js';
import {browserNumberFormat} from './number-format.js';
import {tookUpNewVersion} from './play.js';
import {askQuestion} from './question.js';

// `firstDraws`: the first deal's draws, made in the page's head, which the
// module deals from before the browser's own.
export function pageRequests(firstDraws) {
  const draws = [...firstDraws];
  return {
    showDie(die, path, doubleSizePath, name) {
      const picture = byId(`Image${die}`);
      picture.alt = name;
      showPicture(picture, path, doubleSizePath);
    },
    // The banner and the counter are heard by a name that the glue makes
    // of their text.
    setCaption(label, text, name) {
      const element = byId(`Label${label}`);
      element.textContent = text;
      if (name)
        element.setAttribute('aria-label', name);
    },
    setMarkerVisible(number, visible) {
      marker(number).style.visibility = visible ? '' : 'hidden';
    },
    setCounterVisible(visible) {
      byId('Label5').style.visibility = visible ? '' : 'hidden';
    },
    selectMarker(number) {
      marker(number).checked = true;
      updateMarkerTabStop();
    },
    setPlanCopy(plan) {
      byId('Text1').value = plan;
    },
    // No more than the box holds when typed into: a script may give it more.
    diagnosticOffset() {
      const box = byId('Text2');
      return box.value.slice(0, box.maxLength);
    },
    numberFormat() {
      return browserNumberFormat();
    },
    applicationDirectory() {
      return new URL('.', location.href).href.replace(/\/$/, '');
    },
    // 53 random bits.
    drawRandom() {
      const first = draws.shift();
      if (first !== undefined)
        return first;
      const [high, low] = crypto.getRandomValues(new Uint32Array(2));
      return ((high >>> 5) * 2 ** 26 + (low >>> 6)) / 2 ** 53;
    },
    announce(text) {
      announce(text);
    },
    // Opens within the handler that won.
    ask(prompt, title, words) {
      return askQuestion(prompt, title, words, tookUpNewVersion);
    },
    keepGame(game) {
      keep(game);
    },
    end() {
      endGame();
    },
    fail(message) {
      failGame(message);
    },
  };
}
