// Measures the browser edition in Debian's headless Chromium, served from
// the loopback address as a real host serves it (gzip, cache lifetimes):
// - the bytes a first visit sends, gzip-compressed as a web server would,
//   of the files the page requested before its dice were painted;
// - the time from navigation to the frame that paints the three dice, the
//   game against the floor page (floor.html), runs alternating, for a first
//   visit (a fresh browser context: no HTTP cache, the service worker
//   blocked) and a returning visit (a new tab once a first visit has left
//   its service worker installed, or for the floor page its HTTP cache),
//   with the steps between;
// - a move's time, from the click to the pictures set.
//
// The driver waits passively: the page reports the painted frame on its
// console, and nothing is evaluated in it before, so that the driver's own
// scripts never run during the page's start-up.
//
//   node bench/web/benchmark.mjs [RUNS [SITE]]
//   RUNS: visits of each page (default 15); SITE: the site's directory
//   (default build-web/site), so that a changed copy can be measured.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium, requireSite } from '../../drivers/browsers/chromium.mjs';
import { diagnose, playFromAFreshDeal, waitForState } from '../../drivers/browsers/game-page.mjs';
import { startServerProcess } from '../../src/web/server/static-server.mjs';

const runs = Number(process.argv[2] ?? 15);
const movesPerVisit = 40;
const benchDirectory = path.dirname(fileURLToPath(import.meta.url));

// Runs in every page before its own scripts. Notes in window.timeline the
// time (from navigation start) of each step of the start-up, and writes
// "torvanes-bench: dice painted" to the console in the animation frame in
// which Image1, Image2 and Image3 first all show a loaded and decoded die
// picture and can be seen. Notes in window.moveTimes the time from each
// arrow's click to its pictures set.
function instrumentPage() {
  const timeline = {};
  window.timeline = timeline;
  const note = (step) => { timeline[step] ??= performance.now(); };

  // The loader is evaluated when it defines createTorvanes; the runtime is
  // ready when the promise that this returns resolves.
  let create;
  Object.defineProperty(window, 'createTorvanes', {
    configurable: true,
    get: () => create,
    set: (loader) => {
      note('loader evaluated');
      create = (...args) => loader(...args).then((module) => { note('runtime ready'); return module; });
    },
  });
  for (const [name, step] of [['compileStreaming', 'wasm compiled'], ['instantiate', 'wasm instantiated']]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      return original.apply(this, args).then((result) => { note(step); return result; });
    };
  }

  const dice = () => [1, 2, 3].map((die) => document.getElementById(`Image${die}`));
  const loaded = (image) => image?.complete && image.naturalWidth > 0 && /\/vok\d+(@2x)?\.webp$/.test(image.currentSrc);
  let painted = false;
  const checkDice = () => {
    const images = dice();
    if (painted || !images.every(loaded))
      return;
    note('pictures loaded');
    if (!images.every((image) => image.checkVisibility({ visibilityProperty: true })))
      return;
    painted = true;
    Promise.all(images.map((image) => image.decode())).then(() =>
      requestAnimationFrame(() => {
        note('dice painted');
        console.log('torvanes-bench: dice painted');
      }));
  };
  // A picture loads, or the page shows its window.
  document.addEventListener('load', checkDice, true);
  new MutationObserver(checkDice).observe(document, { subtree: true, attributes: true });

  window.moveTimes = [];
  let clickedAt = null;
  addEventListener('click', (event) => {
    if (/^Command([1-9]|1[0-2])$/.test(event.target.id))
      clickedAt = performance.now();
  }, true);
  new MutationObserver(() => {
    if (clickedAt === null)
      return;
    window.moveTimes.push(performance.now() - clickedAt);
    clickedAt = null;
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['src', 'srcset'] });
}

// The steps that the resource timings give, once the dice are painted.
function networkSteps() {
  const [navigation] = performance.getEntriesByType('navigation');
  const resources = performance.getEntriesByType('resource');
  const pictures = resources.filter((entry) => /\/vok\d+(@2x)?\.webp$/.test(new URL(entry.name).pathname));
  const wasm = resources.find((entry) => /\/torvanes\.wasm$/.test(new URL(entry.name).pathname));
  return {
    'HTML received': navigation.responseEnd,
    'wasm received': wasm?.responseEnd,
    'pictures requested': pictures.length ? Math.min(...pictures.map((entry) => entry.startTime)) : undefined,
    ...window.timeline,
  };
}

