// The browser settings store (engine/store/IndexedDbStore) and its lock in headless Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {serve, launch, openPage, waitFor} = require('./harness');

let server;
test.before(async () => { server = await serve(); });
test.after(() => server.close());

const loaded = (page) => waitFor(page, () => window.storeLoaded !== undefined || window.storeRefused);
const command = (page, line) => page.evaluate((l) => JSON.parse(Module.ccall('test_command', 'string', ['string'], [l])), line);
const hex = (text) => Buffer.from(text, 'utf8').toString('hex');
async function saved(page) {
  await page.waitForFunction(
      () => !JSON.parse(Module.ccall('test_command', 'string', ['string'], ['commit'])).unsaved, {polling: 20});
  return command(page, 'get');
}
const kinds = (state) => state.events.map((e) => e.kind);
const NotSaving = 4, SavingAgain = 5, Warning = 8, DiskFull = 1;

// Each readwrite transaction the store starts carries the frame committed last; its completion
// is the frame a reload must keep at least.
function watchCompletedFrames() {
  window.durableFrame = 0;
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode, options) {
    const t = transaction.call(this, names, mode, options);
    const frame = window.committedFrame;
    if (mode === 'readwrite')
      t.addEventListener('complete', () => { window.durableFrame = Math.max(window.durableFrame, frame); });
    return t;
  };
}

test('a reload or a closed tab at any moment keeps every completed frame, never part of one', async () => {
  const browser = await launch();
  try {
    let page = await openPage(browser, server.url + '/store.html', {beforeLoad: watchCompletedFrames});
    await loaded(page);
    assert.equal(await page.evaluate(() => window.storeLoaded), 0);
    let highest = 0;
    for (let round = 0; round < 10; ++round) {
      await command(page, 'run');
      await new Promise((r) => setTimeout(r, 30 + Math.random() * 400));
      const durable = await page.evaluate(() => window.durableFrame);
      if (round % 3 === 2) {
        await page.close();
        page = await openPage(browser, server.url + '/store.html', {beforeLoad: watchCompletedFrames});
      } else {
        await page.reload();
      }
      await loaded(page);
      const frame = await page.evaluate(() => window.storeLoaded);
      assert.notEqual(frame, -1, `round ${round}: the keys of one frame disagree`);
      assert.ok(frame >= durable, `round ${round}: frame ${frame} loaded, ${durable} had completed`);
      highest = Math.max(highest, frame);
    }
    assert.ok(highest > 10, `the frames went on (${highest})`);
  } finally {
    await browser.close();
  }
});

test('a second tab is refused with the notice of a second copy, and starts once the first is gone', async () => {
  for (const withoutWebLocks of [false, true]) {
    const beforeLoad = withoutWebLocks ? () => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined}) : undefined;
    const browser = await launch();
    try {
      const first = await openPage(browser, server.url + '/store.html', {beforeLoad});
      await loaded(first);
      assert.equal(await first.evaluate(() => !!window.storeRefused), false);
      const second = await openPage(browser, server.url + '/store.html', {beforeLoad});
      await loaded(second);
      assert.equal(await second.evaluate(() => !!window.storeRefused), true, 'without Web Locks: ' + withoutWebLocks);
      assert.equal(await second.evaluate(() => Module.anvilStore.db), null);
      const notice = await second.$eval('#anvil-notice', (e) => e.innerText);
      assert.match(notice, /이미 실행 중입니다/);
      assert.match(notice, /이 저장 파일로 게임이 이미 실행 중입니다:\nIndexedDB anvil \(http:\/\/127\.0\.0\.1:\d+\)/);
      await first.close();
      await second.reload();
      await loaded(second);
      assert.equal(await second.evaluate(() => !!window.storeRefused), false);
    } finally {
      await browser.close();
    }
  }
});

