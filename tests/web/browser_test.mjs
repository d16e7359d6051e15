// The browser build in a real browser: headless Chromium driven over its DevTools protocol.
// The page loads with no console error, its main screen matches the desktop's screenshot, a
// tap on lesson 1 puts the script on line 1 with sound coming out, and exit ends the run on the
// end page. The page is installable, starts and speaks offline after a first visit, and takes a
// new build at its next start. Prints what it measured and "N passed, N failed".
import { spawn, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { DevtoolsConnection } from './devtools_connection.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const page = path.join(root, 'build/web');
const desktop = path.join(root, 'build/release/english-course');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'course-web-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The pages the main screen is checked on: the design's own size, and a phone held sideways
// whose screen has three pixels to each of the page's, which the canvas holds, each with the
// arrangement the page takes for it. The taps go to the last.
const kPages = [
  { width: 1280, height: 800, pixelRatio: 1, arrangement: 'desktop' },
  { width: 844, height: 390, pixelRatio: 3, arrangement: 'phone-landscape' },
];
// The start-up frames are over well before this tick; the main screen then stands still.
const kSettledTicks = 240;
// Phones upright and on their side and a tablet, each touched: the canvas holds the screen's
// own pixels, and a finger reaches every part of the course and types in the quiz.
const kTouchScreens = [
  { width: 390, height: 844, pixelRatio: 3, arrangement: 'phone-portrait' },
  { width: 844, height: 390, pixelRatio: 3, arrangement: 'phone-landscape' },
  { width: 1024, height: 768, pixelRatio: 2, arrangement: 'tablet' },
];
// How long the tab's cost is measured for, at rest and while line 1 speaks.
const kMeasureMs = 3000;

let passed = 0, failed = 0;
const pageLog = [];  // what the page wrote to its console, shown when something fails
function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'} ${name}${detail ? ': ' + detail : ''}`);
}

// The page, from this machine only, out of `served.dir` (a test may serve another build), and
// every request it answered.
const served = { dir: page, requests: [] };
function serve() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.png': 'image/png', '.data': 'application/octet-stream',
                  '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(served.dir, path.normalize(name));
    const answer = (status, headers, body) => {
      served.requests.push({ name, status });
      res.writeHead(status, headers).end(body);
    };
    if (!file.startsWith(served.dir)) { answer(403); return; }
    fs.readFile(file, (err, body) => {
      if (err) { answer(404); return; }
      answer(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }, body);
    });
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}

// A DevTools protocol client for the page's tab, with the learner's input.
class Devtools extends DevtoolsConnection {
  async click({ x, y }) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }
  async tap({ x, y }) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  // Two fingers: the first lands on `at` and stays there, the second lands `from` points to its
  // right and moves to `to` (further out zooms in, closer zooms out).
  async pinch({ x, y }, from, to) {
    const held = { x, y, id: 1 };
    const second = (dx) => ({ x: x + dx, y, id: 2 });
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [held] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [held, second(from)] });
    for (let step = 1; step <= 10; step++) {
      await this.send('Input.dispatchTouchEvent',
                      { type: 'touchMove', touchPoints: [held, second(from + ((to - from) * step) / 10)] });
      await sleep(20);
    }
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

async function waitFor(what, test, ms) {
  const until = Date.now() + ms;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

// CPU seconds and resident memory of the browser's renderer processes (the tab).
function rendererUsage() {
  const tick = Number(spawnSync('getconf', ['CLK_TCK']).stdout.toString()) || 100;
  let cpu = 0, rss = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer') || !cmd.includes(work)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      cpu += (Number(stat[11]) + Number(stat[12])) / tick;
      rss += Number(fs.readFileSync(`/proc/${pid}/statm`, 'utf8').split(' ')[1]) * 4096;
    } catch { /* the process ended */ }
  }
  return { cpu, rss };
}

const show = (p) => `Module.ccall('course_show', 'string', ['string'], [${JSON.stringify(p)}])`;
const text = (p) => `Module.ccall('course_text', 'string', ['string'], [${JSON.stringify(p)}])`;
// Where the page keeps the learner's place, and the same text the desktop keeps in its file.
const kPlaceKey = 'english-course/place.json';
const kept = `localStorage.getItem(${JSON.stringify(kPlaceKey)})`;
async function loadPage(devtools, url) {
  await devtools.send('Page.navigate', { url });
  await waitFor('the app', () => devtools.evaluate(
    `typeof Module !== 'undefined' && Module.calledRun === true && ${show('txtcon')}`).catch(() => false), 60000);
}
const audio = `Module.ccall('course_audio', 'string', [], [])`;
const slowed = `Module.ccall('course_slowed', 'string', [], [])`;
const microphone = `Module.ccall('course_microphone', 'string', [], [])`;
const loudBlocks = (line) => Number(/loud=(\d+)/.exec(line)[1]);
// Line 1's sound starts on the track's frame 2 (label s1) and lasts a few seconds.
const speaksLineOne = (voice) => {
  const frame = Number(/frame=(\d+)/.exec(voice)?.[1]);
  return /playing=1/.test(voice) && frame >= 2 && frame < 2 + 24 * 3;
};

// The canvas against the desktop's picture of the same tick, in the screen's arrangement and at
// the canvas's size in pixels (handed to the page inline, so that it needs no network).
const pixelSize = ({ width, height, pixelRatio }) => ({ width: width * pixelRatio, height: height * pixelRatio });
const referenceOf = (screen) =>
  path.join(work, `reference-${screen.arrangement}-${pixelSize(screen).width}x${pixelSize(screen).height}.png`);
function compareWithDesktop(devtools, screen) {
  const picture = 'data:image/png;base64,' + fs.readFileSync(referenceOf(screen)).toString('base64');
  return devtools.evaluate(`new Promise((resolve) => {
        const canvas = document.getElementById('canvas');
        const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        const img = new Image();
        img.onload = () => {
          const c = document.createElement('canvas');
          c.width = img.width; c.height = img.height;
          const g = c.getContext('2d');
          g.drawImage(img, 0, 0);
          const want = g.getImageData(0, 0, img.width, img.height);
          if (want.width !== shown.width || want.height !== shown.height) {
            resolve({ size: shown.width + 'x' + shown.height }); return;
          }
          let differ = 0, sum = 0;
          for (let i = 0; i < want.data.length; i += 4) {
            let most = 0;
            for (let k = 0; k < 3; k++) {
              const d = Math.abs(want.data[i + k] - shown.data[i + k]);
              sum += d; most = Math.max(most, d);
            }
            if (most > 32) differ++;
          }
          const pixels = want.data.length / 4;
          resolve({ size: shown.width + 'x' + shown.height, differ: differ / pixels, mean: sum / (3 * pixels) });
        };
        img.src = ${JSON.stringify(picture)};
      })`);
}
const matchesDesktop = (diff, screen) =>
  diff.size === `${pixelSize(screen).width}x${pixelSize(screen).height}` && diff.differ < 0.01 && diff.mean < 2;
