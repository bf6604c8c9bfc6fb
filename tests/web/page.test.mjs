// The browser build in headless Chromium: the page loads and plays as the desktop build does,
// keeps its progress in the browser's storage, and takes two-finger touch.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { Chromium } from './support/Chromium.mjs';
import { readPng } from './support/Png.mjs';
import { desktopGame, gameUrl, requireSite, siteFolder } from './support/Site.mjs';
import { serveSite } from '../../scripts/serve-web.mjs';

const kRun = { seed: 1, gun: 2, ads: 'demo', 'ad-seconds': 1 };
const kMinute = 60_000;

let browser;
const servers = [];

// A server of its own for each test: a new origin, so a new, empty browser storage.
async function freshSite() {
  const site = await serveSite(siteFolder);
  servers.push(site);
  return site;
}

// The game has started its frames.
const started = (page) => page.waitForLine(/Playing in the browser/, kMinute, '"Playing in the browser"');

before(async () => {
  requireSite();
  browser = await Chromium.launch();
});

after(async () => {
  if (browser) await browser.close();
  await Promise.all(servers.map((s) => s.close()));
});

describe('the page plays the game', () => {
  test('the autopilot wins Mission 1 with the desktop build\'s report, and the win is saved', async () => {
    const site = await freshSite();
    const page = await browser.newPage({ width: 1920, height: 1080 });
    // The desktop build's headless run draws for 1920x1080, so the page's canvas is fixed to that.
    await page.goto(gameUrl(site.url, { autoplay: 'play', levels: 1, ...kRun, report: 'console', steps: 8,
      size: '1920x1080', 'no-sound': '' }));
    const line = await page.waitForLine(/^Autopilot report: /, 5 * kMinute, 'with the autopilot report');
    const webReport = JSON.parse(line.replace(/^Autopilot report: /, ''));
    await page.waitFor('window.seaguardExitCode === 0', kMinute, 'the page game ending with code 0');

    const data = mkdtempSync(join(tmpdir(), 'seaguard-desktop-'));
    try {
      const report = join(data, 'report.json');
      execFileSync(desktopGame, ['--headless', '--autoplay', 'play', '--levels', '1', ...Object.entries(kRun).flatMap(
        ([k, v]) => [`--${k}`, String(v)]), '--report', report, '--data-dir', data, '--quiet'], { stdio: 'ignore' });
      const desktopReport = JSON.parse(readFileSync(report, 'utf8'));
      // Fixed 1/60 s steps make even the game-time figures (gameSeconds) the same; they are the
      // report's only timing fields.
      assert.deepEqual(webReport, desktopReport);
    } finally {
      rmSync(data, { recursive: true, force: true });
    }
    assert.equal(webReport.levels[0].outcome, 'won');

    // What the player sees at the end is the game: sky above sea, and a drawn home screen.
    const picture = readPng(await page.screenshot());
    const colours = new Set();
    let pageBackground = 0;
    const brightness = [0, 0];
    let samples = 0;
    for (let y = 0; y < picture.height; y += 8) {
      for (let x = 0; x < picture.width; x += 8) {
        const [r, g, b] = picture.pixel(x, y);
        colours.add(`${r >> 3},${g >> 3},${b >> 3}`);
        if (Math.abs(r - 0x0b) + Math.abs(g - 0x2a) + Math.abs(b - 0x44) < 6) pageBackground += 1;
        brightness[y < picture.height / 2 ? 0 : 1] += r + g + b;
        samples += 1;
      }
    }
    assert.ok(colours.size > 60, `the screenshot has only ${colours.size} colours: a blank or error page`);
    assert.ok(pageBackground < samples / 4, 'the screenshot is mostly the bare page behind the canvas');
    assert.notEqual(Math.round(brightness[0] / 1000), Math.round(brightness[1] / 1000));

    // Progress survives a reload: the level counter the win saved is read back from storage.
    await page.goto(gameUrl(site.url, { 'no-sound': '' }));
    await started(page);
    assert.equal(await page.evaluate('seaguard.savedInt("LevelNumber", -1)'), 1);
    await page.close();
  });

  test('one thumb holds fire while another finger drags and turns the gun', async () => {
    const site = await freshSite();
    const page = await browser.newPage({ width: 844, height: 390, mobile: true });
    // Past Mission 1 the tutorial is over, so the mission starts at the play control.
    await page.goto(gameUrl(site.url, { seed: 1, gun: 0, mission: 2, ads: 'none', 'no-sound': '' }));
    await started(page);
    const play = await page.waitFor('seaguard.control("TapToPlay")', kMinute, 'the play control');
    await page.touch('touchStart', [{ id: 1, ...play }]);
    await page.touch('touchEnd', []);
    const fire = await page.waitFor('seaguard.control("MousDownCalled", "press")', kMinute, 'the fire control');
    await new Promise((resolve) => setTimeout(resolve, 500));

    await page.touch('touchStart', [{ id: 1, ...fire }]);
    const before = await page.evaluate('seaguard.view()');
    const thumb = { id: 1, ...fire };
    const finger = { id: 2, x: 300, y: 200 };
    await page.touch('touchStart', [thumb, finger]);
    for (let step = 1; step <= 12; ++step) {
      await page.touch('touchMove', [thumb, { ...finger, x: finger.x + step * 15 }]);
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
    const turned = await page.evaluate('seaguard.view()');
    const stillHeld = await page.evaluate('seaguard.control("MousDownCalled", "press") !== null');
    await page.touch('touchEnd', [thumb]);
    await page.touch('touchEnd', []);
    assert.ok(stillHeld, 'the fire control went away while the thumb held it');
    const yaw = Math.abs(((turned.yaw - before.yaw + 540) % 360) - 180);
    assert.ok(yaw > 1, `the gun turned ${yaw.toFixed(2)} degrees for a 180-pixel drag while fire was held`);
    await page.close();
  });
});

describe('the save in the browser\'s storage', () => {
  // Writes the save record the way the page keeps it (or a damaged one) from a page of the
  // same origin that does not run the game.
  async function writeRecord(page, site, makeBytes) {
    await page.goto(site.url + 'no-such-page');
    await page.evaluate(`new Promise((resolve, reject) => {
      const request = indexedDB.open('seaguard', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('save');
      request.onsuccess = () => {
        const store = request.result.transaction('save', 'readwrite').objectStore('save');
        const old = store.get('prefs');
        old.onsuccess = () => {
          const saved = old.result || { db: new Uint8Array(0), wal: new Uint8Array(0) };
          const damaged = (${makeBytes})(new Uint8Array(saved.db), new Uint8Array(saved.wal));
          const put = store.put({ ...damaged, time: Date.now() }, 'prefs');
          put.onsuccess = () => resolve();
          put.onerror = () => reject(put.error);
        };
      };
      request.onerror = () => reject(request.error);
    })`);
  }

  const damages = [
    // (db, wal) => the record's damaged database file and write-ahead log.
    { name: 'bytes that are no database',
      bytes: '() => ({ db: new Uint8Array(8192).map((_, i) => (i * 131 + 7) & 0xff), wal: new Uint8Array(0) })' },
    { name: 'a save cut off inside its header, its log kept', bytes: '(db, wal) => ({ db: db.slice(0, 60), wal })' },
    { name: 'a save whose pages were overwritten, its log kept',
      bytes: '(db, wal) => { const d = db.slice(); d.fill(0x5a, 100, d.length); return { db: d, wal }; }' },
  ];
  for (const damage of damages) {
    test(`${damage.name} start from defaults with a warning`, async () => {
      const site = await freshSite();
      const page = await browser.newPage();
      // A real save first: the level counter of Mission 6 and its tutorial done.
      await page.goto(gameUrl(site.url, { mission: 6, ads: 'none', 'no-sound': '' }));
      await started(page);
      await page.waitFor('seaguard.savedInt("LevelNumber", -1) === 5 && seaguard.storedCount() > 0', kMinute);
      await writeRecord(page, site, damage.bytes);
      await page.goto(gameUrl(site.url, { ads: 'none', 'no-sound': '' }));
      await page.waitForLine(/WARNING.*damaged|was damaged .*starting with defaults/, kMinute, 'warning of the damaged save');
      await started(page);
      assert.equal(await page.evaluate('seaguard.savedInt("LevelNumber", -1)'), -1);
      await page.close();
    });
  }

  test('a second tab plays without saving and leaves the first one\'s progress alone', async () => {
    const site = await freshSite();
    const first = await browser.newPage();
    await first.goto(gameUrl(site.url, { mission: 4, ads: 'none', 'no-sound': '' }));
    await started(first);
    const second = await browser.newPage();
    await second.goto(gameUrl(site.url, { mission: 9, ads: 'none', 'no-sound': '' }));
    await second.waitForLine(/open in another tab/, kMinute, 'the other-tab warning');
    await started(second);
    assert.equal(await second.evaluate('seaguard.savedInt("LevelNumber", -1)'), 8, 'the second tab plays Mission 9');
    await second.close();
    await first.close();
    const later = await browser.newPage();
    await later.goto(gameUrl(site.url, { ads: 'none', 'no-sound': '' }));
    await started(later);
    assert.equal(await later.evaluate('seaguard.savedInt("LevelNumber", -1)'), 3);
    await later.close();
  });

  test('a full storage quota tells the player progress is not saved, and play goes on', async () => {
    const site = await freshSite();
    const page = await browser.newPage();
    await page.send('Storage.overrideQuotaForOrigin', { origin: site.url.replace(/\/$/, ''), quotaSize: 1 });
    await page.goto(gameUrl(site.url, { mission: 3, ads: 'none', 'no-sound': '' }));
    await page.waitForLine(/Cannot save progress in the browser's storage \(QuotaExceededError/, kMinute, 'the quota error');
    // The game's own notice follows the save problem, as on a full disk.
    await page.waitForLine(/progress not saved: the disk is full/, kMinute, 'the game\'s save problem');
    await started(page);
    const frames = await page.evaluate('new Promise((resolve) => requestAnimationFrame(() => resolve(true)))');
    assert.ok(frames);
    assert.equal(await page.evaluate('seaguard.savedInt("LevelNumber", -1)'), 2, 'the game plays on with its progress in memory');
    await page.send('Storage.overrideQuotaForOrigin', { origin: site.url.replace(/\/$/, '') });
    await page.close();
  });
});
