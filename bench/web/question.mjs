// Measures how soon the replay question opens after the move that wins,
// in Debian's Chromium, Firefox ESR and WebKitGTK, through the engines of
// the browser tests (drivers/browsers/engines/): from the
// press of the mouse, of Space on the focused arrow or of a finger (the
// input event's own time stamp) to the dialog open, and to the animation
// frame after that, which paints it. Each win puts all three dice on 5
// (the diagnostic setting "5"), then presses Command5, which turns them
// all to 6; Oui deals again.
//
//   node bench/web/question.mjs [WINS [SITE]]
//   WINS: wins of each kind in each engine (default 10); SITE: the site's
//   directory (default build-web/site). WebKitGTK needs an X display:
//   run it as xvfb-run -a node bench/web/question.mjs.
import { launchEngine as launchChromium } from '../../drivers/browsers/engines/chromium.mjs';
import { launchEngine as launchFirefox } from '../../drivers/browsers/engines/firefox.mjs';
import { launchEngine as launchWebKit } from '../../drivers/browsers/engines/webkit.mjs';
import { launchChromium as launchPlaywrightChromium, requireSite } from '../../drivers/browsers/chromium.mjs';
import { diagnose, playFromAFreshDeal, waitForState } from '../../drivers/browsers/game-page.mjs';
import { startStaticServer } from '../../src/web/server/static-server.mjs';

const wins = Number(process.argv[2] ?? 10);
const site = process.argv[3] ?? requireSite();

// Runs in the page: notes the time stamp of each press, and for the next
// opening of the question the times from that press to the dialog open
// and to the next animation frame.
function instrument() {
  window.questionTimes = [];
  let pressedAt = null;
  for (const type of ['pointerdown', 'keydown'])
    addEventListener(type, (event) => { pressedAt = event.timeStamp; }, true);
  const dialog = document.getElementById('question');
  new MutationObserver(() => {
    if (!dialog.open || pressedAt === null)
      return;
    const opened = performance.now() - pressedAt;
    const from = pressedAt;
    pressedAt = null;
    requestAnimationFrame(() => window.questionTimes.push({ opened, painted: performance.now() - from }));
  }).observe(dialog, { attributes: true, attributeFilter: ['open'] });
}

const ways = {
  'a click': (tab) => tab.click('#Command5'),
  'Space': async (tab) => {
    await tab.evaluate(() => document.getElementById('Command5').focus());
    await tab.pressKey(' ');
  },
};

async function measure(tab, press) {
  const times = [];
  for (let win = 0; win < wins; ++win) {
    await diagnose(tab, 5);
    await waitForState(tab, 'playing');
    await press(tab);
    await waitForState(tab, 'question');
    await tab.waitForFunction((count) => window.questionTimes.length > count, times.length);
    times.push((await tab.evaluate(() => window.questionTimes)).at(-1));
    await tab.click('#question-yes');
    await playFromAFreshDeal(tab);
  }
  return times;
}

const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const ms = (value) => value.toFixed(1);
  return `${ms(sorted[0])} / ${ms(sorted[Math.floor(sorted.length / 2)])} / ${ms(sorted.at(-1))}`;
};

function report(engine, way, times) {
  console.log(`${engine.padEnd(11)} ${way.padEnd(8)} open ${summary(times.map((t) => t.opened))} ms, `
    + `painted ${summary(times.map((t) => t.painted))} ms (least / median / most of ${times.length})`);
}

const server = await startStaticServer(site);
try {
  for (const [name, launch] of [['Chromium', launchChromium], ['Firefox ESR', launchFirefox], ['WebKitGTK', launchWebKit]]) {
    const engine = await launch();
    try {
      const tab = await engine.openTab();
      await tab.goto(server.url);
      await playFromAFreshDeal(tab);
      await tab.evaluate(instrument);
      for (const [way, press] of Object.entries(ways))
        report(name, way, await measure(tab, press));
      await tab.close();
    } finally {
      await engine.close();
    }
  }
  // A finger, in Chromium's touch emulation.
  const browser = await launchPlaywrightChromium();
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    const page = await context.newPage();
    await page.goto(server.url);
    await playFromAFreshDeal(page);
    await page.evaluate(instrument);
    report('Chromium', 'a tap', await measure(page, async (tab) => {
      const box = await tab.locator('#Command5').boundingBox();
      await tab.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    }));
  } finally {
    await browser.close();
  }
} finally {
  await server.close();
}
