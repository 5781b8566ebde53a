// The player's main paths, written once over the engines' common interface
// (drivers/browsers/engines/) and run in each engine by a test file of its own:
// engine-chromium, engine-firefox and engine-webkit.test.mjs. The page
// helpers of game-page.mjs take an engine's tab as they take a Playwright
// page. Each visit has a server, so an origin, of its own: the browser
// meets the site for the first time, with no service worker yet. The
// server sends the site's content security policy, as scripts/web does,
// and collects the browser's reports of what it blocked: a visit that
// leads to any fails.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { diceTurnedBy, isWon, press } from './dice-model.mjs';
import { requireSite } from '../../../../drivers/browsers/chromium.mjs';
import {
  assertNothingBlocked, centresOf, chooseMenuItem, clicksSeen, diagnose, diceShown, gameState, playFromAFreshDeal,
  screenDiffersFromFile, settled, textOf, tickedMarker, victoryBanner, waitForState, watchClicks, winWithTheInfoWindowOpen,
  windowAndKeptGame,
} from './game-page.mjs';
import { startStaticServerReportingViolations } from '../../../../src/web/server/static-server.mjs';

const isShown = (tab, id) => tab.evaluate((elementId) => {
  const element = document.getElementById(elementId);
  return element !== null && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
}, id);

// A first visit to `directory` (the built site unless told) in a new tab;
// unless untilPlaying is false, waits until a deal is in play.
async function visit(engine, { directory = requireSite(), untilPlaying = true } = {}) {
  const server = await startStaticServerReportingViolations(directory);
  const tab = await engine.openTab();
  const close = async () => {
    await tab.close();
    await server.close();
  };
  try {
    await tab.goto(server.url);
    if (untilPlaying)
      await playFromAFreshDeal(tab);
  } catch (error) {
    await close();
    throw error;
  }
  return { tab, server, close };
}

// Runs `body` on a first visit, then closes the tab and its server; the
// policy must have blocked nothing.
async function onVisit(engine, options, body) {
  const { tab, server, close } = await visit(engine, options);
  try {
    await body(tab, server);
    await assertNothingBlocked(tab, server);
  } finally {
    await close();
  }
}

const picturesLoaded = (tab) => tab.waitForFunction(() => [1, 2, 3].every((die) => {
  const picture = document.getElementById(`Image${die}`);
  return picture.complete && picture.naturalWidth > 0;
}), null, { timeout: 10_000 });

const serviceWorkerInCharge = (tab) => tab.waitForFunction(() => navigator.serviceWorker.controller !== null);

// Clicks the arrows of `buttons` one after another, each once the last
// one's handler is done; checks each move against the model.
async function clickAndCheck(tab, buttons) {
  for (const button of buttons) {
    const before = await diceShown(tab);
    await tab.click(`#Command${button}`);
    await waitForState(tab, 'playing', 'question');
    const after = await diceShown(tab);
    assert.deepEqual(after, press(before, button), `Command${button} from ${before}`);
    const changed = [0, 1, 2].filter((die) => after[die] !== before[die]);
    assert.deepEqual(changed, diceTurnedBy(button), `Command${button} turns dice ${changed.map((die) => die + 1)}`);
  }
}

// Asks the replay question by putting every die on its six (setting "6").
async function askTheQuestion(tab) {
  await diagnose(tab, 6);
  await waitForState(tab, 'question');
}

async function assertEndedWith(tab, pattern) {
  await waitForState(tab, 'ended');
  assert.ok(await isShown(tab, 'end-screen'));
  assert.ok(await isShown(tab, 'failure'));
  assert.equal(await isShown(tab, 'vok11'), false);
  const message = await textOf(tab, 'failure');
  assert.match(message, pattern);
  return message;
}

