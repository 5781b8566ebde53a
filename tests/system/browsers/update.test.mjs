// Safe updates: the site built as two versions, A (as built) and B (its
// page, scripts, style, module and pictures changed), served from loopback
// by a host that switches from one to the other. A visitor of A gets B
// within two reloads; no page ever runs files of both; A's cache goes once
// no page runs A; a game open when B arrives plays on with A's files; a
// deploy of B that fails halfway, or serves B's worker with A's module,
// leaves A in charge, offline included, and B is installed at a later
// visit; a game open when B takes over is left as it stands, and the next
// new game (Oui, Jeu > Rejouer) is B's. Copies of the site at two scopes of
// one origin never touch each other's caches; the retired site's worker
// takes its own scope's out of the browser.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { press } from './support/dice-model.mjs';
import { launchChromium } from '../../../drivers/browsers/chromium.mjs';
import { chooseMenuItem, diagnose, diceShown, playFromAFreshDeal, waitForState } from './support/game-page.mjs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  buildTwoVersions, cacheNameOf, startScopedServer, startSwitchableServer, versionMarker, watchVersions,
  writeRetiredSite,
} from './support/two-versions.mjs';

// The version caches the page's origin holds, the worker's own list of
// pages left out.
const versionCaches = (page) => page.evaluate(async () =>
  (await caches.keys()).filter((name) => !name.startsWith('les-torvanes-pages')).sort());

// Evaluates `predicate` (async) in the page every 100 ms until it holds.
async function waitInPage(page, predicate, argument, what) {
  for (const end = Date.now() + 20_000; Date.now() < end;) {
    if (await page.evaluate(predicate, argument))
      return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`still waiting for ${what}`);
}

// Waits until the worker of `cacheName` is the active one, with nothing
// installing or waiting behind it, and controls the page.
function waitUntilInCharge(page, cacheName) {
  return waitInPage(page, async (name) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === 'activated' && !registration.installing && !registration.waiting
      && navigator.serviceWorker.controller !== null && await caches.has(name);
  }, cacheName, `${cacheName} in charge`);
}

// Waits until the only version cache left is `cacheName`. The page asks
// for a file now and then, as play does: the worker deletes what no page
// uses as it answers.
function waitUntilOnlyCache(page, cacheName) {
  return waitInPage(page, async (name) => {
    await fetch('manifest.webmanifest');
    const names = (await caches.keys()).filter((candidate) => !candidate.startsWith('les-torvanes-pages'));
    return names.length === 1 && names[0] === name;
  }, cacheName, `${cacheName} alone`);
}

// The page's version, by its document and by every changed file it
// received since `watch` was cleared: one version only, and the files of it.
async function versionRun(page, watch) {
  const byVersion = await watch.versions();
  const versions = Object.keys(byVersion);
  assert.equal(versions.length, 1,
    `the page ran files of two versions: ${JSON.stringify(byVersion, (key, value) => (value instanceof Set ? [...value] : value))}`);
  const documentIsB = await page.evaluate((marker) => new XMLSerializer().serializeToString(document).includes(marker), versionMarker);
  assert.equal(documentIsB ? 'B' : 'A', versions[0], 'the document is of the version of its files');
  return versions[0];
}

// Files every page loads to play: these must be among those seen (the
// page's own style and scripts are inline in index.html).
const filesOfPlay = ['/index.html', '/torvanes.js', '/torvanes.wasm'];

async function reloadAndPlay(page, watch) {
  watch.clear();
  await page.reload();
  await playFromAFreshDeal(page);
  const version = await versionRun(page, watch);
  const seen = (await watch.versions())[version];
  for (const file of filesOfPlay.filter((candidate) => candidate !== '/index.html' || seen.has(candidate)))
    assert.ok(seen.has(file), `${file} of version ${version} reached the page`);
  return version;
}

// A press of an arrow turns the dice as the model says.
async function pressAndCheck(page, button) {
  const before = await diceShown(page);
  await page.click(`#Command${button}`);
  await waitForState(page, 'playing', 'question');
  assert.deepEqual(await diceShown(page), press(before, button), `Command${button} from ${before}`);
  // Their files are in, so that none arrives after the watch is cleared.
  await picturesLoaded(page);
}

// All three dice's pictures loaded and decoded.
const picturesLoaded = (page) => page.waitForFunction(() => [1, 2, 3].every((die) => {
  const picture = document.getElementById(`Image${die}`);
  return picture.complete && picture.naturalWidth > 0;
}), null, { timeout: 10_000 });

