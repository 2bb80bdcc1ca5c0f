// The game in the browser plays as the native one: the same script from the title with the same
// seed gives the same answer to every line, the whole player state at the end included.
'use strict';
const assert = require('node:assert/strict');
const { commands, launch, native, openGame, run, scratchDir, serve } = require('./harness');
const { PLAY } = require('./scripts');

// Frame numbers count the frames the page drew before the script began.
function withoutFrames(answer) {
  return JSON.parse(JSON.stringify(answer, (key, value) => (key === 'frame' ? undefined : value)));
}

run(async () => {
  const served = await serve(scratchDir());
  const browser = await launch();
  try {
    const page = await openGame(browser, served.url, { seed: 1 });
    const inBrowser = (await commands(page, PLAY)).map(withoutFrames);
    const natively = native(PLAY, ['--memory-store', '--seed', '1']).map(withoutFrames);
    const state = inBrowser[inBrowser.length - 1];
    assert.equal(state.__userSkillID_01Lv, 1, 'a skill was bought');
    assert.ok(state.__remainHammeringCount < 100 || state.__userSwordLv > 0, 'the taps hammered');
    assert.deepEqual(inBrowser, natively);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await served.stop();
  }
});
