// Measures the browser edition in Debian's headless Chromium:
// - on a desktop, served from the loopback address as a real host serves
//   it (compressed siblings, cache lifetimes): the time from navigation to
//   the frame that paints the three dice, the game against the floor page
//   (floor.html), visits alternating in pairs, for a first visit (a fresh
//   browser context: no HTTP cache, the service worker blocked) and a
//   returning visit (a new tab once a first visit has left its service
//   worker installed, or for the floor page its HTTP cache), with the steps
//   between. Each ratio is the median of the pairs' own ratios (game over
//   the floor page measured just before or after it), with the interval in
//   which the true median lies with 95 % confidence (order statistics):
//   the machine's noise, which moves both pages of a pair alike, cancels
//   within a pair, and the interval says whether a change goes beyond it;
// - the bytes a first visit requests until the game is ready,
//   gzip-compressed (-9) as a host would send them, and WebAssembly +
//   JavaScript against their budget;
// - a move's time, from the click to the pictures set;
// - on a phone (Chromium's 4× slower CPU and slow 4G, as Lighthouse's
//   mobile preset applies them, a phone's screen), served by a server that
//   compresses nothing: the largest contentful paint of a first visit, and
//   the bytes it transfers until the game is ready, against their budget.
//
// The driver waits passively: the page reports the painted frame on its
// console, and nothing is evaluated in it before, so that the driver's own
// scripts never run during the page's start-up.
//
//   node bench/web/benchmark.mjs [RUNS [SITE]]
//   RUNS: visits of each kind of each page (default 30); SITE: the site's
//   directory (default build-web/site), so that a changed copy can be
//   measured.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium, requireSite } from '../../drivers/browsers/chromium.mjs';
import { diagnose, playFromAFreshDeal, waitForState } from '../../drivers/browsers/game-page.mjs';
import { startServerProcess } from '../../src/web/server/static-server.mjs';

const runs = Number(process.argv[2] ?? 30);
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
  // The game takes input once <html data-state> leaves "loading".
  new MutationObserver((records, observer) => {
    if (document.documentElement.dataset.state === 'loading')
      return;
    observer.disconnect();
    note('game ready');
    console.log('torvanes-bench: game ready');
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });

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

// Runs in the phone's page before its own scripts: notes in window.phone
// the largest contentful paint as it stands (time and element) and the
// time at which the game is first ready (<html data-state> leaves
// "loading").
function instrumentPhonePage() {
  const phone = { largestPaint: null, ready: null };
  window.phone = phone;
  new PerformanceObserver((list) => {
    const last = list.getEntries().at(-1);
    const { element } = last;
    phone.largestPaint = { time: last.startTime, element: element ? `${element.tagName.toLowerCase()}#${element.id}` : '?' };
  }).observe({ type: 'largest-contentful-paint', buffered: true });
  new MutationObserver(() => {
    if (phone.ready === null && !['loading', undefined].includes(document.documentElement.dataset.state))
      phone.ready = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
}

// What the phone's page transferred (headers included) until the game was
// ready, and until the network went quiet.
function phoneTransfers() {
  const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
  const sum = (list) => list.reduce((total, entry) => total + entry.transferSize, 0);
  return {
    untilReady: sum(entries.filter((entry) => entry.startTime <= window.phone.ready)),
    all: sum(entries),
    files: entries.filter((entry) => entry.startTime <= window.phone.ready)
      .map((entry) => [new URL(entry.name).pathname, entry.transferSize]),
  };
}

// Lighthouse's mobile preset, as DevTools applies it: a CPU four times
// slower, and slow 4G (its latency and throughput adjusted for throttling
// in the browser rather than simulated); a phone's screen.
const phoneProfile = {
  cpuSlowdown: 4,
  network: { offline: false, latency: 562.5, downloadThroughput: 1474.56 * 1024 / 8, uploadThroughput: 675 * 1024 / 8 },
  context: { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true },
};

// A first visit on the phone: a fresh context (no HTTP cache, the service
// worker blocked), throttled before the navigation; once the game is ready
// and the network quiet, its largest contentful paint and its transfers.
async function phoneVisit(browser, url) {
  const context = await browser.newContext({ ...phoneProfile.context, serviceWorkers: 'block' });
  try {
    await context.addInitScript(instrumentPhonePage);
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: phoneProfile.cpuSlowdown });
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions', phoneProfile.network);
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.phone?.ready !== null, null, { timeout: 60_000 });
    await page.waitForLoadState('networkidle', { timeout: 60_000 });
    return { ...await page.evaluate(() => window.phone), ...await page.evaluate(phoneTransfers) };
  } finally {
    await context.close();
  }
}

