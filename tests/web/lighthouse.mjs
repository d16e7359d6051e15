// The page audited as a phone on a slow mobile network sees it (the audit's mobile form factor,
// simulated throttling), with Debian's Chromium: prints the scores of the four categories, the
// start's timings and every audit that did not pass, and keeps the reports in build/lighthouse/.
// Then the same phone's network and processor are put on the page in earnest (the audit's own
// figures for them) to time the start as the learner sees it: the first frame of the course,
// and a tap on lesson 1 answered with speech.
//   node tests/web/lighthouse.mjs     (make lighthouse)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const page = path.join(root, 'build/web');
const reports = path.join(root, 'build/lighthouse');
const modules = path.join(root, 'build/web-checks/node_modules');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const { default: lighthouse } = await import(path.join(modules, 'lighthouse/core/index.js'));
const constants = await import(path.join(modules, 'lighthouse/core/config/constants.js'));
const chromeLauncher = await import(path.join(modules, 'chrome-launcher/dist/index.js'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.json': 'application/json',
                '.png': 'image/png', '.opus': 'audio/ogg', '.gz': 'application/gzip',
                '.webmanifest': 'application/manifest+json' };
// As a static host serves the page: its text compressed for a browser that takes gzip, the rest
// (pictures, sound, the files the page unpacks itself) as they are.
const kText = new Set(['.html', '.js', '.json', '.webmanifest']);
function serve() {
  const server = http.createServer((req, res) => {
    const file = path.join(page, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (!file.startsWith(page)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
      if (kText.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
        body = zlib.gzipSync(body);
      }
      res.writeHead(200, headers).end(body);
    });
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}

// Chromium refuses to start as root inside its sandbox; a user's runs with it.
const chromeFlags = ['--headless=new', '--disable-gpu', '--no-first-run', '--mute-audio',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

async function audit(url, port) {
  const result = await lighthouse(url, { port, output: ['json', 'html'], logLevel: 'error' });
  fs.mkdirSync(reports, { recursive: true });
  fs.writeFileSync(path.join(reports, 'report.json'), result.report[0]);
  fs.writeFileSync(path.join(reports, 'report.html'), result.report[1]);
  const lhr = result.lhr;
  console.log(`Lighthouse ${lhr.lighthouseVersion}, ${lhr.configSettings.formFactor} form factor, ` +
              `${lhr.configSettings.throttlingMethod} throttling`);
  for (const category of Object.values(lhr.categories))
    console.log(`  ${category.title}: ${Math.round(100 * category.score)}`);
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                    'speed-index', 'cumulative-layout-shift', 'interactive', 'bootup-time', 'total-byte-weight'])
    console.log(`  ${lhr.audits[id].title}: ${lhr.audits[id].displayValue}`);
  const failing = Object.values(lhr.categories).flatMap((c) => c.auditRefs)
    .map((ref) => lhr.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' &&
                   a.scoreDisplayMode !== 'manual' && a.scoreDisplayMode !== 'notApplicable');
  for (const a of new Map(failing.map((a) => [a.id, a])).values())
    console.log(`  not passed: ${a.id} (${a.title})${a.displayValue ? ': ' + a.displayValue : ''}`);
  return lhr;
}

// A small DevTools client over the tab's WebSocket, for the timed start.
async function connect(port) {
  const target = await (await fetch(`http://127.0.0.1:${port}/json/new?about:blank`, { method: 'PUT' })).json();
  const socket = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((r, j) => { socket.onopen = r; socket.onerror = j; });
  let next = 1;
  const waiting = new Map();
  socket.onmessage = (m) => {
    const msg = JSON.parse(m.data);
    if (msg.id && waiting.has(msg.id)) { waiting.get(msg.id)(msg); waiting.delete(msg.id); }
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, (msg) => (msg.error ? reject(new Error(msg.error.message)) : resolve(msg.result)));
    socket.send(JSON.stringify({ id, method, params }));
  });
  const evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    return r.exceptionDetails ? undefined : r.result.value;
  };
  return { send, evaluate, close: () => socket.close() };
}

// From navigation: the first frame the course draws, and the first tap on lesson 1 that puts
// its line 1 on screen with its track speaking (the tap is tried again until it answers).
async function timedStart(url, port) {
  const tab = await connect(port);
  const phone = constants.throttling.mobileSlow4G;
  const screen = constants.screenEmulationMetrics.mobile;
  await tab.send('Network.enable');
  // As on a first visit: nothing from the browser's cache or from the worker the audit left.
  await tab.send('Network.setCacheDisabled', { cacheDisabled: true });
  await tab.send('Network.setBypassServiceWorker', { bypass: true });
  await tab.send('Network.emulateNetworkConditions', {
    offline: false, latency: phone.requestLatencyMs,
    downloadThroughput: (phone.downloadThroughputKbps * 1024) / 8,
    uploadThroughput: (phone.uploadThroughputKbps * 1024) / 8 });
  await tab.send('Emulation.setCPUThrottlingRate', { rate: phone.cpuSlowdownMultiplier });
  await tab.send('Emulation.setDeviceMetricsOverride', { width: screen.width, height: screen.height,
                                                         deviceScaleFactor: screen.deviceScaleFactor, mobile: true });
  await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
  const show = (p) => `Module.ccall('course_show', 'string', ['string'], [${JSON.stringify(p)}])`;
  const where = `Module.ccall('course_where', 'string', ['string'], ['lessons/lesson1'])`;
  const started = Date.now();
  await tab.send('Page.navigate', { url });
  const until = async (test, ms) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const v = await test().catch(() => undefined);
      if (v) return v;
    }
    return undefined;
  };
  const drawn = await until(() => tab.evaluate(`typeof Module !== 'undefined' && Module.calledRun === true &&
    /frame=([1-9]\\d*)/.test(${show('/')})`), 300000);
  const firstFrame = drawn ? (Date.now() - started) / 1000 : NaN;
  const answered = await until(async () => {
    const box = (await tab.evaluate(where))?.split(' ').map(Number);
    if (!box || box.length !== 4) return false;
    const at = { x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 };
    await tab.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await tab.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(400);
    return /^txtcon frame=1 /.test(await tab.evaluate(show('txtcon'))) &&
           /playing=1/.test(await tab.evaluate(show('mysound')));
  }, 300000);
  const lessonOne = answered ? (Date.now() - started) / 1000 : NaN;
  tab.close();
  console.log(`On the audit's phone network and processor (RTT ${phone.requestLatencyMs} ms, ` +
              `${(phone.downloadThroughputKbps / 1024).toFixed(2)} Mbit/s down, CPU x${phone.cpuSlowdownMultiplier}):`);
  console.log(`  first frame of the course: ${firstFrame.toFixed(1)} s after navigation`);
  console.log(`  lesson 1 answering a tap with speech: ${lessonOne.toFixed(1)} s after navigation`);
}

for (const f of ['index.html', 'english-course.js', 'english-course.wasm.gz'])
  if (!fs.existsSync(path.join(page, f))) throw new Error(`build/web/${f} is missing: make web`);
const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const chrome = await chromeLauncher.launch({ chromePath: chromium, chromeFlags, logLevel: 'error' });
try {
  await audit(url, chrome.port);
  if (process.env.TIMED_START !== '0') await timedStart(url, chrome.port);
} finally {
  await chrome.kill();
  server.close();
}
