// A long random game in one tab, checked after every action against this
// test's own model of the dice: arrows, help on and off, Rejouer, the
// diagnostic settings, the info window opened and closed. Memory must not
// grow with the length of the game: the JavaScript heap, the DOM and the
// WebAssembly module's memory after the run are compared with their values
// after 100 actions. Those are counted from the end of a warm-up of 1000
// actions, over which V8 compiles and optimises the page's code.
//
// TORVANES_WEB_SOAK_ACTIONS sets the number of actions, warm-up included
// (3000 by default, for CI's time; 10000 and more for a real soak),
// TORVANES_WEB_SOAK_SEED replays a run; the seed is printed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { isWon, press } from './support/dice-model.mjs';
import { openGame, startBrowserAndSite } from './support/game-page.mjs';

const actionCount = Number(process.env.TORVANES_WEB_SOAK_ACTIONS ?? 3000);
const seed = Number(process.env.TORVANES_WEB_SOAK_SEED ?? Math.floor(Math.random() * 2 ** 31));
// Actions are played in the page in batches, and checked after each batch.
const batchSize = 100;
const warmUp = 1000;
// How much the memory after the run may exceed that after 100 actions.
const tolerance = 0.05;
// The page's nodes vary a little with what the game shows (the
// texts of the labels); a leak grows with the number of actions.
const slack = { domNodes: 20 };

// mulberry32: small, seeded, good enough to pick actions.
function randomSource(start) {
  let state = start >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return (low, high) => low + Math.floor(next() * (high - low + 1));
}

const settingButtons = ['alea', 'Command13', 'Command14', 'Command15', 'Command16', 'Command17'];

function randomAction(uniform) {
  const roll = uniform(0, 99);
  if (roll < 70)
    return { kind: 'press', button: uniform(1, 12) };
  if (roll < 78) {
    const setting = uniform(1, 6);
    const code = uniform(1, 24);
    return { kind: 'setting', setting, code, text: String(code - setting) };
  }
  if (roll < 84)
    return { kind: 'help on' };
  if (roll < 89)
    return { kind: 'help off' };
  if (roll < 94)
    return { kind: 'Rejouer' };
  return { kind: roll < 97 ? 'info open' : 'info close' };
}

// Puts into the page what runs the actions, each once the last one's
// handler is done; every replay question is answered Oui. Defined once, so
// that the page's heap does not hold one copy of it per batch.
function installPlayer(page) {
  return page.evaluate((buttons) => {
    const byId = (id) => document.getElementById(id);
    const nextTask = () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(null);
    });
    // A wait that lets the page's timers run: a stream of message tasks
    // starves them in Chromium.
    const pause = () => new Promise((resolve) => setTimeout(resolve, 10));
    const run = {
      press: ({ button }) => byId(`Command${button}`).click(),
      setting: ({ setting, text }) => {
        byId('Text2').value = text;
        byId(buttons[setting - 1]).click();
      },
      'help on': () => byId('afficheaide').click(),
      'help off': () => byId('efface_aide').click(),
      Rejouer: () => byId('menurejouer').click(),
      'info open': () => byId('menuinfo').click(),
      'info close': () => byId('Commande1')?.click(),
    };
    const marker = (k) => byId(`Option1-${k}`);
    window.torvanesSoak = async (batch) => {
      const shown = [];
      for (const action of batch) {
        run[action.kind](action);
        let questions = 0;
        // Each answer to the question (opened within the winning handler)
        // runs the next deal; a handler that outlasts a hundred tasks is
        // waited for on timers.
        for (let wait = 0, deadline = performance.now() + 5000; performance.now() < deadline; ++wait) {
          const { state, busy } = document.documentElement.dataset;
          if (state === 'question') {
            ++questions;
            byId('question-yes').click();
          } else if (busy === undefined) {
            break;
          }
          await (wait < 100 ? nextTask() : pause());
        }
        shown.push({
          state: document.documentElement.dataset.state,
          questions,
          dice: [1, 2, 3].map((die) => Number(/\/vok(-?\d+)\.webp$/.exec(byId(`Image${die}`).src)?.[1])),
          labels: [1, 2, 3].map((label) => byId(`Label${label}`).textContent),
          banner: byId('Label4').textContent,
          markersShown: [1, 12].map((k) => marker(k).style.visibility !== 'hidden'),
          markersChecked: document.querySelectorAll('input[name="Option1"]:checked').length,
          infoOpen: byId('vok12') !== null,
        });
      }
      return shown;
    };
  }, settingButtons);
}

