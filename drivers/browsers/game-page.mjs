// The game's page driven as a player would, in a Playwright page (or a tab
// of the browser tests' engines): its state, a deal in play, the
// diagnostic settings. The browser tests and the web benchmarks use it.

export const gameState = (page) => page.evaluate(() => document.documentElement.dataset.state);

// Waits, bounded, until the page is in one of `states` (data-state on <html>):
// "loading", "playing", "question" or "ended".
export async function waitForState(page, ...states) {
  // In play, also until the handler of the last click has run to its end.
  await page.waitForFunction((wanted) => {
    const { state, busy } = document.documentElement.dataset;
    return wanted.includes(state) && !(state === 'playing' && busy !== undefined);
  }, states, { timeout: 15_000 });
}

// A deal that is already won asks the question before the player ever
// plays (64 deals in 13,824): answer Oui until the game is in play.
// Resolves to the number of questions answered.
export async function playFromAFreshDeal(page) {
  for (let deal = 0; deal < 20; ++deal) {
    await waitForState(page, 'playing', 'question');
    if (await gameState(page) === 'playing')
      return deal;
    await page.click('#question-yes');
  }
  throw new Error('twenty deals in a row already won');
}

// Puts all three dice on the code `offset` + the setting's number, as the
// diagnostic buttons "1" to "6" (alea, Command13..Command17) do; they lie
// outside the visible area, so they are pressed as a program would.
export async function diagnose(page, setting, offset = '0') {
  const button = ['alea', 'Command13', 'Command14', 'Command15', 'Command16', 'Command17'][setting - 1];
  await page.evaluate(([id, text]) => {
    document.getElementById('Text2').value = text;
    document.getElementById(id).click();
  }, [button, offset]);
}
