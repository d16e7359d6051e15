// What the course's page costs a browser while lesson 1 speaks, beside a plain page that plays
// the same track through an <audio> element and shows each line's text and speaker as it
// starts.
//
//   node --experimental-websocket bench/web_cost_vs_plain_page.mjs [--rounds N] [--seconds S]
//        [--size WxH] [--pixel-ratio R] [--profile] [--threads] [--in-turn] [--page DIR]
//        [--beside DIR]
//
// Each measurement runs in a headless Chromium of its own (the browser test's flags, a fresh
// profile), so that every process of that browser (the browser itself, the renderer, the GPU
// process, the audio service and the other utilities) is the page's alone. The course is driven
// as a learner would: the pacing set to a second after each line, lesson 1, the pointer off the
// controls; the plain page is clicked once to start. CPU time is read from /proc/PID/stat over S
// seconds of speaking (30 unless told), the two pages side by side, so that a shared machine's
// load weighs on both alike (--in-turn: one after the other), and printed as CPU-seconds a
// minute for the whole browser and for each kind of process, with the machine's load average,
// and the medians of the rounds (three unless told); --threads adds each round's busiest
// threads. --profile instead samples the course page's main thread over the same
// seconds and prints where its time went. --page DIR measures another build of the page (build/web
// unless told), such as one made before a change; --beside DIR measures another build as well, in
// the same rounds, so that a change is seen before and after under the same load.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { DevtoolsConnection } from '../tests/web/devtools_connection.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
let coursePage = path.join(root, 'build/web');
let besidePage = null;
const assets = path.join(root, 'build/release/assets');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const options = { rounds: 3, seconds: 30, size: '844x390', pixelRatio: 3, profile: false, threads: false,
                  inTurn: false };
for (let i = 2; i < process.argv.length; i++) {
  const [flag, value] = [process.argv[i], process.argv[i + 1]];
  if (flag === '--rounds' && /^\d+$/.test(value ?? '')) options.rounds = Number(value), i++;
  else if (flag === '--seconds' && /^\d+$/.test(value ?? '')) options.seconds = Number(value), i++;
  else if (flag === '--size' && /^\d+x\d+$/.test(value ?? '')) options.size = value, i++;
  else if (flag === '--pixel-ratio' && /^\d+$/.test(value ?? '')) options.pixelRatio = Number(value), i++;
  else if (flag === '--profile') options.profile = true;
  else if (flag === '--threads') options.threads = true;
  else if (flag === '--in-turn') options.inTurn = true;
  else if (flag === '--page' && value) coursePage = path.resolve(value), i++;
  else if (flag === '--beside' && value) besidePage = path.resolve(value), i++;
  else {
    console.error('usage: bench/web_cost_vs_plain_page.mjs [--rounds N] [--seconds S] [--size WxH] ' +
                  '[--pixel-ratio R] [--profile] [--threads] [--in-turn] [--page DIR] [--beside DIR]');
    process.exit(2);
  }
}
const [width, height] = options.size.split('x').map(Number);
// Where the design (1280 x 800) puts what the learner presses, on the page's size.
const onPage = ({ x, y }) => ({ x: (x * width) / 1280, y: (y * height) / 800 });
const kClock = { x: 972, y: 723 };
const kPaceOn = { x: 1228, y: 723 };
const kLessonOne = { x: 135, y: 86 };
const kRestingPointer = { x: 660, y: 654 };
// The start-up frames are over by this tick (24 a second).
const kSettledMs = (240 / 24) * 1000;

// The plain page: the track in an <audio> element, and the line on screen changed as each
// line's stretch of the track starts.
function plainPage() {
  const tracks = JSON.parse(fs.readFileSync(path.join(assets, 'generated/tracks.json'), 'utf8'));
  const lessons = JSON.parse(fs.readFileSync(path.join(assets, 'generated/lessons.json'), 'utf8'));
  const said = new Map(lessons.lessons.flatMap((l) => l.lines).map((l) => [l.line, l]));
  const lines = tracks.mysound.lines.map((l) => ({
    at: (l.frame - 1) / tracks.fps, speaker: said.get(l.line)?.speaker ?? '', text: said.get(l.line)?.text ?? '' }));
  return `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Lesson 1</title>
<style>body { font: 24px sans-serif; margin: 2em; } #speaker { font-weight: bold; }</style></head>
<body><audio id="track" src="track.opus" preload="auto"></audio>
<p id="speaker"></p><p id="line">Click to start</p>
<script>
  const lines = ${JSON.stringify(lines)};
  const track = document.getElementById('track');
  let shown = -1;
  function follow() {
    let now = -1;
    while (now + 1 < lines.length && lines[now + 1].at <= track.currentTime) now++;
    if (now !== shown && now >= 0) {
      shown = now;
      document.getElementById('speaker').textContent = lines[now].speaker;
      document.getElementById('line').textContent = lines[now].text;
    }
    if (now + 1 < lines.length && !track.paused)
      setTimeout(follow, Math.max(10, (lines[now + 1].at - track.currentTime) * 1000));
  }
  track.addEventListener('playing', follow);
  addEventListener('click', () => track.play(), { once: true });
</script></body></html>`;
}

