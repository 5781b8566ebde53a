// Installable and offline: the manifest and its icons, the service worker
// that keeps every file that play needs after one visit, a reload and a game
// with the network cut, a rebuilt site replacing the old cache on a host
// that tags its files and on one that only dates them.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cp, mkdtemp, readdir, readFile, rm, stat, utimes, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { press } from './support/dice-model.mjs';
import { launchChromiumWithProfile, repositoryRoot, requireSite } from '../../../drivers/browsers/chromium.mjs';
import {
  diagnose, diceShown, playFromAFreshDeal, startBrowserAndSite, waitForState,
} from './support/game-page.mjs';
import { startStaticServer } from '../../../src/web/server/static-server.mjs';

async function siteFiles(directory, prefix = '') {
  const files = [];
  for (const entry of await readdir(directory, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    if (entry.isDirectory())
      files.push(...await siteFiles(path.join(directory, entry.name), relative + '/'));
    else
      files.push(relative);
  }
  return files;
}

// Width and height from a PNG file's header.
async function pngSize(file) {
  const bytes = await readFile(file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// What a build writes beside each file of the site (cmake/precompress-site.cmake).
async function writeCompressedSiblings(file) {
  const bytes = await readFile(file);
  await writeFile(`${file}.gz`, gzipSync(bytes, { level: 9 }));
  await writeFile(`${file}.br`, brotliCompressSync(bytes));
}

// Python's file server, a plain host: no tags, dates to the second, every
// file as it is.
async function startPythonServer(site) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const url = await new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /\(http:\/\/127\.0\.0\.1:\d+\/\)/.exec(output);
      if (found)
        resolve(found[0].slice(1, -1));
    });
    child.once('exit', (code) => reject(new Error(`Python's server stopped (status ${code})`)));
  });
  return { url, close: async () => child.kill() };
}

// The same whole second as `date`, another millisecond.
const withinTheSecondOf = (date) => new Date(Math.floor(date.getTime() / 1000) * 1000 + (date.getTime() + 500) % 1000);

// The first visit: the game plays, and the service worker has cached the
// site and taken the page.
async function firstVisit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await playFromAFreshDeal(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15_000 });
  return page;
}

// The font sources, the licence texts and the compressed siblings that a
// host sends in a file's place stay in the site, uncached.
const isPlayFile = (file) => !/\.(ttf|otf|txt|gz|br)$/.test(file);

// The contents of the version caches (the worker's list of open pages left
// out).
function cachedSite(page) {
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => !name.startsWith('les-torvanes-pages'));
    const contents = {};
    for (const name of names)
      contents[name] = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname);
    return contents;
  });
}