test('values and the kept copy come back byte for byte; deleting all and dropping the copy stay done', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server.url + '/store.html');
    await loaded(page);
    const odd = Buffer.from([0, 0xff, 0xc3, 0x28]).toString('hex') + hex('망치와 모루');
    for (const line of ['int min -2147483648', 'float nan nan', 'float negzero -0', 'float tiny 1e-45',
                        `string ${hex('키 ')}${odd} ${odd}`, 'string empty', 'keep', 'int min 7', 'delete tiny'])
      await command(page, line);
    const before = await saved(page);
    await page.reload();
    await loaded(page);
    const after = await command(page, 'get');
    assert.deepEqual(after.values, before.values);
    assert.deepEqual(after.kept, before.kept);
    assert.ok(after.kept[hex('tiny')] && !after.values[hex('tiny')]);
    assert.equal(after.values[hex('min')], 7);
    assert.deepEqual(after.kept[hex('nan')], {f: 'nan'});
    assert.deepEqual(after.values[hex('negzero')], {f: '-0x0p+0'});

    await command(page, 'delete-all');
    await command(page, 'drop');
    await command(page, 'int only 1');
    await saved(page);
    await page.reload();
    await loaded(page);
    const cleared = await command(page, 'get');
    assert.deepEqual(cleared.values, {[hex('only')]: 1});
    assert.equal(cleared.kept, null);
  } finally {
    await browser.close();
  }
});

test('without a usable IndexedDB the game plays in memory and says progress is not saved', async () => {
  const cases = {
    'no IndexedDB': () => Object.defineProperty(window, 'indexedDB', {get: () => undefined}),
    // A store a newer game made: left as it is.
    'a newer store': () => {
      const request = indexedDB.open('anvil', 7);
      request.onupgradeneeded = () => request.result.createObjectStore('future').put('mine', 'k');
      request.onsuccess = () => request.result.close();
    },
  };
  for (const [name, beforeLoad] of Object.entries(cases)) {
    const browser = await launch();
    try {
      const page = await openPage(browser, server.url + '/store.html', {beforeLoad});
      await loaded(page);
      const state = await command(page, 'int a 3');
      assert.deepEqual(kinds(state), [NotSaving], name);
      assert.equal(state.persistent, false);
      assert.equal(state.unsaved, true);
      assert.equal(state.values[hex('a')], 3);
      if (name === 'a newer store') {
        const kept = await page.evaluate(() => new Promise((resolve) => {
          indexedDB.open('anvil').onsuccess = (e) => {
            const db = e.target.result;
            db.transaction('future').objectStore('future').get('k').onsuccess = (g) => resolve([db.version, g.target.result]);
          };
        }));
        assert.deepEqual(kept, [7, 'mine']);
      }
    } finally {
      await browser.close();
    }
  }
});

test('records that are no settings are left alone; a failing commit is told and its writes go into the next', async () => {
  const browser = await launch();
  try {
    let page = await openPage(browser, server.url + '/blank.html');
    await page.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('anvil', 1);
      request.onupgradeneeded = () => {
        const db = request.result;
        const settings = db.createObjectStore('settings');
        settings.put({t: 9, v: 'odd'}, 'bad');
        settings.put({t: 2, v: '키'}, 'wide'); // strings are kept one character a byte
        db.createObjectStore('kept');
      };
      request.onsuccess = () => { request.result.close(); resolve(); };
    }));
    await page.close();
    const full = () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.full) throw new DOMException('the quota is used up', 'QuotaExceededError');
        return put.apply(this, args);
      };
    };
    page = await openPage(browser, server.url + '/store.html', {beforeLoad: full});
    await loaded(page);
    let state = await command(page, 'get');
    assert.deepEqual(kinds(state), [Warning]);
    assert.deepEqual(state.values, {});

    await page.evaluate(() => { window.full = true; });
    await command(page, 'int a 1');
    await command(page, 'commit');
    state = await command(page, 'commit');
    assert.deepEqual(kinds(state).slice(1), [NotSaving]);
    assert.equal(state.events[1].cause, DiskFull);
    assert.equal(state.unsaved, true);
    await command(page, 'int b 2');
    await page.evaluate(() => { window.full = false; });
    state = await saved(page);
    assert.deepEqual(kinds(state).slice(1), [NotSaving, SavingAgain]);
    await page.reload();
    await loaded(page);
    assert.deepEqual((await command(page, 'get')).values, {[hex('a')]: 1, [hex('b')]: 2});
    const bad = await page.evaluate(() => new Promise((resolve) => {
      Module.anvilStore.db.transaction('settings').objectStore('settings').get('bad').onsuccess = (e) => resolve(e.target.result);
    }));
    assert.deepEqual(bad, {t: 9, v: 'odd'});
  } finally {
    await browser.close();
  }
});
