// The browser build's page load and size: headless Chromium (software WebGL) opens the page
// ROUNDS times, each in a fresh profile, and the time from the start of the navigation to the
// first frame of the home screen (the frame that logs "Home screen shown") is printed, median
// and range; then the site's download size, as served and gzipped.
//   node bench/page-load.mjs [ROUNDS]      (build the site first: scripts/build.sh --web)
import { readFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { serveSite } from '../scripts/serve-web.mjs';
import { Chromium } from '../tests/web/support/Chromium.mjs';
import { requireSite, siteFolder } from '../tests/web/support/Site.mjs';

const rounds = Number(process.argv[2] || 5);
requireSite();
const site = await serveSite(siteFolder);
const times = [];
// To the boot scene's first frame, before its loading bar runs.
const firstFrames = [];
for (let round = 0; round < rounds; ++round) {
  const browser = await Chromium.launch();
  const page = await browser.newPage({ width: 1280, height: 720 });
  let shownAt = 0;
  let firstFrameAt = 0;
  const stop = browser.listen((m) => {
    if (m.method !== 'Runtime.consoleAPICalled') return;
    const said = (pattern) => m.params.args.some((a) => pattern.test(String(a.value)));
    if (!firstFrameAt && said(/Playing in the browser/)) firstFrameAt = m.params.timestamp;
    if (!shownAt && said(/Home screen shown/)) shownAt = m.params.timestamp;
  });
  await page.goto(`${site.url}?no-sound&ads=none`);
  await page.waitForLine(/Home screen shown/, 60_000);
  stop();
  const origin = await page.evaluate('performance.timeOrigin');
  times.push((shownAt - origin) / 1000);
  firstFrames.push((firstFrameAt - origin) / 1000);
  await browser.close();
}
await site.close();
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`machine load (1, 5, 15 min): ${loadavg().map((l) => l.toFixed(1)).join(' ')}; ${cpus().length} cores`);
console.log(`page load to the home screen's first frame: median ${median.toFixed(2)} s of ${rounds} ` +
  `(${times[0].toFixed(2)}-${times[times.length - 1].toFixed(2)} s)`);
firstFrames.sort((a, b) => a - b);
console.log(`page load to the boot scene's first frame: median ${firstFrames[Math.floor(rounds / 2)].toFixed(2)} s`);
let plain = 0;
let gzipped = 0;
for (const file of ['index.html', 'page.js', 'seaguard.js', 'seaguard.wasm', 'seaguard.data']) {
  const bytes = readFileSync(join(siteFolder, file));
  const packed = gzipSync(bytes, { level: 9 }).length;
  plain += bytes.length;
  gzipped += packed;
  console.log(`  ${file.padEnd(14)} ${(bytes.length / 1e6).toFixed(2).padStart(6)} MB  gzipped ${(packed / 1e6).toFixed(2).padStart(6)} MB`);
}
console.log(`site: ${(plain / 1e6).toFixed(2)} MB, gzipped ${(gzipped / 1e6).toFixed(2)} MB`);
