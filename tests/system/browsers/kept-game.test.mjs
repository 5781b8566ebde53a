// The game survives within its tab, in each engine: a game in progress
// (help on, a plan followed then left, the info window open) and a replay
// question waiting for the player come back exactly after each way a tab
// loads its page anew, and Oui's new deal is the one kept from then on.
// A new tab deals a new game. Each engine runs without its back/forward
// cache, so that going back loads the page anew (the test checks it did).
//
// The ways a page is loaded anew in its tab:
//   reload                 the browser's reload;
//   back without cache     another page of the site, then Back;
//   discard                the tab's page ends without a word (its storage
//                          read as it stands, no event run, as a browser
//                          that discards a tab keeps it), and the tab loads
//                          the page again with that storage;
//   restore                the tab is closed, and the page opens in a new
//                          tab given the old tab's storage, as a browser
//                          restarted with its tabs gives them back.
// Drivers cannot discard a tab, nor restart Firefox or WebKit with their
// session, so these hand the tab's storage over themselves; Chromium is
// also restarted for real with its profile and its last session.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { isWon, press } from './support/dice-model.mjs';
import { launchChromiumWithProfile, requireSite } from '../../../drivers/browsers/chromium.mjs';
import {
  assertNothingBlocked, chooseMenuItem, diagnose, diceShown, playFromAFreshDeal, tickedMarker, waitForState,
} from './support/game-page.mjs';
import { startStaticServer, startStaticServerReportingViolations } from '../../../src/web/server/static-server.mjs';
import { launchEngine as launchChromium } from '../../../drivers/browsers/engines/chromium.mjs';
import { launchEngine as launchFirefox } from '../../../drivers/browsers/engines/firefox.mjs';
import { launchEngine as launchWebKit } from '../../../drivers/browsers/engines/webkit.mjs';

const engines = [['Chromium', launchChromium], ['Firefox ESR', launchFirefox], ['WebKitGTK', launchWebKit]];

// All a player can see of the game, and the diagnostic strip.
const gameSeen = (tab) => tab.evaluate(() => {
  const byId = (id) => document.getElementById(id);
  const shown = (id) => getComputedStyle(byId(id)).visibility !== 'hidden';
  const info = byId('vok12');
  const question = byId('question');
  return {
    state: document.documentElement.dataset.state,
    dice: [1, 2, 3].map((die) => byId(`Image${die}`).getAttribute('src')),
    diceNames: [1, 2, 3].map((die) => byId(`Image${die}`).alt),
    labels: [1, 2, 3, 4, 5].map((label) => byId(`Label${label}`).textContent),
    counterShown: shown('Label5'),
    markersShown: Array.from({ length: 12 }, (_, index) => shown(`Option1-${index + 1}`)),
    ticked: document.querySelector('input[name="Option1"]:checked')?.id,
    plan: byId('Text1').value,
    info: info && { left: info.style.left, top: info.style.top },
    question: question.open ? [byId('question-title').textContent, byId('question-prompt').textContent] : null,
  };
});

// What the tab keeps, and where: only in its sessionStorage.
const storage = (tab) => tab.evaluate(() => ({
  session: JSON.stringify(Object.entries(sessionStorage)),
  local: localStorage.length,
  cookies: document.cookie,
}));

// Loads another page of the site in `tab`, gives it `entries` (as
// storage() read them) as its sessionStorage, then loads the game. The
// other page's fonts arrive first: a download cut short by leaving the
// page would be reported as an error.
async function openWithStorage(tab, server, entries) {
  await tab.goto(new URL('vok.html', server.url).href);
  await tab.evaluate(async (json) => {
    sessionStorage.clear();
    for (const [key, value] of JSON.parse(json))
      sessionStorage.setItem(key, value);
    await document.fonts.ready;
  }, entries);
  await tab.goto(server.url);
}

// Each way resolves to the tab that shows the page afterwards.
const ways = {
  async reload(tab) {
    await tab.reload();
    return tab;
  },
  async 'back without cache'(tab, server) {
    await tab.evaluate(() => { window.pageBeforeBack = true; });
    await tab.goto(new URL('vok.html', server.url).href);
    await tab.evaluate(async () => { await document.fonts.ready; });
    await tab.goBack();
    const loaded = await tab.evaluate(() =>
      [window.pageBeforeBack === undefined, performance.getEntriesByType('navigation')[0].type]);
    assert.deepEqual(loaded, [true, 'back_forward'], 'Back loaded the page anew');
    return tab;
  },
  async discard(tab, server) {
    const { session } = await storage(tab);
    await openWithStorage(tab, server, session);
    return tab;
  },
  async restore(tab, server, engine) {
    const { session } = await storage(tab);
    await tab.close();
    const restored = await engine.openTab();
    await openWithStorage(restored, server, session);
    return restored;
  },
};

// An arrow other than the ticked marker's that does not win: the plan no
// longer matches the dice, and the counter goes on counting it down.
function arrowOffThePlan(dice, ticked) {
  const button = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12].find((arrow) => arrow !== ticked && !isWon(press(dice, arrow)));
  assert.ok(button, `an arrow off the plan from ${dice}`);
  return button;
}