const diffDetail = (diff) => `canvas ${diff.size}, ${(100 * (diff.differ ?? 1)).toFixed(3)}% of pixels differ by ` +
                             `more than 32, mean difference ${(diff.mean ?? 0).toFixed(3)}/255`;

// The build that service-worker.js was written for: its cache's hash and its files' hashes.
const workerBuild = (dir) => {
  const code = fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
  return JSON.parse(/^const kBuild = (\{[\s\S]*?\n\});/.exec(code)[1]);
};
// The course's caches, and each cached file's SHA-256 in the cache named `name`.
const courseCaches = `caches.keys().then((names) => names.filter((n) => n.startsWith('english-course-')))`;
const cachedDigests = (name) => `caches.open(${JSON.stringify(name)}).then(async (cache) => {
  const out = {};
  for (const request of await cache.keys()) {
    const digest = await crypto.subtle.digest('SHA-256', await (await cache.match(request)).arrayBuffer());
    out[new URL(request.url).pathname.slice(1)] = btoa(String.fromCharCode(...new Uint8Array(digest)));
  }
  return out;
})`;
const fileDigest = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64');
const workerState = `navigator.serviceWorker.getRegistration().then((r) => r ? [r.active?.state, r.waiting?.state,
  r.installing?.state].map((s) => s || '-').join(' ') : 'none')`;

const where = (p) => `Module.ccall('course_where', 'string', ['string'], [${JSON.stringify(p)}])`;
const arrangementNow = `Module.ccall('course_arrangement', 'string', [], [])`;
// The centre of the clip at `p` as the page shows it (each arrangement puts it somewhere of its
// own), or null while it does not show.
async function centreOf(tab, p) {
  const box = (await tab.evaluate(where(p))).split(' ').map(Number);
  return box.length === 4 ? { x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 } : null;
}
// A tap on the clip at `p` where the page shows it; false when it does not show.
async function tapOn(tab, p) {
  const at = await centreOf(tab, p);
  if (at) await tab.tap(at);
  return at !== null;
}
// Where the lessons fold away (the phones), Lessons shows them over the screen first; where it
// has no room (the desktop, the tablet) the lessons stand and nothing is tapped.
async function showLessons(tab) {
  const box = (await tab.evaluate(where('lessonsb'))).split(' ').map(Number);
  if (box.length !== 4 || !(box[2] > 0 && box[3] > 0)) return false;
  await tab.tap({ x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 });
  return waitFor('the lessons shown', async () =>
    / visible=1$/.test(await tab.evaluate(show('lessonsheet'))), 5000).then(() => true, () => false);
}
// Whether the screen reader's element for the clip at `p` covers the clip as the page draws it.
const readerOver = (p) => `(() => {
  const el = document.querySelector('#reader [data-id=${JSON.stringify(JSON.stringify(p)).slice(1, -1)}]');
  const drawn = ${where(p)}.split(' ').map(Number);
  if (!el || drawn.length !== 4) return 'no element or not drawn';
  const r = el.getBoundingClientRect();
  const box = [r.left, r.top, r.width, r.height];
  return box.every((v, i) => Math.abs(v - drawn[i]) < 1.5) ? 'over' :
    'at ' + box.map((v) => v.toFixed(1)).join(' ') + ', drawn at ' + drawn.join(' ');
})()`;
const trackFrameOf = (line) => Number(/frame=(\d+)/.exec(line)?.[1]);
const entryState = `(() => { const e = document.getElementById('course-entry');
  return e ? (document.activeElement === e ? 'focused' : 'unfocused') + ' ' + e.style.display : 'none'; })()`;

// The accessibility rules of the npm package axe-core (make test-web installs it), run in the
// page: each violation as its rule and the elements it names.
const axeSource = path.join(root, 'build/web-checks/node_modules/axe-core/axe.min.js');
async function axeViolations(tab) {
  if (!(await tab.evaluate(`typeof axe !== 'undefined'`)))
    await tab.evaluate(fs.readFileSync(axeSource, 'utf8'));
  return tab.evaluate(`axe.run(document, { resultTypes: ['violations'] }).then((r) =>
    r.violations.map((v) => v.id + ' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')'))`);
}
async function checkAxe(tab, where) {
  const violations = await axeViolations(tab);
  check(`axe-core finds no violation ${where}`, violations.length === 0,
        violations.join('; ') || 'no violations');
}

// The screen reader's button for a control: press it as a reader does, once the layer has it.
const readerButton = (id) => `document.querySelector(${JSON.stringify(`#reader [data-id="${id}"]`)})`;
async function pressReader(tab, id) {
  await waitFor(`the reader's ${id}`, () => tab.evaluate(`!!${readerButton(id)}`), 10000);
  await tab.evaluate(`${readerButton(id)}.click()`);
}

// Every panel opened through the reader's buttons, the rules run over it while it is open, and
// closed again.
async function axeOverPanels(tab) {
  const panels = [
    { name: 'the words', open: ['vocabulary'], close: 'voc/exitt' },
    { name: 'a grammar topic', open: ['a1', 'grammar/grammer/movieClip_4'],
      close: 'grammar/grammer/exitholder/exitg' },
    { name: 'the quiz', open: ['quizee'], close: 'quizehome/exitt3' },
    { name: 'the recorder', open: ['record'], close: 'Recordd/exitt2' },
    { name: 'about', open: ['about'], close: 'aboutt/exitt3' },
  ];
  for (const panel of panels) {
    try {
      for (const id of panel.open) await pressReader(tab, id);
      await waitFor(`${panel.name} open`, () => tab.evaluate(`!!${readerButton(panel.close)}`), 10000);
      await sleep(1000);  // the panel's opening frames are over
      await checkAxe(tab, `with ${panel.name} open`);
      await pressReader(tab, panel.close);
      await waitFor(`${panel.name} closed`, () => tab.evaluate(`!!${readerButton('playb')}`), 10000);
    } catch (e) {
      check(`axe-core finds no violation with ${panel.name} open`, false, e.message);
    }
  }
}

