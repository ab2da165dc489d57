// The countdown's compass button (40 x 40, pinned by its centre) and the
// notice's shield (30 x 36, drawn from its top left corner and tinted green
// or red by the game, so it is drawn in white and greys).
import { C, ol } from './icons.mjs';

function compass() {
  let s = `<circle cx="20" cy="21" r="17" fill="#c9c2ad"/>`;
  s += `<circle cx="20" cy="20" r="17" fill="${C.gold}" ${ol(1.6)}/>`;
  s += `<circle cx="20" cy="20" r="13.5" fill="${C.paper}" ${ol(1.2)}/>`;
  for (let i = 0; i < 8; i++) {
    const a = (i * Math.PI) / 4;
    const r1 = i % 2 ? 11.5 : 10.5;
    s += `<line x1="${20 + r1 * Math.sin(a)}" y1="${20 - r1 * Math.cos(a)}" x2="${20 + 13 * Math.sin(a)}" y2="${20 - 13 * Math.cos(a)}" stroke="${C.ink}" stroke-width="1.1"/>`;
  }
  s += `<path d="M20 8 L24 20 L20 20 Z" fill="${C.red}" ${ol(0.9)}/><path d="M20 8 L16 20 L20 20 Z" fill="#f28b8b" ${ol(0.9)}/>`;
  s += `<path d="M20 32 L16 20 L20 20 Z" fill="${C.navy}" ${ol(0.9)}/><path d="M20 32 L24 20 L20 20 Z" fill="${C.blue}" ${ol(0.9)}/>`;
  s += `<circle cx="20" cy="20" r="1.8" fill="${C.gold}" ${ol(0.8)}/>`;
  return s;
}

function noticeShield() {
  const outer = 'M15 2 L28 6.5 L28 17 C28 26 22 31.5 15 34.5 C8 31.5 2 26 2 17 L2 6.5 Z';
  const inner = 'M15 6 L24.5 9.2 L24.5 17 C24.5 23.5 20 27.8 15 30.2 C10 27.8 5.5 23.5 5.5 17 L5.5 9.2 Z';
  return `<path d="${outer}" fill="#ffffff" ${ol(1.8)}/>` + `<path d="${inner}" fill="#d8d8d8"/>` +
    `<path d="M10 17.5 L13.8 21.5 L20.5 12.5" fill="none" stroke="#ffffff" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>`;
}

export function buildCountryAiSheets(sheet) {
  sheet('CompassS', 40, 40, 20, 20, [compass()]);
  sheet('ShieldS3', 30, 36, 0, 0, [noticeShield()]);
}
