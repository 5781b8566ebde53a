// The game played with the keyboard alone: the desktop's tab order, Space
// on the focused control, the menus' access keys, a visible focus ring.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { isWon, press } from './support/dice-model.mjs';
import {
  diceShown, gameState, isShown, openGame, startBrowserAndSite, textOf, tickedMarker, victoryBanner, waitForState,
} from './support/game-page.mjs';

const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// The desktop window's tab order with help off: the hidden markers and the
// labels take no focus.
const tabOrderHelpOff = [
  'Command2', 'Command3', 'Command4', 'Text1', 'alea',
  'Command5', 'Command6', 'Command7', 'Command8', 'Command9', 'Command10', 'Command11', 'Command12',
  'Command13', 'Command14', 'Command15', 'Command16', 'Command17',
  'Command1', 'Command18', 'Text2',
];

// Presses Tab until `id` has the focus, at most twice round the window.
async function tabTo(page, id) {
  for (let presses = 0; presses < 2 * 40; ++presses) {
    if (await focusedId(page) === id)
      return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reaches ${id}`);
}

// Alt and the underlined letter opens the menu, the letter alone runs the item.
async function helpOnByKeyboard(page) {
  await page.keyboard.press('Alt+a');
  await page.keyboard.press('a');
  await waitForState(page, 'playing', 'question');
}

describe('keyboard only', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  test('the focus starts on Command2 and Tab follows the window\'s order', async () => {
    const { context, page, questionsAnswered } = await openGame(session);
    try {
      // After a deal already won and its Oui, the focus starts elsewhere.
      if (questionsAnswered > 0)
        await tabTo(page, 'Command2');
      const seen = [await focusedId(page)];
      for (let presses = 1; presses < tabOrderHelpOff.length; ++presses) {
        await page.keyboard.press('Tab');
        seen.push(await focusedId(page));
      }
      assert.deepEqual(seen, tabOrderHelpOff);
      // The order comes from the document's, never from a positive tabindex.
      const positive = await page.evaluate(() => [...document.querySelectorAll('[tabindex]')]
        .filter((element) => element.tabIndex > 0).map((element) => element.id));
      assert.deepEqual(positive, []);
    } finally {
      await context.close();
    }
  });

  test('with help on, the ticked marker takes its place in the order', async () => {
    const { context, page } = await openGame(session);
    try {
      await tabTo(page, 'Command2');
      await helpOnByKeyboard(page);
      assert.equal(await focusedId(page), 'Command2', 'the menu gives the focus back');
      const ticked = `Option1-${await tickedMarker(page)}`;
      const seen = [];
      for (let presses = 0; presses < tabOrderHelpOff.length + 1; ++presses) {
        seen.push(await focusedId(page));
        await page.keyboard.press('Tab');
      }
      // Option1(1) stands before Command1, the other markers after it.
      const expected = [...tabOrderHelpOff];
      const before = ticked === 'Option1-1' ? 'Command1' : 'Command18';
      expected.splice(expected.indexOf(before), 0, ticked);
      assert.deepEqual(seen, expected);
    } finally {
      await context.close();
    }
  });

  test('following the markers with Tab and Space wins, and Space on Oui plays again', async () => {
    const { context, page } = await openGame(session);
    try {
      await helpOnByKeyboard(page);
      for (let step = 0; step < 14 && await gameState(page) === 'playing'; ++step) {
        const marker = await tickedMarker(page);
        const expected = press(await diceShown(page), marker);
        await tabTo(page, `Command${marker}`);
        const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
        assert.notEqual(ring, 'none', 'the focused arrow shows a focus ring');
        await page.keyboard.press('Space');
        await waitForState(page, 'playing', 'question');
        assert.deepEqual(await diceShown(page), expected);
      }
      assert.equal(await gameState(page), 'question');
      assert.ok(isWon(await diceShown(page)));
      assert.equal(await textOf(page, 'Label4'), victoryBanner);
      assert.equal(await focusedId(page), 'question-yes');
      await page.keyboard.press('Space');
      await waitForState(page, 'playing', 'question');
      if (await gameState(page) === 'playing') {
        assert.equal(await textOf(page, 'Label4'), '');
        assert.equal(await isShown(page, 'Label5'), false, 'help is off in the new game');
      }
    } finally {
      await context.close();
    }
  });

  test('Alt+I opens the info window on its Ok; Space closes it and gives the focus back', async () => {
    const { context, page } = await openGame(session);
    try {
      await tabTo(page, 'Command7');
      await page.keyboard.press('Alt+i');
      await page.locator('#vok12').waitFor();
      assert.equal(await focusedId(page), 'Commande1');
      await page.keyboard.press('Space');
      assert.equal(await page.locator('#vok12').count(), 0);
      assert.equal(await focusedId(page), 'Command7');
    } finally {
      await context.close();
    }
  });

  test('Space on the hidden diagnostic button "6" wins at once; Tab and Space reach Non', async () => {
    const { context, page } = await openGame(session);
    try {
      assert.equal(await page.inputValue('#Text2'), '0');
      await tabTo(page, 'Command17');
      assert.equal(await textOf(page, 'Command17'), '6');
      await page.keyboard.press('Space');
      await waitForState(page, 'question');
      assert.deepEqual(await diceShown(page), [6, 6, 6]);
      // The modal question keeps the focus among its own buttons.
      await tabTo(page, 'question-no');
      await page.keyboard.press('Space');
      await waitForState(page, 'ended');
      assert.ok(await isShown(page, 'end-screen'));
      assert.equal(await focusedId(page), 'new-game');
      await page.keyboard.press('Space');
      await waitForState(page, 'playing', 'question');
    } finally {
      await context.close();
    }
  });
});