describe('installable and offline', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  test('the manifest names the game in French and gives the icons it lists', async () => {
    const site = requireSite();
    const manifest = JSON.parse(await readFile(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'les torvanes');
    assert.equal(manifest.lang, 'fr');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.background_color, '#000000');
    assert.equal(new URL(manifest.start_url, 'http://host/site/manifest.webmanifest').href, 'http://host/site/');
    const sizes = manifest.icons.map((icon) => icon.sizes);
    assert.deepEqual(sizes, ['48x48', '64x64', '128x128', '256x256']);
    for (const icon of manifest.icons) {
      assert.equal(icon.type, 'image/png');
      assert.deepEqual(await pngSize(path.join(site, icon.src)), icon.sizes.split('x').map(Number), icon.src);
    }
  });

  // Chromium installs no app from a private window: this test keeps a
  // profile of its own.
  test('Chromium finds the page installable', async () => {
    const profile = await mkdtemp(path.join(tmpdir(), 'torvanes-profile-'));
    const context = await launchChromiumWithProfile(profile);
    try {
      const page = await firstVisit(context, session.server.url);
      const manifestLink = await page.getAttribute('link[rel=manifest]', 'href');
      assert.equal(manifestLink, 'manifest.webmanifest');
      const devtools = await context.newCDPSession(page);
      const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const { errors } = await devtools.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    }
  });

  test('after one visit, every file that play needs is cached and a reload plays with the network cut', async () => {
    const site = requireSite();
    const server = await startStaticServer(site);
    const context = await session.browser.newContext();
    try {
      const page = await firstVisit(context, server.url);
      const caches = await cachedSite(page);
      const names = Object.keys(caches);
      assert.equal(names.length, 1);
      assert.match(names[0], /^les-torvanes-1\.00-[0-9a-f]{16} \/$/);
      const files = (await siteFiles(site)).filter((file) => file !== 'service-worker.js');
      const expected = ['/', ...files.filter(isPlayFile).map((file) => `/${file}`)];
      assert.deepEqual(caches[names[0]].sort(), expected.sort());
      const uncached = files.filter((file) => !isPlayFile(file));
      for (const suffix of ['.ttf', '.txt', '.gz', '.br'])
        assert.ok(uncached.some((file) => file.endsWith(suffix)), `${suffix}: ${uncached.join()}`);
      for (const file of uncached)
        assert.equal(await page.evaluate(async (url) => (await fetch(url)).status, file), 200, `${file} is still in the site`);

      await context.setOffline(true);
      await server.close();
      await page.reload();
      await playFromAFreshDeal(page);
      const dice = await diceShown(page);
      await page.click('#Command5');
      await waitForState(page, 'playing', 'question');
      assert.deepEqual(await diceShown(page), press(dice, 5));
      // The new pictures come from the cache once they have loaded.
      await page.waitForFunction(() => [1, 2, 3].every((die) => {
        const picture = document.getElementById(`Image${die}`);
        return picture.complete && picture.naturalWidth > 0;
      }), null, { timeout: 10_000 });
      await diagnose(page, 6);
      await waitForState(page, 'question');

      // The rules come from the cache too.
      const rulesPromise = context.waitForEvent('page');
      const offlinePage = await context.newPage();
      await offlinePage.goto(server.url);
      await playFromAFreshDeal(offlinePage);
      await offlinePage.click('#règles');
      const rules = await rulesPromise;
      await rules.waitForLoadState();
      assert.match(await rules.textContent('body'), /torvanes/i);
    } finally {
      await context.close();
      await server.close();
    }
  });

  // Each file rebuilt within the second of the browser's copy, which a host
  // that dates files to the second does not tell from it: the worker finds
  // its files by their digests. Such a host cannot tell a new worker
  // either: there it is copied a second later, as a deploy that copies it
  // last would.
  const hosts = [
    { name: 'a host that tags its files', start: startStaticServer, workerTime: withinTheSecondOf },
    { name: 'a host that dates them to the second', start: startPythonServer, workerTime: (date) => new Date(date.getTime() + 2000) },
  ];
  for (const host of hosts) test(`a rebuilt site replaces the cache of the old one, on ${host.name}`, async () => {
    const scratch = await mkdtemp(path.join(tmpdir(), 'torvanes-site-'));
    const site = path.join(scratch, 'site');
    await cp(requireSite(), site, { recursive: true });
    const writeWorker = () => execFileSync('cmake', [
      `-DSITE_DIR=${site}`, '-DVERSION=1.00',
      `-DTEMPLATE=${path.join(repositoryRoot, 'src/web/service-worker/service-worker.js.in')}`,
      '-P', path.join(repositoryRoot, 'src/web/service-worker/service-worker.cmake'),
    ]);
    writeWorker();
    const server = await host.start(site);
    const context = await session.browser.newContext();
    try {
      const page = await firstVisit(context, server.url);
      const [oldCache] = Object.keys(await cachedSite(page));

      const rules = path.join(site, 'vok.html');
      const workerFile = path.join(site, 'service-worker.js');
      const [rulesTime, workerTime] = [(await stat(rules)).mtime, (await stat(workerFile)).mtime];
      await writeFile(rules, (await readFile(rules, 'utf8')).replace('</body>', '<p id="rebuilt">nouvelle règle</p></body>'));
      await utimes(rules, withinTheSecondOf(rulesTime), withinTheSecondOf(rulesTime));
      writeWorker();
      await utimes(workerFile, host.workerTime(workerTime), host.workerTime(workerTime));
      for (const file of [rules, workerFile])
        await writeCompressedSiblings(file);
      // The new worker is activated once it has dropped the old cache.
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        await registration.update();
        const worker = registration.installing ?? registration.waiting ?? registration.active;
        await new Promise((resolve, reject) => {
          const check = () => worker.state === 'activated' && resolve();
          worker.addEventListener('statechange', check);
          check();
          setTimeout(() => reject(new Error(`the rebuilt site's worker is still ${worker.state}`)), 15_000);
        });
      });
      // The open page still runs the old version: its cache stays until
      // the page is reloaded, and goes as the worker answers the new page
      // (which asks for a file now and then, as play does).
      const cachedVersions = Object.keys(await cachedSite(page));
      assert.equal(cachedVersions.length, 2, `the rebuilt site's worker has not taken over: ${cachedVersions}`);
      assert.ok(cachedVersions.includes(oldCache));
      await page.reload();
      await playFromAFreshDeal(page);
      let names = [];
      for (const end = Date.now() + 15_000; Date.now() < end && (names.length !== 1 || names[0] === oldCache);) {
        await page.evaluate(() => fetch('manifest.webmanifest'));
        names = Object.keys(await cachedSite(page));
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.equal(names.length, 1);
      assert.notEqual(names[0], oldCache);
      const cachedRules = await page.evaluate(async (name) => (await (await caches.open(name)).match('vok.html')).text(), names[0]);
      assert.match(cachedRules, /id="rebuilt"/);
    } finally {
      await context.close();
      await server.close();
      await rm(scratch, { recursive: true, force: true });
    }
  });
});
