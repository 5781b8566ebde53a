// Debian's Firefox ESR, headless, through puppeteer-core over WebDriver
// BiDi (no driver binary, no browser download), behind the engines' common
// interface (see webkit.mjs for the interface). Its language list is "C",
// as from a POSIX locale: the page meets the tag "C" here too.
import { createRequire } from 'node:module';
import { firstTabOf } from './common.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

export async function launchEngine({ backForwardCache = true } = {}) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    defaultViewport: { width: 1024, height: 768 },
    extraPrefsFirefox: {
      'intl.accept_languages': 'C',
      ...(backForwardCache ? {} : { 'browser.sessionhistory.max_total_viewers': 0 }),
    },
  });
  return {
    name: 'Firefox',
    async openTab() {
      return firstTabOf(await browser.createBrowserContext(), (page) => ({
        screenshot: async () => Buffer.from(await page.screenshot()),
        // Cuts the page's own requests only: a request that the service
        // worker passes on still leaves, so the tests stop the server too.
        goOffline: () => page.setOfflineMode(true),
      }));
    },
    close: () => browser.close(),
  };
}
