// What the platform pages' tests share: a loopback server for the built pages and a headless
// Chromium of its own profile. PAGES names the folder the pages were built into (default
// build/web-cmake/web-platform-tests, where build-pages and the browser build put them); CHROMIUM the
// browser (default /usr/bin/chromium).
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const pagesDir = path.resolve(process.env.PAGES || path.join(__dirname, '../../../build/web-cmake/web-platform-tests'));
const types = {'.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html; charset=utf-8'};

// Serves the built pages; NAME.html without a file of that name is a bare page loading NAME.js.
// `handle(request, response)` may answer other paths first (returning true).
function serve(handle) {
  const server = http.createServer((request, response) => {
    if (handle && handle(request, response)) return;
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(pagesDir, path.normalize(name));
    if (!file.startsWith(pagesDir + path.sep)) return response.writeHead(404).end();
    fs.readFile(file, (error, body) => {
      if (error && name.endsWith('.html')) {
        body = `<!doctype html><meta charset="utf-8"><title>${name}</title><body>` +
               `<script src="${path.basename(name, '.html')}.js"></script>`;
        error = null;
      }
      if (error) return response.writeHead(404).end();
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({url: `http://127.0.0.1:${server.address().port}`, close: () => server.close()});
  }));
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'anvil-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    userDataDir: profile,
    args: ['--no-sandbox', '--no-first-run', '--disable-gpu'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page whose errors fail the test, its console kept for the message of a failure.
async function openPage(browser, url, {beforeLoad} = {}) {
  const page = await browser.newPage();
  page.logs = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.logs.push('page error: ' + e.message));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  if (url) await page.goto(url);
  return page;
}

function waitFor(page, expression, {timeout = 10000, args = []} = {}) {
  return page.waitForFunction(expression, {timeout, polling: 10}, ...args);
}

module.exports = {pagesDir, serve, launch, openPage, waitFor};
