// Reloading the page in the middle of fast tapping, ten times at random moments, loses no frame
// the game had committed and never brings back a torn one: after each reload the progress is
// that of the end of some frame before it, and no older than the frames of a moment before it.
//
// Every frame the page records the game's progress in the tab's session storage, which outlives a
// reload, and once more as the page goes; the taps are real mouse clicks on the forge.
'use strict';
const assert = require('node:assert/strict');
const { command, commands, launch, openGame, run, scratchDir, serve, waitForDriver } = require('./harness');

const RELOADS = 10;
// A frame's writes reach the browser's storage within a few milliseconds; this is the margin.
const COMMIT_MARGIN_MS = 1000;
const KEYS = ['__userSwordId', '__userSwordLv', '__remainHammeringCount', '__goldMedal_new'];

// Sword, level, then blows done on it: larger is further.
function compareProgress(a, b) {
  return a.__userSwordId - b.__userSwordId || a.__userSwordLv - b.__userSwordLv ||
    b.__remainHammeringCount - a.__remainHammeringCount;
}

// In the page: each frame's progress, with its time, kept in session storage.
function record(keys) {
  const samples = [];
  const sample = () => {
    const state = JSON.parse(globalThis.anvil.command('state'));
    const progress = { at: Date.now() };
    for (const key of keys) progress[key] = state[key];
    samples.push(progress);
    if (samples.length > 2000) samples.shift();
    sessionStorage.setItem('anvil-test-samples', JSON.stringify(samples));
  };
  const frame = () => {
    sample();
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  addEventListener('pagehide', sample);
}

async function toTheForge(page) {
  await commands(page, ['tap 0.5 0.5', 'wait 5']);
  const runtime = (await command(page, 'state')).runtime;
  assert.equal(runtime.currentPage, 'REINFORCE', 'on the forge');
}

run(async () => {
  const served = await serve(scratchDir());
  const browser = await launch();
  try {
    const page = await openGame(browser, served.url, { seed: 1 });
    await command(page, 'set __isSkipTutorial_1206 1');
    await toTheForge(page);
    const box = await (await page.$('canvas')).boundingBox();
    const anvil = { x: box.x + box.width * 0.5, y: box.y + box.height * (1 - 0.45) };
    const first = await command(page, 'state');
    let restoredBefore = first;

    for (let round = 1; round <= RELOADS; ++round) {
      await page.evaluate(record, KEYS);
      const tapping = { on: true, taps: 0 };
      const taps = (async () => {
        while (tapping.on) {
          try {
            await page.mouse.click(anvil.x, anvil.y, { delay: 15 });
            tapping.taps++;
          } catch {
            return; // the page went
          }
          await new Promise((resolve) => setTimeout(resolve, 25));
        }
      })();
      const moment = 400 + Math.random() * 2000;
      await new Promise((resolve) => setTimeout(resolve, moment));
      const reloaded = page.reload({ waitUntil: 'load' });
      tapping.on = false;
      await reloaded;
      await taps;
      await waitForDriver(page);

      const restored = await command(page, 'state');
      const samples = JSON.parse(await page.evaluate(() => sessionStorage.getItem('anvil-test-samples')));
      const last = samples[samples.length - 1];
      const same = (a, b) => KEYS.every((key) => a[key] === b[key]);
      const shown = (s) => KEYS.map((key) => `${key}=${s[key]}`).join(' ');
      console.log(`reload ${round} after ${Math.round(moment)} ms and ${tapping.taps} taps: ${shown(restored)}`);
      const settled = samples.filter((s) => s.at <= last.at - COMMIT_MARGIN_MS).pop() || samples[0];
      assert.ok(compareProgress(restored, settled) >= 0,
        `reload ${round}: ${shown(restored)} lost the frame of ${COMMIT_MARGIN_MS} ms before (${shown(settled)})`);
      assert.ok(samples.some((s) => same(s, restored)),
        `reload ${round}: ${shown(restored)} is the end of no frame (torn); the last frame was ${shown(last)}`);
      assert.ok(compareProgress(restored, restoredBefore) >= 0, `reload ${round}: older than after the reload before`);
      restoredBefore = restored;
      await page.evaluate(() => sessionStorage.removeItem('anvil-test-samples'));
      await toTheForge(page);
    }
    assert.ok(compareProgress(restoredBefore, first) > 0, 'the clicks hammered');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await served.stop();
  }
});
