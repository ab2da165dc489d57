// The game's launcher icon: a crowned shield over a globe, drawn once as SVG
// and rasterised at the sizes a desktop's icon theme asks for, into
// desktop/icons/orvane-SIZE.png (installed under share/icons/hicolor).
import fs from 'fs';
import path from 'path';
import { Resvg } from '@resvg/resvg-js';
import { ROOT } from '../datafile.mjs';
import { C, ol } from './icons.mjs';

const OUT = path.join(ROOT, 'desktop', 'icons');
export const ICON_SIZES = [64, 128, 256];

// In 64 units; strokes stay readable at 64 pixels.
function iconSvg() {
  const p = (d, fill, w = 2) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
  let s = `<rect x="2" y="2" width="60" height="60" rx="13" fill="${C.navy}" ${ol(2)}/>`;
  // The globe behind: sea, two lands and a meridian.
  s += `<circle cx="32" cy="34" r="23" fill="${C.blue}" ${ol(2)}/>`;
  s += p('M14 26 C18 18 26 16 30 20 C32 26 24 28 22 34 C18 36 13 33 14 26 Z', C.leaf, 1.6);
  s += p('M40 16 C48 18 54 26 54 34 C50 38 44 34 42 28 C38 26 36 20 40 16 Z', C.leaf, 1.6);
  s += `<path d="M32 11 C22 20 22 48 32 57 M9 34 L55 34" stroke="${C.sky}" stroke-width="1.2" fill="none" opacity="0.8"/>`;
  // The shield with its crown.
  s += p('M20 26 L44 26 L44 40 C44 48 38 53 32 56 C26 53 20 48 20 40 Z', C.red, 2.2);
  s += p('M32 29 L32 52 M23 37 L41 37', 'none', 1.6).replace('fill="none"', `fill="none" stroke-opacity="0.5"`);
  s += p('M21 24 L21 13 L26.5 18 L32 9 L37.5 18 L43 13 L43 24 Z', C.gold, 2);
  s += `<circle cx="32" cy="9" r="2.2" fill="${C.cream}" ${ol(1.2)}/>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">${s}</svg>`;
}

fs.mkdirSync(OUT, { recursive: true });
for (const size of ICON_SIZES) {
  const img = new Resvg(iconSvg(), { fitTo: { mode: 'width', value: size }, shapeRendering: 2 }).render();
  if (img.width !== size || img.height !== size) throw new Error(`icon: rendered ${img.width}x${img.height}`);
  fs.writeFileSync(path.join(OUT, `orvane-${size}.png`), img.asPng());
}
console.log(`launcher icon written to ${path.relative(ROOT, OUT)}`);
