// Debian's Chromium, headless, driven by playwright-core, for the browser
// tests, the web benchmarks and the phone screenshots: no browser of
// Playwright's own is ever downloaded.
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

export const repositoryRoot = fileURLToPath(new URL('../../', import.meta.url));
export const siteDirectory = path.join(repositoryRoot, 'build-web', 'site');

// The built site, or a failure that says how to build it.
export function requireSite() {
  if (!existsSync(path.join(siteDirectory, 'index.html')))
    throw new Error(`no site in ${siteDirectory}: build it first with scripts/web --build-only`);
  return siteDirectory;
}

// Headless Chromium builds the address bar's drop-down (chrome://omnibox-popup,
// a page of its own) in every new window: a renderer as busy as a page load,
// which on a two-core machine competes with the page under test. Chromium
// reads only the last --disable-features, so ours extends Playwright's own.
const { chromiumSwitches } = require(path.join(path.dirname(require.resolve('playwright-core/package.json')),
  'lib/server/chromium/chromiumSwitches.js'));
const playwrightDisabledFeatures = chromiumSwitches(false).find((argument) => argument.startsWith('--disable-features='));
const disabledFeatures = `${playwrightDisabledFeatures},WebUIOmniboxPopup,WebUIOmniboxAimPopup`;

const launchOptions = {
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', disabledFeatures],
  ignoreDefaultArgs: [playwrightDisabledFeatures],
  headless: true,
};

// `args`: more of Chromium's switches.
export function launchChromium({ args = [] } = {}) {
  return chromium.launch({ ...launchOptions, args: [...launchOptions.args, ...args] });
}

// A browser context with a profile kept in `directory`, not a private one;
// `args`: more of Chromium's switches.
export function launchChromiumWithProfile(directory, { args = [] } = {}) {
  return chromium.launchPersistentContext(directory, { ...launchOptions, args: [...launchOptions.args, ...args] });
}