// Help on, one step of the plan when it does not win, one arrow off it,
// the info window open.
async function playSomeMoves(tab) {
  await chooseMenuItem(tab, 'aide', 'afficheaide');
  await waitForState(tab, 'playing');
  const ticked = await tickedMarker(tab);
  if (ticked >= 1 && !isWon(press(await diceShown(tab), ticked))) {
    await tab.click(`#Command${ticked}`);
    await waitForState(tab, 'playing');
  }
  const button = arrowOffThePlan(await diceShown(tab), await tickedMarker(tab));
  await tab.click(`#Command${button}`);
  await waitForState(tab, 'playing');
  await tab.click('#menuinfo');
  await tab.waitForFunction(() => document.getElementById('vok12') !== null);
}

// No error, but for the rules page's icon, which the site does not have
// (Chromium names no address in its message: the server's log does), and
// whose request Firefox reports as failed in the service worker when the
// tab leaves the rules page before it is answered.
function assertNoErrors(errors, server) {
  const missing = server.requests.filter(({ status }) => status === 404).map(({ path }) => path);
  assert.deepEqual([...new Set(missing)].filter((path) => path !== '/favicon.ico'), [], 'files not found');
  assert.deepEqual(errors.filter((error) => !/status of 404|\/favicon\.ico’/.test(error)), []);
}

// Loads the page anew the way `way` does; it must come back as it was.
async function assertSurvives(tab, server, engine, way, state) {
  const before = await gameSeen(tab);
  assert.equal(before.state, state);
  const after = await ways[way](tab, server, engine);
  await waitForState(after, state);
  assert.deepEqual(await gameSeen(after), before, `the game after ${way}`);
  const kept = await storage(after);
  assert.deepEqual([kept.local, kept.cookies], [0, ''], 'nothing in localStorage nor in cookies');
  return after;
}

// A visit in a tab of `engine`, from a fresh deal, with a server, so an
// origin, of its own; `body(tab, server, use)` calls use(tab) when
// another tab takes the game over. The site's policy must block nothing.
async function visitWith(engine, body) {
  const server = await startStaticServerReportingViolations(requireSite());
  let tab = await engine.openTab();
  try {
    await tab.goto(server.url);
    await playFromAFreshDeal(tab);
    await body(tab, server, (other) => { tab = other; });
    await assertNothingBlocked(tab, server);
  } finally {
    await tab.close();
    await server.close();
  }
}

for (const [engineName, launchEngine] of engines) {
  describe(`the game survives within its tab in ${engineName}`, () => {
    let engine;
    before(async () => { engine = await launchEngine({ backForwardCache: false }); });
    after(() => engine?.close());

    const visit = (body) => visitWith(engine, body);

    for (const way of Object.keys(ways)) {
      test(`${way}: a game in progress, then a waiting question, come back; Oui's deal is kept`, { timeout: 120_000 },
        () => visit(async (first, server, use) => {
          await playSomeMoves(first);
          let tab = await assertSurvives(first, server, engine, way, 'playing');
          use(tab);
          // Every die on its six: the question waits, the info window open.
          await diagnose(tab, 6);
          await waitForState(tab, 'question');
          tab = await assertSurvives(tab, server, engine, way, 'question');
          use(tab);
          await tab.click('#question-yes');
          await playFromAFreshDeal(tab);
          const dealt = await gameSeen(tab);
          assert.equal(dealt.counterShown, false, 'a new deal, help off');
          assert.equal(dealt.labels[3], '', 'the banner is gone');
          await tab.reload();
          await waitForState(tab, 'playing');
          assert.deepEqual(await gameSeen(tab), dealt, 'the new deal after a reload');
          assertNoErrors(await tab.errors(), server);
        }));
    }

    test('a new tab deals a new game', { timeout: 60_000 }, () => visit(async (tab, server) => {
      await playSomeMoves(tab);
      const played = await gameSeen(tab);
      const other = await tab.openNewTab();
      try {
        await other.goto(server.url);
        await playFromAFreshDeal(other);
        const dealt = await gameSeen(other);
        assert.equal(dealt.counterShown, false, 'help off');
        assert.equal(dealt.info, null, 'no info window');
        assert.notDeepEqual(dealt.labels, played.labels, 'the codes\' labels as a new game shows them');
      } finally {
        await other.close();
      }
      assert.deepEqual(await gameSeen(tab), played, 'the first tab plays on');
    }));
  });
}

