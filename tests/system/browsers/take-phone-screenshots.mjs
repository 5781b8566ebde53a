// Takes the README's pictures of the browser edition on a phone, in
// portrait and in landscape, help mode on, from the built site:
//   node tests/system/browsers/take-phone-screenshots.mjs [output directory]   (default: docs)
import path from 'node:path';
import { repositoryRoot } from '../../../drivers/browsers/chromium.mjs';
import { openGame, startBrowserAndSite, waitForState } from './support/game-page.mjs';

const outputDirectory = path.resolve(process.argv[2] ?? path.join(repositoryRoot, 'docs'));
const phones = [
  { file: 'phone-portrait.png', viewport: { width: 390, height: 844 } },
  { file: 'phone-landscape.png', viewport: { width: 844, height: 390 } },
];

const session = await startBrowserAndSite();
try {
  for (const { file, viewport } of phones) {
    const { context, page } = await openGame(session, {
      contextOptions: { viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    });
    await page.click('#aide');
    await page.click('#afficheaide');
    await waitForState(page, 'playing');
    // No focus ring: a finger leaves none.
    await page.evaluate(() => document.activeElement?.blur());
    await page.screenshot({ path: path.join(outputDirectory, file) });
    await context.close();
    console.log(path.join(outputDirectory, file));
  }
} finally {
  await session.close();
}
