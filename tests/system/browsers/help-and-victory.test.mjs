// Help mode, the victory and the replay question, and the ways a game
// ends in a page that cannot close its tab.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  centresOf, chooseMenuItem, clicksSeen, diagnose, diceShown, gameState, isShown, openGame, settled, startBrowserAndSite,
  textOf, tickedMarker, victoryBanner, waitForState, watchClicks, winWithTheInfoWindowOpen, windowAndKeptGame,
} from './support/game-page.mjs';
import { isWon, press } from './support/dice-model.mjs';

const markerIds = Array.from({ length: 12 }, (_, index) => `Option1-${index + 1}`);

async function helpShown(page) {
  const shown = await Promise.all([...markerIds, 'Label5'].map((id) => isShown(page, id)));
  if (shown.every(Boolean))
    return true;
  assert.ok(shown.every((visible) => !visible), `markers and counter shown together: ${shown}`);
  return false;
}

// Presses the ticked marker's arrow with the mouse until the replay
// question opens; the longest plan has 14 steps.
async function followMarkersToVictory(page) {
  for (let step = 0; step < 14; ++step) {
    const marker = await tickedMarker(page);
    assert.ok(marker >= 1 && marker <= 12, `a step is marked (Option1-${marker})`);
    const expected = press(await diceShown(page), marker);
    await page.click(`#Command${marker}`);
    await waitForState(page, 'playing', 'question');
    assert.deepEqual(await diceShown(page), expected);
    if (await gameState(page) === 'question') {
      assert.ok(isWon(expected), `won with ${expected}`);
      return;
    }
  }
  assert.fail('the markers did not lead to a win in 14 steps');
}

async function winWithHelp(page) {
  await chooseMenuItem(page, 'aide', 'afficheaide');
  await waitForState(page, 'playing');
  await followMarkersToVictory(page);
}

