// Writes FILE gzipped to OUTPUT, for the page to unpack with the browser's DecompressionStream.
//   node gzip-file.mjs FILE OUTPUT
import fs from 'node:fs';
import zlib from 'node:zlib';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: gzip-file.mjs FILE OUTPUT');
  process.exit(2);
}
fs.writeFileSync(output + '.part', zlib.gzipSync(fs.readFileSync(input), { level: 9 }));
fs.renameSync(output + '.part', output);