// The versions of the copies of the start page at `url` that the origin's
// caches hold, whatever the caches' names.
const copiesOfStartPage = (page, url) => page.evaluate(async ([start, marker]) => {
  const found = [];
  for (const name of await caches.keys()) {
    const copy = await caches.match(start, { cacheName: name });
    if (copy)
      found.push((await copy.text()).includes(marker) ? 'B' : 'A');
  }
  return found.sort();
}, [url, versionMarker]);

// A worker of the page's scope in charge, with nothing installing or
// waiting behind it.
const waitForAWorkerInCharge = (page) => waitInPage(page, async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return registration?.active?.state === 'activated' && !registration.installing && !registration.waiting
    && navigator.serviceWorker.controller !== null;
}, null, 'a worker in charge');

const isB = (page) => page.evaluate((marker) => new XMLSerializer().serializeToString(document).includes(marker), versionMarker);

// A first visit to `url` in a new tab of `context`, until its worker is in
// charge.
async function firstVisitOf(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await playFromAFreshDeal(page);
  await waitForAWorkerInCharge(page);
  return page;
}

// The page reloaded offline plays, as version `version`.
async function playsOffline(page, version) {
  await page.reload();
  await playFromAFreshDeal(page);
  assert.equal(await isB(page) ? 'B' : 'A', version);
  await pressAndCheck(page, 3);
  await picturesLoaded(page);
}

// A fresh browser context on the host, playing A, its worker in charge.
async function visitA(session, host) {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const watch = watchVersions(page, session.versions.marked);
  await page.goto(host.url);
  await playFromAFreshDeal(page);
  await waitUntilInCharge(page, session.cacheA);
  assert.equal(await versionRun(page, watch), 'A');
  return { context, page, watch, errors };
}

// The host switches to B, and another tab's visit finds B, which takes
// over `page` of A.
async function deployBAndVisitItElsewhere(session, host, context, page) {
  host.root = session.versions.b;
  const other = await context.newPage();
  await other.goto(host.url);
  await waitUntilInCharge(page, session.cacheB);
  await other.close();
}

// A at /stable/ and at /beta/ of one origin, each visited once in one
// browser context; `body` gets the host, the context, both pages and their
// addresses.
async function withAAtTwoScopes(session, body) {
  const host = await startScopedServer({ stable: session.versions.a, beta: session.versions.a });
  const context = await session.browser.newContext();
  const [stableUrl, betaUrl] = [`${host.url}stable/`, `${host.url}beta/`];
  try {
    const stable = await firstVisitOf(context, stableUrl);
    const beta = await firstVisitOf(context, betaUrl);
    await body({ host, context, stable, beta, stableUrl, betaUrl });
  } finally {
    await context.close();
    await host.close();
  }
}

