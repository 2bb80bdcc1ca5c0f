// The browser's back end of HttpClient (engine/net/HttpFetch.cpp) in headless Chromium: the same
// ends as libcurl's for the same answers (tests/engine/net/HttpClientTest.cpp).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const net = require('net');
const {serve, launch, openPage, waitFor} = require('./harness');

const Success = 0, NetworkError = 1, HttpError = 2;
const held = []; // answers left open

function answers(request, response) {
  const url = new URL(request.url, 'http://x');
  const [, what, arg] = url.pathname.split('/');
  const body = [];
  request.on('data', (c) => body.push(c));
  const answer = {
    echo: () => request.on('end', () => response.end(
        `${request.method} ${request.headers['content-type']} ${Buffer.concat(body)}`)),
    status: () => response.writeHead(Number(arg), {Location: '/echo'}).end('secret detail'),
    retry: () => response.writeHead(429, arg === 'none' ? {} : {
      'Retry-After': arg === 'date' ? new Date(Date.now() + 3600e3).toUTCString() : arg}).end(),
    size: () => response.writeHead(200, {'Content-Length': arg}).end('x'.repeat(Number(arg))),
    stream: () => { // no length ahead: the cap is met while the body comes
      response.writeHead(200);
      response.write('y'.repeat(Number(arg) - 1));
      setTimeout(() => response.end('y'), 50);
    },
    bytes: () => response.end(Buffer.from([...Array(256).keys()])),
    never: () => held.push(response),
    stall: () => { response.writeHead(200); response.write('z'); held.push(response); },
  }[what];
  if (!answer) return false;
  answer();
  return true;
}

let server, browser, page, closedUrl;
test.before(async () => {
  server = await serve(answers);
  browser = await launch();
  page = await openPage(browser, server.url + '/http.html');
  await waitFor(page, () => typeof Module !== 'undefined' && Module.calledRun);
  const probe = net.createServer();
  await new Promise((r) => probe.listen(0, '127.0.0.1', r));
  closedUrl = `http://127.0.0.1:${probe.address().port}`;
  await new Promise((r) => probe.close(r));
});
test.after(async () => {
  held.forEach((r) => r.destroy());
  await browser.close();
  server.close();
});

async function transfer(url, {form = null, totalMs = 5000, lowSeconds = 15, maxBytes = 1 << 20} = {}) {
  const id = await page.evaluate((...a) => Module.ccall('http_start', 'number',
      ['string', 'string', 'number', 'number', 'number'], a), url, form, totalMs, lowSeconds, maxBytes);
  await waitFor(page, (i) => window.httpEnded && window.httpEnded[i], {args: [id]}).catch(() => {});
  return page.evaluate((i) => window.httpEnded && window.httpEnded[i], id);
}

test('a POST sends the form URL-encoded and a success carries the body byte for byte', async () => {
  const posted = await transfer(server.url + '/echo', {form: 'package=p&data=a%20b'});
  assert.equal(posted.outcome, Success);
  assert.equal(posted.status, 200);
  assert.equal(Buffer.from(posted.body, 'hex').toString(), 'POST application/x-www-form-urlencoded package=p&data=a%20b');
  const bytes = await transfer(server.url + '/bytes');
  assert.equal(bytes.body, Buffer.from([...Array(256).keys()]).toString('hex'));
});

test('an error status or a redirect is an HTTP error without its body', async () => {
  for (const [status, seen] of [[500, 500], [404, 404], [301, 300]]) {
    const ended = await transfer(`${server.url}/status/${status}`);
    assert.deepEqual([ended.outcome, ended.status, ended.body], [HttpError, seen, ''], `status ${status}`);
  }
});

test('an error answer carries the wait its Retry-After asks for, in either form', async () => {
  for (const [header, seconds] of [['42', 42], ['none', 0], ['soon', 0], ['date', 3600]]) {
    const ended = await transfer(`${server.url}/retry/${header}`, {form: 'key=k'});
    assert.equal(ended.status, 429);
    assert.ok(Math.abs(ended.retryAfter - seconds) <= 1, `Retry-After ${header}: ${ended.retryAfter}`);
  }
});

test('no server, a server that never answers or stalls, and other protocols are network errors', async () => {
  const cases = [
    [closedUrl + '/x', {}],
    [server.url + '/never', {totalMs: 300}],
    [server.url + '/stall', {lowSeconds: 1}],
    ['file:///etc/passwd', {}],
    ['data:,hello', {}],
  ];
  for (const [url, limits] of cases) {
    const ended = await transfer(url, limits);
    assert.ok(ended, `${url} did not end`);
    assert.equal(ended.outcome, NetworkError, `${url}: ${JSON.stringify(ended)}`);
    assert.notEqual(ended.error, '');
  }
});

test('an answer up to the size cap arrives whole and one byte more is a network error', async () => {
  for (const [path, size] of [['size', 4096], ['size', 4097], ['stream', 4096], ['stream', 4097]]) {
    const ended = await transfer(`${server.url}/${path}/${size}`, {maxBytes: 4096});
    assert.equal(ended.outcome, size === 4096 ? Success : NetworkError, `${path} ${size}`);
    assert.equal(ended.body.length / 2, size === 4096 ? size : 0);
  }
});
