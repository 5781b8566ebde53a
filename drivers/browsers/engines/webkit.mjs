// WebKitGTK through its WebDriver (webkit2gtk-driver's WebKitWebDriver) and
// selenium-webdriver. WebKitGTK's MiniBrowser has no headless mode: it runs
// on the private X server that the suite's run script starts (DISPLAY). The
// driver runs with LANG=C.UTF-8, so that the page meets the language tag "C"
// that WebKit then reports.
//
// Every engine module exports launchEngine({ backForwardCache = true }),
// which starts the engine with its back/forward cache or without it, and
// resolves to
//   { name, openTab(), close() }
// and a tab is
//   goto(url), reload(),      navigate and wait for the load event
//   goBack()
//   evaluate(script, arg)     run a function in the page, resolve to its
//                             (awaited, JSON-like) result
//   click(selector)           a real mouse click at the element's centre
//   clickAt(x, y)             a real mouse click at a point of the viewport,
//                             whatever lies there
//   pressKey(keys)            a real key press: 'Escape', ' ', 'o', and with
//                             modifiers held: 'Alt+o', 'Shift+Tab', ...
//   screenshot()              the viewport as a PNG Buffer, one pixel per
//                             device pixel
//   goOffline()               cut what the engine can cut of the network
//   errors()                  console errors and uncaught errors so far
//   openNewTab()              a new tab of the same browser, beside this one
//   close()
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { connect, createServer } from 'node:net';
import { once } from 'node:events';
import { errorsSeenByHook, installErrorHook, withWaiting } from './common.mjs';

const require = createRequire(import.meta.url);
const { Builder, By, Key, Origin } = require('selenium-webdriver');

// A click once the element can take it, as Playwright waits for: just after
// a navigation WebKit may still report an element as not interactable.
// Bounded to five seconds.
async function clickWhenInteractable(driver, selector) {
  for (let attempt = 0; ; ++attempt) {
    try {
      return await (await driver.findElement(By.css(selector))).click();
    } catch (error) {
      if (error.name !== 'ElementNotInteractableError' || attempt >= 50)
        throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
}

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const keys = {
  Escape: Key.ESCAPE, Enter: Key.ENTER, Tab: Key.TAB, Alt: Key.ALT, Shift: Key.SHIFT,
  ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
};

// A key pressed with `modifiers` held, as 'Alt+o' names it.
function pressKeys(driver, names) {
  const modifiers = names.split('+').map((name) => keys[name] ?? name);
  const key = modifiers.pop();
  let actions = driver.actions();
  for (const modifier of modifiers)
    actions = actions.keyDown(modifier);
  actions = actions.sendKeys(key);
  for (const modifier of modifiers.reverse())
    actions = actions.keyUp(modifier);
  return actions.perform();
}

// The X display the run script started; WebKit shows nowhere without one.
function privateDisplay() {
  if (!process.env.DISPLAY)
    throw new Error('WebKitGTK needs an X display: run the suite through tests/system/browsers/run');
  return process.env.DISPLAY;
}

async function freePort() {
  const server = createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  return port;
}

// Waits, bounded, until something listens on `port`.
async function waitForListener(port, child) {
  for (let attempt = 0; attempt < 100; ++attempt) {
    if (child.exitCode !== null)
      throw new Error(`WebKitWebDriver left with status ${child.exitCode}`);
    const connected = await new Promise((resolve) => {
      const socket = connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (connected)
      return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`WebKitWebDriver does not listen on port ${port}`);
}

export async function launchEngine({ backForwardCache = true } = {}) {
  const display = privateDisplay();
  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const stop = () => driverProcess.kill();
  // The driver does not outlive the tests, however they end.
  process.once('exit', stop);
  let driver;
  try {
    await waitForListener(port, driverProcess);
    driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation', `--enable-page-cache=${backForwardCache}`] },
      })
      .build();
  } catch (error) {
    stop();
    throw error;
  }
  // One browser window for every tab: each test's site has an origin
  // (a port) of its own, so nothing of one visit reaches the next.
  const evaluate = (script, argument) => driver.executeScript(script, argument);
  const afterNavigation = () => evaluate(installErrorHook);
  return {
    name: 'WebKit',
    async openTab() {
      return tabIn(await driver.getWindowHandle(), () => driver.get('about:blank'));
    },
    async close() {
      try {
        await driver.quit();
      } finally {
        stop();
      }
    },
  };

  // The tab of the driver's window `handle`: the driver acts on one window
  // at a time, the last one opened or switched to.
  function tabIn(handle, close) {
    return withWaiting({
      goto: async (url) => { await driver.get(url); await afterNavigation(); },
      reload: async () => { await driver.navigate().refresh(); await afterNavigation(); },
      goBack: async () => { await driver.navigate().back(); await afterNavigation(); },
      evaluate,
      click: (selector) => clickWhenInteractable(driver, selector),
      clickAt: (x, y) => driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).click().perform(),
      pressKey: (names) => pressKeys(driver, names),
      screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
      // No network switch in this driver: the tests stop the server.
      goOffline: async () => {},
      errors: () => evaluate(errorsSeenByHook),
      close,
      openNewTab: async () => {
        await driver.switchTo().newWindow('tab');
        return tabIn(await driver.getWindowHandle(), async () => {
          await driver.close();
          await driver.switchTo().window(handle);
        });
      },
    });
  }
}