// build/web at /, the build measured beside it at /beside/, and the plain page at /plain/.
function serve() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.png': 'image/png', '.data': 'application/octet-stream', '.opus': 'audio/ogg',
                  '.webmanifest': 'application/manifest+json' };
  const plain = { '/plain/index.html': Buffer.from(plainPage()),
                  '/plain/track.opus': fs.readFileSync(path.join(assets, 'generated/mysound.opus')) };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const [dir, within] = besidePage && name.startsWith('/beside/') ? [besidePage, name.slice(7)] : [coursePage, name];
    const file = path.join(dir, path.normalize(within));
    const send = (body) => res.writeHead(200, {
      'Content-Type': types[path.extname(name)] || 'application/octet-stream' }).end(body);
    if (plain[name]) { send(plain[name]); return; }
    if (!file.startsWith(dir)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => (err ? res.writeHead(404).end() : send(body)));
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}

// The tab, driven over the DevTools protocol.
class Tab extends DevtoolsConnection {
  async click({ x, y }, press = true) {
    const types = press ? ['mouseMoved', 'mousePressed', 'mouseReleased'] : ['mouseMoved'];
    for (const type of types)
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: press ? 'left' : 'none', clickCount: 1 });
    await sleep(300);
  }
}

async function waitFor(what, test, ms) {
  const until = Date.now() + ms;
  for (;;) {
    const v = await test().catch(() => false);
    if (v) return v;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

// A headless Chromium of its own, with the browser test's flags, showing one tab.
async function startBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'course-cost-'));
  const browser = spawn(chromium, [
    '--headless=new', '--no-sandbox', '--no-first-run', '--disable-gpu', '--hide-scrollbars',
    '--mute-audio', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
    `--window-size=${width},${height}`, 'about:blank'], { stdio: ['ignore', 'ignore', 'ignore'] });
  const portFile = path.join(profile, 'DevToolsActivePort');
  await waitFor('the browser', async () => fs.readFileSync(portFile, 'utf8').includes('\n'), 30000);
  const port = fs.readFileSync(portFile, 'utf8').split('\n')[0];
  const target = (await (await fetch(`http://127.0.0.1:${port}/json/list`)).json()).find((t) => t.type === 'page');
  const tab = new Tab(target.webSocketDebuggerUrl);
  await tab.open();
  await tab.send('Runtime.enable');
  await tab.send('Emulation.setDeviceMetricsOverride',
                 { width, height, deviceScaleFactor: options.pixelRatio, mobile: options.pixelRatio > 1 });
  const stop = async () => {
    tab.socket.close();
    browser.kill();
    await new Promise((r) => (browser.exitCode !== null ? r() : browser.once('exit', r)));
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { tab, pid: browser.pid, stop };
}

// What kind of Chromium process `cmdline` starts.
function kindOf(cmdline) {
  const type = /--type=([\w-]+)/.exec(cmdline)?.[1];
  if (!type) return 'browser';
  if (type === 'gpu-process') return 'gpu';
  if (type === 'utility') return /AudioService/.test(cmdline) ? 'audio service' : 'other';
  return type === 'renderer' ? 'renderer' : 'other';
}

