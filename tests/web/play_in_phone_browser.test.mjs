// The browser build on a phone: the page loads in headless Chromium with a phone's viewport and
// touch screen, level 1 (the tutorial) is won by touch alone, and the progress is still there
// after the page is loaded again; and what the page does where the browser gives it less: no
// IndexedDB, a second tab, a GPU taken away, an option it does not know. BALLROUTE_WEB_SITE
// names the built site (build-web/site); BALLROUTE_WEB_SHOT, if set, is where a picture of the
// level mid-run goes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite } from './serve_site.mjs';
import { openPhone, probe, waitFor, toPage, touchPath, tap } from './phone_page.mjs';

const site = process.env.BALLROUTE_WEB_SITE;
const kPageFiles = ['index.html', 'ballroute.js', 'ballroute.wasm', 'ballroute.data'];
const kLoadMs = 60000;
const kRunMs = 120000;
const kSnapMs = 15000;

// The site served and a phone opened on it, both closed when the test ends.
async function openServedPhone(t) {
  const { server, url } = await serveSite(site);
  const phone = await openPhone();
  t.after(async () => {
    await phone.browser.close();
    server.close();
  });
  return { url, ...phone };
}

const levelShown = (state) => state.ready && state.level && state.level.parts.length > 0;

// Points along an arc round `centre` from `from`, turning clockwise on screen by `degrees`.
function arc(centre, from, degrees, steps) {
  const radius = Math.hypot(from.x - centre.x, from.y - centre.y);
  const start = Math.atan2(from.y - centre.y, from.x - centre.x);
  return Array.from({ length: steps + 1 }, (_, i) => {
    const angle = start + (degrees * Math.PI) / 180 * (i / steps);
    return { x: centre.x + radius * Math.cos(angle), y: centre.y + radius * Math.sin(angle) };
  });
}

test('the game plays in a phone browser', { skip: !site && 'BALLROUTE_WEB_SITE is not set', timeout: 300000 }, async (t) => {
  const bytes = kPageFiles.map((name) => statSync(join(site, name)).size);
  t.diagnostic(`page size: ${bytes.reduce((a, b) => a + b, 0)} bytes (${kPageFiles.map((n, i) => `${n} ${bytes[i]}`).join(', ')})`);
  const { url, page, cdp, errors } = await openServedPhone(t);

  await t.test('the game loads', async () => {
    const start = Date.now();
    await page.goto(url + '?probe');
    const state = await waitFor(page, 'level', levelShown, kLoadMs);
    t.diagnostic(`first interactive level after ${Date.now() - start} ms`);
    assert.equal(state.level.path, 'levels/easy/Tutorial1');
    assert.ok(await page.evaluate(() => Module.browserStorage.loaded), 'the browser storage was read');
  });

  await t.test('level 1 is won by touch', async () => {
    // The tutorial's arm turns about its middle; its touch point lies on the arm. About 50
    // degrees clockwise, and the part snaps to the solved 135.
    const pivot = await probe(page, { cmd: 'find', object: 'Arm' });
    const handle = await probe(page, { cmd: 'find', object: 'Touch' });
    assert.ok(pivot.found && handle.found, 'the arm and its touch point are on the level');
    const centre = await toPage(page, pivot.screen);
    const from = await toPage(page, handle.screen);
    await touchPath(page, cdp, arc(centre, from, 50, 12));
    // The part eases onto its snap over a few frames, however slowly this machine draws them.
    let state = await waitFor(page, 'arm at 135 after the drag', (s) => s.level.parts[0].value === 135, kSnapMs);
    assert.ok(state.shown.includes('GoButton'), 'Go is offered once the level is solved');

    const go = await probe(page, { cmd: 'find', object: 'GoButton' });
    await tap(page, cdp, await toPage(page, go.screen));
    await waitFor(page, 'balls', (s) => s.level.ballsFired > 0, kRunMs);
    if (process.env.BALLROUTE_WEB_SHOT) await page.screenshot({ path: process.env.BALLROUTE_WEB_SHOT });
    state = await waitFor(page, 'win', (s) => s.level.completed, kRunMs);
    assert.equal(state.level.failed, false);
    assert.equal(state.level.captured, state.level.ballCount, 'every ball reached the hole');
    // The first touch let the page's audio start; the run's sounds went through Web Audio.
    assert.ok(await page.evaluate(() => Module.webAudio.started > 0), 'sounds played');
  });

  await t.test('the progress is still there after a reload', async () => {
    // A commit reaches IndexedDB a moment after it is made; a reload before that is the page
    // being closed mid-save, which this test does not ask about.
    await page.waitForFunction(() => Module.browserStorage.saves > 0 && Module.browserStorage.idle(), null, { timeout: kLoadMs });
    await page.reload();
    const state = await waitFor(page, 'level', levelShown, kLoadMs);
    assert.equal(state.level.number, 2, 'the next level is where the player left off');
    assert.ok(state.coins > 0, 'the coins won are kept');
  });

  assert.deepEqual(errors, [], 'the page reported no errors');
});