// On each touch screen: the backing store, then taps on lesson 1, a word, the quiz and its
// field (typing "What" and Enter there), and the recorder's controls, each found where the
// page shows it.
async function touchScreens(tab, base) {
  await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
  await tab.send('Browser.setPermission', { origin: base, permission: { name: 'microphone' }, setting: 'granted' });
  const until = (what, test) => waitFor(what, test, 8000).catch(() => false);
  for (const screen of kTouchScreens) {
    const name = `${screen.width} x ${screen.height} (${screen.pixelRatio} pixels a point)`;
    await tab.send('Emulation.setDeviceMetricsOverride', { width: screen.width, height: screen.height,
                                                           deviceScaleFactor: screen.pixelRatio, mobile: true });
    await tab.evaluate(`localStorage.removeItem(${JSON.stringify(kPlaceKey)})`);
    await loadPage(tab, `${base}/index.html`);
    await waitFor('the main screen', async () => Number(/frame=(\d+)/.exec(await tab.evaluate(show('/')))?.[1]) >= 203,
                  20000).catch(() => {});
    const store = await tab.evaluate(`(() => { const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio]; })()`);
    check(`the canvas at ${name} holds CSS size x pixel ratio`,
          store[0] === screen.width * screen.pixelRatio && store[1] === screen.height * screen.pixelRatio &&
          store[2] === screen.width && store[3] === screen.height, `backing ${store[0]} x ${store[1]}, ` +
          `CSS ${store[2]} x ${store[3]}, ratio ${store[4]}`);
    const chosen = await tab.evaluate(arrangementNow);
    check(`the page at ${name} takes the ${screen.arrangement} arrangement`, chosen === screen.arrangement,
          chosen || 'none');
    await sleep(1500);  // the main screen stands still once the start-up frames are over
    const diff = await compareWithDesktop(tab, screen);
    check(`main screen at ${name} matches the desktop picture of ${screen.arrangement}`,
          matchesDesktop(diff, screen), diffDetail(diff));
    await showLessons(tab);
    const over = await tab.evaluate(readerOver('lessons/lesson1'));
    check(`the reader's button for lesson 1 at ${name} stands over lesson 1 as drawn`, over === 'over', over);

    const answered = [];
    const tapAnswers = async (label, p, what, test) => {
      const ok = (await tapOn(tab, p)) && (await until(what, test));
      answered.push(`${label} ${ok ? 'answered' : 'did not answer'}`);
      return ok;
    };
    const shows = (p, re) => async () => re.test(await tab.evaluate(show(p)));
    let all = await tapAnswers('lesson 1', 'lessons/lesson1', 'line 1', shows('txtcon', /^txtcon frame=1 /));
    all = (await tapAnswers('the words', 'vocabulary', 'the words panel', shows('voc', /^voc frame=15 .*playing=0/))) && all;
    all = (await tapAnswers('a word', 'voc/sheet/word1', 'the word', shows('voc/voice', /playing=1/))) && all;
    all = (await tapAnswers('the words\' close', 'voc/exitt', 'the words closed', shows('voc', /^voc frame=1 /))) && all;
    all = (await tapAnswers('the quiz', 'quizee', 'the quiz', shows('quizehome', /^quizehome frame=15 .*playing=0/))) && all;
    await tapOn(tab, 'quizehome/levelqiz/input_txt1');
    const focused = await until('the input focused', async () => (await tab.evaluate(entryState)) === 'focused block');
    await tab.send('Input.insertText', { text: 'What' });
    await until('the field to take it', async () =>
      / text="What"$/.test(await tab.evaluate(text('quizehome/levelqiz/input_txt1'))));
    for (const type of ['rawKeyDown', 'char', 'keyUp'])
      await tab.send('Input.dispatchKeyEvent', { type, key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' });
    const right = await until('question 1 right', shows('quizehome/levelqiz/ansewer', / label=c /));
    const typed = await tab.evaluate(text('quizehome/levelqiz/input_txt1'));
    check(`a tap on the quiz field at ${name} focuses an input, and "What" and Enter mark question 1 right`,
          focused && right, `${await tab.evaluate(entryState)}; ${typed}; ` +
          (await tab.evaluate(show('quizehome/levelqiz/ansewer'))));
    all = (await tapAnswers('the quiz\'s close', 'quizehome/exitt3', 'the quiz closed', shows('quizehome', /^quizehome frame=2 /))) && all;
    const gone = await until('the input gone', async () => (await tab.evaluate(entryState)) === 'unfocused none');
    check(`the input at ${name} lets the focus go when its question leaves the screen`, gone,
          await tab.evaluate(entryState));
    all = (await tapAnswers('the recorder', 'record', 'the recorder', shows('Recordd', /^Recordd frame=18 /))) && all;
    all = (await tapAnswers('record', 'Recordd/rec_btn', 'recording', shows('Recordd/rec_lab', /^Recordd\/rec_lab frame=2 /))) && all;
    all = (await tapAnswers('stop', 'Recordd/rec_btn', 'the recording kept',
                            shows('Recordd/play_btn', / visible=1$/))) && all;
    check(`at ${name} a tap on lesson 1, the words, the quiz and the recorder's controls answers`, all,
          answered.join(', '));
  }
}

// A phone held upright speaks line 1 and is turned on its side mid-line: the page takes the
// phone-landscape arrangement and the line speaks on; paused there and turned upright again, it
// stays paused where it stood, and play goes on from there.
async function turnMidLine(tab, base) {
  const [upright, side] = kTouchScreens;
  const hold = (screen, type, angle) => tab.send('Emulation.setDeviceMetricsOverride', {
    width: screen.width, height: screen.height, deviceScaleFactor: screen.pixelRatio, mobile: true,
    screenOrientation: { type, angle } });
  const turnedTo = (name) => waitFor(`the ${name} arrangement`, async () =>
    (await tab.evaluate(arrangementNow)) === name, 5000).then(() => true, () => false);
  await hold(upright, 'portraitPrimary', 0);
  await tab.evaluate(`localStorage.removeItem(${JSON.stringify(kPlaceKey)})`);
  await loadPage(tab, `${base}/index.html`);
  await waitFor('the main screen', async () => Number(/frame=(\d+)/.exec(await tab.evaluate(show('/')))?.[1]) >= 203,
                20000).catch(() => {});
  const startedUpright = await turnedTo(upright.arrangement);
  await showLessons(tab);
  await tapOn(tab, 'lessons/lesson1');
  // Well into line 1, a second after its sound starts.
  await waitFor('line 1 under way', async () => trackFrameOf(await tab.evaluate(show('mysound'))) >= 26 &&
                /playing=1/.test(await tab.evaluate(show('mysound'))), 5000).catch(() => {});
  const before = await tab.evaluate(show('mysound'));
  await tab.evaluate(audio);
  await hold(side, 'landscapePrimary', 90);
  const turned = await turnedTo(side.arrangement);
  await sleep(500);
  const line = await tab.evaluate(show('txtcon'));
  const voice = await tab.evaluate(show('mysound'));
  const heard = await tab.evaluate(audio);
  const store = await tab.evaluate(`(() => { const c = document.getElementById('canvas'); return c.width + ' x ' + c.height; })()`);
  const over = await tab.evaluate(readerOver('playb'));
  check('turned on its side mid-line, the page takes phone-landscape and line 1 speaks on',
        startedUpright && turned && line.startsWith('txtcon frame=1 ') && speaksLineOne(voice) &&
        trackFrameOf(voice) > trackFrameOf(before) && loudBlocks(heard) > 0 &&
        store === `${side.width * side.pixelRatio} x ${side.height * side.pixelRatio}` && over === 'over',
        `${await tab.evaluate(arrangementNow)}; before: ${before}; after: ${voice}; ${line}; ${heard}; ` +
        `canvas ${store}; the reader's play ${over}`);

  await tapOn(tab, 'puseb');
  const paused = await waitFor('the pause', async () => {
    const v = await tab.evaluate(show('mysound'));
    return /playing=0/.test(v) && v;
  }, 3000).catch(() => tab.evaluate(show('mysound')));
  await hold(upright, 'portraitPrimary', 0);
  const back = await turnedTo(upright.arrangement);
  await sleep(500);
  const stillPaused = await tab.evaluate(show('mysound'));
  const lineStill = await tab.evaluate(show('txtcon'));
  await tapOn(tab, 'playb');
  await sleep(500);
  const playedOn = await tab.evaluate(show('mysound'));
  check('paused on its side and turned upright again, line 1 stays paused where it stood and plays on from there',
        back && /playing=0/.test(paused) && stillPaused === paused && lineStill.startsWith('txtcon frame=1 ') &&
        /playing=1/.test(playedOn) && trackFrameOf(playedOn) > trackFrameOf(paused),
        `paused: ${paused}; turned upright: ${stillPaused}; ${lineStill}; play: ${playedOn}`);
}

async function main() {
  for (const f of ['index.html', 'english-course.js', 'english-course.wasm.gz', 'english-course.content.gz'])
    if (!fs.existsSync(path.join(page, f))) throw new Error(`build/web/${f} is missing: make web`);
  for (const screen of [...kPages, ...kTouchScreens]) {
    const { width, height } = pixelSize(screen);
    const ref = spawnSync(desktop, ['--screenshot', referenceOf(screen), '--ticks', String(kSettledTicks),
                                    '--arrangement', screen.arrangement, '--size', `${width}x${height}`]);
    if (ref.status !== 0) throw new Error('the desktop screenshot failed: ' + ref.stderr);
  }

  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = path.join(work, 'profile');
  const browser = spawn(chromium, [
    '--headless=new', '--no-sandbox', '--no-first-run', '--disable-gpu', '--hide-scrollbars',
    '--mute-audio', '--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=1280,800',
    'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  let browserLog = '';
  browser.stderr.on('data', (d) => { browserLog += d; });
  browser.on('exit', (code) => { if (code) pageLog.push('the browser stopped: ' + browserLog.slice(-2000)); });
  try {
    const portFile = path.join(profile, 'DevToolsActivePort');
    await waitFor('the browser', () => fs.existsSync(portFile) &&
                  fs.readFileSync(portFile, 'utf8').includes('\n'), 30000);
    const port = fs.readFileSync(portFile, 'utf8').split('\n')[0];
    const errors = [];
    // A tab of the browser, whose console is watched.
    async function watchTab(target) {
      const tab = new Devtools(target.webSocketDebuggerUrl);
      await tab.open();
      tab.listeners.push((method, p) => {
        if (method === 'Runtime.consoleAPICalled')
          pageLog.push(p.args.map((a) => a.value ?? a.description).join(' '));
        if (method === 'Runtime.consoleAPICalled' && p.type === 'error')
          errors.push(p.args.map((a) => a.value ?? a.description).join(' '));
        if (method === 'Runtime.exceptionThrown') errors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
        if (method === 'Log.entryAdded' && p.entry.level === 'error') errors.push(`${p.entry.text} ${p.entry.url ?? ''}`);
      });
      for (const domain of ['Runtime', 'Log', 'Page', 'Performance']) await tab.send(`${domain}.enable`);
      return tab;
    }
    const firstTab = (await (await fetch(`http://127.0.0.1:${port}/json/list`)).json())
      .find((t) => t.type === 'page');
    const devtools = await watchTab(firstTab);
    let firstFrameMs = 0, restCpu = 0;
    // A browser without DecompressionStream takes the plain files beside the gzipped ones, and
    // the course starts there too.
    const { identifier } = await devtools.send('Page.addScriptToEvaluateOnNewDocument',
                                               { source: 'delete window.DecompressionStream;' });
    const requestsBefore = served.requests.length;
    await devtools.send('Page.navigate', { url: `${base}/index.html` });
    const plainStarted = await waitFor('the first frame', async () =>
      (await devtools.evaluate(`document.getElementById('start')?.style.display`).catch(() => '')) === 'none',
      60000).then(() => true, () => false);
    const askedWithout = served.requests.slice(requestsBefore).map((r) => r.name)
      .filter((name) => /english-course\.(wasm|content)/.test(name));
    check('a browser that cannot unpack the course takes the plain files',
          plainStarted && askedWithout.length > 0 && askedWithout.every((name) => !name.endsWith('.gz')),
          `${plainStarted ? 'started' : 'did not start'}; asked for ${askedWithout.join(', ') || 'none'}`);
    await devtools.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
    // What follows is a first visit: nothing kept from this one.
    await devtools.evaluate(`Promise.all([
      navigator.serviceWorker.getRegistrations().then((all) => Promise.all(all.map((r) => r.unregister()))),
      caches.keys().then((names) => Promise.all(names.map((n) => caches.delete(n))))]).then(() => true)`);
    await devtools.send('Page.navigate', { url: 'about:blank' });
    await sleep(1000);  // a sound cut off by leaving is logged as it closes
    const firstVisitFrom = served.requests.length;

    // A first visit: the page has not been answered on the microphone yet (the test browser's
    // stand-in for the prompt allows it once asked).
    await devtools.send('Browser.setPermission', { origin: base, permission: { name: 'microphone' },
                                                   setting: 'prompt' });
    for (const [n, { width, height, pixelRatio }] of kPages.entries()) {
      await devtools.send('Emulation.setDeviceMetricsOverride',
                          { width, height, deviceScaleFactor: pixelRatio, mobile: pixelRatio > 1 });
      // The second load finds a text in the page's storage that is not a place of ours.
      if (n > 0) await devtools.evaluate(`localStorage.setItem(${JSON.stringify(kPlaceKey)}, '{"format":"other"}')`);
      const logged = pageLog.length;
      await loadPage(devtools, `${base}/index.html`);
      const drawnAt = await devtools.evaluate(
        'new Promise((r) => requestAnimationFrame(() => r(performance.now())))');
      firstFrameMs = firstFrameMs || drawnAt;

      // The main screen after the start-up frames, beside the desktop's picture of the same
      // tick at the same size. The last seconds of the wait are the tab at rest.
      await sleep((kSettledTicks / 24) * 1000 - kMeasureMs);
      const restBefore = rendererUsage(), restStarted = Date.now();
      await sleep(kMeasureMs);
      restCpu = (rendererUsage().cpu - restBefore.cpu) / ((Date.now() - restStarted) / 1000);
      const diff = await compareWithDesktop(devtools, kPages[n]);
      check(`main screen at ${width} x ${height} (${pixelRatio} pixels a point) matches the desktop picture`,
            matchesDesktop(diff, kPages[n]), diffDetail(diff));
      if (n === 0) await checkAxe(devtools, 'on the main screen');
      const chosen = await devtools.evaluate(arrangementNow);
      check(`the page at ${width} x ${height} takes the ${kPages[n].arrangement} arrangement`,
            chosen === kPages[n].arrangement, chosen || 'none');
      if (n > 0) {
        const said = pageLog.slice(logged).filter((l) => /kept place is ignored/.test(l));
        const offer = await devtools.evaluate(show('continueb'));
        check('a foreign text in the page\'s storage is ignored with one console line',
              said.length === 1 && / visible=0$/.test(offer), `${said.join(' | ') || 'nothing said'}; ${offer}`);
      }
    }

    // The keyboard reaches the course in the page: Tab moves the focus on to the quiz control
    // (the page keeps Tab for the canvas), and Enter opens the quiz.
    const key = async (key, keyCode) => {
      for (const type of ['rawKeyDown', 'keyUp'])
        await devtools.send('Input.dispatchKeyEvent', { type, key, code: key, windowsVirtualKeyCode: keyCode });
    };
    const focusNow = () => devtools.evaluate(`Module.ccall('course_focus', 'string', [], [])`);
    // Each Tab is handled on the page's next tick: wait for the focus to move before the next.
    const seen = [];
    for (let i = 0; i < 60 && (await focusNow()) !== 'focus quizee'; ++i) {
      const before = await focusNow();
      await key('Tab', 9);
      const moved = await waitFor('the focus to move', async () => {
        const now = await focusNow();
        return now !== before && now;
      }, 2000).catch(() => focusNow());
      seen.push(moved.replace('focus ', ''));
    }
    const tabbed = await focusNow();
    await key('Enter', 13);
    const quiz = await waitFor('the quiz', async () => {
      const q = await devtools.evaluate(show('quizehome'));
      return / frame=15 .*playing=0/.test(q) && q;
    }, 5000).catch(() => devtools.evaluate(show('quizehome')));
    check('Tab reaches the quiz control and Enter opens the quiz',
          tabbed === 'focus quizee' && / frame=15 /.test(quiz), `${tabbed}; ${quiz}; through ${seen.join(' ')}`);
    await key('Escape', 27);
    await waitFor('the quiz closed', async () =>
      / frame=2 .*playing=0/.test(await devtools.evaluate(show('quizehome'))), 5000).catch(() => {});

    // The first touch: lesson 1, which also lets the page's sound start.
    await devtools.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
    const last = kPages[kPages.length - 1];
    await showLessons(devtools);
    const lessonOne = await centreOf(devtools, 'lessons/lesson1');
    const tappedAt = Date.now();
    await devtools.tap(lessonOne);
    const line = await waitFor('line 1', async () => {
      const t = await devtools.evaluate(show('txtcon'));
      return t.startsWith('txtcon frame=1 ') && t;
    }, 5000).catch(() => devtools.evaluate(show('txtcon')));
    const answeredMs = Date.now() - tappedAt;  // from the main screen at rest
    check('a tap on lesson 1 puts the script on line 1', line.startsWith('txtcon frame=1 label=- '), line);
    const voice = await devtools.evaluate(show('mysound'));
    check('line 1 speaks', speaksLineOne(voice), voice);

    // A screen reader's view: the line and its speaker in the live region, and a button named
    // for lesson 3 where lesson 3 is drawn.
    await devtools.send('Accessibility.enable');
    await devtools.send('DOM.enable');
    const lineRead = await waitFor('the line in the reader\'s tree', async () => {
      const { nodes } = await devtools.send('Accessibility.getFullAXTree');
      return nodes.some((n) => /Tom: Hello! My name is Tom\./.test(n.name?.value ?? '')) && nodes;
    }, 5000).catch(async () => (await devtools.send('Accessibility.getFullAXTree')).nodes);
    // Where the lessons fold away, the reader finds them once they are shown.
    const folded = await showLessons(devtools);
    const menuRead = folded ? (await devtools.send('Accessibility.getFullAXTree')).nodes : lineRead;
    const lessonThree = menuRead.find((n) => n.role?.value === 'button' &&
                                             n.name?.value === 'Lesson 3: The Way to the Station');
    let lessonThreeBox = null;
    if (lessonThree?.backendDOMNodeId) {
      const { model } = await devtools.send('DOM.getBoxModel', { backendNodeId: lessonThree.backendDOMNodeId });
      const [x1, y1, , , x3, y3] = model.border;
      lessonThreeBox = { x1, y1, x3, y3 };
    }
    const lessonThreeAt = await centreOf(devtools, 'lessons/lesson3');
    if (folded) await tapOn(devtools, 'lessonsheet/close');
    check('the reader\'s tree holds the line and its speaker, and lesson 3\'s button where it is drawn',
          lineRead.some((n) => /Tom: Hello! My name is Tom\./.test(n.name?.value ?? '')) && lessonThreeBox &&
          lessonThreeAt && lessonThreeAt.x > lessonThreeBox.x1 && lessonThreeAt.x < lessonThreeBox.x3 &&
          lessonThreeAt.y > lessonThreeBox.y1 && lessonThreeAt.y < lessonThreeBox.y3,
          `lesson 3's button ${JSON.stringify(lessonThreeBox)}, drawn at ${JSON.stringify(lessonThreeAt)}; ` +
          lineRead.filter((n) => n.name?.value && !n.ignored).map((n) => `${n.role?.value}:${n.name.value}`)
            .slice(0, 60).join(' | '));

    // While line 1 speaks: the output is fed with sound, and what the tab costs.
    await devtools.evaluate(audio);
    const before = rendererUsage();
    const started = Date.now();
    const trackFrame = async () => Number(/frame=(\d+)/.exec(await devtools.evaluate(show('mysound')))[1]);
    // The passes of the page's loop (each one a run of its timer).
    const passes = () => devtools.evaluate('Browser.mainLoop.currentFrameNumber');
    const firstPass = await passes();
    const firstFrame = await trackFrame();
    await sleep(kMeasureMs);
    const lastFrame = await trackFrame();
    const lastPass = await passes();
    const after = rendererUsage();
    // The page's loop keeps the course's pace: 24 ticks a second, none dropped.
    const ticksPerSecond = (lastFrame - firstFrame) / ((Date.now() - started) / 1000);
    check('the course ticks 24 times a second while line 1 speaks',
          ticksPerSecond > 22 && ticksPerSecond < 26, `${ticksPerSecond.toFixed(1)} a second`);
    // A timer that fires before the tick is due runs a pass for nothing, and another after it.
    const passesPerTick = (lastPass - firstPass) / (lastFrame - firstFrame);
    check('each pass of the page\'s loop runs a tick while line 1 speaks', passesPerTick < 1.1,
          `${lastPass - firstPass} passes for ${lastFrame - firstFrame} ticks`);
    const heard = await devtools.evaluate(audio);
    const loud = loudBlocks(heard), peak = Number(/peak=([\d.]+)/.exec(heard)[1]);
    check('the audio callback makes sound while line 1 speaks', loud > 0 && peak > 0.01, heard);
    const cpu = (after.cpu - before.cpu) / ((Date.now() - started) / 1000);
    const wasmBytes = await devtools.evaluate('wasmMemory.buffer.byteLength');
    const metrics = Object.fromEntries((await devtools.send('Performance.getMetrics')).metrics
                                         .map((m) => [m.name, m.value]));

    // The slower repeat of line 1: heard, and a third longer than the line (its frames run from
    // its label to the track's next end cue).
    const tracks = JSON.parse(fs.readFileSync(path.join(root, 'build/release/assets/generated/tracks.json'), 'utf8'));
    const lineOne = tracks.mysound.lines[0];
    const lineSeconds = (tracks.mysound.endCues.find((f) => f > lineOne.frame) - lineOne.frame) / tracks.fps;
    // Where the lessons fold away, a tap on lesson 1's place alone lands on what lies beneath.
    await showLessons(devtools);
    await tapOn(devtools, 'lessons/lesson1');
    // The rules over the page while lesson 1 speaks, its line in the live region.
    await waitFor('line 1 again', async () => speaksLineOne(await devtools.evaluate(show('mysound'))), 5000)
      .catch(() => {});
    await checkAxe(devtools, 'while lesson 1 speaks');
    await devtools.evaluate(audio);
    const slower = await centreOf(devtools, 'slowb');
    const slowStarted = Date.now();
    await devtools.tap(slower);
    await waitFor('the slowed voice', async () => (await devtools.evaluate(slowed)) === 'speaking=1', 2000)
      .catch(() => {});
    await waitFor('the slowed voice to end', async () => (await devtools.evaluate(slowed)) === 'speaking=0',
                  3 * lineSeconds * 1000).catch(() => {});
    const slowSeconds = (Date.now() - slowStarted) / 1000;
    const slowHeard = await devtools.evaluate(audio);
    const slowRatio = slowSeconds / lineSeconds;
    check('the slower repeat of line 1 sounds and lasts a third longer than the line',
          loudBlocks(slowHeard) > 0.5 * Number(/blocks=(\d+)/.exec(slowHeard)[1]) && slowRatio > 1.2 && slowRatio < 1.5,
          `${slowSeconds.toFixed(2)} s against the line's ${lineSeconds.toFixed(2)} s (x${slowRatio.toFixed(2)}), ${slowHeard}`);

    // Silence for longer than the pauses between lines: the page's sound context rests, and no
    // block of silence is asked for; the next lesson's first line wakes it and is heard.
    const soundState = 'Module.SDL2.audioContext.state';
    const rested = await waitFor('the sound to rest', async () =>
      (await devtools.evaluate(soundState)) === 'suspended', 5000).then(() => 'suspended', () => devtools.evaluate(soundState));
    const atRest = await devtools.evaluate(audio);
    const blocksAtRest = /blocks=(\d+)/.exec(atRest)[1];
    await sleep(500);
    const blocksLater = /blocks=(\d+)/.exec(await devtools.evaluate(audio))[1];
    await showLessons(devtools);
    await tapOn(devtools, 'lessons/lesson3');
    const woken = await waitFor('line 1 heard again', async () => {
      const heard = await devtools.evaluate(audio);
      return loudBlocks(heard) > loudBlocks(atRest) && heard;
    }, 5000).catch(() => devtools.evaluate(audio));
    const wokenVoice = await devtools.evaluate(show('txtcon'));
    check('the page\'s sound rests in a long silence and wakes for the next line',
          rested === 'suspended' && blocksAtRest === blocksLater && loudBlocks(woken) > loudBlocks(atRest) &&
          (await devtools.evaluate(soundState)) === 'running' && /^txtcon frame=39 /.test(wokenVoice),
          `${rested}, blocks ${blocksAtRest} then ${blocksLater}; then ${woken}; ${wokenVoice}`);

    const recorderAt = (frame) => waitFor(`the recorder on frame ${frame}`, async () =>
      (await devtools.evaluate(show('Recordd'))).startsWith(`Recordd frame=${frame} label=- playing=0`), 5000);
    // The microphone on a first visit: the browser is asked as the recorder opens (its prompt
    // answered by the test browser's stand-in), and a recording captures the fake device's
    // sound.
    const askedBefore = await devtools.evaluate(microphone);
    await tapOn(devtools, 'record');
    await recorderAt(18);  // the panel's open frame
    await tapOn(devtools, 'Recordd/rec_btn');
    await sleep(2000);
    await tapOn(devtools, 'Recordd/rec_btn');
    const captured = await devtools.evaluate(microphone);
    const allowedLine = await devtools.evaluate(show('Recordd/mic_none'));
    check('a recording on the first visit captures sound once the microphone is allowed',
          /^permission=unknown /.test(askedBefore) && /^permission=granted /.test(captured) &&
          loudBlocks(captured) > 0 && Number(/peak=([\d.]+)/.exec(captured)[1]) > 0.01 &&
          / visible=0$/.test(allowedLine), `before: ${askedBefore}; after: ${captured}; ${allowedLine}`);

    // Refused in the browser: the answer reaches the app, and the panel says no microphone
    // can be used.
    await devtools.send('Browser.setPermission', { origin: base, permission: { name: 'microphone' },
                                                   setting: 'denied' });
    await tapOn(devtools, 'Recordd/exitt2');
    await recorderAt(1);  // closed
    await tapOn(devtools, 'record');
    await recorderAt(18);
    const refused = await devtools.evaluate(microphone);
    const noneLine = await devtools.evaluate(show('Recordd/mic_none'));
    const noneText = await devtools.evaluate(text('Recordd/mic_none/why'));
    check('a refused microphone shows the "no microphone" line',
          /^permission=denied /.test(refused) && / visible=1$/.test(noneLine) &&
          noneText.endsWith('text="No microphone can be used: nothing will be recorded."'),
          `${refused}; ${noneLine}; ${noneText}`);
    await tapOn(devtools, 'Recordd/exitt2');
    await recorderAt(1);

    // Two fingers zoom the page, and what the first one lands on is not pressed: a pinch that
    // starts on the recorder's opener leaves the recorder closed. The taps after it work as
    // before once the zoom is undone. (The browser zooms no page in full screen, which the
    // first tap asked for: the page leaves it first.)
    await devtools.evaluate('document.fullscreenElement ? document.exitFullscreen().then(() => true) : false');
    const zoomNow = () => devtools.evaluate('visualViewport.scale');
    await devtools.pinch(await centreOf(devtools, 'record'), 20, 170);
    await sleep(300);  // a few ticks, in which a press would have opened the recorder
    const zoom = await zoomNow();
    const recorderAfterPinch = await devtools.evaluate(show('Recordd'));
    await devtools.pinch({ x: 100, y: 200 }, 300, 20);
    const unzoomed = await waitFor('the zoom undone', async () => (await zoomNow()) < 1.01, 2000)
      .then(() => 1, zoomNow);
    await sleep(300);
    const recorderAfterUnzoom = await devtools.evaluate(show('Recordd'));
    check('two fingers zoom the page in and out and press nothing',
          zoom > 1.3 && unzoomed < 1.01 && recorderAfterPinch.startsWith('Recordd frame=1 ') &&
          recorderAfterUnzoom.startsWith('Recordd frame=1 '),
          `scale ${zoom.toFixed(2)}, then ${unzoomed.toFixed(2)}; ${recorderAfterPinch}`);

    // The place is kept in the page's storage and offered again after a reload, even one that
    // follows a choice at once.
    await showLessons(devtools);
    await tapOn(devtools, 'lessons/lesson3');
    await sleep(200);
    await showLessons(devtools);
    await tapOn(devtools, 'lessons/lesson4');
    await sleep(300);  // a few ticks, then the page goes
    const place = await devtools.evaluate(kept);
    await loadPage(devtools, `${base}/index.html`);
    const offer = await waitFor('the offer to continue', async () => {
      const t = await devtools.evaluate(text('continueb/label'));
      return / text="Continue lesson/.test(t) && t;
    }, 20000).catch(() => devtools.evaluate(text('continueb/label')));
    check('lesson 4 chosen and the page reloaded at once offers to continue lesson 4',
          /^continueb\/label text="Continue lesson 4, line \d+"$/.test(offer), `kept ${place}; ${offer}`);

    await devtools.click(await centreOf(devtools, 'exitb'));
    const ended = await waitFor('the end page', () => devtools.evaluate(
      `document.getElementById('ended').style.display === 'flex' && Module.exitCode`)
      .then((c) => c !== false && c !== undefined && { code: c }), 5000).catch(() => null);
    const endText = await devtools.evaluate(`document.getElementById('ended').textContent`);
    check('exit ends the run on the end page', ended && ended.code === 0 && endText === 'the course has ended',
          ended ? `exit code ${ended.code}` : 'the page did not end');

    // Installable, and since the first visit the worker keeps every file of this build in a
    // cache named by the build's hash.
    const build = workerBuild(page);
    const workerReady = await waitFor('the service worker', async () =>
      (await devtools.evaluate(workerState)).startsWith('activated'), 30000).catch(() => false);
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    check('the page is installable', installabilityErrors.length === 0,
          installabilityErrors.map((e) => e.errorId).join(', ') || 'no installability errors');
    const firstCaches = await devtools.evaluate(courseCaches);
    const cached = firstCaches.length === 1 ? await devtools.evaluate(cachedDigests(firstCaches[0])) : {};
    // The plain files beside the gzipped ones are for a browser that cannot unpack them.
    const built = fs.readdirSync(page)
      .filter((f) => f !== 'service-worker.js' && !fs.existsSync(path.join(page, f + '.gz'))).sort();
    const wrong = built.filter((f) => cached[f] !== fileDigest(path.join(page, f)));
    check('the first visit keeps every file of the build in the cache named by its hash',
          workerReady && firstCaches.length === 1 && firstCaches[0] === `english-course-${build.hash}` &&
          wrong.length === 0 && Object.keys(cached).length === built.length,
          `caches ${firstCaches.join(', ')}; ${Object.keys(cached).length} cached of ${built.length}` +
          (wrong.length ? `; missing or different: ${wrong.join(', ')}` : ''));
    // The worker kept what the page had fetched, and the later starts came from its cache: the
    // server was asked for each of the page's own files once.
    const fetchedByPage = ['english-course.js', 'english-course.wasm.gz', 'english-course.content.gz',
                           'sounds.json', ...JSON.parse(fs.readFileSync(path.join(page, 'sounds.json'), 'utf8'))
                             .map(([name]) => name)];
    const askedTwice = fetchedByPage
      .map((f) => [f, served.requests.slice(firstVisitFrom).filter((r) => r.name === '/' + f).length])
      .filter(([, n]) => n !== 1);
    check('the first visit asks the server for each of the page\'s files once', askedTwice.length === 0,
          askedTwice.map(([f, n]) => `${f} ${n} times`).join(', ') || `${fetchedByPage.length} files once each`);

    // Offline: the course starts from the cache, draws its main screen (with no place kept, as
    // the desktop's picture) and lesson 1 speaks; none of its files comes from the server.
    const offline = (on) => devtools.send('Network.emulateNetworkConditions',
      { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await devtools.send('Network.enable');
    await offline(true);
    await devtools.evaluate(`localStorage.removeItem(${JSON.stringify(kPlaceKey)})`);
    const askedOnline = served.requests.length;
    const startedOffline = await loadPage(devtools, `${base}/index.html`).then(() => true, () => false);
    let offlineFrameMs = 0, offlineDiff = {}, offlineVoice = '', offlineHeard = 'blocks=0 loud=0 peak=0';
    if (startedOffline) {
      offlineFrameMs = await devtools.evaluate('new Promise((r) => requestAnimationFrame(() => r(performance.now())))');
      await sleep((kSettledTicks / 24) * 1000);
      offlineDiff = await compareWithDesktop(devtools, last);
      await devtools.evaluate(audio);
      await showLessons(devtools);
      await tapOn(devtools, 'lessons/lesson1');
      offlineVoice = await waitFor('line 1 offline', async () => {
        const v = await devtools.evaluate(show('mysound'));
        return speaksLineOne(v) && v;
      }, 5000).catch(() => devtools.evaluate(show('mysound')));
      await sleep(500);
      offlineHeard = await devtools.evaluate(audio);
    }
    // (The browser's own look for a newer worker at each start gets past the page's emulated
    // network; on a phone offline it simply fails.)
    const askedOffline = served.requests.slice(askedOnline).map((r) => r.name)
      .filter((name) => name !== '/service-worker.js');
    check('offline after a first visit, the main screen draws and lesson 1 speaks',
          startedOffline && matchesDesktop(offlineDiff, last) &&
          speaksLineOne(offlineVoice) && loudBlocks(offlineHeard) > 0 && askedOffline.length === 0,
          `${startedOffline ? 'started' : 'did not start'}; ${diffDetail(offlineDiff)}; ${offlineVoice}; ` +
          `${offlineHeard}; the server was asked for ${askedOffline.join(', ') || 'nothing'}`);
    await offline(false);

    // A new build on the server: found while the course is open, it fills its own cache and
    // waits, the open page still answered from the build it started with.
    const changed = path.join(work, 'changed-build');
    fs.cpSync(page, changed, { recursive: true });
    const changedPage = path.join(changed, 'index.html');
    fs.writeFileSync(changedPage, fs.readFileSync(changedPage, 'utf8')
      .replace('<head>', '<head>\n<meta name="course-build" content="changed">'));
    const rewritten = spawnSync(process.execPath, [path.join(root, 'web/write-service-worker.mjs'),
      path.join(root, 'web/service-worker.js'), changed, ...Object.keys(build.files)]);
    if (rewritten.status !== 0) throw new Error('the changed build\'s worker: ' + rewritten.stderr);
    const newBuild = workerBuild(changed);
    served.dir = changed;
    await devtools.evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update())');
    const waiting = await waitFor('the new build to wait', async () => {
      const state = await devtools.evaluate(workerState);
      return state === 'activated installed -' && state;
    }, 30000).catch(() => devtools.evaluate(workerState));
    const bothCaches = (await devtools.evaluate(courseCaches)).sort();
    const openPageSees = await devtools.evaluate(
      `fetch('index.html').then((r) => r.text()).then((t) => t.includes('course-build') ? 'new' : 'old')`);
    const oldName = `english-course-${build.hash}`, newName = `english-course-${newBuild.hash}`;
    check('a new build waits in a cache of its own while the course is open',
          newBuild.hash !== build.hash && waiting === 'activated installed -' && openPageSees === 'old' &&
          JSON.stringify(bothCaches) === JSON.stringify([oldName, newName].sort()),
          `worker states (active, waiting, installing) ${waiting}; caches ${bothCaches.join(', ')}; ` +
          `the open page gets the ${openPageSees} build`);

    // The next start, once the course's page has gone: the new build, and the old cache gone.
    const nextTarget = await (await fetch(`http://127.0.0.1:${port}/json/new?about:blank`, { method: 'PUT' })).json();
    await fetch(`http://127.0.0.1:${port}/json/close/${firstTab.id}`);
    // Closing is told before it is done: the start comes once the course's page has gone.
    await waitFor('the first tab to close', async () =>
      !(await (await fetch(`http://127.0.0.1:${port}/json/list`)).json()).some((t) => t.id === firstTab.id), 10000)
      .catch(() => {});
    const next = await watchTab(nextTarget);
    await next.send('Emulation.setDeviceMetricsOverride',
                    { width: last.width, height: last.height, deviceScaleFactor: last.pixelRatio, mobile: true });
    const restarted = await loadPage(next, `${base}/index.html`).then(() => true, () => false);
    const startedBuild = await next.evaluate(
      `document.querySelector('meta[name="course-build"]') ? 'new' : 'old'`);
    const lastCaches = await waitFor('the old cache to go', async () => {
      const names = await next.evaluate(courseCaches);
      return names.length === 1 && names;
    }, 10000).catch(() => next.evaluate(courseCaches));
    check('the next start takes the new build and removes the old build\'s cache',
          restarted && startedBuild === 'new' && JSON.stringify(lastCaches) === JSON.stringify([newName]),
          `${restarted ? 'started' : 'did not start'} on the ${startedBuild} build; caches ${lastCaches.join(', ')}`);

    await axeOverPanels(next);
    await touchScreens(next, base);
    await turnMidLine(next, base);

    const unanswered = served.requests.filter((r) => r.status !== 200).map((r) => `${r.name} ${r.status}`);
    check('every file the page asked for was served', unanswered.length === 0, unanswered.join(', '));
    check('no console error', errors.length === 0, errors.slice(0, 5).join(' | '));

    const size = (f) => (fs.statSync(path.join(page, f)).size / 1048576).toFixed(2) + ' MiB';
    console.log(`sizes: wasm ${size('english-course.wasm.gz')}, js ${size('english-course.js')}, ` +
                `content ${size('english-course.content.gz')}`);
    console.log(`first frame: ${firstFrameMs.toFixed(0)} ms after navigation; a tap at rest answered within ${answeredMs} ms`);
    console.log(`first frame offline, from the worker's cache: ${offlineFrameMs.toFixed(0)} ms after navigation`);
    console.log(`at rest on the main screen: tab CPU ${(100 * restCpu).toFixed(1)}% of a core`);
    console.log(`while line 1 speaks: tab CPU ${(100 * cpu).toFixed(1)}% of a core, tab RSS ` +
                `${(after.rss / 1048576).toFixed(0)} MiB, wasm memory ${(wasmBytes / 1048576).toFixed(0)} MiB, ` +
                `JS heap ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MiB`);
  } finally {
    browser.kill();
    server.close();
    await sleep(200);
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => { failed++; console.log('FAILED ' + e.message); })
  .finally(() => {
    if (failed && pageLog.length) console.log('the page said:\n  ' + pageLog.slice(-15).join('\n  ')); console.log(`${passed} passed, ${failed} failed`); process.exit(failed ? 1 : 0); });
