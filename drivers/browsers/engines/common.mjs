// What every engine's tab shares.

// Errors seen by the page itself: uncaught errors, unhandled rejections and
// console.error calls, kept in the page for a driver that hears no console
// (WebKit's WebDriver). It must be installed again after each navigation,
// and misses what happened before.
export function installErrorHook() {
  if (window.testErrors)
    return;
  const errors = [];
  window.testErrors = errors;
  window.addEventListener('error', (event) => errors.push(String(event.error ?? event.message)));
  window.addEventListener('unhandledrejection', (event) => errors.push(`unhandled rejection: ${event.reason}`));
  const consoleError = console.error.bind(console);
  console.error = (...parts) => {
    errors.push(parts.join(' '));
    consoleError(...parts);
  };
}

export const errorsSeenByHook = () => window.testErrors ?? [];

// A script whose page unloads while it runs (a click that reloads it) has
// no answer: the next poll asks the new page.
function unlessUnloaded(error) {
  if (error.name === 'NoSuchFrameError' || /unload|navigat/i.test(error.message))
    return undefined;
  throw error;
}

// Completes an engine's tab with waitForFunction(script, argument,
// { timeout }), as the page helpers of game-page.mjs use it: polls
// evaluate() until the script's result is truthy.
export function withWaiting(tab) {
  tab.waitForFunction = async (script, argument, { timeout = 15_000 } = {}) => {
    const deadline = Date.now() + timeout;
    for (;;) {
      const result = await tab.evaluate(script, argument).catch(unlessUnloaded);
      if (result)
        return result;
      if (Date.now() > deadline)
        throw new Error(`still false after ${timeout} ms: ${script}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };
  return tab;
}

// The first tab of a Playwright `context`, and the tabs opened beside it,
// each with the engine's screenshot and network switch for its page; the
// first tab's close closes the context.
export async function firstTabOf(context, waysOfPage) {
  const tabOf = (page, close) => tabOfPage(page, {
    ...waysOfPage(page),
    close,
    openNewTab: async () => {
      const other = await context.newPage();
      return tabOf(other, () => other.close());
    },
  });
  return tabOf(await context.newPage(), () => context.close());
}

// The tab of a Playwright or Puppeteer page, whose calls are alike; the
// engine gives what differs: its screenshot, its network switch, the
// closing of the page's context and a new tab beside this one.
export function tabOfPage(page, { screenshot, goOffline, close, openNewTab }) {
  const errors = [];
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  page.on('pageerror', (error) => errors.push(String(error)));
  return withWaiting({
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    goBack: () => page.goBack(),
    evaluate: (script, argument) => page.evaluate(script, argument),
    click: (selector) => page.click(selector),
    clickAt: (x, y) => page.mouse.click(x, y),
    pressKey: async (keys) => {
      const modifiers = keys.split('+');
      const key = modifiers.pop();
      for (const modifier of modifiers)
        await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      for (const modifier of modifiers.reverse())
        await page.keyboard.up(modifier);
    },
    screenshot,
    goOffline,
    errors: async () => [...errors],
    close,
    openNewTab,
  });
}