// A finger drawn from `from` to `to` in six moves, through Chromium's
// touch input.
async function swipe(cdp, from, to) {
  const at = (step) => [{ x: from[0] + (to[0] - from[0]) * step / 6, y: from[1] + (to[1] - from[1]) * step / 6 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let step = 1; step <= 6; ++step)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(step) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// What a finger can do to the window while the replay question waits
// (clicks and keys: support/engine-scenarios.mjs); `at` holds the centres
// of the elements named in `touched`, and of an unticked marker (marker).
const touched = ['Command9', 'Image1', 'Image2', 'menujeu', 'menuinfo'];
const touchesWhileTheQuestionWaits = [
  ['a tap on an arrow', (page, at) => page.touchscreen.tap(...at.Command9)],
  ['a tap beside an arrow', (page, at) => page.touchscreen.tap(at.Command9[0] + 20, at.Command9[1])],
  ['a tap on a die\'s top quarter', (page, at) => page.touchscreen.tap(at.Image1[0], at.Image1[1] - 30)],
  ['a tap on an unticked marker', (page, at) => page.touchscreen.tap(...at.marker)],
  ['a swipe across a die', (page, at, cdp) => swipe(cdp, at.Image2, [at.Image2[0] + 60, at.Image2[1]])],
  ['a tap on the menu Jeu', (page, at) => page.touchscreen.tap(...at.menujeu)],
  ['a tap on Info in the menu bar', (page, at) => page.touchscreen.tap(...at.menuinfo)],
];

const boxOf = (page, id) => page.locator(`#${id}`).boundingBox();
const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

describe('help mode and the victory', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  test('help on shows the markers and the counter of the plan, help off hides them', async () => {
    const { context, page } = await openGame(session);
    try {
      assert.equal(await helpShown(page), false, 'help is off after the deal');
      await chooseMenuItem(page, 'aide', 'afficheaide');
      await waitForState(page, 'playing');
      assert.equal(await helpShown(page), true);
      const steps = Number(await textOf(page, 'Label5'));
      assert.ok(steps >= 1 && steps <= 14, `counter ${steps}`);
      const marker = await tickedMarker(page);
      assert.ok(marker >= 1 && marker <= 12);

      await chooseMenuItem(page, 'aide', 'efface_aide');
      await waitForState(page, 'playing');
      assert.equal(await helpShown(page), false);
      assert.equal(await tickedMarker(page), marker, 'the marked step stays while hidden');

      await chooseMenuItem(page, 'menujeu', 'menurejouer');
      await waitForState(page, 'playing');
      assert.equal(await helpShown(page), false, 'Rejouer keeps help off');
      await chooseMenuItem(page, 'aide', 'afficheaide');
      await chooseMenuItem(page, 'menujeu', 'menurejouer');
      await waitForState(page, 'playing', 'question');
      if (await gameState(page) === 'playing')
        assert.equal(await helpShown(page), true, 'Rejouer keeps help on');
    } finally {
      await context.close();
    }
  });

  test('following the markers wins: banner, counter at 0, then the question', async () => {
    const { context, page } = await openGame(session);
    try {
      await winWithHelp(page);
      assert.equal(await textOf(page, 'Label4'), victoryBanner);
      assert.equal(await textOf(page, 'Label5'), '0');
      assert.ok(await isShown(page, 'Label4'));
      assert.ok(await page.locator('#question').isVisible());
      assert.equal(await textOf(page, 'question-title'), 'bravo');
      assert.equal(await textOf(page, 'question-prompt'), 'voulez vous rejouer');
      const dialog = page.getByRole('dialog', { name: 'bravo' });
      assert.equal(await dialog.getAttribute('id'), 'question');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'question-yes', 'Oui is the default');
      const question = await boxOf(page, 'question');
      for (const id of ['Label4', 'Image1', 'Image2', 'Image3'])
        assert.ok(!overlaps(question, await boxOf(page, id)), `the question leaves ${id} in sight`);
    } finally {
      await context.close();
    }
  });

  test('a winning tap opens the question within its handler; then no tap nor swipe reaches the window', async () => {
    const { context, page } = await openGame(session, { contextOptions: { viewport: { width: 1024, height: 768 }, hasTouch: true } });
    try {
      await chooseMenuItem(page, 'aide', 'afficheaide');
      await waitForState(page, 'playing');
      // Every die on 5, from which Command5 wins.
      await diagnose(page, 5);
      await waitForState(page, 'playing');
      await watchClicks(page);
      const [command5] = Object.values(await centresOf(page, ['Command5']));
      await page.touchscreen.tap(...command5);
      await waitForState(page, 'question');
      assert.deepEqual(await clicksSeen(page), [{ target: 'Command5', questionOpen: true }]);
      await page.waitForFunction(() => document.getElementById('vok11').inert);
      const waiting = await windowAndKeptGame(page);
      const ticked = await tickedMarker(page);
      const marker = `Option1-${[1, 5, 9].find((k) => k !== ticked)}`;
      const at = await centresOf(page, [...touched, marker]);
      at.marker = at[marker];
      const cdp = await context.newCDPSession(page);
      for (const [what, touch] of touchesWhileTheQuestionWaits) {
        await touch(page, at, cdp);
        await settled(page);
        assert.deepEqual(await windowAndKeptGame(page), waiting, `${what} while the question waits`);
      }
      await page.touchscreen.tap(...Object.values(await centresOf(page, ['question-yes']))[0]);
      await waitForState(page, 'playing', 'question');
      assert.notEqual(await textOf(page, 'Label4'), victoryBanner, 'a tap on Oui deals again');
    } finally {
      await context.close();
    }
  });

  test('a drag of the info window by its title bar moves it not while the question waits', async () => {
    const { context, page } = await openGame(session);
    try {
      await winWithTheInfoWindowOpen(page);
      const waiting = await windowAndKeptGame(page);
      const [x, y] = Object.values(await centresOf(page, ['vok12-title']))[0];
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(x + 40, y + 60, { steps: 5 });
      await page.mouse.up();
      await settled(page);
      assert.deepEqual(await windowAndKeptGame(page), waiting);
    } finally {
      await context.close();
    }
  });

  test('Escape leaves the question open and the game waiting', async () => {
    const { context, page } = await openGame(session);
    try {
      await winWithHelp(page);
      const dice = await diceShown(page);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      assert.ok(await page.locator('#question').isVisible());
      assert.equal(await gameState(page), 'question');
      assert.equal(await page.evaluate(() => document.getElementById('question').open), true);
      // The main window takes no input meanwhile.
      await page.locator('#Command5').click({ force: true });
      assert.deepEqual(await diceShown(page), dice);
      await page.click('#question-yes');
      await waitForState(page, 'playing', 'question');
    } finally {
      await context.close();
    }
  });

  test('Oui deals again with help off and the banner cleared', async () => {
    const { context, page } = await openGame(session);
    try {
      await winWithHelp(page);
      await page.click('#question-yes');
      await waitForState(page, 'playing', 'question');
      if (await gameState(page) === 'question')
        return; // the new deal is already won: the question again, as it should
      assert.equal(await page.locator('#question').isVisible(), false);
      assert.equal(await textOf(page, 'Label4'), '');
      assert.equal(await helpShown(page), false);
      const dice = await diceShown(page);
      assert.ok(!isWon(dice) && dice.every((code) => code >= 1 && code <= 24), `new deal ${dice}`);
    } finally {
      await context.close();
    }
  });

  test('Non ends the game on the end screen, from which a new game starts', async () => {
    const { context, page } = await openGame(session);
    try {
      await winWithHelp(page);
      await page.click('#question-no');
      await waitForState(page, 'ended');
      assert.equal(await isShown(page, 'vok11'), false);
      assert.equal(await isShown(page, 'question'), false);
      assert.ok(await isShown(page, 'end-screen'));
      assert.equal(await isShown(page, 'failure'), false);
      assert.match(await textOf(page, 'end-message'), /partie est terminée/);
      await page.click('#new-game');
      await waitForState(page, 'playing', 'question');
      assert.ok(await isShown(page, 'vok11'));
    } finally {
      await context.close();
    }
  });

  for (const [how, quit] of [
    ['Quitter in the Jeu menu', (page) => chooseMenuItem(page, 'menujeu', 'menuquitter')],
    ['the hidden Command18', (page) => page.evaluate(() => document.getElementById('Command18').click())],
  ]) {
    test(`${how} ends the game on the end screen`, async () => {
      const { context, page } = await openGame(session);
      try {
        await quit(page);
        await waitForState(page, 'ended');
        assert.equal(await isShown(page, 'vok11'), false);
        assert.ok(await isShown(page, 'end-screen'));
        assert.equal(await isShown(page, 'failure'), false);
      } finally {
        await context.close();
      }
    });
  }
});
