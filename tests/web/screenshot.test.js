// The forge in the browser looks as the native game draws it: from the same player state, a tap
// on the title and five seconds later, the page's canvas against the native headless screenshot,
// the same picture within a small tolerance (the page plays on its own in real time, so its glow,
// snow and idle motion stand a little apart).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { PNG } = require('pngjs');
const { SCREEN, commands, launch, native, openGame, run, scratchDir, serve, waitForDriver } = require('./harness');
const { FORGE_STATE } = require('./scripts');

// Pixels whose colour differs by more than this in a channel count as different…
const CHANNEL_TOLERANCE = 48;
// …and at most this share of them may.
const DIFFERENT_SHARE = 0.02;

// The share of pixels that differ, the two pictures of the same size.
function differentShare(a, b) {
  assert.deepEqual([a.width, a.height], [b.width, b.height], 'the pictures have the same size');
  let different = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
      Math.abs(a.data[i + 2] - b.data[i + 2]));
    if (d > CHANNEL_TOLERANCE) different++;
  }
  return different / (a.width * a.height);
}

run(async () => {
  const work = scratchDir();
  const out = process.env.ANVIL_TEST_OUT || work;
  const served = await serve(work);
  const browser = await launch();
  try {
    const nativeShot = path.join(out, 'forge-native.png');
    native([...FORGE_STATE, 'tap 0.5 0.5', 'wait 5', `screenshot ${nativeShot}`], ['--memory-store', '--seed', '1']);
    const page = await openGame(browser, served.url, { seed: 1 });
    // The state goes in through the driver; the page, reloaded, then plays on its own, drawing
    // each frame as a player sees it.
    await commands(page, FORGE_STATE);
    await new Promise((resolve) => setTimeout(resolve, 500)); // the page's next frames commit it
    await page.reload({ waitUntil: 'load' });
    await waitForDriver(page);
    const canvas = await page.$('canvas');
    const box = await canvas.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { delay: 30 });
    await new Promise((resolve) => setTimeout(resolve, 5000));
    assert.deepEqual([Math.round(box.width), Math.round(box.height)], [SCREEN.width, SCREEN.height],
      'the game area fills the 9:16 viewport');
    const browserShot = path.join(out, 'forge-browser.png');
    await canvas.screenshot({ path: browserShot });
    const share = differentShare(PNG.sync.read(fs.readFileSync(browserShot)), PNG.sync.read(fs.readFileSync(nativeShot)));
    console.log(`${(share * 100).toFixed(2)} % of the pixels differ (${browserShot} against ${nativeShot})`);
    assert.ok(share <= DIFFERENT_SHARE, `more than ${DIFFERENT_SHARE * 100} % of the pixels differ`);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await served.stop();
  }
});
