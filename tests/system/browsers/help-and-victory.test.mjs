// Help mode, the victory and the replay question, and the ways a game
// ends in a page that cannot close its tab.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  chooseMenuItem, diceShown, gameState, isShown, openGame, startBrowserAndSite, textOf, tickedMarker,
  victoryBanner, waitForState,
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
