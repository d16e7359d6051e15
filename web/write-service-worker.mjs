// Writes the page's service worker: the worker's code with the build above it, that is the
// files it caches, each with its SHA-256 as a subresource integrity value, and the build's hash
// over all of them, which names the worker's cache.
//   node write-service-worker.mjs TEMPLATE OUTPUT_DIR FILE...   (FILE relative to OUTPUT_DIR)
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [template, dir, ...names] = process.argv.slice(2);
if (!template || !dir || names.length === 0) {
  console.error('usage: write-service-worker.mjs TEMPLATE OUTPUT_DIR FILE...');
  process.exit(2);
}
const files = {};
const build = crypto.createHash('sha256');
for (const name of [...names].sort()) {
  const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(dir, name))).digest();
  files[name] = 'sha256-' + digest.toString('base64');
  build.update(`${name}\0${files[name]}\0`);
}
const hash = build.digest('hex').slice(0, 16);
const code = fs.readFileSync(template, 'utf8');
const out = path.join(dir, 'service-worker.js');
fs.writeFileSync(out + '.part', `const kBuild = ${JSON.stringify({ hash, files }, null, 2)};\n\n${code}`);
fs.renameSync(out + '.part', out);
console.log(`service worker: build ${hash}, ${names.length} files`);
