// The game in every colour mode the system can ask for, in Chromium: light
// and dark schemes, more contrast, forced colours (a high-contrast theme)
// light and dark. In each, screenshots of the board with help on and of
// the replay question are taken and read: the ticked marker differs from
// the others, the focus shows, the arrows and the question's buttons stand
// out from what is around them, the banner's text shows, and the window's
// system colours follow the scheme. TORVANES_DOCS_SCREENSHOTS=1 keeps the
// screenshots in docs/colour-modes/ (the docs show them); otherwise they
// go to a scratch directory, named in the test's output.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { repositoryRoot } from '../../../drivers/browsers/chromium.mjs';
import { chooseMenuItem, diagnose, openGame, startBrowserAndSite, tickedMarker, waitForState } from './support/game-page.mjs';

const modes = [
  { name: 'light', media: { colorScheme: 'light' }, dark: false },
  { name: 'dark', media: { colorScheme: 'dark' }, dark: true },
  { name: 'more-contrast', media: { colorScheme: 'light', contrast: 'more' }, dark: false },
  { name: 'forced-colours', media: { colorScheme: 'light', forcedColors: 'active' }, dark: false },
  { name: 'forced-colours-dark', media: { colorScheme: 'dark', forcedColors: 'active' }, dark: true },
];

// With dice 1, 1, 1 (diagnostic setting 1) the plan's first step is
// Command11: Option1-11 is ticked; Option1-7 is a marker of the same size.
const ticked = 11;
const unticked = 7;

const boxOf = (page, id) => page.evaluate((elementId) => {
  const { left, top, width, height } = document.getElementById(elementId).getBoundingClientRect();
  return { left, top, width, height };
}, id);

// Until the dice show their pictures, not the ones they had before.
const picturesShown = (page) => page.evaluate(() =>
  Promise.all([1, 2, 3].map((die) => document.getElementById(`Image${die}`).decode())));

const grow = ({ left, top, width, height }, by) => ({ left: left - by, top: top - by, width: width + 2 * by, height: height + 2 * by });

// Reads screenshots (one device pixel to the CSS pixel) in the page. Each
// comparison { shot, box, other, otherBox } gives the share of the pixels
// of `box` in screenshot `shot` that differ from those of `otherBox` (by
// default the same box) in screenshot `other` (by default the same);
// without `other` nor `otherBox`, from the box's top-left pixel: what lies
// around the thing that the box holds.
function shares(page, screenshots, comparisons) {
  return page.evaluate(async ([sources, wanted]) => {
    // From their bytes: the page's policy allows no data: address.
    const images = await Promise.all(sources.map((source) =>
      createImageBitmap(new Blob([Uint8Array.from(atob(source), (c) => c.charCodeAt(0))], { type: 'image/png' }))));
    const pixels = (shot, { left, top, width, height }) => {
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [Math.round(width), Math.round(height)];
      const context = canvas.getContext('2d');
      context.drawImage(images[shot], Math.round(left), Math.round(top), canvas.width, canvas.height, 0, 0, canvas.width, canvas.height);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    return wanted.map(({ shot, box, other, otherBox }) => {
      const data = pixels(shot, box);
      const against = other === undefined && otherBox === undefined
        ? data.map((_, at) => data[at % 4]) : pixels(other ?? shot, otherBox ?? box);
      let count = 0;
      for (let at = 0; at < data.length; at += 4) {
        const distance = [0, 1, 2].reduce((sum, channel) => sum + Math.abs(data[at + channel] - against[at + channel]), 0);
        if (distance > 48)
          ++count;
      }
      return count / (data.length / 4);
    });
  }, [screenshots.map((png) => png.toString('base64')), comparisons]);
}

describe('colour modes', () => {
  let session;
  let directory;
  before(async () => {
    session = await startBrowserAndSite();
    directory = process.env.TORVANES_DOCS_SCREENSHOTS === '1' ? path.join(repositoryRoot, 'docs', 'colour-modes')
      : await mkdtemp(path.join(tmpdir(), 'torvanes-colour-modes-'));
    await mkdir(directory, { recursive: true });
  });
  after(() => session.close());

  for (const mode of modes) {
    test(`${mode.name}: the ticked marker, the focus, the arrows, the buttons and the banner show`, async () => {
      const { context, page, consoleErrors } = await openGame(session, {
        contextOptions: { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 },
        beforeLoad: (tab) => tab.emulateMedia(mode.media),
      });
      try {
        await chooseMenuItem(page, 'aide', 'afficheaide');
        await waitForState(page, 'playing');
        await diagnose(page, 1);
        await waitForState(page, 'playing');
        assert.equal(await tickedMarker(page), ticked);
        // The focus on an arrow, as the keyboard leaves it.
        await page.focus('#Command2');
        await picturesShown(page);
        // The docs show the main window and the question below it.
        const window = await boxOf(page, 'vok11');
        const clip = { x: window.left - 6, y: window.top - 6, width: window.width + 12, height: window.height + 140 };
        await writeFile(path.join(directory, `${mode.name}-board.png`), await page.screenshot({ clip }));
        const board = await page.screenshot();
        await page.evaluate(() => document.activeElement.blur());
        const unfocused = await page.screenshot();

        const [tickedBox, untickedBox, focusedBox, arrowBox, bannerBox] = await Promise.all(
          [`Option1-${ticked}`, `Option1-${unticked}`, 'Command2', 'Command3', 'Label4'].map((id) => boxOf(page, id)));
        const [markerDiffers, focusDiffers, arrowStandsOut] = await shares(page, [board, unfocused], [
          { shot: 0, box: tickedBox, otherBox: untickedBox },
          { shot: 0, box: grow(focusedBox, 3), other: 1 },
          { shot: 1, box: grow(arrowBox, 3) },
        ]);
        assert.ok(markerDiffers > 0.06, `${mode.name}: the ticked marker differs from the others in ${markerDiffers} of its pixels`);
        assert.ok(focusDiffers > 0.1, `${mode.name}: the focus changes ${focusDiffers} of the arrow's pixels`);
        assert.ok(arrowStandsOut > 0.1, `${mode.name}: the arrow stands out (${arrowStandsOut})`);

        // Every die on its six: the banner, and the question's buttons.
        await diagnose(page, 6);
        await waitForState(page, 'question');
        await picturesShown(page);
        await writeFile(path.join(directory, `${mode.name}-question.png`), await page.screenshot({ clip }));
        const question = await page.screenshot();
        const noBox = await boxOf(page, 'question-no');
        const [bannerShows, buttonStandsOut] = await shares(page, [question], [{ shot: 0, box: bannerBox }, { shot: 0, box: grow(noBox, 3) }]);
        assert.ok(bannerShows > 0.03, `${mode.name}: the banner's text shows (${bannerShows})`);
        assert.ok(buttonStandsOut > 0.05, `${mode.name}: the Non button stands out (${buttonStandsOut})`);

        // The window's system colours follow the scheme: its face is dark
        // in a dark scheme, light in a light one.
        const face = await page.evaluate(() => getComputedStyle(document.getElementById('menubar')).backgroundColor);
        const lightness = face.match(/\d+/g).slice(0, 3).reduce((sum, value) => sum + Number(value), 0) / 3;
        assert.equal(lightness < 128, mode.dark, `${mode.name}: the menu bar's face ${face}`);
        assert.deepEqual(consoleErrors, []);
        console.log(`${mode.name}: ${path.join(directory, `${mode.name}-board.png`)}`);
      } finally {
        await context.close();
      }
    });
  }
});
