// The info window and the rules: one info window at a time, moved by its
// title, closed by its Ok; the rules in a tab of their own.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { diceShown, openGame, startBrowserAndSite, textOf, waitForState } from './support/game-page.mjs';
import { press } from './support/dice-model.mjs';

// The page sets a new window's final place in its next animation frame.
const settled = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

const infoWindowCount = (page) => page.locator('#vok12').count();

// Where the info window's client area stands, from the page's top-left
// corner, which stands for the screen's.
const clientAreaPlace = (page) => page.evaluate(() => {
  const box = document.querySelector('#vok12 .info-client-area').getBoundingClientRect();
  return [box.left + window.scrollX, box.top + window.scrollY];
});

describe('info window and rules', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  test('Info opens one window at its place; a second Info brings the same one back', async () => {
    const { context, page } = await openGame(session);
    try {
      assert.equal(await infoWindowCount(page), 0);
      await page.click('#menuinfo');
      await page.locator('#vok12').waitFor();
      assert.equal(await textOf(page, 'vok12-title'), 'info');
      assert.equal(await textOf(page, 'Etiquette1'), 'Les torvanes');
      assert.match(await textOf(page, 'Etiquette2'), /^Édité par les auteurs des torvanes, .* édition 1\.00\.$/);
      assert.equal(await page.getByRole('dialog', { name: 'info' }).getAttribute('id'), 'vok12');
      await page.waitForFunction(() => {
        const picture = document.getElementById('vok12-picture');
        return picture.complete && picture.naturalWidth > 0;
      }, null, { timeout: 10_000 });
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('Commande1')).backgroundColor),
        'rgb(255, 0, 0)');
      await page.click('#menuinfo');
      assert.equal(await infoWindowCount(page), 1);
    } finally {
      await context.close();
    }
  });

  test('the info window moves by its title, stays put on a second Info, and leaves the game playable', async () => {
    const { context, page } = await openGame(session);
    try {
      await page.click('#menuinfo');
      await page.locator('#vok12').waitFor();
      await settled(page);
      const [left, top] = await clientAreaPlace(page);
      const title = await page.locator('#vok12-title').boundingBox();
      const grab = [title.x + 40, title.y + title.height / 2];
      await page.mouse.move(...grab);
      await page.mouse.down();
      await page.mouse.move(grab[0] + 60, grab[1] + 30, { steps: 5 });
      await page.mouse.move(grab[0] + 120, grab[1] + 60, { steps: 5 });
      await page.mouse.up();
      assert.deepEqual(await clientAreaPlace(page), [left + 120, top + 60]);

      await page.click('#menuinfo');
      assert.equal(await infoWindowCount(page), 1);
      assert.deepEqual(await clientAreaPlace(page), [left + 120, top + 60], 'it keeps its new place');

      // Modeless: the game goes on behind it.
      const dice = await diceShown(page);
      await page.click('#Command9');
      await waitForState(page, 'playing', 'question');
      assert.deepEqual(await diceShown(page), press(dice, 9));
      assert.equal(await infoWindowCount(page), 1);
    } finally {
      await context.close();
    }
  });

  test('Ok closes the info window, and Info builds it again at its place', async () => {
    const { context, page } = await openGame(session);
    try {
      await page.click('#menuinfo');
      await page.click('#Commande1');
      assert.equal(await infoWindowCount(page), 0);
      await page.click('#menuinfo');
      assert.equal(await infoWindowCount(page), 1);
    } finally {
      await context.close();
    }
  });

  // The client areas' stored places, from the page's top-left corner:
  // the main window's at 2535, 3390 twips, the info window's at 270, 4935;
  // the frames, title and menu bars lie around them.
  test('both windows stand at their stored places', async () => {
    const { context, page } = await openGame(session);
    try {
      assert.deepEqual(await page.evaluate(() => {
        const box = document.getElementById('client-area').getBoundingClientRect();
        return [box.left + window.scrollX, box.top + window.scrollY];
      }), [169, 226]);
      await page.click('#menuinfo');
      await settled(page);
      assert.deepEqual(await clientAreaPlace(page), [18, 329]);
      await page.click('#Commande1');
      await page.click('#menuinfo');
      await settled(page);
      assert.deepEqual(await clientAreaPlace(page), [18, 329], 'built again at its place');
    } finally {
      await context.close();
    }
  });

  test('règles opens the rules in a new tab', async () => {
    const { context, page } = await openGame(session);
    try {
      const [rules] = await Promise.all([context.waitForEvent('page'), page.click('#règles')]);
      await rules.waitForLoadState();
      assert.equal(new URL(rules.url()).pathname, '/vok.html');
      assert.match(await rules.textContent('body'), /torvanes/i);
      assert.equal(context.pages().length, 2);
      assert.equal(new URL(page.url()).pathname, '/', 'the game stays in its own tab');
    } finally {
      await context.close();
    }
  });

  // In a short window, so that no section's heading is in view from both
  // ends of the page; each link is clicked from the top and from the end.
  test('the rules page is in standards mode, and each of its links brings its section into view', async () => {
    const context = await session.browser.newContext({ viewport: { width: 800, height: 200 } });
    try {
      const page = await context.newPage();
      await page.goto(new URL('vok.html', session.server.url).href);
      assert.equal(await page.evaluate(() => document.compatMode), 'CSS1Compat');
      const links = page.locator('a[href^="#"]');
      assert.ok(await links.count() >= 8, 'the contents and the returns to them');
      const targetInView = (href) => page.evaluate((id) => {
        const box = document.getElementById(id)?.getBoundingClientRect();
        return box !== undefined && box.top >= 0 && box.bottom <= innerHeight;
      }, href.slice(1));
      for (let index = 0; index < await links.count(); ++index) {
        const link = links.nth(index);
        const href = await link.getAttribute('href');
        let broughtIntoView = false;
        for (const fromTheTop of [true, false]) {
          await page.evaluate((top) => window.scrollTo(0, top ? 0 : document.documentElement.scrollHeight), fromTheTop);
          await link.scrollIntoViewIfNeeded();
          broughtIntoView ||= !await targetInView(href);
          await link.click();
          await page.waitForFunction((wanted) => location.hash === wanted, href);
          assert.ok(await targetInView(href), `${href}, clicked ${fromTheTop ? 'near the top' : 'near the end'}`);
        }
        assert.ok(broughtIntoView, `${href}: its section was always in view already`);
      }
    } finally {
      await context.close();
    }
  });
});
