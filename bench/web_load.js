#!/usr/bin/env node
// The browser build's first load from loopback, as scripts/web serves it: the time from the
// navigation to the title's first frame (the page's `anvil` driver appears once it is drawn),
// each run in a fresh browser context (an empty cache and no stored progress), and what the page
// downloads, compressed as nginx sends it.
//
//   scripts/web --build
//   NODE_PATH="$(tests/web/install)/node_modules" bench/web_load.js [--runs N]
'use strict';
const { bench } = require('../tests/web/harness');

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 7;

// In the page: the moment of the first animation frame after which the driver is there.
function markFirstFrame() {
  const look = () => {
    if (globalThis.anvil) globalThis.firstFrameAt = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function load(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
  const urls = new Map();
  const bytes = new Map(); // file → bytes on the wire, headers aside
  cdp.on('Network.responseReceived', (event) => urls.set(event.requestId, new URL(event.response.url).pathname));
  cdp.on('Network.loadingFinished', (event) => {
    const file = urls.get(event.requestId);
    if (file) bytes.set(file, event.encodedDataLength);
  });
  await page.evaluateOnNewDocument(markFirstFrame);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => globalThis.firstFrameAt !== undefined, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => globalThis.firstFrameAt);
  await context.close();
  return { firstFrame, bytes };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

bench(async (browser, served) => {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await load(browser, served.url));
  const times = results.map((r) => r.firstFrame);
  console.log(`first frame of the title, cold cache: median ${median(times).toFixed(0)} ms ` +
    `(${runs} runs, ${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)} ms)`);
  const { bytes } = results[results.length - 1];
  let total = 0;
  for (const [file, size] of [...bytes].sort((a, b) => b[1] - a[1])) {
    console.log(`  ${file}: ${(size / 1e6).toFixed(2)} MB`);
    total += size;
  }
  const game = [...bytes].filter(([file]) => /\.(wasm|data)$/.test(file)).reduce((sum, [, size]) => sum + size, 0);
  console.log(`download: ${(game / 1e6).toFixed(2)} MB of wasm and data, ${(total / 1e6).toFixed(2)} MB in all`);
});