// The dice first, then the module, which starts once they are painted.
const steps = [
  'HTML received', 'pictures requested', 'pictures loaded', 'dice painted',
  'wasm received', 'loader evaluated', 'wasm compiled', 'wasm instantiated', 'runtime ready', 'game ready',
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The interval [low, high] of sorted values in which the median of what
// they sample lies with at least 95 % confidence, from order statistics
// alone (no assumption on their distribution): the k-th smallest and the
// k-th largest, k the largest rank with P(Binomial(n, 1/2) < k) <= 2.5 %.
// Six values at least; fewer give no such interval.
function medianInterval(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  let below = 0;
  let k = 0;
  let choose = 1;
  for (let rank = 0; rank < n; ++rank) {
    below += choose / 2 ** n;
    if (below > 0.025)
      break;
    k = rank + 1;
    choose = choose * (n - rank) / (rank + 1);
  }
  return k === 0 ? null : [sorted[k - 1], sorted[n - k]];
}

// "1.42 [1.35, 1.51]": a median and its interval.
function withInterval(values, format) {
  const interval = medianInterval(values);
  return `${format(median(values))} ${interval ? `[${interval.map(format).join(', ')}]` : '(too few for an interval)'}`;
}

// Opens `url` in a new tab of `context` and waits, passively, for its dice
// to be painted and, for the game, for the game to be ready. Resolves to
// the page, its start-up steps and the files it requested until then.
async function visit(context, url) {
  const page = await context.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  const said = (text) => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no "${text}" within 30 s: ${url}`)), 30_000);
    page.on('console', (message) => {
      if (message.text() === `torvanes-bench: ${text}`) {
        clearTimeout(timer);
        resolve();
      }
    });
  });
  const painted = said('dice painted');
  const ready = url.endsWith('floor.html') ? painted : said('game ready');
  await page.goto(url, { waitUntil: 'commit' });
  await Promise.all([painted, ready]);
  const filesUntilReady = [...requested];
  return { page, steps: await page.evaluate(networkSteps), files: filesUntilReady };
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
  const installed = first.page.evaluate(() => ('serviceWorker' in navigator && document.getElementById('vok11')
    ? navigator.serviceWorker.ready.then(() => undefined) : undefined));
  await Promise.race([installed, new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error(`no service worker in charge within 30 s: ${url}`)), 30_000).unref();
  })]);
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

// The budgets: WebAssembly + JavaScript sent on a first visit (gzip -9),
// and what a first visit transfers until the game is ready from a host
// that compresses nothing; either visit's dice within this many times the
// floor page's; the phone's largest contentful paint.
const codeBudget = 45_000;
const uncompressedBudget = 200_000;
const ratioGoal = 1.3;
const largestPaintGoal = 1500;

const site = process.argv[3] ?? requireSite();
const server = await startServerProcess([site, benchDirectory]);
const uncompressedServer = await startServerProcess([site], { compress: false });
// Frames as soon as they are ready, not at the display's 60 Hz: a paint
// waits for no vsync, so that a time is the page's own and not rounded up
// to the next frame (which spread the floor page's times over 13 to 30 ms).
const browser = await launchChromium({ args: ['--disable-frame-rate-limit', '--disable-gpu-vsync'] });
const urls = { game: server.url, floor: new URL('floor.html', server.url).href };
const timelines = { first: { game: [], floor: [] }, returning: { game: [], floor: [] } };
const moveTimes = [];
const phoneVisits = [];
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
  for (let run = 0; run < runs; ++run)
    phoneVisits.push(await phoneVisit(browser, uncompressedServer.url));
} finally {
  await browser.close();
  await server.close();
  await uncompressedServer.close();
}

const verdict = (value, limit) => (value <= limit ? 'within' : 'OVER');
const sizes = await gzipSizes(site, firstVisitFiles);
const code = sizes.get('WebAssembly') + sizes.get('JavaScript');
const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
console.log(`\nBrowser edition, Chromium headless, ${runs} visits of each kind of each page, alternating\n`);
console.log('first visit, gzip -9 of the files requested until the game is ready:');
for (const [name, size] of sizes)
  if (size > 0)
    console.log(`  ${name.padEnd(14)} ${kilobytes(size)}`);
console.log(`  ${'WebAssembly + JavaScript'.padEnd(14)} ${kilobytes(code)} (budget: ${kilobytes(codeBudget)}, ${verdict(code, codeBudget)})`);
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
console.log('\nnavigation to the three dice painted: medians [95 % intervals]');
for (const kind of ['first', 'returning']) {
  const painted = (which) => timelines[kind][which].map((visit) => visit['dice painted']);
  const [game, floor] = [painted('game'), painted('floor')];
  const ratios = game.map((time, pair) => time / floor[pair]);
  console.log(`  ${kind} visit: game ${withInterval(game, (time) => ms(time, 0))}, floor page ${withInterval(floor, (time) => ms(time, 0))}`);
  console.log(`    game / floor, pair by pair: ${withInterval(ratios, (ratio) => ratio.toFixed(2))} (goal: at most ${ratioGoal})`);
}
console.log(`\na move, click to pictures set (median of ${moveTimes.length}): ${ms(median(moveTimes), 3)} (goal: under 2 ms)`);

const largestPaints = phoneVisits.map((visit) => visit.largestPaint.time);
const untilReady = phoneVisits.map((visit) => visit.untilReady);
const elements = [...new Set(phoneVisits.map((visit) => visit.largestPaint.element))];
console.log(`\nphone (${phoneProfile.cpuSlowdown}× CPU, slow 4G, ${phoneProfile.context.viewport.width} × ${phoneProfile.context.viewport.height}), `
  + `a host that compresses nothing, ${runs} first visits: medians [95 % intervals]`);
console.log(`  largest contentful paint: ${withInterval(largestPaints, (time) => ms(time, 0))} (${elements.join(', ')}; `
  + `goal: at most ${ms(largestPaintGoal, 0)})`);
const ready = median(untilReady);
console.log(`  transferred until the game is ready: ${kilobytes(ready)} (budget: ${kilobytes(uncompressedBudget)}, `
  + `${verdict(ready, uncompressedBudget)}); until the network is quiet: ${kilobytes(median(phoneVisits.map((visit) => visit.all)))}`);
for (const [file, bytes] of phoneVisits.at(-1).files)
  console.log(`    ${file.padEnd(32)} ${kilobytes(bytes)}`);
