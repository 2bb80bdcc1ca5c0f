// Reloading the page in the middle of fast tapping, ten times at random moments, loses no frame
// the game had committed and never brings back a torn one: after each reload the progress is
// that of the end of some frame before it, and at least that of the frame before the last
// commit that the browser had completed.
//
// Each document records, in the tab's session storage (which outlives a reload), the progress at
// the end of every frame, and at the completion of each readwrite transaction the frame before
// it: a commit at the end of a frame holds at least that frame's predecessor. The taps are real
// mouse clicks on the forge.
'use strict';
const assert = require('node:assert/strict');
const { command, commands, launch, openGame, run, scratchDir, serve, waitForDriver } = require('./harness');

const RELOADS = 10;
const KEYS = ['__userSwordId', '__userSwordLv', '__remainHammeringCount', '__goldMedal_new'];

// Sword, level, then blows done on it: larger is further.
function compareProgress(a, b) {
  return a.__userSwordId - b.__userSwordId || a.__userSwordLv - b.__userSwordLv ||
    b.__remainHammeringCount - a.__remainHammeringCount;
}

// In every document of the page; recording starts with startRecording().
function recorder(keys) {
  let latest = null;
  const samples = [];
  const sample = () => {
    const state = JSON.parse(globalThis.anvil.command('state'));
    latest = {};
    for (const key of keys) latest[key] = state[key];
    samples.push(latest);
    sessionStorage.setItem('anvil-test-samples', JSON.stringify(samples));
  };
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (...args) {
    const started = transaction.apply(this, args);
    const before = latest;
    if (args[1] === 'readwrite' && before)
      started.addEventListener('complete', () => sessionStorage.setItem('anvil-test-durable', JSON.stringify(before)));
    return started;
  };
  globalThis.startRecording = () => {
    const frame = () => {
      sample();
      requestAnimationFrame(frame);
    };
    sample();
    requestAnimationFrame(frame);
    addEventListener('pagehide', sample);
  };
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
    const page = await openGame(browser, served.url, { seed: 1, beforeLoad: recorder, argument: KEYS });
    await command(page, 'set __isSkipTutorial_1206 1');
    await toTheForge(page);
    const box = await (await page.$('canvas')).boundingBox();
    const anvil = { x: box.x + box.width * 0.5, y: box.y + box.height * (1 - 0.45) };
    const first = await command(page, 'state');
    let restoredBefore = first;
    const shown = (s) => KEYS.map((key) => `${key}=${s[key]}`).join(' ');

    for (let round = 1; round <= RELOADS; ++round) {
      await page.evaluate(() => globalThis.startRecording());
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
      const [samples, durable] = await page.evaluate(() => {
        const kept = [sessionStorage.getItem('anvil-test-samples'), sessionStorage.getItem('anvil-test-durable')];
        sessionStorage.clear();
        return kept.map((text) => JSON.parse(text));
      });
      console.log(`reload ${round} after ${Math.round(moment)} ms and ${tapping.taps} taps: ${shown(restored)}`);
      assert.ok(durable, `reload ${round}: no commit completed while the page was tapped`);
      assert.ok(compareProgress(restored, durable) >= 0,
        `reload ${round}: ${shown(restored)} lost the committed frame ${shown(durable)}`);
      assert.ok(samples.some((s) => KEYS.every((key) => s[key] === restored[key])),
        `reload ${round}: ${shown(restored)} is the end of no frame (torn); the last was ${shown(samples.pop())}`);
      assert.ok(compareProgress(restored, restoredBefore) >= 0, `reload ${round}: older than after the reload before`);
      restoredBefore = restored;
      await toTheForge(page);
    }
    assert.ok(compareProgress(restoredBefore, first) > 0, 'the clicks hammered');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await served.stop();
  }
});
