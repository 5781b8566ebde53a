// Debian's Chromium, headless, driven by playwright-core: no browser of
// Playwright's own is ever downloaded.
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

export const repositoryRoot = fileURLToPath(new URL('../../../../', import.meta.url));
export const siteDirectory = path.join(repositoryRoot, 'build-web', 'site');

// The built site, or a failure that says how to build it.
export function requireSite() {
  if (!existsSync(path.join(siteDirectory, 'index.html')))
    throw new Error(`no site in ${siteDirectory}: build it first with scripts/web --build-only`);
  return siteDirectory;
}

const launchOptions = { executablePath: '/usr/bin/chromium', args: ['--no-sandbox'], headless: true };

// `args`: more of Chromium's switches.
export function launchChromium({ args = [] } = {}) {
  return chromium.launch({ ...launchOptions, args: [...launchOptions.args, ...args] });
}

// A browser context with a profile kept in `directory`, not a private one;
// `args`: more of Chromium's switches.
export function launchChromiumWithProfile(directory, { args = [] } = {}) {
  return chromium.launchPersistentContext(directory, { ...launchOptions, args: [...launchOptions.args, ...args] });
}
