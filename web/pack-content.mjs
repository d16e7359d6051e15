// Packs the built content that the page's start needs into one gzip file, which the page
// unpacks with the browser's own DecompressionStream as it arrives: any static host serves it
// as it is. Inside: the length of the index (4 bytes, little-endian), the index as JSON
// ([[path, size], ...], paths inside the content folder), then each file's bytes in its order.
//   node pack-content.mjs CONTENT_DIR OUTPUT [SKIPPED_SUFFIX...]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [dir, output, ...skipped] = process.argv.slice(2);
if (!dir || !output) {
  console.error('usage: pack-content.mjs CONTENT_DIR OUTPUT [SKIPPED_SUFFIX...]');
  process.exit(2);
}
// In name order, so that the same content makes the same pack.
function filesUnder(folder) {
  return fs.readdirSync(path.join(dir, folder), { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap((entry) => {
      const name = folder ? `${folder}/${entry.name}` : entry.name;
      if (entry.isDirectory()) return filesUnder(name);
      return skipped.some((suffix) => name.endsWith(suffix)) ? [] : [name];
    });
}
const names = filesUnder('');
const bodies = names.map((name) => fs.readFileSync(path.join(dir, name)));
const index = Buffer.from(JSON.stringify(names.map((name, i) => [name, bodies[i].length])));
const length = Buffer.alloc(4);
length.writeUInt32LE(index.length);
const plain = Buffer.concat([length, index, ...bodies]);
const packed = zlib.gzipSync(plain, { level: 9 });
// A gzipped pack has the plain one beside it, without the suffix, for a browser that cannot
// unpack it.
const outputs = [[output, packed]];
if (output.endsWith('.gz')) outputs.push([output.slice(0, -'.gz'.length), plain]);
for (const [file, bytes] of outputs) {
  fs.writeFileSync(file + '.part', bytes);
  fs.renameSync(file + '.part', file);
}
const mib = (n) => (n / 1048576).toFixed(2);
console.log(`content pack: ${names.length} files, ${mib(index.length + bodies.reduce((s, b) => s + b.length, 0))} MiB, ` +
            `${mib(packed.length)} MiB packed`);
