// Builds the country flag sheet FlagCountryS (assets/world/flags.png) from
// the flag-icons 4x3 pictures: one 64 x 48 frame per country, in the record
// order of "Orvane.txt", 16 frames a row. Also writes its line of the sprite
// manifest.
import fs from 'fs';
import path from 'path';
import { createRequire } from 'module';
import { DATA_DIR, WORLD_DIR } from './datafile.mjs';

const require = createRequire(import.meta.url);
const wc = require('world-countries');
const { Resvg } = require('@resvg/resvg-js');

const FRAME_W = 64, FRAME_H = 48, COLUMNS = 16;
// Logical size in game units; the game scales the texture to it.
const LOGICAL_W = 283, LOGICAL_H = 212;

const lines = fs.readFileSync(path.join(DATA_DIR, 'Orvane.txt'), 'utf8').split('\n');
const N = 55;
const indexCol = lines.slice(0, N).indexOf('Index');
const codes = [];
for (let i = N; i + N <= lines.length; i += N) codes.push(lines[i + indexCol]);

const cca2 = new Map(wc.map((c) => [c.cca3, c.cca2.toLowerCase()]));
const flagDir = path.join(path.dirname(require.resolve('flag-icons/package.json')), 'flags', '4x3');
const rows = Math.ceil(codes.length / COLUMNS);
const W = FRAME_W * COLUMNS, H = FRAME_H * rows;
const images = codes.map((code, i) => {
  const file = path.join(flagDir, `${cca2.get(code)}.svg`);
  if (!fs.existsSync(file)) throw new Error(`no flag for ${code}`);
  const data = fs.readFileSync(file).toString('base64');
  const x = (i % COLUMNS) * FRAME_W, y = Math.floor(i / COLUMNS) * FRAME_H;
  return `<image x="${x}" y="${y}" width="${FRAME_W}" height="${FRAME_H}" preserveAspectRatio="none" href="data:image/svg+xml;base64,${data}"/>`;
});
const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">${images.join('')}</svg>`;
const png = new Resvg(svg, { font: { loadSystemFonts: false } }).render().asPng();
fs.writeFileSync(path.join(WORLD_DIR, 'flags.png'), png);

// The manifest line: name, logical width and height, origin, frames, file, columns.
const manifest = path.join(WORLD_DIR, 'sprites.txt');
const entry = `sprite FlagCountryS ${LOGICAL_W} ${LOGICAL_H} 0 0 ${codes.length} flags.png ${COLUMNS}`;
const kept = fs.existsSync(manifest)
  ? fs.readFileSync(manifest, 'utf8').split('\n').filter((l) => l && !l.startsWith('sprite FlagCountryS '))
  : [];
fs.writeFileSync(manifest, [...kept, entry].join('\n') + '\n');
console.log(`flags ${codes.length} (${W} x ${H})`);