describe('updates of the site', () => {
  const session = {};
  before(async () => {
    session.versions = await buildTwoVersions();
    session.cacheA = await cacheNameOf(session.versions.a);
    session.cacheB = await cacheNameOf(session.versions.b);
    session.browser = await launchChromium();
  });
  after(async () => {
    await session.browser?.close();
    await session.versions?.close();
  });

  test('a visitor of A runs B from the second reload on, never a mix of both, and A\'s cache goes', async () => {
    assert.notEqual(session.cacheA, session.cacheB);
    const host = await startSwitchableServer(session.versions.a);
    const { context, page, watch, errors } = await visitA(session, host);
    try {
      host.root = session.versions.b;
      const first = await reloadAndPlay(page, watch);
      await waitUntilInCharge(page, session.cacheB);
      const second = first === 'B' ? first : await reloadAndPlay(page, watch);
      assert.equal(second, 'B', 'B runs after two reloads');
      await pressAndCheck(page, 6);
      await picturesLoaded(page);
      assert.equal(await versionRun(page, watch), 'B');
      await waitUntilOnlyCache(page, session.cacheB);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      await host.close();
    }
  });

  test('a game open when B arrives plays on with A\'s files until the player reloads', async () => {
    const host = await startSwitchableServer(session.versions.a);
    const { context, page, watch, errors } = await visitA(session, host);
    try {
      await diagnose(page, 1);
      await waitForState(page, 'playing');
      await deployBAndVisitItElsewhere(session, host, context, page);
      // The browser may stop the worker between two requests of a page:
      // it must still know which version the page runs.
      const devtools = await context.newCDPSession(page);
      await devtools.send('ServiceWorker.enable');
      await devtools.send('ServiceWorker.stopAllWorkers');

      // Dice the page has not shown yet: their pictures are fetched now.
      for (const [setting, offset] of [[2, '5'], [3, '10'], [4, '13']]) {
        await diagnose(page, setting, offset);
        await waitForState(page, 'playing', 'question');
        const code = setting + Number(offset);
        assert.deepEqual(await diceShown(page), [code, code, code]);
        await picturesLoaded(page);
      }
      await pressAndCheck(page, 2);
      await picturesLoaded(page);
      await page.click('#menuinfo');
      await page.waitForFunction(() => document.getElementById('vok12-picture')?.complete, null, { timeout: 10_000 });
      assert.ok(await page.evaluate(() => document.getElementById('vok12-picture').naturalWidth > 0));
      assert.equal(await versionRun(page, watch), 'A');
      assert.ok((await watch.versions()).A.has('/info.png'), 'the info picture was fetched during the game');
      assert.ok((await versionCaches(page)).includes(session.cacheA), 'A\'s cache stays while a page runs A');
      assert.deepEqual(errors, []);

      assert.equal(await reloadAndPlay(page, watch), 'B');
      await waitUntilOnlyCache(page, session.cacheB);
    } finally {
      await context.close();
      await host.close();
    }
  });

  // A new game asked for in a page of A once B has taken over.
  const newGames = [
    ['Oui after a win', async (page) => {
      await diagnose(page, 6);
      await waitForState(page, 'question');
      await page.click('#question-yes');
    }],
    ['Jeu > Rejouer', (page) => chooseMenuItem(page, 'menujeu', 'menurejouer')],
  ];
  for (const [newGame, ask] of newGames) {
    test(`a game open when B takes over stays as it is, and ${newGame} deals B's game`, async () => {
      const host = await startSwitchableServer(session.versions.a);
      const { context, page, watch, errors } = await visitA(session, host);
      try {
        // The first visit's own worker took over the page: no new version.
        await page.evaluate(() => { window.sameDocument = true; });
        await chooseMenuItem(page, 'menujeu', 'menurejouer');
        await playFromAFreshDeal(page);
        assert.ok(await page.evaluate(() => window.sameDocument), 'a new game of the same version is dealt in place');
        await diagnose(page, 2, '3');
        await waitForState(page, 'playing');
        await deployBAndVisitItElsewhere(session, host, context, page);
        assert.deepEqual(await diceShown(page), [5, 5, 5], 'the board is untouched while B takes over');
        await pressAndCheck(page, 1);
        assert.equal(await versionRun(page, watch), 'A');

        watch.clear();
        const reloaded = page.waitForEvent('load');
        await ask(page);
        await reloaded;
        await playFromAFreshDeal(page);
        assert.equal(await versionRun(page, watch), 'B');
        await pressAndCheck(page, 6);
        assert.equal(await versionRun(page, watch), 'B');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
        await host.close();
      }
    });
  }

  const faults = [
    { kind: '404', file: 'torvanes.wasm', what: 'fails (404)' },
    { kind: 'cut', file: 'vok13@2x.webp', what: 'fails (cut)' },
    // B's worker is there, the module still A's: the worker must tell.
    { kind: 'old', file: 'torvanes.wasm', what: 'is still A\'s (a deploy half done)' },
  ];
  for (const fault of faults) {
    test(`a deploy of B whose ${fault.file} ${fault.what} leaves A working offline, and B comes later`, async () => {
      const host = await startSwitchableServer(session.versions.a);
      const { context, page, watch } = await visitA(session, host);
      try {
        host.root = session.versions.b;
        host.fault = { ...fault, from: session.versions.a };
        const outcome = await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          const found = new Promise((resolve) => registration.addEventListener('updatefound', () => resolve(registration.installing), { once: true }));
          registration.update().catch(() => {});
          const worker = await found;
          await new Promise((resolve, reject) => {
            const check = () => (worker.state === 'redundant' || worker.state === 'activated') && resolve();
            worker.addEventListener('statechange', check);
            check();
            setTimeout(() => reject(new Error(`B's worker is still ${worker.state}`)), 20_000);
          });
          return worker.state;
        });
        assert.equal(outcome, 'redundant', 'B is not installed');
        assert.ok(host.faultsServed > 0, `the host failed on ${fault.file}`);
        assert.deepEqual(await versionCaches(page), [session.cacheA], 'only A\'s cache is left');

        host.down = true;
        await context.setOffline(true);
        assert.equal(await reloadAndPlay(page, watch), 'A');
        await diagnose(page, 1, '12');
        await waitForState(page, 'playing', 'question');
        await pressAndCheck(page, 9);
        await picturesLoaded(page);
        assert.equal(await versionRun(page, watch), 'A');

        // Back online with B whole: a later visit installs it.
        await context.setOffline(false);
        host.down = false;
        host.fault = null;
        assert.equal(await reloadAndPlay(page, watch), 'A');
        await waitUntilInCharge(page, session.cacheB);
        assert.equal(await reloadAndPlay(page, watch), 'B');
      } finally {
        await context.close();
        await host.close();
      }
    });
  }

  test('copies at /stable/ and /beta/ of one origin: B at /beta/ leaves /stable/\'s cache and offline play whole', () =>
    withAAtTwoScopes(session, async ({ host, context, stable, beta, stableUrl, betaUrl }) => {
      assert.deepEqual(await copiesOfStartPage(beta, stableUrl), ['A']);
      assert.deepEqual(await copiesOfStartPage(beta, betaUrl), ['A']);

      // Each scope also holds a cache named as before cache names carried
      // the scope, told apart by the start page it holds.
      const older = { [stableUrl]: 'les-torvanes-0.99-stable', [betaUrl]: 'les-torvanes-0.99-beta' };
      await beta.evaluate(async (caches_) => {
        for (const [url, name] of Object.entries(caches_))
          await (await caches.open(name)).put(url, new Response('an older version'));
      }, older);

      // /beta/ moves to B, which takes over there at a later visit, then
      // drops its copies of A and of the older version once no page runs
      // them there.
      await host.serve('beta', session.versions.b);
      for (let visit = 0; !await isB(beta); ++visit) {
        assert.ok(visit < 3, 'B runs at /beta/ within three reloads');
        await beta.reload();
        await playFromAFreshDeal(beta);
        await waitInPage(beta, async ([url, marker]) => {
          const registration = await navigator.serviceWorker.getRegistration();
          if (registration.installing || registration.waiting)
            return false;
          for (const name of await caches.keys()) {
            if ((await (await caches.match(url, { cacheName: name }))?.text())?.includes(marker))
              return true;
          }
          return false;
        }, [betaUrl, versionMarker], 'B cached at /beta/');
      }
      await waitInPage(beta, async (url) => {
        await fetch('manifest.webmanifest');
        const found = [];
        for (const name of await caches.keys()) {
          if (await caches.match(url, { cacheName: name }))
            found.push(name);
        }
        return found.length === 1;
      }, betaUrl, 'one copy of /beta/ left');
      assert.deepEqual(await copiesOfStartPage(beta, betaUrl), ['B']);
      assert.deepEqual(await copiesOfStartPage(stable, stableUrl), ['A', 'A'], '/stable/ keeps its copies of A and of the older version');
      assert.ok(await stable.evaluate((name) => caches.has(name), older[stableUrl]));

      host.down = true;
      await context.setOffline(true);
      await playsOffline(stable, 'A');
      await playsOffline(beta, 'B');
    }));

  test('the retired site\'s worker takes its scope\'s caches and registration out of the browser, and no other', async () => {
    const retired = await mkdtemp(path.join(tmpdir(), 'torvanes-retired-'));
    try {
      await withAAtTwoScopes(session, async ({ host, context, stable, beta, stableUrl, betaUrl }) => {
        // /beta/ is taken down: its folder holds the retiring worker alone.
        await host.serve('beta', await writeRetiredSite(retired));
        // A returning visit, from the cache, asks for a new worker.
        await beta.reload();
        await waitInPage(beta, async () => !await navigator.serviceWorker.getRegistration(), null, 'the registration gone');
        assert.deepEqual(await copiesOfStartPage(beta, betaUrl), []);
        assert.deepEqual(await beta.evaluate(async () => (await caches.keys()).filter((name) => name.endsWith(' /beta/'))), []);
        // The next visit asks the host, which has no game there any more.
        assert.equal((await beta.reload()).status(), 404);

        assert.deepEqual(await copiesOfStartPage(stable, stableUrl), ['A'], '/stable/ keeps its copy');
        host.down = true;
        await context.setOffline(true);
        await playsOffline(stable, 'A');
      });
    } finally {
      await rm(retired, { recursive: true, force: true });
    }
  });
});
