// Reloading the page in the middle of fast tapping, ten times at random moments, loses no frame
// the game had committed and never brings back a torn one.
//
// The page plays on its own (real mouse clicks on the title and on the sword; the driver is only
// asked after a reload, and a page that was asked is reloaded once more before it is tapped
// again). Every document logs, in the tab's session storage (which outlives a reload), what each
// of the store's IndexedDB readwrite transactions writes and whether the browser completed it.
// After a reload the progress must be that of every completed transaction applied, or of those
// and the one still in flight at the reload: anything else lost a commit or kept part of one.
'use strict';
const assert = require('node:assert/strict');
const { SCREEN, command, commands, launch, openGame, run, scratchDir, serve, waitForDriver } = require('./harness');

const RELOADS = 10;
const KEYS = ['__userSwordId', '__userSwordLv', '__remainHammeringCount', '__goldMedal_new'];
// From the tap on the title to the forge: the fade and the loading scene.
const TITLE_TO_FORGE_MS = 6000;

// In every document of the page, before its scripts.
function logCommits(keys) {
  const documents = JSON.parse(sessionStorage.getItem('anvil-test-documents') || '[]');
  const name = `anvil-test-commits-${documents.length}`;
  documents.push(name);
  sessionStorage.setItem('anvil-test-documents', JSON.stringify(documents));
  const log = [];
  const save = () => sessionStorage.setItem(name, JSON.stringify(log));
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (...args) {
    const started = transaction.apply(this, args);
    if (args[1] === 'readwrite') {
      const entry = { writes: {}, cleared: false, completed: false };
      started.anvilTestEntry = entry;
      log.push(entry);
      started.addEventListener('complete', () => {
        entry.completed = true;
        save();
      });
      save();
    }
    return started;
  };
  const wrap = (method, note) => {
    const original = IDBObjectStore.prototype[method];
    IDBObjectStore.prototype[method] = function (...args) {
      const entry = this.transaction.anvilTestEntry;
      if (entry && this.name === 'settings') {
        note(entry, ...args);
        save();
      }
      return original.apply(this, args);
    };
  };
  wrap('put', (entry, record, key) => { if (keys.includes(key)) entry.writes[key] = String(record.v); });
  wrap('delete', (entry, key) => { if (keys.includes(key)) entry.writes[key] = null; });
  wrap('clear', (entry) => { entry.cleared = true; });
}

const progressOf = (state) => Object.fromEntries(KEYS.map((key) => [key, String(state[key])]));
const shown = (progress) => KEYS.map((key) => `${key}=${progress[key]}`).join(' ');

// What the store holds after the log's completed transactions, and after those and the one in
// flight, starting from what it held before.
function outcomes(before, log) {
  const apply = (progress, entry) => {
    assert.ok(!entry.cleared, 'the store was wiped while tapping');
    return { ...progress, ...entry.writes };
  };
  const completed = log.filter((entry) => entry.completed);
  const inFlight = log.filter((entry) => !entry.completed);
  assert.ok(inFlight.length === 0 || (inFlight.length === 1 && log[log.length - 1] === inFlight[0]),
    'one transaction at a time');
  const done = completed.reduce(apply, before);
  return inFlight.length ? [done, apply(done, inFlight[0])] : [done];
}

async function reloadedDriver(page) {
  await page.reload({ waitUntil: 'load' });
  await waitForDriver(page);
}

run(async () => {
  const served = await serve(scratchDir());
  const browser = await launch();
  try {
    const page = await openGame(browser, served.url, { seed: 1, beforeLoad: logCommits, argument: KEYS });
    // No tutorial over the forge; the frames after the write commit it before the first reload.
    await commands(page, ['set __isSkipTutorial_1206 1', 'wait 0.1']);
    await new Promise((resolve) => setTimeout(resolve, 500));
    let before = progressOf(await command(page, 'state'));
    const first = before;
    const canvas = await (await page.$('canvas')).boundingBox();
    const at = (x, y) => [canvas.x + canvas.width * x, canvas.y + canvas.height * (1 - y)];
    assert.equal(Math.round(canvas.width), SCREEN.width);

    for (let round = 1; round <= RELOADS; ++round) {
      await reloadedDriver(page); // a page the driver has not touched plays on its own
      await page.mouse.click(...at(0.5, 0.5), { delay: 30 });
      await new Promise((resolve) => setTimeout(resolve, TITLE_TO_FORGE_MS));
      const tapping = { on: true, taps: 0 };
      const taps = (async () => {
        while (tapping.on) {
          try {
            await page.mouse.click(...at(0.5, 0.45), { delay: 15 });
            tapping.taps++;
          } catch {
            return; // the page went
          }
          await new Promise((resolve) => setTimeout(resolve, 25));
        }
      })();
      const moment = 400 + Math.random() * 2000;
      await new Promise((resolve) => setTimeout(resolve, moment));
      const reloaded = reloadedDriver(page);
      tapping.on = false;
      await reloaded;
      await taps;

      const restored = progressOf(await command(page, 'state'));
      const log = await page.evaluate(() => {
        const documents = JSON.parse(sessionStorage.getItem('anvil-test-documents'));
        return JSON.parse(sessionStorage.getItem(documents[documents.length - 2]) || '[]');
      });
      const possible = outcomes(before, log);
      console.log(`reload ${round} after ${Math.round(moment)} ms of tapping, ${tapping.taps} taps, ` +
        `${log.length} commits: ${shown(restored)}`);
      assert.ok(possible.some((p) => KEYS.every((key) => p[key] === restored[key])),
        `reload ${round}: ${shown(restored)}, where the commits left ${possible.map(shown).join(' or ')}`);
      // Each click is a blow in a frame of its own, and each such frame's writes a commit.
      const commits = log.filter((entry) => entry.completed && entry.writes.__remainHammeringCount !== undefined);
      assert.ok(commits.length >= tapping.taps / 2 - 2,
        `reload ${round}: ${commits.length} commits for ${tapping.taps} blows: the store falls behind the game`);
      before = restored;
    }
    assert.notDeepEqual(before, first, 'the clicks hammered');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await served.stop();
  }
});
