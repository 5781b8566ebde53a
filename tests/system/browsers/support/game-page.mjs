// The game's page in a browser tab, seen as a player sees it: which die
// pictures show, which marker is ticked, what the banner says; with the
// page's driving that the benchmarks share (drivers/browsers/game-page.mjs).
import assert from 'node:assert/strict';
import { launchChromium, requireSite } from '../../../../drivers/browsers/chromium.mjs';
import { diagnose, playFromAFreshDeal, waitForState } from '../../../../drivers/browsers/game-page.mjs';
import { startStaticServerReportingViolations } from '../../../../src/web/server/static-server.mjs';

export { diagnose, gameState, playFromAFreshDeal, waitForState } from '../../../../drivers/browsers/game-page.mjs';

// A browser and a server for the tests of one file: call in before(), and
// close() in after(). The server sends the site's content security policy
// and collects the browser's reports of what it blocked: close() fails on
// any.
export async function startBrowserAndSite() {
  const server = await startStaticServerReportingViolations(requireSite());
  const browser = await launchChromium();
  return {
    server,
    browser,
    close: async () => {
      await browser.close();
      await server.close();
      assert.deepEqual(server.violations, [], 'the content security policy blocked nothing');
    },
  };
}

// A picture from a data: address, which the site's policy blocks: once its
// report has reached the server, so have the reports of all that the page
// did before (browsers send them in the background).
const probeViolation = (tab) => tab.evaluate(() => {
  new Image().src = 'data:image/gif;base64,R0lGODlhAQABAAAAACwAAAAAAQABAAACAA==';
});
const isProbeReport = (report) => /^data/.test(report?.['csp-report']?.['blocked-uri'] ?? '');

