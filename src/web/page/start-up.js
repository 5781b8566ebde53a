// How the page starts: in its head, the first deal; once its markup is there,
// the windows, then, once the first dice are painted, the module.

import {watchPointerPresses} from './announcer.js';
import {byId, failureText, setState} from './dom.js';
import {connectEndScreen, failGame, gameEnded, hasEnded} from './end.js';
import {connectFitting} from './fit.js';
import {openInfoWindow} from './info-window.js';
import {readKeptGame} from './kept-game.js';
import {connectMainWindow} from './main-window.js';
import {connectMenus} from './menus.js';
import {run, startPlaying} from './play.js';
import {connectQuestion} from './question.js';
import {pageRequests} from './requests.js';
import {registerServiceWorker} from './service-worker-registration.js';
import {connectTouch} from './touch.js';

// How the head's loader promise fails: the body names it in French.
const loaderUnavailable = 'loaderUnavailable';

// The first deal's picture of each die, asked for at high priority (which
// the browser gives an image in the head only when asked) and put in the
// die's place (a <span> with the die's id, class and style) as soon as the
// parser makes it: the window shows with them (<html data-dealt>). Where
// the tab keeps a game of this version with dice whose pictures the deals
// hold, those dice show instead; whether the module takes the game back is
// its own to say (canRestore), and a game it refuses is dealt anew.
function drawFirstDeal(kept) {
  const firstDeals = JSON.parse(document.getElementById('first-deals').textContent);
  const keptDeals = [0, 1, 2].map((die) => firstDeals.find(({code}) => code === kept?.game?.dice?.[die]));
  const showingKept = keptDeals.every((deal) => deal !== undefined);
  const choices = crypto.getRandomValues(new Uint32Array(3));
  return [...choices].map((choice, die) => {
    const deal = showingKept ? keptDeals[die] : firstDeals[Math.floor(choice / 2 ** 32 * firstDeals.length)];
    const [file, doubleSizeFile, name] = deal.dice[die];
    const picture = new URL(file, location.href).href;
    const doubleSizePicture = new URL(doubleSizeFile, location.href).href;
    const early = new Image();
    early.fetchPriority = 'high';
    early.decoding = 'sync';
    early.srcset = `${picture} 1x, ${doubleSizePicture} 2x`;
    early.src = picture;
    return {draw: showingKept ? undefined : deal.draw, picture, doubleSizePicture, name, early};
  });
}

function placeFirstDealAsParsed(firstDeal) {
  const waiting = new Set([1, 2, 3]);
  const parsed = new MutationObserver(() => {
    for (const die of waiting) {
      const place = document.getElementById(`Image${die}`);
      if (!place)
        continue;
      const {name, early} = firstDeal[die - 1];
      for (const attribute of place.attributes)
        early.setAttribute(attribute.name, attribute.value);
      early.alt = name;
      place.replaceWith(early);
      waiting.delete(die);
    }
    if (!waiting.size) {
      parsed.disconnect();
      document.documentElement.dataset.dealt = '';
    }
  });
  parsed.observe(document, {childList: true, subtree: true});
}

// The module is fetched once the first dice are painted, so that on a slow
// network it never holds back their pictures, and compiled as it arrives;
// its loader, asked for meanwhile, only instantiates it. A module that
// cannot be had is named with the server's answer.
function fetchModule() {
  const response = fetch('torvanes.wasm?v=@VERSION_OF_torvanes.wasm@').then((answer) => {
    if (!answer.ok)
      throw new Error(`${answer.status} ${answer.statusText}`);
    return answer;
  });
  const loaderScript = document.createElement('script');
  loaderScript.src = 'torvanes.js?v=@VERSION_OF_torvanes.js@';
  const loader = new Promise((resolve, reject) => {
    loaderScript.addEventListener('load', resolve);
    loaderScript.addEventListener('error', () => reject(loaderUnavailable));
  });
  document.head.append(loaderScript);
  return {compiled: WebAssembly.compileStreaming(response), loader};
}

// The page's head script. What it hands the body's is the page's only
// global: window.torvanes = {firstDeal, kept}: the first deal drawn (each
// die's draw, picture addresses, name and early <img>) and the game that
// the tab kept, or null.
export function startBeforeMarkup() {
  const kept = readKeptGame();
  const firstDeal = drawFirstDeal(kept);
  placeFirstDealAsParsed(firstDeal);
  window.torvanes = {firstDeal, kept};
}

function startFailed(error) {
  const files = ['torvanes.js', 'torvanes.wasm'].map((name) => new URL(name, location.href).href).join(', ');
  failGame(failureText('startFailure', files, error === loaderUnavailable ? failureText(loaderUnavailable) : error));
}

function picturesShown() {
  const dice = [1, 2, 3].map((die) => byId(`Image${die}`));
  return Promise.all(dice.map((picture) => picture.decode().catch(() => undefined)));
}

// Once the frame after the one that shows the first deal's pictures has
// begun, so that theirs has been presented: the module's download and its
// start-up, one long task, never hold it back. A hidden page paints no
// frame and waits for none.
async function firstDealPainted() {
  await picturesShown();
  if (document.visibilityState === 'visible')
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve))));
}

// The desktop's typefaces, once the dice show: they never hold back the
// first dice. The window's boxes are of fixed size, so only glyphs change.
const fonts = [
  ['torvanes sans', 'fonts/LiberationSans-Bold.woff2', {weight: '700'}],
  ['torvanes artist', 'fonts/Z003-MediumItalic.woff2', {}],
];

function loadFonts() {
  for (const [family, file, descriptors] of fonts)
    document.fonts.add(new FontFace(family, `url("${file}") format("woff2")`, {display: 'swap', ...descriptors}));
}

// The module, through its loader.
async function startModule(requests) {
  const {compiled, loader} = fetchModule();
  await loader;
  const instantiateWasm = (imports, receiveInstance) => {
    compiled
      .then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => receiveInstance(instance, wasm)))
      .catch(startFailed);
    return {};
  };
  const module = await createTorvanes({page: requests, instantiateWasm});
  return new module.PageGame();
}

// The window's Load, the new-game sequence, once the module runs; or the
// kept game restored, its info window open first, as the question may be
// waiting for the player. Resolves once the first dice are shown to play.
async function deal(handoff, requests) {
  let game;
  try {
    await firstDealPainted();
    game = await startModule(requests);
  } catch (error) {
    startFailed(error);
    return;
  }
  startPlaying(game);
  const {kept} = handoff;
  const restoring = kept !== null && game.canRestore(kept.game);
  if (restoring && kept.info)
    openInfoWindow(kept.info);
  await run((pageGame) => (restoring ? pageGame.restore(kept.game) : pageGame.load()));
  if (hasEnded())
    return;
  await picturesShown();
  if (hasEnded())
    return;
  setState('playing');
  byId('Command2').focus();
  loadFonts();
}

// The page's body script, once its markup is parsed.
export function startWithMarkup() {
  const handoff = window.torvanes;
  const requests = pageRequests(handoff.firstDeal.map((die) => die.draw).filter((draw) => draw !== undefined));
  connectQuestion();
  connectEndScreen();
  connectMainWindow();
  connectMenus();
  watchPointerPresses();
  handoff.firstDeal.forEach(({picture, doubleSizePicture, name}, index) =>
    requests.showDie(index + 1, picture, doubleSizePicture, name));
  connectFitting();
  connectTouch();
  registerServiceWorker(Promise.race([deal(handoff, requests), gameEnded()]));
}
