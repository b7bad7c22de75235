// A phone in headless Chromium: Debian's chromium driven by playwright-core, a portrait
// viewport at twice the CSS pixels, real touch events (the page sees a touch screen), and the
// game's read-only probe (the page opened with ?probe) to learn where things are and whether the
// level is won. Every act on the game is a touch.
import { chromium } from 'playwright-core';

export const kViewport = { width: 390, height: 844 };

export async function openPhone() {
  const browser = await chromium.launch({
    executablePath: process.env.BALLROUTE_CHROMIUM || '/usr/bin/chromium',
    // No GPU here: WebGL 2 through SwiftShader, Chromium's software renderer.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  const cdp = await context.newCDPSession(page);
  return { browser, page, cdp, errors };
}

// The driver's reply to "state" or "find", or null before the game runs.
export async function probe(page, command) {
  const reply = await page.evaluate((line) => {
    if (!globalThis.Module || !Module.calledRun) return null;
    return Module.ccall('ballroute_probe', 'string', ['string'], [line]);
  }, JSON.stringify(command));
  return reply === null ? null : JSON.parse(reply);
}

export async function waitFor(page, what, test, timeoutMs) {
  const start = Date.now();
  for (;;) {
    const state = await probe(page, { cmd: 'state' });
    if (state && test(state)) return state;
    if (Date.now() - start > timeoutMs) throw new Error(`no ${what} within ${timeoutMs} ms; last state: ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// Screen fractions ((0, 0) top left) to the page's CSS pixels on the canvas.
export async function toPage(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + x * box.width, y: box.y + y * box.height };
}

export async function nextFrames(page, count = 2) {
  await page.evaluate((n) => new Promise((done) => {
    const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// One finger: down at points[0], through the rest with a frame or two each, up at the last.
export async function touchPath(page, cdp, points) {
  const at = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
  await nextFrames(page);
  for (const p of points.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
    await nextFrames(page);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await nextFrames(page);
}

export async function tap(page, cdp, point) {
  await touchPath(page, cdp, [point]);
}