// The dice first, then the module, which starts once they are painted.
const steps = [
  'HTML received', 'pictures requested', 'pictures loaded', 'dice painted',
  'wasm received', 'loader evaluated', 'wasm compiled', 'wasm instantiated', 'runtime ready',
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Opens `url` in a new tab of `context` and waits, passively, for its dice
// to be painted. Resolves to the page, its start-up steps and the files it
// requested until then.
async function visit(context, url) {
  const page = await context.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  const painted = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no dice painted within 30 s: ${url}`)), 30_000);
    page.on('console', (message) => {
      if (message.text() === 'torvanes-bench: dice painted') {
        clearTimeout(timer);
        resolve();
      }
    });
  });
  await page.goto(url, { waitUntil: 'commit' });
  await painted;
  const filesBeforePaint = [...requested];
  return { page, steps: await page.evaluate(networkSteps), files: filesBeforePaint };
}

// A first visit: a fresh context, so no HTTP cache, the service worker blocked.
async function firstVisit(browser, url) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  await context.addInitScript(instrumentPage);
  return { context, ...await visit(context, url) };
}

// A returning visit: a first visit, then, once the service worker (if the
// page has one) has its cache and controls the site, the page in a new tab.
async function returningVisit(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(instrumentPage);
  const first = await visit(context, url);
  await first.page.evaluate(() => ('serviceWorker' in navigator && document.getElementById('vok11')
    ? navigator.serviceWorker.ready.then(() => undefined) : undefined));
  await first.page.close();
  const again = await visit(context, url);
  await context.close();
  return again.steps;
}

const categories = [
  ['WebAssembly', /\.wasm$/],
  ['JavaScript', /\.m?js$/],
  ['HTML', /(\.html|\/)$/],
  ['CSS', /\.css$/],
  ['fonts', /\.(woff2?|ttf|otf)$/],
  ['die pictures', /\/vok\d+(@2x)?\.webp$/],
  ['icons', /\/icons\//],
  ['other', /./],
];

async function gzipSizes(site, urlPaths) {
  const sizes = new Map(categories.map(([name]) => [name, 0]));
  for (const urlPath of new Set(urlPaths)) {
    const file = path.join(site, decodeURIComponent(urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath));
    const bytes = await readFile(file).catch(() => null);
    if (!bytes)
      continue;
    const [name] = categories.find(([, pattern]) => pattern.test(urlPath));
    sizes.set(name, sizes.get(name) + gzipSync(bytes, { level: 9 }).length);
  }
  return sizes;
}

// A game whose next move cannot win: every die on 1, two turns away from
// solved, then the middle die's up and down arrows in turn, each click once
// the last one's handler has run.
async function timeMoves(page) {
  await playFromAFreshDeal(page);
  await diagnose(page, 1);
  await waitForState(page, 'playing');
  await page.evaluate(() => { window.moveTimes = []; });
  for (let move = 0; move < movesPerVisit; ++move) {
    await page.click(move % 2 ? '#Command8' : '#Command5');
    await waitForState(page, 'playing');
  }
  return page.evaluate(() => window.moveTimes);
}

const kilobytes = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const ms = (time, digits = 1) => `${time.toFixed(digits)} ms`;

const site = process.argv[3] ?? requireSite();
const server = await startServerProcess([site, benchDirectory]);
const browser = await launchChromium();
const urls = { game: server.url, floor: new URL('floor.html', server.url).href };
const timelines = { first: { game: [], floor: [] }, returning: { game: [], floor: [] } };
const moveTimes = [];
let firstVisitFiles = [];
try {
  for (let run = 0; run < runs; ++run) {
    const order = run % 2 ? ['floor', 'game'] : ['game', 'floor'];
    for (const which of order) {
      const { context, page, steps: first, files } = await firstVisit(browser, urls[which]);
      timelines.first[which].push(first);
      if (which === 'game') {
        firstVisitFiles = files;
        moveTimes.push(...await timeMoves(page));
      }
      await context.close();
    }
    for (const which of order)
      timelines.returning[which].push(await returningVisit(browser, urls[which]));
  }
} finally {
  await browser.close();
  await server.close();
}

const sizes = await gzipSizes(site, firstVisitFiles);
const code = sizes.get('WebAssembly') + sizes.get('JavaScript');
const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
console.log(`\nBrowser edition, Chromium headless, ${runs} visits of each kind of each page, alternating\n`);
console.log('first visit, gzip -9 of the files requested until the dice are painted:');
for (const [name, size] of sizes)
  if (size > 0)
    console.log(`  ${name.padEnd(14)} ${kilobytes(size)}`);
console.log(`  ${'WebAssembly + JavaScript'.padEnd(14)} ${kilobytes(code)} (goal: under 100 kB)`);
console.log(`  ${'total'.padEnd(14)} ${kilobytes(total)}`);

const medianStep = (visits, step) => {
  const times = visits.map((steps) => steps[step]).filter((time) => time !== undefined);
  return times.length ? median(times) : undefined;
};
const cell = (time) => (time === undefined ? '–' : String(Math.round(time)));
console.log('\nstart-up steps, ms from navigation (medians):\n');
console.log('| step | game, first visit | floor, first visit | game, returning | floor, returning |');
console.log('| --- | --- | --- | --- | --- |');
for (const step of steps) {
  const row = ['first', 'returning'].flatMap((kind) => ['game', 'floor'].map((which) => cell(medianStep(timelines[kind][which], step))));
  console.log(`| ${step} | ${row.join(' | ')} |`);
}
// Either visit's dice within this many times the floor page's.
const goal = 1.3;
console.log('\nnavigation to the three dice painted (medians):');
for (const kind of ['first', 'returning']) {
  const game = medianStep(timelines[kind].game, 'dice painted');
  const floor = medianStep(timelines[kind].floor, 'dice painted');
  console.log(`  ${kind} visit: game ${ms(game)}, floor page ${ms(floor)}, game / floor ${(game / floor).toFixed(2)} (goal: at most ${goal})`);
}
console.log(`\na move, click to pictures set (median of ${moveTimes.length}): ${ms(median(moveTimes), 3)} (goal: under 2 ms)`);
