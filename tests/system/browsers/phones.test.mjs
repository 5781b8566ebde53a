// The page on phones and tablets, emulated in Chromium (a touch screen, a
// mobile viewport, two or three device pixels to the CSS pixel): the whole
// window in view, taps and swipes that press the arrow the finger meant
// (checked against the dice model), menus, windows and the question by
// tap, a turn of the device mid-game, and the rules page.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  diagnose, diceShown, gameState, openGame, startBrowserAndSite, textOf, tickedMarker, waitForState,
} from './support/game-page.mjs';
import { isWon, press } from './support/dice-model.mjs';

// How near an arrow, in CSS pixels, a tap must press that arrow and no
// other: 12 on portrait phones, 22 on landscape phones and tablets.
const screens = [
  { name: 'portrait phone 320 × 568', width: 320, height: 568, deviceScaleFactor: 2, near: 12 },
  { name: 'portrait phone 390 × 844', width: 390, height: 844, deviceScaleFactor: 3, near: 12 },
  { name: 'landscape phone 844 × 390', width: 844, height: 390, deviceScaleFactor: 3, near: 22 },
  { name: 'tablet 768 × 1024', width: 768, height: 1024, deviceScaleFactor: 2, near: 22 },
];

const phone = ({ width, height, deviceScaleFactor }) =>
  ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });

// The info window's client area stands at 270, 4935 twips on the screen.
const infoStoredPlace = [18, 329];
const arrows = Array.from({ length: 12 }, (_, index) => index + 1);
const tolerance = 0.5;

const overlaps = (a, b) =>
  a.left < b.right - 0.01 && b.left < a.right - 0.01 && a.top < b.bottom - 0.01 && b.top < a.bottom - 0.01;
const holds = (outer, inner) =>
  outer.left <= inner.left + 0.01 && outer.top <= inner.top + 0.01
  && outer.right >= inner.right - 0.01 && outer.bottom >= inner.bottom - 0.01;
const centre = (box) => [(box.left + box.right) / 2, (box.top + box.bottom) / 2];

// Lets the page's resize and layout work run (two animation frames).
const settled = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// Boxes on the screen, in CSS pixels from the viewport's corner, and what
// the layout viewport holds.
function screenState(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const byId = (id) => document.getElementById(id);
    const root = document.documentElement;
    const frame = byId('vok11');
    return {
      screen: { left: 0, top: 0, right: root.clientWidth, bottom: root.clientHeight },
      scrollWidth: root.scrollWidth,
      pageZoom: visualViewport.scale,
      window: box(frame),
      windowLayoutSize: [frame.offsetWidth, frame.offsetHeight],
      dice: [1, 2, 3].map((die) => box(byId(`Image${die}`))),
      diceFiles: [1, 2, 3].map((die) => byId(`Image${die}`).currentSrc),
      diceSizes: [1, 2, 3].map((die) => [byId(`Image${die}`).naturalWidth, byId(`Image${die}`).naturalHeight]),
      markers: Array.from({ length: 12 }, (_, index) => box(byId(`Option1-${index + 1}`))),
      arrows: Array.from({ length: 12 }, (_, index) => box(byId(`Command${index + 1}`))),
      banner: box(byId('Label4')),
    };
  });
}

// The whole main window in view, as large as the screen allows, its
// aspect kept, and nothing to scroll sideways to.
function assertWindowFits(state, label) {
  const { screen, window: frame, windowLayoutSize: [layoutWidth, layoutHeight] } = state;
  assert.ok(holds(screen, frame), `${label}: window ${JSON.stringify(frame)} inside ${JSON.stringify(screen)}`);
  assert.ok(state.scrollWidth <= screen.right, `${label}: page ${state.scrollWidth} wide on a ${screen.right} screen`);
  const width = frame.right - frame.left;
  const height = frame.bottom - frame.top;
  assert.ok(Math.abs(width / height - layoutWidth / layoutHeight) < 0.01, `${label}: aspect ${width} × ${height}`);
  assert.ok(screen.right - width < 1 || screen.bottom - height < 1,
    `${label}: ${width} × ${height} could grow on ${screen.right} × ${screen.bottom}`);
}

