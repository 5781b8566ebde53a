// Debian's Chromium through playwright-core, behind the engines' common
// interface (see webkit.mjs for the interface).
import { launchChromium } from '../chromium.mjs';
import { withWaiting } from './common.mjs';

export async function launchEngine() {
  const browser = await launchChromium();
  return {
    name: 'Chromium',
    async openTab() {
      const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
      const page = await context.newPage();
      const errors = [];
      page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
      page.on('pageerror', (error) => errors.push(String(error)));
      return withWaiting({
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        evaluate: (script, argument) => page.evaluate(script, argument),
        click: (selector) => page.click(selector),
        pressKey: (key) => page.keyboard.press(key),
        screenshot: () => page.screenshot(),
        goOffline: () => context.setOffline(true),
        errors: async () => [...errors],
        close: () => context.close(),
      });
    },
    close: () => browser.close(),
  };
}
