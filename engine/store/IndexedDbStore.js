// The settings store in the browser, before the game's main() runs (linked with --pre-js): takes
// the store's lock, so that a second tab of the same game is refused, then reads the whole store
// from IndexedDB. engine/store/IndexedDbStore.cpp takes what it read and writes each commit as one
// readwrite transaction. Module.anvilStoreName names the database (default "anvil").
//
// Module.anvilStore.status is then one of:
//   'open'        the lock is held and the store read: settings and kept hold its records
//   'in-use'      another tab of the game holds the lock; nothing was opened
//   'unavailable' no IndexedDB here (private mode, storage off, a newer store): reason says why
(function () {
  'use strict';
  // A reload can start before the page it replaces has let go of the lock: a request that is not
  // granted within this wait is another tab's.
  const kLockWaitMs = 1500;
  const kVersion = 1;

  const name = Module['anvilStoreName'] || 'anvil';
  const store = {
    name: name,
    label: 'IndexedDB ' + name + ' (' + ((typeof location !== 'undefined' && location.origin) || '?') + ')',
    status: 'loading',
    reason: '',
    cause: '',
    db: null,
    settings: [], // [key, type, value]: type 0 int, 1 float, 2 string; keys and strings as byte strings
    kept: null, // the same for the kept copy, or null
    skipped: [], // descriptions of records that are not settings, left where they are
    transaction: null, // the commit in flight: {done, error}
  };
  Module['anvilStore'] = store;

  function heldLock() {
    if (typeof navigator !== 'undefined' && navigator.locks) {
      return new Promise(function (resolve) {
        const abort = new AbortController();
        const timer = setTimeout(function () { abort.abort(); }, kLockWaitMs);
        navigator.locks.request('anvil-store:' + name, {signal: abort.signal}, function () {
          clearTimeout(timer);
          resolve(true);
          return new Promise(function () {}); // held for the life of the page
        }).catch(function (e) {
          clearTimeout(timer);
          if (e && e.name === 'AbortError') return resolve(false);
          console.warn('anvil: the store lock cannot be taken (' + e + '); playing without it');
          resolve(true);
        });
      });
    }
    // Without Web Locks (a page served over plain HTTP to another host): the tabs ask each other.
    if (typeof BroadcastChannel === 'undefined') return Promise.resolve(true);
    return new Promise(function (resolve) {
      const channel = new BroadcastChannel('anvil-store:' + name);
      let holding = false;
      channel.onmessage = function (event) {
        if (event.data === 'held?' && holding) channel.postMessage('held');
        if (event.data === 'held' && !holding) {
          channel.close();
          resolve(false);
        }
      };
      channel.postMessage('held?');
      setTimeout(function () {
        holding = true;
        resolve(true);
      }, kLockWaitMs / 5);
    });
  }

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser keeps no IndexedDB here');
      const request = indexedDB.open(name, kVersion);
      request.onupgradeneeded = function () {
        const db = request.result;
        for (const storeName of ['settings', 'kept'])
          if (!db.objectStoreNames.contains(storeName)) db.createObjectStore(storeName);
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { console.warn('anvil: waiting for an older page to close the store'); };
    });
  }

  // Keys and strings are kept one character a byte.
  function isBytes(text) {
    return typeof text === 'string' && /^[\x00-\xff]*$/.test(text);
  }

  function isSetting(type, value) {
    if (type === 0) return typeof value === 'number' && (value | 0) === value;
    if (type === 1) return typeof value === 'number';
    return type === 2 && isBytes(value);
  }

  function asRecords(keys, values, where) {
    const records = [];
    for (let i = 0; i < keys.length; ++i) {
      const record = values[i];
      if (isBytes(keys[i]) && record && isSetting(record.t, record.v))
        records.push([keys[i], record.t, record.v]);
      else store.skipped.push(where + ' record ' + JSON.stringify(String(keys[i])) + ' is no setting');
    }
    return records;
  }

  function readAll(db) {
    return new Promise(function (resolve, reject) {
      const transaction = db.transaction(['settings', 'kept'], 'readonly');
      const settings = transaction.objectStore('settings');
      const kept = transaction.objectStore('kept');
      const got = {};
      settings.getAllKeys().onsuccess = function (e) { got.keys = e.target.result; };
      settings.getAll().onsuccess = function (e) { got.values = e.target.result; };
      kept.get('copy').onsuccess = function (e) { got.kept = e.target.result; };
      transaction.oncomplete = function () {
        store.settings = asRecords(got.keys, got.values, 'settings');
        const copy = got.kept;
        if (copy !== undefined) {
          if (Array.isArray(copy))
            store.kept = asRecords(copy.map(function (r) { return r && r[0]; }),
                                   copy.map(function (r) { return r && {t: r[1], v: r[2]}; }), 'kept copy');
          else store.skipped.push('the kept copy is no copy of settings');
        }
        resolve();
      };
      transaction.onabort = function () { reject(transaction.error); };
    });
  }

  function unavailable(e) {
    store.status = 'unavailable';
    store.reason = (e && e.message) || String(e);
    store.cause = e && e.name === 'QuotaExceededError' ? 'full' : '';
    if (store.db) store.db.close();
    store.db = null;
  }

  function load() {
    return heldLock().then(function (held) {
      if (!held) {
        store.status = 'in-use';
        return;
      }
      return openDatabase().then(function (db) {
        store.db = db;
        // Another page asks to change the store's layout: this one lets go rather than block it.
        db.onversionchange = function () { db.close(); };
        return readAll(db);
      }).then(function () {
        store.status = 'open';
        // Else the browser may clear the store to make room for other sites: asked, not awaited.
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
      });
    }).catch(unavailable);
  }

  if (!Module['preRun']) Module['preRun'] = [];
  else if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    addRunDependency('anvil-store');
    load().then(function () { removeRunDependency('anvil-store'); });
  });
})();
