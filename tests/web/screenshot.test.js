// The forge in the browser looks as the native game draws it: the same script, the page's canvas
// against the native headless screenshot, the same picture within a small tolerance (the frames
// the page draws after the script move its glow and idle motion a little).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { PNG } = require('pngjs');
const { SCREEN, commands, launch, native, openGame, run, scratchDir, serve } = require('./harness');
const { FORGE } = require('./scripts');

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
    native([...FORGE, `screenshot ${nativeShot}`], ['--memory-store', '--seed', '1']);
    const page = await openGame(browser, served.url, { seed: 1 });
    await commands(page, FORGE);
    // The script's last frame on the canvas: the page draws it in its next animation frame.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const canvas = await page.$('canvas');
    const box = await canvas.boundingBox();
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
