// The page as it opens: three dice, shown before the module runs and dealt
// by it alike, the window's title and language, the names a screen reader
// speaks, the sharp pictures on a double-density screen.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  diceShown, drawFirstDealAs, openGame, screenDiffersFromFile, startBrowserAndSite, waitForState,
} from './support/game-page.mjs';

const dieNames = ['Dé de gauche', 'Dé du milieu', 'Dé de droite'];
const directionNames = ['tourner vers le haut', 'tourner vers la droite', 'tourner vers la gauche', 'tourner vers le bas'];
const faceColours = ['vert', 'rouge', 'magenta', 'bleu', 'cyan', 'jaune'];
const dieName = (die, code) => {
  const face = (code - 1) % 6 + 1;
  return `${dieNames[die - 1]} : face ${face} (${faceColours[face - 1]}) devant`;
};
const arrowName = (button) => `${dieNames[Math.floor((button - 1) / 4)]} : ${directionNames[(button - 1) % 4]}`;
// A marker is named by its arrow: "Repère : dé du milieu, vers la gauche".
const markerName = (marker) =>
  `Repère : ${dieNames[Math.floor((marker - 1) / 4)].toLowerCase()}, ${directionNames[(marker - 1) % 4].replace('tourner ', '')}`;

// Where each die stands in the 565 × 236 client area, in pixels.
const diePlaces = [[48, 88], [240, 88], [416, 88]];

// Each die's picture as laid out: its place in the client area, its size,
// whether it has loaded, and the address it shows.
function dicePictures(page) {
  return page.evaluate(() => {
    const area = document.getElementById('client-area').getBoundingClientRect();
    return [1, 2, 3].map((die) => {
      const picture = document.getElementById(`Image${die}`);
      const box = picture.getBoundingClientRect();
      return {
        place: [box.left - area.left, box.top - area.top],
        naturalSize: [picture.naturalWidth, picture.naturalHeight],
        loaded: picture.complete && picture.naturalWidth > 0,
        currentSrc: picture.currentSrc,
      };
    });
  });
}

