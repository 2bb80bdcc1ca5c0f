// The cloud save between the browser and the desktop: a save made in the browser (through the
// page's own origin, nginx passing it to anvil-cloud) restores in the native game, and a save of
// the native game restores in the browser.
'use strict';
const assert = require('node:assert/strict');
const { command, commands, launch, native, openGame, run, scratchDir, serve } = require('./harness');

const MAX_MEDALS = '18446744073709551615';

const TO_THE_OPTIONS = ['set __isSkipTutorial_1206 1', 'tap 0.5 0.5', 'wait 5', 'call Func.ChangePage 5', 'wait 0.5'];

// The key as the game shows it, which is how a player types it back.
const grouped = (key) => key.match(/.{1,5}/g).join(' ');

function nativeGame(url, lines) {
  return native(['press "Tutorial Close"', ...lines],
    ['--memory-store', '--seed', '1', '--start-scene', 'Main', '--cloud-url', url.replace(/\/$/, '')]);
}

async function value(page, key) {
  return (await command(page, `get ${key}`)).value;
}

run(async () => {
  const served = await serve(scratchDir());
  const browser = await launch();
  try {
    // Browser → native.
    const saver = await openGame(browser, served.url, { seed: 1 });
    const answers = await commands(saver, [`set __goldMedal_new ${MAX_MEDALS}`, 'set __userSwordId 9',
      ...TO_THE_OPTIONS, 'press "Option Cloud Save"', 'wait 0.5', 'press btnSaveData', 'settle',
      'get __saveDataKey']);
    const key = answers[answers.length - 1].value;
    assert.match(key, /^[a-z2-7]{20}$/);
    // The native driver checks the values itself: a JSON number this large is beyond JavaScript's.
    nativeGame(served.url, ['call Func.ChangePage 5', 'wait 0.5', 'press "Option Cloud Load"', 'wait 0.5',
      'tap 0.5 0.539', `type input "${grouped(key).toUpperCase()}"`, 'press btnDataLoad', 'settle', 'wait 0.3',
      'press "Restore Confirm"', 'expect __userSwordId 9', `expect __goldMedal_new ${MAX_MEDALS}`]);

    // Native → browser, on a browser profile of its own.
    const saved = nativeGame(served.url, ['set __userSwordId 14', 'set __gem 77', 'call Func.ChangePage 5', 'wait 0.5',
      'press "Option Cloud Save"', 'wait 0.5', 'press btnSaveData', 'settle', 'get __saveDataKey']);
    const nativeKey = saved[saved.length - 1].value;
    assert.match(nativeKey, /^[a-z2-7]{20}$/);
    const context = await browser.createBrowserContext();
    const loader = await openGame(browser, served.url, { seed: 1, page: await context.newPage() });
    await commands(loader, [...TO_THE_OPTIONS, 'press "Option Cloud Load"', 'wait 0.5', 'tap 0.5 0.539',
      `type input "${grouped(nativeKey)}"`, 'press btnDataLoad', 'settle', 'wait 0.3', 'press "Restore Confirm"']);
    assert.equal(await value(loader, '__userSwordId'), 14);
    assert.equal(await value(loader, '__gem'), 77);
    assert.deepEqual([...saver.errors, ...loader.errors], []);
  } finally {
    await browser.close();
    await served.stop();
  }
});
