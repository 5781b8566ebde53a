// Measures the browser edition in Debian's headless Chromium, served from
// the loopback address:
// - the bytes a first visit sends, gzip-compressed as a web server would,
//   of the files the page requested before its dice were painted;
// - the time from navigation to the frame that paints the three dice, the
//   game against the floor page (floor.html), runs alternating;
// - a move's time, from the click to the pictures set.
//
//   node bench/web/benchmark.mjs [RUNS]    RUNS: visits of each page (default 15)
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium, requireSite } from '../../tests/web/support/chromium.mjs';
import { diagnose, playFromAFreshDeal, waitForState } from '../../tests/web/support/game-page.mjs';
import { startStaticServer } from '../../tests/web/support/static-server.mjs';

const runs = Number(process.argv[2] ?? 15);
const movesPerVisit = 40;
const benchDirectory = path.dirname(fileURLToPath(import.meta.url));

// Runs in every page before its own scripts. Notes in window.firstDicePainted
// the time (from navigation start) of the animation frame in which Image1,
// Image2 and Image3 first all show a loaded and decoded die picture and can
// be seen, and in window.moveTimes the time from each arrow's click to its
// pictures set.
function instrumentPage() {
  const dice = () => [1, 2, 3].map((die) => document.getElementById(`Image${die}`));
  const showsDie = (image) => image?.complete && image.naturalWidth > 0
    && /\/vok\d+(@2x)?\.bmp$/.test(image.currentSrc) && image.checkVisibility({ visibilityProperty: true });
  let painted = false;
  const checkDice = () => {
    const images = dice();
    if (painted || !images.every(showsDie))
      return;
    painted = true;
    Promise.all(images.map((image) => image.decode())).then(() =>
      requestAnimationFrame(() => { window.firstDicePainted = performance.now(); }));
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

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// One first visit in a fresh browser context (empty cache): the time to the
// dice painted and the files requested until then.
async function visit(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(instrumentPage);
  const page = await context.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  await page.goto(url);
  await page.waitForFunction(() => window.firstDicePainted !== undefined, null, { timeout: 30_000 });
  const painted = await page.evaluate(() => window.firstDicePainted);
  const filesBeforePaint = [...requested];
  return { context, page, painted, files: filesBeforePaint };
}

const categories = [
  ['WebAssembly', /\.wasm$/],
  ['JavaScript', /\.m?js$/],
  ['HTML', /(\.html|\/)$/],
  ['CSS', /\.css$/],
  ['fonts', /\.(woff2?|ttf|otf)$/],
  ['die pictures', /\/vok\d+(@2x)?\.bmp$/],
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

const site = requireSite();
const server = await startStaticServer(site, benchDirectory);
const browser = await launchChromium();
const gameUrl = server.url;
const floorUrl = new URL('floor.html', server.url).href;
const times = { game: [], floor: [] };
const moveTimes = [];
let firstVisitFiles = [];
try {
  for (let run = 0; run < runs; ++run) {
    const order = run % 2 ? ['floor', 'game'] : ['game', 'floor'];
    for (const which of order) {
      const { context, page, painted, files } = await visit(browser, which === 'game' ? gameUrl : floorUrl);
      times[which].push(painted);
      if (which === 'game') {
        firstVisitFiles = files;
        moveTimes.push(...await timeMoves(page));
      }
      await context.close();
    }
  }
} finally {
  await browser.close();
  await server.close();
}

const sizes = await gzipSizes(site, firstVisitFiles);
const code = sizes.get('WebAssembly') + sizes.get('JavaScript');
const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
console.log(`\nBrowser edition, Chromium headless, ${runs} first visits of each page, alternating\n`);
console.log('first visit, gzip -9 of the files requested until the dice are painted:');
for (const [name, size] of sizes)
  if (size > 0)
    console.log(`  ${name.padEnd(14)} ${kilobytes(size)}`);
console.log(`  ${'WebAssembly + JavaScript'.padEnd(14)} ${kilobytes(code)} (goal: under 100 kB)`);
console.log(`  ${'total'.padEnd(14)} ${kilobytes(total)}`);
const game = median(times.game);
const floor = median(times.floor);
console.log('\nnavigation to the three dice painted (medians):');
console.log(`  game ${ms(game)}, floor page ${ms(floor)}, game / floor ${(game / floor).toFixed(2)} (goal: under 1.5)`);
console.log(`\na move, click to pictures set (median of ${moveTimes.length}): ${ms(median(moveTimes), 3)} (goal: under 2 ms)`);