// The characters of the texts drawn in the page's own faces ("torvanes
// sans", "torvanes artist": the main window, the question, the end screen,
// the info window) that the face lacks, each as "character in id", and the
// ids of the elements looked at. A character that the face has is as wide
// whatever family follows the face; one that it lacks takes the width of
// each of those fallbacks in turn. Menus are drawn in the system's face.
function charactersMissingFromFaces() {
  const faces = ['torvanes sans', 'torvanes artist'];
  const fallbacks = ['serif', 'monospace', 'cursive'];
  const canvas = document.createElement('canvas').getContext('2d');
  const texts = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    const style = getComputedStyle(element);
    const face = faces.find((name) => style.fontFamily.includes(name));
    if (face && node.data.trim() && !element.closest('script, style, #announcements'))
      texts.push({ id: element.id || element.className, text: node.data, font: `${style.fontStyle} ${style.fontWeight} 40px "${face}"` });
  }
  return Promise.all(texts.map(({ text, font }) => document.fonts.load(font, text))).then(() => {
    const missing = [];
    for (const { id, text, font } of texts) {
      for (const character of new Set(text.replace(/\s/g, ''))) {
        const widths = fallbacks.map((fallback) => {
          canvas.font = `${font}, ${fallback}`;
          return canvas.measureText(character).width;
        });
        if (new Set(widths).size > 1)
          missing.push(`${character} in ${id}`);
      }
    }
    return { missing, looked: texts.map(({ id }) => id) };
  });
}

async function assertDrawnInOurFaces(tab, ids) {
  const { missing, looked } = await tab.evaluate(charactersMissingFromFaces);
  assert.deepEqual(missing, [], 'no fallback glyph');
  for (const id of ids)
    assert.ok(looked.includes(id), `${id} is drawn in one of the page's faces`);
}

// Makes the page see `tag` as the browser's language.
const reportLanguage = (tab, tag) => tab.evaluate((language) => {
  Object.defineProperty(navigator, 'language', { value: language, configurable: true });
}, tag);

// Language tags, valid or not, with a Text2 in the number format each
// stands for; every one reads as 1.5, so that setting "2" puts the dice
// on 1.5 + 2 rounded to even: 4. null stands for the engine's own tag.
// Where the language writes digits of its own, they read as the desktop
// reads them (tests/desktop/diagnostic_text_test.cpp), and so do ASCII
// digits.
const languageCases = [
  [null, '1.5'],
  ['C', '1.5'],
  ['', '1.5'],
  ['x-bogus', '1.5'],
  ['en-US', '1.5'],
  ['fr-FR', '1,5'],
  ['ar-EG', '١٫٥'],
  ['ar-EG', '1٫5'],
  ['fa-IR', '۱٫۵'],
  ['fa-IR', '1٫5'],
  ['hi-IN-u-nu-deva', '१.५'],
  ['hi-IN-u-nu-deva', '1.5'],
];

// What a mouse and a keyboard can do to the window while the replay
// question waits, with the info window open and help on: each must reach
// nothing (a finger's taps and swipes: help-and-victory.test.mjs).
// `at` holds the centres of the elements named in `aimedAt`, and of an
// unticked marker that the info window leaves in sight (marker).
const aimedAt = ['Command9', 'Commande1', 'vok12-title', 'menujeu', 'menuinfo', 'aide'];
const inputsWhileTheQuestionWaits = [
  ['a click on an arrow', (tab, at) => tab.clickAt(...at.Command9)],
  ['a click on an unticked marker', (tab, at) => tab.clickAt(...at.marker)],
  ['a click on the info window\'s Ok', (tab, at) => tab.clickAt(...at.Commande1)],
  ['a click on the info window\'s title bar', (tab, at) => tab.clickAt(...at['vok12-title'])],
  ['a click on the menu Jeu, then one where Rejouer would be', async (tab, at) => {
    await tab.clickAt(...at.menujeu);
    await tab.clickAt(at.menujeu[0], at.menujeu[1] + 20);
  }],
  ['a click on Info in the menu bar', (tab, at) => tab.clickAt(...at.menuinfo)],
  ['a click on the menu Aide', (tab, at) => tab.clickAt(...at.aide)],
  ['Alt+J, then R (Rejouer)', async (tab) => { await tab.pressKey('Alt+j'); await tab.pressKey('r'); }],
  ['Alt+A, then E (Effacer l\'aide)', async (tab) => { await tab.pressKey('Alt+a'); await tab.pressKey('e'); }],
  ['Alt+I (Info)', (tab) => tab.pressKey('Alt+i')],
  ['Alt+R (règles)', (tab) => tab.pressKey('Alt+r')],
  ['the arrow keys', async (tab) => {
    for (const key of ['ArrowUp', 'ArrowRight', 'ArrowLeft', 'ArrowDown'])
      await tab.pressKey(key);
  }],
  ['Escape', (tab) => tab.pressKey('Escape')],
  ['Tab three times, then 7', async (tab) => {
    for (let presses = 0; presses < 3; ++presses)
      await tab.pressKey('Tab');
    await tab.pressKey('7');
  }],
  ['Shift+Tab, then 7', async (tab) => { await tab.pressKey('Shift+Tab'); await tab.pressKey('7'); }],
];

