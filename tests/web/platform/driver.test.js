// anvil.command (apps/anvil/WebDriverBinding) in headless Chromium against the native headless
// driver: the same lines give the same JSON text, the same errors, and settle waits for the page's
// transfers. ANVIL names the native game (default build/dev/apps/anvil/anvil); the page is the
// browser build's driver.js in PAGES.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const {pagesDir, serve, launch, openPage, waitFor} = require('./harness');

const anvil = process.env.ANVIL || path.join(__dirname, '../../../build/dev/apps/anvil/anvil');
const built = fs.existsSync(path.join(pagesDir, 'driver.js')) && fs.existsSync(anvil);
const options = (cloud) => ['--memory-store', '--seed', '7', '--start-scene', 'Main', '--cloud-url', cloud];

// The native answers to a script: its lines of JSON, its errors, its exit status. Not spawned
// synchronously: the cloud service it may talk to lives in this process.
async function headless(lines, cloud) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'anvil-driver-'));
  const script = path.join(dir, 'script.txt');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const game = spawn(anvil, ['--headless', ...options(cloud), '--script', script],
                     {env: {...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy'}});
  let stdout = '', stderr = '';
  game.stdout.on('data', (d) => { stdout += d; });
  game.stderr.on('data', (d) => { stderr += d; });
  const status = await new Promise((resolve) => game.on('close', resolve));
  fs.rmSync(dir, {recursive: true, force: true});
  return {answers: stdout.split('\n').filter(Boolean), errors: stderr, status};
}

let server, cloud, browser;
test.before(async () => {
  if (!built) return;
  server = await serve();
  // A cloud service that takes its time and then refuses: a transfer for settle to wait for.
  cloud = http.createServer((request, response) => {
    request.resume();
    setTimeout(() => response.writeHead(503, {'Access-Control-Allow-Origin': '*'}).end(), 300);
  });
  await new Promise((r) => cloud.listen(0, '127.0.0.1', r));
  cloud.url = `http://127.0.0.1:${cloud.address().port}`;
  browser = await launch();
});
test.after(async () => {
  if (!built) return;
  await browser.close();
  server.close();
  cloud.close();
});

async function gamePage({words = options(cloud.url), ready = true} = {}) {
  const query = words.map(encodeURIComponent).join('&');
  const page = await openPage(browser, `${server.url}/driver.html?${query}`);
  await waitFor(page, () => window.driverReady, {timeout: 30000});
  assert.equal(await page.evaluate(() => window.driverReady), ready, page.logs.join('\n'));
  return page;
}

// What the page answers for a line: its text, or the error it throws.
const answer = (page, line) => page.evaluate(async (l) => {
  try {
    return {text: await anvil.command(l)};
  } catch (e) {
    return {error: e.message, exitCode: e.exitCode, name: e.name};
  }
}, line);

const play = [
  'state', 'press "Tutorial Close"', 'wait 0.5', 'buttons',
  ...Array(20).fill('tap 0.5 0.45'), 'get __goldMedal_new', 'frames 30',
  'call Func.ChangePage 1', 'wait 0.5', 'buttons', 'press "Skill Buy 1"', 'text txtMedalAmount',
  'set __isOnBgmSound 0', 'get __isOnBgmSound', 'active "Page Button Skill"', 'key escape', 'swipe left',
  'touch 0.2 0.5 0.8 0.5 0.3', '# a comment', '', 'state',
];

test('the same lines answer the same JSON text as the headless driver', {skip: !built && 'no browser build'}, async () => {
  const native = await headless(play, cloud.url);
  assert.equal(native.status, 0, native.errors);
  const page = await gamePage();
  const answers = [];
  for (const line of play) {
    const got = await answer(page, line);
    assert.equal(got.error, undefined, `${line}: ${got.error}`);
    if (got.text !== '') answers.push(got.text);
    else assert.ok(line === '' || line.startsWith('#'), `${line} answered nothing`);
  }
  assert.deepEqual(answers, native.answers);
  await page.close();
});

test('a line that cannot be carried out throws the driver\'s message and exit status', {skip: !built && 'no browser build'}, async () => {
  const page = await gamePage();
  for (const line of ['nosuch 1', 'tap 2 0.5', 'expect __isOnBgmSound 0', 'set "unclosed', 'get nosuchkey']) {
    const native = await headless([line], cloud.url);
    const message = native.errors.match(/^script:1: (.*)$/m);
    assert.ok(message, native.errors);
    const got = await answer(page, line);
    assert.deepEqual([got.error, got.exitCode, got.name], [message[1], native.status, 'AnvilScriptError'], line);
  }
  assert.equal((await answer(page, 'frames 1\nframes 1')).exitCode, 2);
  await page.close();
});

test('settle waits for the page\'s transfers and answers as the driver does', {skip: !built && 'no browser build'}, async () => {
  const lines = ['press "Tutorial Close"', 'call Func.ChangePage 5', 'wait 0.5', 'press "Option Cloud Save"',
                 'wait 0.5', 'press btnSaveData'];
  const native = await headless([...lines, 'settle', 'get __saveDataKey'], cloud.url);
  assert.equal(native.status, 0, native.errors);
  const page = await gamePage();
  for (const line of lines) await answer(page, line);
  const before = JSON.parse((await answer(page, 'frames 0')).text).frame;
  const settling = page.evaluate(() => anvil.command('settle'));
  assert.equal((await answer(page, 'frames 1')).error, 'error: a settle is still under way');
  const settled = JSON.parse(await settling);
  const nativeSettled = JSON.parse(native.answers.at(-2));
  assert.deepEqual([settled.settle, settled.transfers], [true, 0]);
  assert.deepEqual([nativeSettled.settle, nativeSettled.transfers], [true, 0]);
  assert.ok(settled.frame > before + 5, `frames ran while the answer came: ${before} → ${settled.frame}`);
  assert.equal((await answer(page, 'get __saveDataKey')).text, native.answers.at(-1));
  await page.close();
});

test('the game keeps its progress in the browser store across a reload, and a second tab is refused', {skip: !built && 'no browser build'}, async () => {
  const words = options(cloud.url).filter((w) => w !== '--memory-store');
  const page = await gamePage({words});
  await answer(page, 'press "Tutorial Close"');
  for (let i = 0; i < 10; ++i) await answer(page, 'tap 0.5 0.45');
  const before = await answer(page, 'get __goldMedal_new');
  assert.notEqual(JSON.parse(before.text).value, '0');
  const second = await gamePage({words, ready: 'refused'});
  assert.match(await second.$eval('#anvil-notice', (e) => e.innerText), /이미 실행 중입니다/);
  await second.close();
  await page.reload();
  await waitFor(page, () => window.driverReady, {timeout: 30000});
  assert.deepEqual(await answer(page, 'get __goldMedal_new'), before);
  await page.close();
});
