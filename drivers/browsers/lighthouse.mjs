// Lighthouse 12.2.3 (npm, pinned by drivers/browsers/lighthouse/package-lock.json)
// on Debian's Chromium, headless: the scores of a page and the audits that
// failed, for the mobile preset (Lighthouse's default: a phone, slow 4G,
// 4× CPU, simulated) or the desktop one.
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('./lighthouse/package.json', import.meta.url));
const { default: lighthouse } = await import(pathToFileURL(require.resolve('lighthouse')));
const { default: desktopConfig } = await import(pathToFileURL(require.resolve('lighthouse/core/config/desktop-config.js')));
const chromeLauncher = await import(pathToFileURL(require.resolve('chrome-launcher')));

function configFor(preset, categories) {
  const base = preset === 'desktop' ? desktopConfig : { extends: 'lighthouse:default' };
  return { ...base, settings: { ...base.settings, onlyCategories: categories } };
}

// Scores from 0 to 100 by category id, and the audits of those categories
// that scored below 0.9 (those with a score), with their titles.
export async function runLighthouse(url, preset, categories = ['performance', 'accessibility', 'best-practices', 'seo']) {
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROME_PATH ?? '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox'],
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, logLevel: 'error', output: 'json' }, configFor(preset, categories));
    const { lhr } = result;
    if (lhr.runtimeError)
      throw new Error(`Lighthouse: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
    const scores = {};
    const failures = [];
    for (const category of Object.values(lhr.categories)) {
      scores[category.id] = Math.round(category.score * 100);
      for (const { id } of category.auditRefs) {
        const audit = lhr.audits[id];
        if (audit.score !== null && audit.score < 0.9 && audit.scoreDisplayMode !== 'informative')
          failures.push({ category: category.id, id, title: audit.title, score: audit.score, value: audit.displayValue });
      }
    }
    const metrics = Object.fromEntries(['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift', 'speed-index'].map((id) => [id, lhr.audits[id]?.displayValue]));
    return { scores, failures, metrics };
  } finally {
    await chrome.kill();
  }
}