// Keys that answer the question, as on the desktop, in the order played:
// true for Oui, false for Non (which ends the game).
const answeringKeys = [['Alt+o', true], ['o', true], ['Enter', true], ['Tab, Enter', false], ['n', false], ['Alt+n', false]];

// The titles of the scenarios that the Chromium suite has no other form of.
export const questionAccessKeys = 'O and N answer Oui and Non, alone or with Alt, and show underlined; Enter answers the focused one';
export const nothingReachesTheWindow = 'while the question waits, no click nor key reaches the window, nor the game it keeps';
export const oneModuleDownload = 'a first visit downloads torvanes.wasm once';
export const firstDealPicturesOnly = 'a first visit asks for no die picture but its first deal\'s';
export const anyLanguageTag = 'Text2 reads under any language tag, the point where the tag is unusable';
export const missingModule = 'a missing torvanes.wasm ends the page with a French message naming it';
export const drawnInOurFaces = 'every text is drawn in the window\'s faces, with no fallback glyph';

const diagnosticFailures = [
  ['letters', 'abc', /« abc »/],
  ['an empty box', '', /n’est pas un nombre/],
  ['a sum beyond 16 bits', '32767', /32767/],
];

// The scenarios in the engine that `launchEngine` (from drivers/browsers/engines/)
// starts. `ownLanguage`, where given, is the tag the engine must report;
// `only`, where given, lists the scenarios to run by their titles.
export function describeScenarios(engineName, launchEngine, { ownLanguage, only } = {}) {
  const scenario = (title, body) => {
    if (!only || only.includes(title))
      test(title, { timeout: 90_000 }, body);
  };
  describe(`the player's main paths in ${engineName}`, () => {
    let engine;
    let scratch;
    let siteWithoutVok7;
    let siteWithoutModule;
    let siteWithoutWorker;
    // The built site less the files that `missing` matches.
    const siteWithout = async (name, missing) => {
      const directory = path.join(scratch, name);
      await cp(requireSite(), directory, { recursive: true, filter: (file) => !missing.test(file) });
      return directory;
    };
    before(async () => {
      engine = await launchEngine();
      scratch = await mkdtemp(path.join(tmpdir(), 'torvanes-engine-'));
      siteWithoutVok7 = await siteWithout('no-vok7', /vok7(@2x)?\.webp$/);
      siteWithoutModule = await siteWithout('no-module', /torvanes\.wasm$/);
      siteWithoutWorker = await siteWithout('no-worker', /service-worker\.js$/);
    });
    after(async () => {
      await engine?.close();
      await rm(scratch, { recursive: true, force: true });
    });

    scenario('the page loads with no error, and its service worker takes it with none', () => onVisit(engine, {}, async (tab) => {
      for (const code of await diceShown(tab))
        assert.ok(code >= 1 && code <= 24, `die picture of code ${code}`);
      await picturesLoaded(tab);
      assert.ok(await isShown(tab, 'vok11'));
      assert.equal(await isShown(tab, 'failure'), false);
      await serviceWorkerInCharge(tab);
      assert.deepEqual(await tab.errors(), []);
    }));

    // At the server, whatever the page does to start early: the request
    // of a preload that the loader does not reuse shows here. The site has
    // no service worker here, whose precache, once the dice show, asks for
    // the play files again (Chromium and Firefox revalidate, WebKit
    // downloads) and would race with the count.
    scenario(oneModuleDownload, () => onVisit(engine, { directory: siteWithoutWorker }, async (tab, server) => {
      const downloads = server.requests.filter((request) => request.path === '/torvanes.wasm');
      assert.deepEqual(downloads, [{ path: '/torvanes.wasm', status: 200 }]);
    }));

    // The dice's pictures in the window's markup are the layout's, of
    // orientation 1, lazy and replaced by the first deal's as the page is
    // parsed: never asked for, not even by the browser's look-ahead. A deal
    // that shows a 1 would hide such a request: one without is looked for.
    scenario(firstDealPicturesOnly, async () => {
      let dealWithoutOne = false;
      for (let attempt = 0; attempt < 8 && !dealWithoutOne; ++attempt) {
        await onVisit(engine, { directory: siteWithoutWorker, untilPlaying: false }, async (tab, server) => {
          await waitForState(tab, 'playing', 'question');
          await picturesLoaded(tab);
          const dice = await diceShown(tab);
          const files = new Set(dice.flatMap((code) => [`/vok${code}.webp`, `/vok${code}@2x.webp`]));
          const pictures = server.requests.map((request) => request.path).filter((file) => /^\/vok.*\.webp$/.test(file));
          assert.ok(pictures.length > 0, 'the first deal\'s pictures were asked for');
          assert.deepEqual(pictures.filter((file) => !files.has(file)), [], `dice ${dice}: pictures asked for`);
          dealWithoutOne = !dice.includes(1);
        });
      }
      assert.ok(dealWithoutOne, 'eight first deals in a row showed a 1');
    });

    scenario('the dice on screen are their picture files pixel for pixel', () => onVisit(engine, {}, async (tab) => {
      await picturesLoaded(tab);
      for (const die of [1, 2, 3])
        assert.equal(await screenDiffersFromFile(tab, die), 0, `Image${die} on screen`);
    }));

    scenario('a click on each arrow turns its coupled dice and no other', () => onVisit(engine, {}, async (tab) => {
      // From dice 1, 1, 1 no single press wins.
      await diagnose(tab, 1);
      await waitForState(tab, 'playing');
      await clickAndCheck(tab, Array.from({ length: 12 }, (_, index) => index + 1));
    }));

    scenario('help mode followed step by step wins and asks the question', () => onVisit(engine, {}, async (tab) => {
      await chooseMenuItem(tab, 'aide', 'afficheaide');
      await waitForState(tab, 'playing');
      assert.ok(await isShown(tab, 'Label5'));
      await watchClicks(tab);
      for (let step = 0; step < 14 && await gameState(tab) === 'playing'; ++step)
        await clickAndCheck(tab, [await tickedMarker(tab)]);
      assert.equal(await gameState(tab), 'question', 'won within the longest plan, 14 steps');
      const clicks = await clicksSeen(tab);
      assert.ok(clicks.slice(0, -1).every(({ questionOpen }) => !questionOpen));
      assert.equal(clicks.at(-1).questionOpen, true, 'the question opens within the winning click\'s handlers');
      assert.ok(isWon(await diceShown(tab)));
      assert.equal(await textOf(tab, 'Label4'), victoryBanner);
      assert.equal(await textOf(tab, 'Label5'), '0');
      assert.ok(await isShown(tab, 'question'));
      assert.equal(await textOf(tab, 'question-prompt'), 'voulez vous rejouer');
    }));

    scenario('Escape leaves the question open and the game waiting', () => onVisit(engine, {}, async (tab) => {
      await askTheQuestion(tab);
      await tab.pressKey('Escape');
      await tab.pressKey('Escape');
      assert.equal(await gameState(tab), 'question');
      assert.ok(await tab.evaluate(() => document.getElementById('question').open));
      assert.ok(await isShown(tab, 'question'));
      await tab.click('#question-yes');
      await waitForState(tab, 'playing', 'question');
    }));

    scenario(nothingReachesTheWindow, () => onVisit(engine, {}, async (tab) => {
      await winWithTheInfoWindowOpen(tab);
      const waiting = await windowAndKeptGame(tab);
      assert.deepEqual([waiting.state, waiting.questionOpen, waiting.focusInQuestion], ['question', true, true]);
      const ticked = await tickedMarker(tab);
      const marker = `Option1-${[1, 5, 9].find((k) => k !== ticked)}`;
      const at = await centresOf(tab, [...aimedAt, marker]);
      at.marker = at[marker];
      for (const [what, input] of inputsWhileTheQuestionWaits) {
        await input(tab, at);
        await settled(tab);
        assert.deepEqual(await windowAndKeptGame(tab), waiting, `${what} while the question waits`);
      }
      await tab.click('#question-yes');
      await playFromAFreshDeal(tab);
      assert.equal(await tab.evaluate(() => document.getElementById('vok11').inert), false, 'the window takes input again');
    }));

    scenario(questionAccessKeys, () => onVisit(engine, {}, async (tab) => {
      for (const [keys, yes] of answeringKeys) {
        await askTheQuestion(tab);
        const captions = await tab.evaluate(() => ['question-yes', 'question-no'].map((id) => {
          const letter = document.querySelector(`#${id} u`);
          return [document.getElementById(id).textContent, letter?.textContent, letter && getComputedStyle(letter).textDecorationLine];
        }));
        assert.deepEqual(captions, [['Oui', 'O', 'underline'], ['Non', 'N', 'underline']]);
        for (const key of keys.split(', '))
          await tab.pressKey(key);
        if (yes) {
          await playFromAFreshDeal(tab);
        } else {
          await waitForState(tab, 'ended');
          await tab.click('#new-game');
          await tab.waitForFunction(() => document.getElementById('vok11')?.hidden === false);
          await playFromAFreshDeal(tab);
        }
      }
    }));

    scenario('Oui deals again; Non ends the game on the end screen, which starts a new one', () => onVisit(engine, {}, async (tab) => {
      await askTheQuestion(tab);
      await tab.click('#question-yes');
      await playFromAFreshDeal(tab);
      assert.equal(await isShown(tab, 'question'), false);
      assert.equal(await textOf(tab, 'Label4'), '');
      assert.ok(!isWon(await diceShown(tab)));

      await askTheQuestion(tab);
      await tab.click('#question-no');
      await waitForState(tab, 'ended');
      assert.equal(await isShown(tab, 'vok11'), false);
      assert.equal(await isShown(tab, 'question'), false);
      assert.ok(await isShown(tab, 'end-screen'));
      assert.equal(await isShown(tab, 'failure'), false);
      assert.match(await textOf(tab, 'end-message'), /partie est terminée/);
      await tab.click('#new-game');
      await tab.waitForFunction(() => document.getElementById('vok11')?.hidden === false);
      await playFromAFreshDeal(tab);
    }));

    scenario('Info opens the info window, Ok closes it', () => onVisit(engine, {}, async (tab) => {
      await tab.click('#menuinfo');
      await tab.waitForFunction(() => {
        const picture = document.getElementById('vok12-picture');
        return picture?.complete && picture.naturalWidth > 0;
      }, null, { timeout: 10_000 });
      assert.ok(await isShown(tab, 'vok12'));
      assert.equal(await textOf(tab, 'vok12-title'), 'info');
      assert.equal(await textOf(tab, 'Etiquette1'), 'Les torvanes');
      assert.match(await textOf(tab, 'Etiquette2'), /édition 1\.00\.$/);
      await tab.click('#Commande1');
      assert.equal(await tab.evaluate(() => document.getElementById('vok12')), null);
      await clickAndCheck(tab, [9]);
    }));

    // The faces hold only the characters that the page and its module can
    // show: the window, the info window, the banner and the question, then
    // a failure's message with its minus sign (U+2212) and the end screen.
    scenario(drawnInOurFaces, () => onVisit(engine, {}, async (tab) => {
      await tab.click('#menuinfo');
      await tab.waitForFunction(() => document.getElementById('Etiquette2') !== null);
      await askTheQuestion(tab);
      await assertDrawnInOurFaces(tab, ['vok11-title', 'Label4', 'question-title', 'question-prompt', 'question-yes',
        'vok12-title', 'Etiquette1', 'Etiquette2', 'Commande1']);
      await tab.click('#question-yes');
      await playFromAFreshDeal(tab);
      await diagnose(tab, 1, '32767');
      await assertEndedWith(tab, /−32768/);
      await assertDrawnInOurFaces(tab, ['failure', 'end-message', 'new-game']);
    }));

    scenario('a missing vok7.webp ends the game with a French message naming it', () =>
      onVisit(engine, { directory: siteWithoutVok7, untilPlaying: false }, async (tab) => {
        // About one deal in eight shows a 7 itself and ends at once: a new
        // deal then, by a reload with nothing kept (a button's click just
        // after its page's load may not reach WebKit), a bounded number of
        // times.
        for (let deal = 0; deal < 40; ++deal) {
          await waitForState(tab, 'playing', 'question', 'ended');
          if (await gameState(tab) === 'playing')
            break;
          await tab.evaluate(() => sessionStorage.clear());
          await tab.reload();
        }
        assert.equal(await gameState(tab), 'playing');
        // Text2 at "6" and setting "1" put every die on 7.
        await diagnose(tab, 1, '6');
        const message = await assertEndedWith(tab, /vok7\.webp/);
        assert.match(message, /^Impossible de lire l’image/);
      }));

    // The page hands the loader a download of its own: its failure must
    // reach the page as the loader's would, not leave it loading.
    scenario(missingModule, () => onVisit(engine, { directory: siteWithoutModule, untilPlaying: false }, async (tab) => {
      const message = await assertEndedWith(tab, /^Impossible de démarrer le jeu \(.*\/torvanes\.wasm\) : .*404/);
      // The first deal, drawn by the page, showed; the failure put the end
      // screen in its place.
      assert.equal(await tab.evaluate(() => document.documentElement.hasAttribute('data-dealt')), true);
      assert.equal(await tab.evaluate(() => document.getElementById('vok11').hidden), true);
      assert.doesNotMatch(message, /undefined/);
    }));

    for (const [what, text, pattern] of diagnosticFailures) {
      scenario(`Text2 holding ${what} ends the game before any die changes`, () => onVisit(engine, {}, async (tab) => {
        const dice = await diceShown(tab);
        await diagnose(tab, 1, text);
        await assertEndedWith(tab, pattern);
        assert.deepEqual(await diceShown(tab), dice);
      }));
    }

    scenario(anyLanguageTag, () => onVisit(engine, {}, async (tab) => {
      if (ownLanguage !== undefined)
        assert.equal(await tab.evaluate(() => navigator.language), ownLanguage);
      for (const [tag, text] of languageCases) {
        const which = tag === null ? 'the engine\'s own tag' : `"${tag}"`;
        await diagnose(tab, 1);
        await waitForState(tab, 'playing');
        if (tag !== null)
          await reportLanguage(tab, tag);
        await diagnose(tab, 2, text);
        await waitForState(tab, 'playing', 'ended');
        assert.equal(await isShown(tab, 'failure'), false, `${which}: ${await textOf(tab, 'failure')}`);
        assert.deepEqual(await diceShown(tab), [4, 4, 4], `"${text}" under ${which}`);
      }
    }));

    scenario('after one visit a reload plays with the server gone', () => onVisit(engine, {}, async (tab, server) => {
      await serviceWorkerInCharge(tab);
      await tab.goOffline();
      await server.close();
      await tab.reload();
      await playFromAFreshDeal(tab);
      await picturesLoaded(tab);
      await clickAndCheck(tab, [5, 2]);
      await picturesLoaded(tab);
      await askTheQuestion(tab);
    }));
  });
}