// Where a finger lands, and the arrow it must press (null: none), on the
// screen as `state` has it, `near` CSS pixels being the reach of a tap:
//   - all round each arrow, just within that reach: that arrow;
//   - on each die's picture, in each of its quarters cut along its
//     diagonals, near the middle and near a corner: the arrow that turns
//     the die that way;
//   - on the banner, and between two dice, far from every arrow: none.
// The arrows of a die run up, right, left, down.
const directions = ['up', 'right', 'left', 'down'];
function tapCases(state, near) {
  const cases = [];
  const reach = near - 0.5;
  const slant = reach / Math.SQRT2;
  state.arrows.forEach((arrow, index) => {
    const [x, y] = centre(arrow);
    const around = {
      above: [x, arrow.top - reach], below: [x, arrow.bottom + reach],
      'to the left of': [arrow.left - reach, y], 'to the right of': [arrow.right + reach, y],
      'above and left of': [arrow.left - slant, arrow.top - slant], 'above and right of': [arrow.right + slant, arrow.top - slant],
      'below and left of': [arrow.left - slant, arrow.bottom + slant], 'below and right of': [arrow.right + slant, arrow.bottom + slant],
    };
    for (const [where, point] of Object.entries(around))
      cases.push({ point, button: index + 1, what: `${reach} px ${where} Command${index + 1}` });
  });
  state.dice.forEach((die, index) => {
    const [x, y] = centre(die);
    const [half, halfHeight] = [(die.right - die.left) / 2, (die.bottom - die.top) / 2];
    const points = {
      up: [[x, y - 0.6 * halfHeight], [x + 0.45 * half, y - 0.8 * halfHeight]],
      right: [[x + 0.6 * half, y], [x + 0.8 * half, y + 0.45 * halfHeight]],
      left: [[x - 0.6 * half, y], [x - 0.8 * half, y - 0.45 * halfHeight]],
      down: [[x, y + 0.6 * halfHeight], [x - 0.45 * half, y + 0.8 * halfHeight]],
    };
    for (const [quarter, [middle, corner]] of Object.entries(points)) {
      const button = index * 4 + directions.indexOf(quarter) + 1;
      cases.push({ point: middle, button, what: `the ${quarter} quarter of Image${index + 1}` });
      cases.push({ point: corner, button, what: `the ${quarter} quarter of Image${index + 1}, near its corner` });
    }
  });
  const [first, second] = state.dice;
  cases.push({ point: centre(state.banner), button: null, what: 'the banner' });
  cases.push({ point: [(first.right + second.left) / 2, first.top + 2], button: null, what: 'between two dice' });
  return cases;
}

// Swipes across each die from near its centre, a little aslant, 40 CSS
// pixels long: each way presses the arrow that turns the die that way;
// one from the top quarter downwards turns it down; a short move, or a
// swipe half across, presses nothing.
function swipeCases(state) {
  const length = 40;
  const moves = { up: [0, -length], right: [length, 0], left: [-length, 0], down: [0, length] };
  const cases = [];
  state.dice.forEach((die, index) => {
    const [x, y] = centre(die);
    for (const [way, [dx, dy]] of Object.entries(moves)) {
      const [aslantX, aslantY] = [dy / 5, dx / 5];
      cases.push({
        from: [x, y], to: [x + dx + aslantX, y + dy + aslantY], button: index * 4 + directions.indexOf(way) + 1,
        what: `a swipe ${way} across Image${index + 1}`,
      });
    }
  });
  const [x, y] = centre(state.dice[1]);
  const top = state.dice[1].top + 3;
  cases.push({ from: [x, top], to: [x, top + length], button: 8, what: 'a swipe down from the top quarter of Image2' });
  cases.push({ from: [x, y], to: [x + 20, y], button: null, what: 'a move of 20 px on Image2' });
  cases.push({ from: [x - 20, y - 20], to: [x + 20, y + 20], button: null, what: 'a swipe half across Image2' });
  return cases;
}