// What the page shows after each of `actions`.
const playInPage = (page, actions) => page.evaluate((batch) => window.torvanesSoak(batch), actions);

// The game as the player sees it. Deals are the page's own chance: a deal
// is taken as shown, once checked to be a playable one.
class Model {
  constructor(shown) {
    this.dice = shown.dice;
    this.labels = shown.labels;
    this.help = false;
    this.infoOpen = false;
  }

  setDice(codes, dice) {
    for (const die of dice) {
      this.dice[die] = codes[die];
      this.labels[die] = String(codes[die]);
    }
  }

  // Checks the page against the model after `action`, and moves the model on.
  follow(action, shown, where) {
    let winsNow = false;
    let deals = false;
    switch (action.kind) {
    case 'press': {
      const after = press(this.dice, action.button);
      this.setDice(after, [0, 1, 2].filter((die) => after[die] !== this.dice[die]));
      winsNow = isWon(this.dice);
      break;
    }
    case 'setting':
      this.setDice([action.code, action.code, action.code], [0, 1, 2]);
      winsNow = isWon(this.dice);
      break;
    case 'help on':
      this.help = true;
      break;
    case 'help off':
      this.help = false;
      break;
    case 'Rejouer':
      deals = true;
      break;
    case 'info open':
      this.infoOpen = true;
      break;
    case 'info close':
      this.infoOpen = false;
      break;
    }
    assert.equal(shown.state, 'playing', `${where}: the game goes on`);
    if (winsNow) {
      assert.ok(shown.questions >= 1, `${where}: the win asks to play again`);
      this.help = false;
      deals = true;
    } else if (!deals) {
      assert.equal(shown.questions, 0, `${where}: no win, no question`);
    }
    if (deals) {
      // A won deal asks too, and the deal after the answer has help off.
      if (shown.questions > 0)
        this.help = false;
      assert.ok(shown.dice.every((code) => code >= 1 && code <= 24), `${where}: a deal of real dice ${shown.dice}`);
      assert.ok(!isWon(shown.dice), `${where}: a won deal was asked about`);
      this.dice = [...shown.dice];
    }
    assert.deepEqual(shown.dice, this.dice, `${where}: dice`);
    assert.deepEqual(shown.labels, this.labels, `${where}: diagnostic labels`);
    assert.equal(shown.banner, '', `${where}: banner`);
    assert.deepEqual(shown.markersShown, [this.help, this.help], `${where}: help markers`);
    assert.equal(shown.markersChecked, 1, `${where}: one marker ticked`);
    assert.equal(shown.infoOpen, this.infoOpen, `${where}: info window`);
  }
}

// The WebAssembly module's memory, caught as it is instantiated.
function catchModuleMemory() {
  const keep = (result) => {
    const instance = result.instance ?? result;
    window.torvanesSoakMemory = Object.values(instance.exports).find((value) => value instanceof WebAssembly.Memory);
    return result;
  };
  const { instantiate, instantiateStreaming } = WebAssembly;
  WebAssembly.instantiate = (...args) => instantiate(...args).then(keep);
  WebAssembly.instantiateStreaming = (...args) => instantiateStreaming(...args).then(keep);
}

