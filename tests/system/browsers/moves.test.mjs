// A click on an arrow turns exactly the dice its coupling names, as this
// test's own model of the game says, read from the pictures the page shows.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { diceTurnedBy, isWon, press } from './support/dice-model.mjs';
import { diagnose, diceShown, openGame, startBrowserAndSite, waitForState } from './support/game-page.mjs';

// The pictures and diagnostic labels after each press of `buttons`, pressed
// one after another in the page, each once the last one's handler is done.
function pressInPage(page, buttons) {
  return page.evaluate(async (sequence) => {
    const codeShown = (die) => Number(/\/vok(-?\d+)\.webp$/.exec(document.getElementById(`Image${die}`).src)[1]);
    const handlerRunning = () => document.documentElement.dataset.busy !== undefined;
    const nextTask = () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(null);
    });
    const after = [];
    for (const button of sequence) {
      document.getElementById(`Command${button}`).click();
      for (let wait = 0; handlerRunning() && wait < 1000; ++wait)
        await nextTask();
      after.push({
        dice: [1, 2, 3].map(codeShown),
        labels: [1, 2, 3].map((label) => document.getElementById(`Label${label}`).textContent),
      });
    }
    return after;
  }, buttons);
}

// A small deterministic generator, so that a failure can be replayed.
function* pseudoRandomButtons(seed) {
  let state = seed;
  for (;;) {
    state = (state * 1103515245 + 12345) % 2147483648;
    yield Math.floor(state / 65536) % 12 + 1;
  }
}

describe('coupled moves', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  test('a mouse click on each arrow turns its coupled dice and no other', async () => {
    const { context, page } = await openGame(session);
    try {
      // From dice 1, 1, 1 no single press wins.
      await diagnose(page, 1);
      await waitForState(page, 'playing');
      for (let button = 1; button <= 12; ++button) {
        const before = await diceShown(page);
        await page.click(`#Command${button}`);
        await waitForState(page, 'playing');
        const after = await diceShown(page);
        assert.deepEqual(after, press(before, button), `Command${button} from ${before}`);
        const changed = [0, 1, 2].filter((die) => after[die] !== before[die]);
        assert.deepEqual(changed, diceTurnedBy(button), `Command${button} turns dice ${changed.map((die) => die + 1)}`);
      }
    } finally {
      await context.close();
    }
  });

  test('every arrow turns every die it couples from each of the 24 orientations', async () => {
    const { context, page } = await openGame(session);
    try {
      let dice = await diceShown(page);
      // Every (arrow, die, orientation before the press) the coupling allows.
      const unseen = new Set();
      for (let button = 1; button <= 12; ++button)
        for (const die of diceTurnedBy(button))
          for (let code = 1; code <= 24; ++code)
            unseen.add(`${button}:${die}:${code}`);
      const buttons = pseudoRandomButtons(20261213);
      for (let batch = 0; unseen.size > 0 && batch < 60; ++batch) {
        const sequence = [];
        // Presses that would win open the replay question: leave them out.
        let predicted = dice;
        while (sequence.length < 100) {
          const button = buttons.next().value;
          const next = press(predicted, button);
          if (isWon(next))
            continue;
          sequence.push(button);
          predicted = next;
        }
        const shown = await pressInPage(page, sequence);
        sequence.forEach((button, index) => {
          const expected = press(dice, button);
          assert.deepEqual(shown[index].dice, expected, `Command${button} from ${dice}`);
          for (const die of diceTurnedBy(button)) {
            assert.equal(shown[index].labels[die], String(expected[die]), `Label${die + 1} after Command${button}`);
            unseen.delete(`${button}:${die}:${dice[die]}`);
          }
          dice = expected;
        });
      }
      assert.equal(unseen.size, 0, `presses never seen: ${[...unseen].slice(0, 10)}`);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'playing');
    } finally {
      await context.close();
    }
  });
});