describe('the page as it opens', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  // Runs in the page before its scripts: window.diceSources keeps every
  // address each die is given, from the picture that takes the die's
  // place in the window on.
  function recordDiceSources() {
    window.diceSources = [[], [], []];
    const keep = (element) => {
      const die = /^Image([123])$/.exec(element.id)?.[1];
      if (die && element.localName === 'img')
        window.diceSources[die - 1].push(element.getAttribute('src'));
    };
    new MutationObserver((records) => {
      for (const { type, target, addedNodes } of records) {
        if (type === 'attributes')
          keep(target);
        else
          addedNodes.forEach((node) => node.nodeType === Node.ELEMENT_NODE && keep(node));
      }
    }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['src'] });
  }

  // Each control that lies in the visible client area: hidden, or shown
  // with its text and picture.
  function clientAreaAsSeen(page) {
    return page.evaluate(() => {
      const area = document.getElementById('client-area').getBoundingClientRect();
      return [...document.querySelectorAll('#client-area > *')].filter((control) => {
        const box = control.getBoundingClientRect();
        return box.top < area.bottom && box.left < area.right;
      }).map((control) => (control.checkVisibility({ visibilityProperty: true })
        ? `${control.id}: ${control.textContent} ${control.getAttribute('src') ?? ''}` : `${control.id}: hidden`));
    });
  }

  // Every first deal, each on one die: the page shows it, named, while its
  // module is held back, and the module's Load deals those very dice, so
  // that no picture is ever set twice, and leaves what shows of the window
  // as it was.
  test('shows its first deal before the module runs, and the module deals the same dice', async () => {
    for (let load = 0; load < 8; ++load) {
      const choices = [0, 1, 2].map((die) => 3 * load + die);
      let releaseModule;
      const moduleHeld = new Promise((resolve) => { releaseModule = resolve; });
      const { context, page, consoleErrors } = await openGame(session, {
        untilPlaying: false,
        beforeLoad: async (tab) => {
          await tab.addInitScript(drawFirstDealAs, choices);
          await tab.addInitScript(recordDiceSources);
          await tab.route(/\/torvanes\.wasm/, async (route) => { await moduleHeld; await route.continue(); });
        },
      });
      try {
        await page.waitForFunction(() => [1, 2, 3].every((die) => document.getElementById(`Image${die}`).complete)
          && document.documentElement.hasAttribute('data-dealt'));
        const expected = choices.map((choice) => choice + 1);
        const shown = await page.evaluate(() => [1, 2, 3].map((die) => {
          const picture = document.getElementById(`Image${die}`);
          return { state: document.documentElement.dataset.state, alt: picture.alt, visible: picture.checkVisibility() };
        }));
        assert.deepEqual(await diceShown(page), expected, `choices ${choices}`);
        shown.forEach(({ state, alt, visible }, index) => {
          assert.equal(state, 'loading');
          assert.equal(alt, dieName(index + 1, expected[index]));
          assert.ok(visible);
        });
        const windowBefore = await clientAreaAsSeen(page);
        releaseModule();
        await waitForState(page, 'playing', 'question');
        assert.deepEqual(await diceShown(page), expected);
        assert.deepEqual(await clientAreaAsSeen(page), windowBefore, `choices ${choices}`);
        const sources = await page.evaluate(() => window.diceSources);
        sources.forEach((list, index) => assert.equal(list.length, 1, `Image${index + 1}: ${list}`));
        assert.deepEqual(consoleErrors, []);
      } finally {
        releaseModule();
        await context.close();
      }
    }
  });

  test('loads with no console error and shows three dice at their places', async () => {
    const { context, page, consoleErrors } = await openGame(session, { contextOptions: { serviceWorkers: 'allow' } });
    try {
      const codes = await diceShown(page);
      for (const code of codes)
        assert.ok(code >= 1 && code <= 24, `die picture of code ${code}`);
      const pictures = await dicePictures(page);
      pictures.forEach((picture, index) => {
        assert.ok(picture.loaded, `Image${index + 1} has loaded`);
        assert.deepEqual(picture.naturalSize, [85, 85]);
        assert.deepEqual(picture.place, diePlaces[index]);
        assert.match(picture.currentSrc, new RegExp(`/vok${codes[index]}\\.webp$`));
      });
      for (const die of [1, 2, 3])
        assert.ok(await page.locator(`#Image${die}`).isVisible());
      const area = await page.evaluate(() => {
        const box = document.getElementById('client-area').getBoundingClientRect();
        return [box.width, box.height, getComputedStyle(document.getElementById('client-area')).backgroundColor];
      });
      assert.deepEqual(area, [565, 236, 'rgb(0, 0, 0)']);
      for (const die of [1, 2, 3])
        assert.equal(await screenDiffersFromFile(page, die), 0, `Image${die} on screen`);
      // Let the service worker install and take the page: that too must
      // leave the console clean.
      await page.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(consoleErrors, []);
    } finally {
      await context.close();
    }
  });

  test('is French and titled like the window', async () => {
    const { context, page } = await openGame(session);
    try {
      assert.equal(await page.title(), 'les torvanes');
      assert.equal(await page.getAttribute('html', 'lang'), 'fr');
      const menuNames = await page.locator('#menubar > [role=menuitem], #menubar > .menu-holder > [role=menuitem]').allTextContents();
      assert.deepEqual(menuNames, ['Jeu', 'Info', 'Aide', 'règles']);
    } finally {
      await context.close();
    }
  });

  test('names every arrow, marker, die and menu for screen readers', async () => {
    const { context, page } = await openGame(session);
    try {
      for (let button = 1; button <= 12; ++button) {
        const arrow = page.getByRole('button', { name: arrowName(button), exact: true });
        assert.equal(await arrow.getAttribute('id'), `Command${button}`, arrowName(button));
      }
      for (let marker = 1; marker <= 12; ++marker) {
        const name = markerName(marker);
        const radio = page.getByRole('radio', { name, exact: true, includeHidden: true });
        assert.equal(await radio.getAttribute('id'), `Option1-${marker}`, name);
      }
      const noStep = page.getByRole('radio', { name: 'Aucun coup indiqué', exact: true, includeHidden: true });
      assert.equal(await noStep.getAttribute('id'), 'Option1-0');
      // The diagnostic labels, by a role that may carry their names.
      for (const [index, side] of ['de gauche', 'du milieu', 'de droite'].entries()) {
        const label = page.getByRole('group', { name: `Position du dé ${side}`, exact: true, includeHidden: true });
        assert.equal(await label.getAttribute('id'), `Label${index + 1}`, side);
      }
      const codes = await diceShown(page);
      for (const [index, code] of codes.entries()) {
        const face = (code - 1) % 6 + 1;
        const name = `${dieNames[index]} : face ${face} (${faceColours[face - 1]}) devant`;
        const picture = page.getByRole('img', { name, exact: true });
        assert.equal(await picture.getAttribute('id'), `Image${index + 1}`, name);
      }
      for (const [id, name] of [['menujeu', 'Jeu'], ['menuinfo', 'Info'], ['aide', 'Aide'], ['règles', 'règles']])
        assert.equal(await page.getByRole('menuitem', { name, exact: true }).getAttribute('id'), id);
      const counter = await page.locator('#Label5').textContent();
      assert.equal(await page.getAttribute('#Label5', 'aria-label'), `Coups restants : ${counter}`);
      assert.equal(await page.getAttribute('#Label4', 'aria-label'), 'Bandeau');
      for (const [id, name] of [
        ['Command18', 'Command18 : Quitter immédiatement'],
        ['alea', 'Réglage de diagnostic 1 : mettre les trois dés sur la position 1 plus le décalage'],
        ['Command17', 'Réglage de diagnostic 6 : mettre les trois dés sur la position 6 plus le décalage'],
        ['Text2', 'Décalage de diagnostic'],
        ['Label2', 'Position du dé du milieu'],
      ]) {
        assert.equal(await page.getAttribute(`#${id}`, 'aria-label'), name, id);
        assert.match(await page.getAttribute(`#${id}`, 'aria-description'), /^Diagnostic, hors de la partie visible/, id);
      }
    } finally {
      await context.close();
    }
  });

  test('shows the double-size pictures at a device pixel ratio of 2', async () => {
    const { context, page } = await openGame(session, { contextOptions: { deviceScaleFactor: 2 } });
    try {
      const codes = await diceShown(page);
      const pictures = await dicePictures(page);
      pictures.forEach((picture, index) => {
        assert.match(picture.currentSrc, new RegExp(`/vok${codes[index]}@2x\\.webp$`));
        assert.ok(picture.loaded);
        assert.deepEqual(picture.place, diePlaces[index], 'the same place in CSS pixels');
      });
      // The file shown has twice the pixels; the picture keeps its size.
      const fileWidths = await page.evaluate(() => Promise.all([1, 2, 3].map(async (die) => {
        const file = await (await fetch(document.getElementById(`Image${die}`).currentSrc)).blob();
        return (await createImageBitmap(file)).width;
      })));
      assert.deepEqual(fileWidths, [170, 170, 170]);
      const sizes = await page.evaluate(() => [1, 2, 3].map((die) => {
        const box = document.getElementById(`Image${die}`).getBoundingClientRect();
        return [box.width, box.height];
      }));
      assert.deepEqual(sizes, [[85, 85], [85, 85], [85, 85]]);
      for (const die of [1, 2, 3])
        assert.equal(await screenDiffersFromFile(page, die), 0, `Image${die} on screen, pixel for pixel`);
    } finally {
      await context.close();
    }
  });
});