// The bytes the page's JavaScript holds, from a heap snapshot: every
// object of the heap but V8's compiled code, which grows by some tens of
// kilobytes as V8 optimises more of the page's functions, and the browser's
// own native objects, among them what DevTools keeps of each request.
async function javaScriptObjectBytes(devtools) {
  const chunks = [];
  const keep = ({ chunk }) => chunks.push(chunk);
  devtools.on('HeapProfiler.addHeapSnapshotChunk', keep);
  await devtools.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  devtools.off('HeapProfiler.addHeapSnapshotChunk', keep);
  const { snapshot, nodes } = JSON.parse(chunks.join(''));
  const fields = snapshot.meta.node_fields;
  const typeNames = snapshot.meta.node_types[0];
  const [typeAt, sizeAt] = [fields.indexOf('type'), fields.indexOf('self_size')];
  let bytes = 0;
  for (let node = 0; node < nodes.length; node += fields.length) {
    if (!['code', 'native'].includes(typeNames[nodes[node + typeAt]]))
      bytes += nodes[node + sizeAt];
  }
  return bytes;
}

// With the info window closed and help off, after a full garbage
// collection: the JavaScript objects, the DOM's nodes, and the module's
// memory: its size and how far into it bytes were ever written (the heap's
// high-water mark).
// The whole V8 heap, compiled code included, is reported but not compared.
async function memoryInUse(page, model, devtools) {
  const settle = [{ kind: 'info close' }, { kind: 'help off' }];
  (await playInPage(page, settle)).forEach((shown, index) => model.follow(settle[index], shown, 'before measuring'));
  await devtools.send('HeapProfiler.collectGarbage');
  const { usedSize } = await devtools.send('Runtime.getHeapUsage');
  const { nodes } = await devtools.send('Memory.getDOMCounters');
  const module = await page.evaluate(() => {
    const bytes = new Uint8Array(window.torvanesSoakMemory.buffer);
    let last = bytes.length - 1;
    while (last >= 0 && bytes[last] === 0)
      --last;
    return { size: bytes.length, written: last + 1 };
  });
  return {
    compared: {
      jsObjects: await javaScriptObjectBytes(devtools),
      domNodes: nodes,
      moduleSize: module.size,
      moduleWritten: module.written,
    },
    v8Heap: usedSize,
  };
}

describe('a long game in the browser', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  test(`${actionCount} random actions keep the page on the model, in bounded memory`, async () => {
    console.log(`web soak: ${actionCount} actions, TORVANES_WEB_SOAK_SEED=${seed}`);
    const { context, page, consoleErrors } = await openGame(session, {
      beforeLoad: (gamePage) => gamePage.addInitScript(catchModuleMemory),
    });
    try {
      const uniform = randomSource(seed);
      await installPlayer(page);
      // V8's cache of numbers turned into text grows once to its full size
      // (64 KB) at the first collision in its small table, whenever that
      // comes: it comes now, so that the run measures the game alone.
      await page.evaluate(() => [1, 129, 257, 385].map(String));
      const devtools = await context.newCDPSession(page);
      await devtools.send('HeapProfiler.enable');
      const [start] = await playInPage(page, [{ kind: 'help off' }]);
      const model = new Model(start);
      let baseline = null;
      const begin = Date.now();
      for (let done = 0; done < actionCount;) {
        const batch = Array.from({ length: Math.min(batchSize, actionCount - done) }, () => randomAction(uniform));
        const shown = await playInPage(page, batch);
        batch.forEach((action, index) =>
          model.follow(action, shown[index], `action ${done + index + 1} (${JSON.stringify(action)}), seed ${seed}`));
        done += batch.length;
        if (done === warmUp + batchSize && done < actionCount)
          baseline = await memoryInUse(page, model, devtools);
      }
      const end = await memoryInUse(page, model, devtools);
      console.log(`web soak: ${(Date.now() - begin) / 1000} s; after ${warmUp} + 100 actions ${JSON.stringify(baseline)}, at the end ${JSON.stringify(end)}`);
      assert.deepEqual(consoleErrors, []);
      if (baseline) {
        for (const [measure, value] of Object.entries(end.compared))
          assert.ok(value <= baseline.compared[measure] * (1 + tolerance) + (slack[measure] ?? 0),
            `${measure}: ${value} after the run, ${baseline.compared[measure]} after ${warmUp} + 100 actions`);
      }
    } finally {
      await context.close();
    }
  });
});