// CPU seconds so far of every process descended from `pid` (and of `pid`), by kind, and of
// each named thread of each kind.
const clockTicks = Number(spawnSync('getconf', ['CLK_TCK']).stdout.toString()) || 100;
const cpuSeconds = (stat) => {
  const fields = stat.split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / clockTicks;
};
function threadsOf(p, kind, out) {
  for (const t of fs.readdirSync(`/proc/${p}/task`)) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/task/${t}/stat`, 'utf8');
      const name = `${kind}: ${/\((.*)\)/.exec(stat)[1]}`;
      out[name] = (out[name] ?? 0) + cpuSeconds(stat);
    } catch { /* the thread ended */ }
  }
}
function cpuByKind(pid) {
  const parents = new Map(), times = new Map();
  for (const p of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const fields = fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
      parents.set(Number(p), Number(fields[1]));
      times.set(Number(p), (Number(fields[11]) + Number(fields[12])) / clockTicks);
    } catch { /* the process ended */ }
  }
  const descends = (p) => { for (; p > 1; p = parents.get(p) ?? 0) if (p === pid) return true; return false; };
  const out = { threads: {} };
  for (const [p, seconds] of times) {
    if (!descends(p)) continue;
    let cmdline = '';
    try { cmdline = fs.readFileSync(`/proc/${p}/cmdline`, 'utf8'); } catch { continue; }
    const kind = p === pid ? 'browser' : kindOf(cmdline);
    out[kind] = (out[kind] ?? 0) + seconds;
    if (options.threads) try { threadsOf(p, kind, out.threads); } catch { /* the process ended */ }
  }
  return out;
}

const kKinds = ['renderer', 'audio service', 'gpu', 'browser', 'other'];
// CPU-seconds a minute of the browser `pid` over the next `seconds`, in all and by kind.
async function costOver(pid, seconds) {
  const before = cpuByKind(pid), started = Date.now();
  await sleep(seconds * 1000);
  const after = cpuByKind(pid), minutes = (Date.now() - started) / 60000;
  const cost = { all: 0, threads: {} };
  for (const kind of kKinds) {
    cost[kind] = ((after[kind] ?? 0) - (before[kind] ?? 0)) / minutes;
    cost.all += cost[kind];
  }
  for (const [name, seconds] of Object.entries(after.threads))
    cost.threads[name] = (seconds - (before.threads[name] ?? 0)) / minutes;
  return cost;
}

const show = (p) => `Module.ccall('course_show', 'string', ['string'], [${JSON.stringify(p)}])`;
const audio = `Module.ccall('course_audio', 'string', [], [])`;

// The course at lesson 1 with a second's pause after each line, speaking; `measure` runs
// meanwhile, and the lesson must still be speaking sound at its end.
async function withCourseSpeaking(base, measure) {
  const { tab, pid, stop } = await startBrowser();
  try {
    await tab.send('Page.enable');
    await tab.send('Page.navigate', { url: `${base}/index.html` });
    await waitFor('the course', () => tab.evaluate(
      `typeof Module !== 'undefined' && Module.calledRun === true && ${show('txtcon')}`), 60000);
    await sleep(kSettledMs);
    await tab.click(onPage(kClock));
    await tab.click(onPage(kPaceOn));
    const pace = await tab.evaluate(show('timerr'));
    if (!/label=t1 /.test(pace)) throw new Error(`the pace is not a second after each line: ${pace}`);
    await tab.click(onPage(kLessonOne));
    await tab.click(onPage(kRestingPointer), false);
    await sleep(1000);
    await tab.evaluate(audio);
    const result = await measure(tab, pid);
    const [voice, heard] = [await tab.evaluate(show('mysound')), await tab.evaluate(audio)];
    const frame = Number(/frame=(\d+)/.exec(voice)?.[1]);
    if (!(frame > 2 && frame < 2882) || !(Number(/loud=(\d+)/.exec(heard)?.[1]) > 0))
      throw new Error(`lesson 1 did not speak throughout: ${voice}; ${heard}`);
    return result;
  } finally {
    await stop();
  }
}

async function withPlainPageSpeaking(base, measure) {
  const { tab, pid, stop } = await startBrowser();
  try {
    await tab.send('Page.enable');
    await tab.send('Page.navigate', { url: `${base}/plain/index.html` });
    await waitFor('the plain page', () => tab.evaluate(
      `document.getElementById('track').readyState >= 3`), 30000);
    await tab.click({ x: 10, y: 10 });
    await sleep(1000);
    const result = await measure(tab, pid);
    const state = await tab.evaluate(`[document.getElementById('track').paused,
                                       document.getElementById('track').currentTime,
                                       document.getElementById('line').textContent]`);
    if (state[0] || state[1] < options.seconds) throw new Error(`the plain page did not play: ${state}`);
    return result;
  } finally {
    await stop();
  }
}

// Self time of the functions on the course page's main thread, the largest first.
async function profileCourse(tab) {
  await tab.send('Profiler.enable');
  await tab.send('Profiler.setSamplingInterval', { interval: 500 });
  await tab.send('Profiler.start');
  await sleep(options.seconds * 1000);
  const { profile } = await tab.send('Profiler.stop');
  const self = new Map();
  const gaps = profile.timeDeltas;
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  profile.samples.forEach((id, i) => {
    const f = byId.get(id).callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? path.basename(f.url) + ':' + f.lineNumber : ''}`;
    self.set(name, (self.get(name) ?? 0) + (gaps[i + 1] ?? 0) / 1000);
  });
  const total = (profile.endTime - profile.startTime) / 1000;
  return [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)
    .map(([name, ms]) => `${(ms / total * 60000 / 1000).toFixed(3)} s/min  ${name}`);
}

