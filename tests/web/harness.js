// What the browser tests share: the page served as scripts/web serves it (nginx and anvil-cloud
// on loopback), Debian's Chromium driven by puppeteer-core, the game's driver on the page
// (`anvil.command(LINE)`) and the native headless game for comparison.
//
// Environment (CTest sets it): ANVIL the native game, ANVIL_CLOUD the service (default: the one
// web-serve finds), ANVIL_WEB_DIR the browser build (default build/web; its index.html is the
// page), ANVIL_CHROMIUM the browser, NODE_PATH the packages of tests/web/install.
'use strict';
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');

const ROOT = path.resolve(__dirname, '../..');
const CHROMIUM = process.env.ANVIL_CHROMIUM || '/usr/bin/chromium';
const WEB_DIR = process.env.ANVIL_WEB_DIR || path.join(ROOT, 'build/web');
// The game's logical screen; the page at this viewport and a pixel ratio of 1 draws it 1:1.
const SCREEN = { width: 720, height: 1280 };

const SKIPPED = 77;

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIPPED);
}

function requireEnvironment() {
  if (!fs.existsSync(CHROMIUM)) skip(`no ${CHROMIUM}`);
  if (!fs.existsSync(path.join(WEB_DIR, 'index.html'))) skip(`no browser build at ${WEB_DIR} (scripts/web --build)`);
}

function scratchDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'anvil-web-test-'));
  process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// scripts/lib/web-serve on a free port with a database of its own: { url, stop() }.
async function serve(work) {
  const cloud = process.env.ANVIL_CLOUD ? ['--cloud', process.env.ANVIL_CLOUD] : [];
  const child = spawn(path.join(ROOT, 'scripts/lib/web-serve'),
    ['--web', WEB_DIR, '--port', '0', ...cloud, '--database', `sqlite:${work}/records.db`],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const url = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error(`web-serve exited ${code}: ${errors}`)));
  });
  const stopped = new Promise((resolve) => child.once('exit', resolve));
  process.on('exit', () => child.kill('SIGKILL'));
  return {
    url,
    async stop() {
      child.kill('SIGTERM');
      await stopped;
    },
  };
}

async function launch() {
  const puppeteer = require('puppeteer-core');
  return puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: ['--headless=new', '--no-sandbox'],
      defaultViewport: {...SCREEN, deviceScaleFactor: 1},
  });
}

// A page of the game with the given seed, once its driver is there (after the first frame);
// what the page logs as an error is kept in page.errors. `beforeLoad(argument)` runs in every
// document of the page before the page's own scripts.
async function openGame(browser, url, { seed = 1, page = null, beforeLoad = null, argument } = {}) {
  page = page || await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, argument);
  if (!page.errors) {
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(String(error)));
    page.on('console', (message) => {
      if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) page.errors.push(message.text());
    });
    // The browser asks for an icon the page does not have; anything else missing is a fault.
    page.on('response', (response) => {
      if (response.status() >= 400 && !response.url().endsWith('/favicon.ico'))
        page.errors.push(`${response.status()} ${response.url()}`);
    });
  }
  await page.goto(`${url}?seed=${seed}`, { waitUntil: 'load' });
  await waitForDriver(page);
  return page;
}

async function waitForDriver(page) {
  try {
    await page.waitForFunction(() => typeof globalThis.anvil?.command === 'function', { timeout: 60000 });
  } catch (error) {
    throw new Error(`no anvil.command on the page (${error.message}); the page said: ${page.errors.join('\n')}`);
  }
}

// Runs driver lines on the page one after the other with no frame of the page's own between
// them (as the native driver runs a script; only a `settle` waits, as its answer does), and
// returns their answers. A line the driver refuses throws.
async function commands(page, lines) {
  const answers = await page.evaluate(async (all) => {
    const texts = [];
    for (const line of all) {
      try {
        let answer = globalThis.anvil.command(line);
        if (typeof answer !== 'string') answer = await answer;
        texts.push(answer);
      } catch (error) {
        return { refused: line, message: String(error.message || error) };
      }
    }
    return texts;
  }, lines);
  if (!Array.isArray(answers)) throw new Error(`the page's driver refused '${answers.refused}': ${answers.message}`);
  return answers.map((text) => JSON.parse(text));
}

async function command(page, line) {
  return (await commands(page, [line]))[0];
}

// The native headless game on the same lines: its answers, in order.
function native(lines, args = []) {
  if (!process.env.ANVIL || !fs.existsSync(process.env.ANVIL)) throw new Error('ANVIL names no program');
  const result = spawnSync(process.env.ANVIL, ['--headless', ...args, '--script', '-'], {
    input: lines.join('\n') + '\n',
    encoding: 'utf8',
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
    maxBuffer: 64 << 20,
  });
  if (result.status !== 0) throw new Error(`native game exited ${result.status}: ${result.stderr}`);
  return result.stdout.split('\n').filter((line) => line.trim()).map((line) => JSON.parse(line));
}

// Runs a test body, prints its outcome and exits with CTest's meaning of the status.
function run(body) {
  requireEnvironment();
  body().then(() => {
    console.log('passed');
    process.exit(0);
  }, (error) => {
    console.log(`FAILED: ${error && error.stack ? error.stack : error}`);
    process.exit(1);
  });
}

// Runs a benchmark's body with the page served and a browser open, closes both and exits: 0 when
// the body finished, 1 (with the error) when it threw.
function bench(body) {
  (async () => {
    requireEnvironment();
    const served = await serve(scratchDir());
    const browser = await launch();
    try {
      await body(browser, served);
    } finally {
      await browser.close();
      await served.stop();
    }
    process.exit(0);
  })().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = { ROOT, SCREEN, WEB_DIR, bench, command, requireEnvironment, commands, launch, native, openGame, run, scratchDir, serve, waitForDriver };
