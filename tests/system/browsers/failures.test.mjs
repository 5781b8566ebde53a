// What cannot work ends the game with a French message naming what failed,
// then the end screen: a die picture the server does not have, a Text2
// that is not a number.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { diagnose, diceShown, drawFirstDealAs, gameState, isShown, openGame, startBrowserAndSite, textOf, waitForState } from './support/game-page.mjs';

async function assertEndedWith(page, pattern) {
  await waitForState(page, 'ended');
  assert.ok(await isShown(page, 'end-screen'));
  assert.ok(await isShown(page, 'failure'));
  assert.equal(await isShown(page, 'vok11'), false);
  assert.equal(await page.getByRole('alert').getAttribute('id'), 'failure');
  const message = await textOf(page, 'failure');
  assert.match(message, pattern);
  return message;
}

// The server answers 404 for the pictures of orientation 7, as if the file
// were missing (the service worker is blocked, so every request is seen).
const withoutVok7 = (page) => page.route(/\/vok7(@2x)?\.webp$/, (route) => route.fulfill({ status: 404, body: '' }));

// Opens the game without vok7, in play. About one deal in eight shows a 7
// itself and so ends the game at once: the page is then opened again for
// another deal, a bounded number of times.
async function openGameWithoutVok7(session, contextOptions = {}) {
  const { context, page } = await openGame(session, { beforeLoad: withoutVok7, contextOptions, untilPlaying: false });
  for (let step = 0; step < 40; ++step) {
    await waitForState(page, 'playing', 'question', 'ended');
    const state = await gameState(page);
    if (state === 'playing')
      return { context, page };
    if (state === 'question')
      await page.click('#question-yes');
    else
      await page.goto(session.server.url);
  }
  await context.close();
  assert.fail('forty deals in a row showed a 7 or were already won');
}

describe('failures', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  // The page's head gives the dice their first pictures before the page's
  // script listens for their errors: a 404 can come first.
  test('a missing picture in the first deal ends the game, however early it fails', async () => {
    for (let load = 0; load < 5; ++load) {
      const { context, page } = await openGame(session, {
        untilPlaying: false,
        beforeLoad: async (tab) => {
          await tab.addInitScript(drawFirstDealAs, [6, 6, 6]);
          await withoutVok7(tab);
        },
      });
      try {
        const message = await assertEndedWith(page, /vok7\.webp/);
        assert.match(message, /^Impossible de lire l’image du dé/);
      } finally {
        await context.close();
      }
    }
  });

  test('a missing vok7.webp ends the game with a French message naming it', async () => {
    const { context, page } = await openGameWithoutVok7(session);
    try {
      // Text2 at "6" and setting "1" put every die on 7.
      await diagnose(page, 1, '6');
      const message = await assertEndedWith(page, /vok7\.webp/);
      assert.match(message, /^Impossible de lire l’image/);
      await page.click('#new-game');
      await waitForState(page, 'playing', 'question', 'ended');
    } finally {
      await context.close();
    }
  });

  test('the missing picture of a die turned to 7 by an arrow ends the game too', async () => {
    const { context, page } = await openGameWithoutVok7(session);
    try {
      // Dice on 10; the right die's down arrow turns it and the middle die
      // from 10 to 7.
      await diagnose(page, 4, '6');
      await waitForState(page, 'playing');
      assert.deepEqual(await diceShown(page), [10, 10, 10]);
      await page.click('#Command12');
      await assertEndedWith(page, /vok7\.webp/);
    } finally {
      await context.close();
    }
  });

  test('a missing vok7@2x.webp ends the game at a device pixel ratio of 2', async () => {
    const { context, page } = await openGameWithoutVok7(session, { deviceScaleFactor: 2 });
    try {
      await diagnose(page, 1, '6');
      await assertEndedWith(page, /vok7@2x\.webp/);
    } finally {
      await context.close();
    }
  });

  const diagnosticFailures = [
    ['letters', 'abc', /« abc »/],
    ['an empty box', '', /n’est pas un nombre/],
    ['a sum beyond 16 bits', '32767', /32767/],
    // The module reads no more than the box holds (32,767 characters): ten
    // million ran it out of memory.
    ['ten million digits', '1'.repeat(10_000_000), /sort des entiers de 16 bits/],
  ];
  for (const [what, text, pattern] of diagnosticFailures) {
    test(`Text2 holding ${what} ends the game before any die changes`, async () => {
      const { context, page } = await openGame(session);
      try {
        const dice = await diceShown(page);
        await diagnose(page, 1, text);
        await assertEndedWith(page, pattern);
        assert.deepEqual(await diceShown(page), dice);
      } finally {
        await context.close();
      }
    });
  }

  test('a diagnostic value with no picture ends the game naming its file', async () => {
    const { context, page } = await openGame(session);
    try {
      await diagnose(page, 1, '-4');
      await assertEndedWith(page, /vok-3\.webp/);
    } finally {
      await context.close();
    }
  });
});