// Fails if the policy blocked anything in `tab` of what `server` (a
// server reporting violations) served; with the server already closed,
// on the reports that came.
export async function assertNothingBlocked(tab, server) {
  if (!server.closed) {
    await probeViolation(tab);
    for (const end = Date.now() + 15_000; !server.violations.some(isProbeReport);) {
      if (Date.now() > end)
        assert.fail('the report of a blocked data: picture never reached the server');
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  assert.deepEqual(server.violations.filter((report) => !isProbeReport(report)), [],
    'the content security policy blocked nothing');
}

// Errors that the page writes to its console or leaves uncaught.
function collectConsoleErrors(page) {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return errors;
}

// Opens the game in a fresh browser context; by default the service worker
// is blocked, so that page.route() sees every request. Unless untilPlaying
// is false, waits until a deal is in play.
export async function openGame(session, { contextOptions = {}, beforeLoad, untilPlaying = true } = {}) {
  const context = await session.browser.newContext({ serviceWorkers: 'block', ...contextOptions });
  const page = await context.newPage();
  const consoleErrors = collectConsoleErrors(page);
  await beforeLoad?.(page);
  await page.goto(session.server.url);
  const questionsAnswered = untilPlaying ? await playFromAFreshDeal(page) : 0;
  return { context, page, consoleErrors, questionsAnswered };
}

// Runs in the page before its scripts (addInitScript): the page's head
// draws as its first deal `choices`, one per die, each 0 to 23, the index
// of a first deal, which shows orientation choice + 1.
export function drawFirstDealAs(choices) {
  const ownDraw = crypto.getRandomValues.bind(crypto);
  let drawn = false;
  crypto.getRandomValues = (array) => {
    if (drawn || array.length !== 3)
      return ownDraw(array);
    drawn = true;
    choices.forEach((choice, die) => { array[die] = Math.floor((choice + 0.5) * 2 ** 32 / 24); });
    return array;
  };
}

// The orientation code each die shows, read from its picture's address.
export function diceShown(page) {
  return page.evaluate(() => [1, 2, 3].map((die) => {
    const match = /\/vok(-?\d+)\.webp$/.exec(document.getElementById(`Image${die}`).src);
    return match ? Number(match[1]) : null;
  }));
}

// How many colour values differ between a die as the viewport screenshot
// shows it (cropped at the picture's place, device pixels) and the picture
// file, decoded on its own: none when the file is painted whole, unscaled
// and uncovered. A driver's screenshot of one element may come back black
// (WebKit): the whole viewport is cropped instead.
export async function screenDiffersFromFile(tab, die) {
  const png = (await tab.screenshot()).toString('base64');
  return tab.evaluate(async ([screenshot, id]) => {
    const load = async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      return image;
    };
    // From its bytes: the policy allows no data: address.
    const decode = (base64) => createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const pixels = (image, [left, top, width, height]) => {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      context.drawImage(image, left, top, width, height, 0, 0, width, height);
      return context.getImageData(0, 0, width, height).data;
    };
    const picture = document.getElementById(id);
    const file = await load(picture.currentSrc);
    const box = picture.getBoundingClientRect();
    const scale = devicePixelRatio;
    const size = [file.naturalWidth, file.naturalHeight];
    if (box.width * scale !== size[0] || box.height * scale !== size[1])
      return `${box.width} × ${box.height} CSS px at ${scale} device px each against a file of ${size}`;
    const shown = pixels(await decode(screenshot), [box.left * scale, box.top * scale, ...size]);
    const expected = pixels(file, [0, 0, ...size]);
    return shown.filter((value, index) => value !== expected[index]).length;
  }, [png, `Image${die}`]);
}

// The index k of the ticked marker Option1(k).
export function tickedMarker(page) {
  return page.evaluate(() => Number(document.querySelector('input[name="Option1"]:checked').id.replace('Option1-', '')));
}

export function isShown(page, id) {
  return page.locator(`#${id}`).isVisible();
}

export const textOf = (page, id) => page.evaluate((elementId) => document.getElementById(elementId).textContent, id);

// Runs a menu item: opens its menu from the bar, then clicks the item.
export async function chooseMenuItem(page, menu, item) {
  await page.click(`#${menu}`);
  await page.click(`#${item}`);
}

export const victoryBanner = '  ... Bravo , vous avez gagné !!!';

// Notes, for each click from now on, its target and whether the replay
// question was open by the end of its handlers (clicksSeen); a listener
// of the window hears a click after the page's own.
export const watchClicks = (tab) => tab.evaluate(() => {
  window.clicksSeen = [];
  addEventListener('click', (event) => {
    window.clicksSeen.push({ target: event.target.id, questionOpen: document.getElementById('question').open });
  });
});

export const clicksSeen = (tab) => tab.evaluate(() => window.clicksSeen);

// Wins by Space on Command5, all three dice on 5 (setting "5"), with help
// on, the info window open in front of the main window where it opens,
// and the page's window.open recorded rather than run (opened); checks
// that the question opened within the handlers of the click that Space
// makes. (A click on Command5 would bring the main window to the front,
// over the info window's title bar.) Resolves once the question waits and
// the rest of the page has turned inert.
export async function winWithTheInfoWindowOpen(tab) {
  await chooseMenuItem(tab, 'aide', 'afficheaide');
  await waitForState(tab, 'playing');
  await diagnose(tab, 5);
  await waitForState(tab, 'playing');
  await tab.click('#menuinfo');
  await tab.waitForFunction(() => document.getElementById('vok12') !== null);
  await tab.evaluate(() => {
    window.opened = [];
    window.open = (...args) => { window.opened.push(args); return null; };
    document.getElementById('Command5').focus();
  });
  await watchClicks(tab);
  // An engine's tab, or a Playwright page.
  await (tab.pressKey ? tab.pressKey(' ') : tab.keyboard.press(' '));
  await waitForState(tab, 'question');
  assert.deepEqual(await clicksSeen(tab), [{ target: 'Command5', questionOpen: true }],
    'the question opens within the winning click\'s handlers');
  await tab.waitForFunction(() => document.getElementById('vok11').inert);
}

// What the window shows of the game, what it keeps in the tab, and what
// the replay question holds: all that input must leave alone while the
// question waits.
export const windowAndKeptGame = (tab) => tab.evaluate(() => {
  const byId = (id) => document.getElementById(id);
  const info = byId('vok12');
  const question = byId('question');
  return {
    dice: [1, 2, 3].map((die) => byId(`Image${die}`).getAttribute('src')),
    labels: [1, 2, 3, 4, 5].map((label) => byId(`Label${label}`).textContent),
    helpShown: byId('Label5').style.visibility !== 'hidden',
    ticked: document.querySelector('input[name="Option1"]:checked').id,
    plan: byId('Text1').value,
    offset: byId('Text2').value,
    info: info && { left: info.style.left, top: info.style.top },
    openMenus: [...document.querySelectorAll('.submenu:not([hidden])')].map((menu) => menu.id),
    opened: window.opened,
    kept: sessionStorage.getItem('les torvanes'),
    state: document.documentElement.dataset.state,
    questionOpen: question.open,
    focusInQuestion: question.contains(document.activeElement),
  };
});

// The centre of each element named by its id, in the viewport's CSS pixels.
export const centresOf = (tab, ids) => tab.evaluate((names) => Object.fromEntries(names.map((id) => {
  const box = document.getElementById(id).getBoundingClientRect();
  return [id, [box.left + box.width / 2, box.top + box.height / 2]];
})), ids);

// Lets whatever an input set going run: two frames and a task.
export const settled = (tab) => tab.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve)))));
