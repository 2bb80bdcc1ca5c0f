// The game in the browser plays as the native one: the same script from the title with the same
// seed gives the same answer to every line, the whole player state at the end included.
'use strict';
const assert = require('node:assert/strict');
const {command, commands, launch, native, openGame, run, scratchDir, serve} = require('./harness');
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
    // The page drew the title on its own until the driver took over; the native game draws as many
    // frames first (its script starts after the first).
    const before = (await command(page, 'state')).runtime.frame;
    const inBrowser = (await commands(page, PLAY)).map(withoutFrames);
    const natively =
        native([`frames ${before - 1}`, ...PLAY], ['--memory-store', '--seed', '1']).slice(1).map(withoutFrames);
    const state = inBrowser[inBrowser.length - 1];
    assert.equal(state.__userSkillID_01Lv, 1, 'a skill was bought');
    assert.ok(state.__remainHammeringCount < 100 || state.__userSwordLv > 0, 'the taps hammered');
    // The first line whose answers differ tells where the two games parted.
    const parted = inBrowser.findIndex((answer, i) => JSON.stringify(answer) !== JSON.stringify(natively[i]));
    if (parted >= 0) assert.deepEqual(inBrowser[parted], natively[parted], `line ${parted + 1}: ${PLAY[parted]}`);
    assert.equal(inBrowser.length, natively.length);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await served.stop();
  }
});