// What the tab keeps but the page must not take back: each is ignored for
// a new deal, with no failure. `kept` is a game in progress as the page
// kept it (help on, moves played, the info window open).
const spoiled = [
  ['unreadable', () => '{"version'],
  ['a number', () => '42'],
  ['null', () => 'null'],
  ['another version', (kept) => ({ ...kept, version: `0 ${kept.version}` })],
  ['no game', (kept) => ({ ...kept, game: undefined })],
  ['two dice', (kept) => ({ ...kept, game: { ...kept.game, dice: kept.game.dice.slice(1) } })],
  ['a die on 0', (kept) => ({ ...kept, game: { ...kept.game, dice: [0, ...kept.game.dice.slice(1)] } })],
  ['a die on 25', (kept) => ({ ...kept, game: { ...kept.game, dice: [...kept.game.dice.slice(0, 2), 25] } })],
  ['a die on 1.5', (kept) => ({ ...kept, game: { ...kept.game, dice: [1.5, ...kept.game.dice.slice(1)] } })],
  ['a die as text', (kept) => ({ ...kept, game: { ...kept.game, dice: ['1', ...kept.game.dice.slice(1)] } })],
  ['a plan of letters', (kept) => ({ ...kept, game: { ...kept.game, plan: 'abc,' } })],
  ['a plan with arrow 13', (kept) => ({ ...kept, game: { ...kept.game, plan: '13,' } })],
  ['a plan with arrow 0', (kept) => ({ ...kept, game: { ...kept.game, plan: '0,1,' } })],
  ['a plan of 40 steps', (kept) => ({ ...kept, game: { ...kept.game, plan: '1,'.repeat(40) } })],
  ['help as text', (kept) => ({ ...kept, game: { ...kept.game, help: 'yes' } })],
  ['a label of 99', (kept) => ({ ...kept, game: { ...kept.game, labels: ['Label1', 'Label2', '99'] } })],
  ['no labels', (kept) => ({ ...kept, game: { ...kept.game, labels: undefined } })],
];

describe('what the page does not take back, in Chromium', () => {
  let engine;
  before(async () => { engine = await launchChromium({ backForwardCache: false }); });
  after(() => engine?.close());

  test('a kept game that is unreadable, of another version or out of range: a new deal, no failure', { timeout: 180_000 },
    () => visitWith(engine, async (tab, server) => {
      await playSomeMoves(tab);
      const [[key, text]] = JSON.parse((await storage(tab)).session);
      const kept = JSON.parse(text);
      for (const [what, spoil] of spoiled) {
        const value = spoil(kept);
        await openWithStorage(tab, server, JSON.stringify([[key, typeof value === 'string' ? value : JSON.stringify(value)]]));
        await playFromAFreshDeal(tab);
        const seen = await gameSeen(tab);
        assert.equal(seen.state, 'playing', what);
        assert.deepEqual([seen.counterShown, seen.info, seen.labels.slice(0, 3)], [false, null, ['Label1', 'Label2', 'Label3']],
          `${what}: a new deal`);
        const now = JSON.parse(JSON.parse((await storage(tab)).session)[0][1]);
        assert.equal(now.version, kept.version, `${what}: the new deal is kept`);
      }
      assertNoErrors(await tab.errors(), server);
    }));

  test('a game ended by Non keeps nothing: the end screen\'s new game, or a reload, deals anew', { timeout: 60_000 },
    () => visitWith(engine, async (tab) => {
      await playSomeMoves(tab);
      for (const restart of [() => tab.reload(), () => tab.click('#new-game')]) {
        await diagnose(tab, 6);
        await waitForState(tab, 'question');
        await tab.click('#question-no');
        await waitForState(tab, 'ended');
        assert.equal((await storage(tab)).session, '[]', 'nothing kept once the game has ended');
        await restart();
        await tab.waitForFunction(() => document.getElementById('vok11')?.hidden === false);
        await playFromAFreshDeal(tab);
        const seen = await gameSeen(tab);
        assert.deepEqual([seen.counterShown, seen.info], [false, null], 'a new deal');
      }
    }));
});

// Chromium closed and started again on its profile, restoring its last
// session: the game in progress, then the waiting question, come back in
// the restored tab (a page of Playwright's, which the helpers take as a
// tab).
test('Chromium restarted with its tabs gives the game back', { timeout: 120_000 }, async () => {
  const server = await startStaticServer(requireSite());
  const profile = await mkdtemp(path.join(tmpdir(), 'torvanes-profile-'));
  let browser = await launchChromiumWithProfile(profile);
  try {
    let tab = browser.pages()[0] ?? await browser.newPage();
    await tab.goto(server.url);
    await playFromAFreshDeal(tab);
    await playSomeMoves(tab);
    for (const state of ['playing', 'question']) {
      if (state === 'question') {
        await diagnose(tab, 6);
        await waitForState(tab, 'question');
      }
      const before = await gameSeen(tab);
      await browser.close();
      browser = await launchChromiumWithProfile(profile, { args: ['--restore-last-session'] });
      const restored = () => browser.pages().find((page) => page.url() === server.url);
      for (let attempt = 0; !restored() && attempt < 100; ++attempt)
        await new Promise((resolve) => setTimeout(resolve, 100));
      tab = restored();
      assert.ok(tab, `the tab is restored: ${browser.pages().map((page) => page.url())}`);
      await waitForState(tab, state);
      assert.deepEqual(await gameSeen(tab), before, `the game after a restart, ${state}`);
    }
  } finally {
    await browser.close();
    await server.close();
    await rm(profile, { recursive: true, force: true });
  }
});
