#!/usr/bin/env node
// The browser build's frame on the forge under steady play: 15 taps a second (real mouse clicks on
// the sword) for SECONDS, timing with performance.now() each of the game's animation-frame
// callbacks, which run the whole frame (input, update, drawing the canvas) on the page's thread.
//
//   scripts/web --build
//   NODE_PATH="$(tests/web/install)/node_modules" bench/web_frame.js [--seconds N]
'use strict';
const { bench, command, commands, openGame, waitForDriver } = require('../tests/web/harness');

const seconds = Number(process.argv[process.argv.indexOf('--seconds') + 1]) || 20;
const TAPS_PER_SECOND = 15;

// In the page, before its scripts: every animation-frame callback timed.
function timeFrames() {
  const request = window.requestAnimationFrame.bind(window);
  globalThis.frameTimes = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    globalThis.frameTimes.push(performance.now() - start);
  });
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];

bench(async (browser, served) => {
  const page = await openGame(browser, served.url, { seed: 1, beforeLoad: timeFrames });
  // No tutorial; then the page, reloaded, plays on its own (a driven page leaves its frames to
  // the driver): a tap on the title, and the forge.
  await commands(page, ['set __isSkipTutorial_1206 1']);
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.reload({ waitUntil: 'load' });
  await waitForDriver(page);
  const box = await (await page.$('canvas')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { delay: 30 });
  await new Promise((resolve) => setTimeout(resolve, 6000));
  await page.evaluate(() => { globalThis.frameTimes = []; });
  const start = Date.now();
  for (let tap = 0; tap < seconds * TAPS_PER_SECOND; ++tap) {
    const due = start + (tap * 1000) / TAPS_PER_SECOND;
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, due - Date.now())));
    await page.mouse.click(box.x + box.width * 0.5, box.y + box.height * 0.55, { delay: 10 });
  }
  const times = (await page.evaluate(() => globalThis.frameTimes)).sort((a, b) => a - b);
  if (times.length === 0) throw new Error('the page drew no animation frame');
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  const state = await command(page, 'state');
  if (state.runtime.currentPage !== 'REINFORCE') throw new Error('not on the forge');
  console.log(`${times.length} frames in ${seconds} s at ${TAPS_PER_SECOND} taps/s ` +
    `(sword ${state.__userSwordId} level ${state.__userSwordLv}, ${state.__remainHammeringCount} blows left)`);
  console.log(`frame: median ${percentile(times, 0.5).toFixed(2)} ms, mean ${mean.toFixed(2)} ms, ` +
    `p95 ${percentile(times, 0.95).toFixed(2)} ms, p99 ${percentile(times, 0.99).toFixed(2)} ms, ` +
    `max ${times[times.length - 1].toFixed(2)} ms`);
});
