// Debian's Chromium through playwright-core, behind the engines' common
// interface (see webkit.mjs for the interface).
import { launchChromium } from '../chromium.mjs';
import { firstTabOf } from './common.mjs';

export async function launchEngine({ backForwardCache = true } = {}) {
  const browser = await launchChromium({ args: backForwardCache ? [] : ['--disable-back-forward-cache'] });
  return {
    name: 'Chromium',
    async openTab() {
      const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
      return firstTabOf(context, (page) => ({
        screenshot: () => page.screenshot(),
        goOffline: () => context.setOffline(true),
      }));
    },
    close: () => browser.close(),
  };
}