// A finger drawn from `from` to `to` in six moves, through Chromium's
// touch input.
async function swipe(cdp, from, to) {
  const at = (step) => [{ x: from[0] + (to[0] - from[0]) * step / 6, y: from[1] + (to[1] - from[1]) * step / 6 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let step = 1; step <= 6; ++step)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(step) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Runs `gesture`, which must press `button` once (null: nothing), from
// dice it does not win from; resolves to the dice afterwards.
async function checkGesture(page, dice, button, gesture, what) {
  let from = dice;
  if (button !== null && isWon(press(from, button)))
    from = await setDiceAwayFromAWin(page, button);
  await gesture();
  await waitForState(page, 'playing');
  const expected = button === null ? from : press(from, button);
  assert.deepEqual(await diceShown(page), expected, `${what}: ${button === null ? 'no arrow' : `Command${button}`}`);
  return expected;
}

// Sets all three dice on one code (diagnostic settings 1 to 5) from which
// pressing `button` does not win.
async function setDiceAwayFromAWin(page, button) {
  for (let setting = 1; setting <= 5; ++setting) {
    if (!isWon(press([setting, setting, setting], button))) {
      await diagnose(page, setting);
      await waitForState(page, 'playing');
      return [setting, setting, setting];
    }
  }
  assert.fail(`every setting wins with Command${button}`);
}

async function tapAt(page, [x, y]) {
  await page.touchscreen.tap(x, y);
}

// Taps an element's centre as a finger would.
async function tapElement(page, selector) {
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${selector} is shown`);
  await tapAt(page, [box.x + box.width / 2, box.y + box.height / 2]);
}

function frameState(page, id, clientSelector) {
  return page.evaluate(([frameId, selector]) => {
    const frame = document.getElementById(frameId);
    const client = selector ? frame.querySelector(selector) : frame;
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const root = document.documentElement;
    return {
      frame: box(frame), client: box(client),
      screen: { left: 0, top: 0, right: root.clientWidth, bottom: root.clientHeight },
      scrollWidth: root.scrollWidth,
    };
  }, [id, clientSelector]);
}

// The info window whole on the screen, its client area at its stored
// place on each axis where the screen has room for it there.
function assertInfoWindowPlaced(state, label) {
  const { frame, client, screen } = state;
  assert.ok(holds(screen, frame), `${label}: info window ${JSON.stringify(frame)} inside ${JSON.stringify(screen)}`);
  assert.ok(state.scrollWidth <= screen.right, `${label}: nothing to scroll sideways to`);
  for (const [axis, start, end, stored] of [['x', 'left', 'right', infoStoredPlace[0]], ['y', 'top', 'bottom', infoStoredPlace[1]]]) {
    const storedFrameStart = stored - (client[start] - frame[start]);
    const size = frame[end] - frame[start];
    const expected = Math.max(0, Math.min(storedFrameStart, screen[end] - size));
    assert.ok(Math.abs(frame[start] - expected) < tolerance, `${label}: info window at ${frame[start]} on ${axis}, not ${expected}`);
  }
}

describe('phones and tablets', () => {
  let session;
  before(async () => { session = await startBrowserAndSite(); });
  after(() => session.close());

  for (const screen of screens) {
    test(`${screen.name}: the whole window, sharp dice, and taps and swipes that press the arrow meant`, async () => {
      const { context, page } = await openGame(session, { contextOptions: phone(screen) });
      try {
        const state = await screenState(page);
        assert.equal(state.pageZoom, 1, 'the browser did not zoom out');
        assertWindowFits(state, screen.name);
        // The window's scale times the device pixel ratio is over 1 on
        // every one of these screens.
        for (const file of state.diceFiles)
          assert.match(file, /\/vok\d+@2x\.webp$/);
        assert.deepEqual(state.diceSizes, [[85, 85], [85, 85], [85, 85]]);

        let dice = await diceShown(page);
        for (const { point, button, what } of tapCases(state, screen.near))
          dice = await checkGesture(page, dice, button, () => tapAt(page, point), `a tap at ${point}, ${what}`);
        const cdp = await context.newCDPSession(page);
        for (const { from, to, button, what } of swipeCases(state))
          dice = await checkGesture(page, dice, button, () => swipe(cdp, from, to), what);
        // Two quick taps are two presses, never a zoom.
        const [x, y] = centre(state.dice[0]);
        dice = await checkGesture(page, dice, 1, () => tapAt(page, [x, y - 10]), 'the first of two taps');
        await checkGesture(page, dice, 1, () => tapAt(page, [x, y - 10]), 'the second of two taps');
        assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY]), [1, 0, 0], 'nothing zoomed nor scrolled');
      } finally {
        await context.close();
      }
    });
  }

  for (const screen of [screens[0], screens[2]]) {
    test(`${screen.name}: menus, markers, the info window, the question and the end screen by tap`, async () => {
      const { context, page } = await openGame(session, { contextOptions: phone(screen) });
      try {
        await tapElement(page, '#aide');
        assert.ok(await page.locator('#aide-items').isVisible(), 'the Aide menu opens');
        await tapElement(page, '#afficheaide');
        await waitForState(page, 'playing');
        assert.ok(await page.locator('#Label5').isVisible(), 'help is on: the counter shows');
        assert.equal(await page.locator('#aide-items').isVisible(), false, 'the menu closes');

        // Each marker takes the mark on a tap of its own box, and plays no move.
        const dice = await diceShown(page);
        for (const marker of arrows) {
          await tapElement(page, `#Option1-${marker}`);
          assert.equal(await tickedMarker(page), marker, `a tap on Option1-${marker}`);
        }
        assert.deepEqual(await diceShown(page), dice);

        await diagnose(page, 1);
        await waitForState(page, 'playing');
        await tapElement(page, '#menujeu');
        await tapElement(page, '#menurejouer');
        await waitForState(page, 'playing', 'question');
        if (await gameState(page) === 'question')
          await tapElement(page, '#question-yes');
        await waitForState(page, 'playing');
        assert.notDeepEqual(await diceShown(page), [1, 1, 1], 'Rejouer deals anew');

        await tapElement(page, '#menuinfo');
        await page.locator('#vok12').waitFor();
        await settled(page);
        assertInfoWindowPlaced(await frameState(page, 'vok12', '.info-client-area'), screen.name);
        await tapElement(page, '#Commande1');
        assert.equal(await page.locator('#vok12').count(), 0, 'Ok closes the info window');

        // One tap from a win: 5, 5, 5 and the middle die's up arrow.
        for (const answer of ['question-yes', 'question-no']) {
          await diagnose(page, 5);
          await waitForState(page, 'playing');
          await tapElement(page, '#Command5');
          await waitForState(page, 'question');
          const question = await frameState(page, 'question');
          assert.ok(holds(question.screen, question.frame), `the question ${JSON.stringify(question.frame)} on the screen`);
          await tapElement(page, `#${answer}`);
          await waitForState(page, answer === 'question-yes' ? 'playing' : 'ended');
        }
        const end = await frameState(page, 'end-screen');
        assert.ok(holds(end.screen, end.frame), `the end screen ${JSON.stringify(end.frame)} on the screen`);
        assert.ok(end.scrollWidth <= end.screen.right, 'nothing to scroll sideways to');
        await Promise.all([page.waitForEvent('load'), tapElement(page, '#new-game')]);
        await waitForState(page, 'playing', 'question');
      } finally {
        await context.close();
      }
    });
  }

  test('turning a phone mid-game keeps the game and fits the windows again', async () => {
    const [portrait, landscape] = [screens[1], screens[2]];
    const { context, page } = await openGame(session, { contextOptions: phone(portrait) });
    try {
      await tapElement(page, '#aide');
      await tapElement(page, '#afficheaide');
      await waitForState(page, 'playing');
      await setDiceAwayFromAWin(page, 10);
      await tapElement(page, '#Command10');
      await waitForState(page, 'playing');
      await tapElement(page, '#menuinfo');
      await page.locator('#vok12').waitFor();
      const game = () => Promise.all([diceShown(page), tickedMarker(page), textOf(page, 'Label5'),
        page.inputValue('#Text1'), page.locator('#Label5').isVisible(), gameState(page)]);
      const before = await game();
      for (const screen of [landscape, portrait, landscape]) {
        await page.setViewportSize({ width: screen.width, height: screen.height });
        await settled(page);
        assert.deepEqual(await game(), before, `the game as it stood, in ${screen.name}`);
        const state = await screenState(page);
        assertWindowFits(state, screen.name);
        const info = await frameState(page, 'vok12', '.info-client-area');
        assert.ok(holds(info.screen, info.frame), `${screen.name}: the info window on the screen`);
      }
      const state = await screenState(page);
      const before10 = await diceShown(page);
      const arrow10 = state.arrows[9];
      await tapAt(page, [arrow10.left - landscape.near + 1, centre(arrow10)[1]]);
      await waitForState(page, 'playing', 'question');
      assert.deepEqual(await diceShown(page), press(before10, 10), 'a tap near an arrow still presses it');
    } finally {
      await context.close();
    }
  });

  test('the rules read on a 320-pixel phone: no sideways scrolling, text of 12 pixels or more', async () => {
    const context = await session.browser.newContext(phone(screens[0]));
    try {
      const page = await context.newPage();
      await page.goto(new URL('vok.html', session.server.url).href);
      const reading = await page.evaluate(() => {
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        const sizes = [];
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          if (node.textContent.trim())
            sizes.push([node.textContent.trim().slice(0, 30), parseFloat(getComputedStyle(node.parentElement).fontSize)]);
        }
        const root = document.documentElement;
        return { sizes, pageZoom: visualViewport.scale, scrollWidth: root.scrollWidth, width: root.clientWidth };
      });
      assert.equal(reading.width, 320);
      assert.equal(reading.pageZoom, 1, 'shown at its own size');
      assert.ok(reading.scrollWidth <= 320, `the page is ${reading.scrollWidth} px wide`);
      const small = reading.sizes.filter(([, size]) => size < 12);
      assert.deepEqual(small, [], 'text under 12 px');
      assert.ok(reading.sizes.length > 100, 'the text was read');
    } finally {
      await context.close();
    }
  });

  // The die pictures follow the window's scale times the device pixel
  // ratio, not the ratio alone; a window with a mouse is never enlarged,
  // and its clicks act on the arrows alone.
  for (const { name, contextOptions, doubleSize, touch } of [
    { name: 'a tablet of one device pixel to the CSS pixel, 1024 × 768', doubleSize: true, touch: true,
      contextOptions: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true } },
    { name: 'a small desktop window, 700 × 430', doubleSize: false, touch: false,
      contextOptions: { viewport: { width: 700, height: 430 }, deviceScaleFactor: 1 } },
  ]) {
    test(`${name}: the window fits, pictures and pointers as the screen needs`, async () => {
      const { context, page } = await openGame(session, { contextOptions });
      try {
        const state = await screenState(page);
        assert.ok(holds(state.screen, state.window), `window ${JSON.stringify(state.window)} inside ${JSON.stringify(state.screen)}`);
        assert.ok(state.scrollWidth <= state.screen.right, 'nothing to scroll sideways to');
        const scale = (state.window.right - state.window.left) / state.windowLayoutSize[0];
        assert.ok(touch ? scale > 1 : scale <= 1, `scale ${scale}`);
        for (const file of state.diceFiles)
          assert.match(file, doubleSize ? /\/vok\d+@2x\.webp$/ : /\/vok\d+\.webp$/);
        assert.deepEqual(state.diceSizes, [[85, 85], [85, 85], [85, 85]], 'either file shows at the size of the simple one');
        // Beside an arrow and on a die's top quarter: a finger presses,
        // a mouse does not; on the arrow both do.
        const arrow = state.arrows[1];
        const [x, y] = centre(arrow);
        const [, dieY] = centre(state.dice[0]);
        const points = [[arrow.right + 8, y, touch ? 2 : null], [centre(state.dice[0])[0], dieY - 15, touch ? 1 : null], [x, y, 2]];
        let dice = await diceShown(page);
        for (const [pointX, pointY, button] of points) {
          const gesture = touch ? () => tapAt(page, [pointX, pointY]) : () => page.mouse.click(pointX, pointY);
          dice = await checkGesture(page, dice, button, gesture, `${touch ? 'a tap' : 'a click'} at ${[pointX, pointY]}`);
        }
      } finally {
        await context.close();
      }
    });
  }

  test('touch: taps never zoom, pinching does, nothing pans nor pulls, a long press on the board selects nothing', async () => {
    const { context, page } = await openGame(session, { contextOptions: phone(screens[1]) });
    try {
      const viewport = await page.getAttribute('meta[name=viewport]', 'content');
      assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, 'pinch zoom is allowed');
      const styles = await page.evaluate(() => ['Command5', 'Option1-5', 'menujeu', 'Image2', 'question-yes', 'new-game']
        .map((id) => {
          // touch-action holds for an element and everything within it.
          const element = document.getElementById(id);
          const touchActions = [];
          for (let node = element; node instanceof Element; node = node.parentElement)
            touchActions.push(getComputedStyle(node).touchAction);
          return [id, touchActions, getComputedStyle(element).userSelect];
        }));
      // Neither manipulation nor pinch-zoom takes double taps; the board
      // takes no panning either.
      for (const [id, touchActions] of styles)
        assert.ok(touchActions.some((value) => ['manipulation', 'pinch-zoom', 'none'].includes(value)), `${id}: no double-tap zoom (${touchActions})`);
      for (const [id, touchActions] of styles.slice(0, 4))
        assert.ok(touchActions.some((value) => value === 'pinch-zoom' || value === 'none'), `${id}: no panning (${touchActions})`);
      assert.deepEqual(await page.evaluate(() => [document.documentElement, document.body].map((element) =>
        getComputedStyle(element).overscrollBehaviorY)), ['none', 'none'], 'no pull-to-refresh, no overscroll');
      for (const [id, , userSelect] of styles.slice(0, 4))
        assert.equal(userSelect, 'none', `${id}: no selection on the board`);

      // A long press on a die: the browser's menu that follows it is
      // refused (the emulation gives the press but not the menu's event,
      // which is sent here as the browser would).
      const die = await page.locator('#Image2').boundingBox();
      const point = { x: die.x + die.width / 2, y: die.y + die.height / 2 };
      const cdp = await context.newCDPSession(page);
      await cdp.send('Input.synthesizeTapGesture', { ...point, duration: 1200, tapCount: 1, gestureSourceType: 'touch' });
      assert.equal(await page.evaluate(() =>
        document.getElementById('Image2').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true }))), false);
      assert.equal(await page.evaluate(() => String(getSelection())), '');
      await page.mouse.click(point.x, point.y);
      assert.equal(await page.evaluate(() =>
        document.getElementById('Image2').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true }))), true,
      'after a mouse click the menu shows');
    } finally {
      await context.close();
    }
  });
});