test('without IndexedDB the game says progress will not be saved', { skip: !site && 'BALLROUTE_WEB_SITE is not set', timeout: 120000 }, async (t) => {
  const { url, page } = await openServedPhone(t);
  // Storage turned off for the site: the browser has no IndexedDB to give.
  await page.addInitScript(() => Object.defineProperty(globalThis, 'indexedDB', { value: undefined }));
  await page.goto(url + '?probe');
  await waitFor(page, 'level', levelShown, kLoadMs);
  const notice = await probe(page, { cmd: 'find', object: 'storeNotice' });
  assert.ok(notice.found && notice.active, 'the notice is shown');
  assert.match(notice.text, /progress will not be saved/);
});

test('a page option the game does not know is named on the page', { skip: !site && 'BALLROUTE_WEB_SITE is not set', timeout: 120000 }, async (t) => {
  const { url, page } = await openServedPhone(t);
  await page.goto(url + '?fixed-clok');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('ballroute:'), null, { timeout: kLoadMs });
  assert.equal(await page.locator('#status').textContent(), 'ballroute: unknown option --fixed-clok');
});

test("a second tab does not save over the first one's progress", { skip: !site && 'BALLROUTE_WEB_SITE is not set', timeout: 120000 }, async (t) => {
  const { url, page } = await openServedPhone(t);
  await page.goto(url + '?probe');
  await waitFor(page, 'level', levelShown, kLoadMs);
  await page.waitForFunction(() => Module.browserStorage.saves > 0 && Module.browserStorage.idle(), null, { timeout: kLoadMs });
  const second = await page.context().newPage();
  await second.goto(url + '?probe');
  await waitFor(second, 'level', levelShown, kLoadMs);
  // It plays from the saved file, as from a file that cannot be written.
  const notice = await probe(second, { cmd: 'find', object: 'storeNotice' });
  assert.ok(notice.found && notice.active, 'the second tab says its progress will not be saved');
  assert.match(notice.text, /cannot be written/);
  assert.equal((await probe(page, { cmd: 'find', object: 'storeNotice' })).found, false, 'the first tab saves as before');
});

test('a page whose GPU was taken away starts again from the saved progress', { skip: !site && 'BALLROUTE_WEB_SITE is not set', timeout: 120000 }, async (t) => {
  const { url, page, errors } = await openServedPhone(t);
  await page.goto(url + '?probe');
  await waitFor(page, 'level', levelShown, kLoadMs);
  const started = await page.evaluate(() => performance.timeOrigin);
  await page.evaluate(() => {
    const lose = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 200);
  });
  await page.waitForFunction((before) => performance.timeOrigin !== before, started, { timeout: kLoadMs });
  const state = await waitFor(page, 'level', levelShown, kLoadMs);
  assert.equal(state.level.number, 1);
  assert.deepEqual(errors, []);
});