// A promise that each of `count` callers waits on until the last of them has come.
function meeting(count) {
  let come = 0, open;
  const opened = new Promise((r) => (open = r));
  return () => {
    if (++come === count) open();
    return opened;
  };
}
// The machine's load average over the last minute, as /proc/loadavg says it.
const loadAverage = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const figures = (cost) => `${cost.all.toFixed(2)} (` +
  kKinds.map((k) => `${k} ${cost[k].toFixed(2)}`).join(', ') + ')';
// The threads that took more than a hundredth of a CPU-second a minute, the busiest first.
const busiestThreads = (cost) => Object.entries(cost.threads).filter(([, s]) => s >= 0.01)
  .sort((a, b) => b[1] - a[1]).map(([name, s]) => `    ${s.toFixed(2)}  ${name}`).join('\n');

async function main() {
  for (const f of ['index.html', 'english-course.js', 'english-course.wasm.gz', 'english-course.content.gz'])
    if (!fs.existsSync(path.join(coursePage, f))) throw new Error(`build/web/${f} is missing: make web`);
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    if (options.profile) {
      const lines = await withCourseSpeaking(base, (tab) => profileCourse(tab));
      console.log(`the course page's main thread while lesson 1 speaks, CPU-seconds a minute:\n  ` +
                  lines.join('\n  '));
      return;
    }
    const course = [], plain = [], beside = [];
    const at = `${width} x ${height}, ${options.pixelRatio} pixels a point`;
    const measure = (_, pid) => costOver(pid, options.seconds);
    for (let round = 1; round <= options.rounds; round++) {
      const loadBefore = loadAverage();
      if (options.inTurn) {
        course.push(await withCourseSpeaking(base, measure));
        plain.push(await withPlainPageSpeaking(base, measure));
        if (besidePage) beside.push(await withCourseSpeaking(`${base}/beside`, measure));
      } else {
        // Over the same seconds: the plain page, ready first, waits for the course to speak.
        const together = meeting(besidePage ? 3 : 2);
        const measureTogether = async (tab, pid) => { await together(); return measure(tab, pid); };
        const [c, p, b] = await Promise.all([
          withCourseSpeaking(base, measureTogether), withPlainPageSpeaking(base, measureTogether),
          besidePage && withCourseSpeaking(`${base}/beside`, measureTogether)]);
        course.push(c);
        plain.push(p);
        if (b) beside.push(b);
      }
      console.log(`round ${round}: course ${figures(course.at(-1))}; plain page ${figures(plain.at(-1))}` +
                  (besidePage ? `; beside ${figures(beside.at(-1))}` : '') +
                  ` CPU-s/min; load average ${loadBefore} then ${loadAverage()}`);
      if (options.threads) {
        console.log(`  the course's threads:\n${busiestThreads(course.at(-1))}`);
        console.log(`  the plain page's threads:\n${busiestThreads(plain.at(-1))}`);
      }
    }
    const medians = (costs) => Object.fromEntries(['all', ...kKinds].map((k) => [k, median(costs.map((c) => c[k]))]));
    const [c, p] = [medians(course), medians(plain)];
    console.log(`while lesson 1 speaks at ${at}, CPU-seconds a minute (medians of ${options.rounds}):`);
    console.log(`  course page: ${figures(c)}`);
    console.log(`  plain page:  ${figures(p)}`);
    console.log(`  ratio ${(c.all / p.all).toFixed(2)}`);
    if (besidePage) {
      const b = medians(beside);
      console.log(`  beside (${besidePage}): ${figures(b)}, ratio ${(b.all / p.all).toFixed(2)}`);
    }
  } finally {
    server.close();
  }
}

main().catch((e) => { console.error('web_cost_vs_plain_page: ' + e.message); process.exit(1); });
