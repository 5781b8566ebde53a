// Debian's Chromium through playwright-core, behind the engines' common
// interface (see webkit.mjs for the interface).
import { launchChromium } from '../chromium.mjs';
import { tabOfPage } from './common.mjs';

export async function launchEngine() {
  const browser = await launchChromium();
  return {
    name: 'Chromium',
    async openTab() {
      const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
      const page = await context.newPage();
      return tabOfPage(page, {
        screenshot: () => page.screenshot(),
        goOffline: () => context.setOffline(true),
        close: () => context.close(),
      });
    },
    close: () => browser.close(),
  };
}
