// The quest board's pieces: the row plate (330 x 58, pinned by its centre,
// its right end the accept end), the page arrows, the sold-out stamp and the
// restore icon (48 x 48, drawn at half size over the 24 x 24 tap square).
import { C, ol } from './icons.mjs';

const FONT = 'font-family="DejaVu Sans" font-weight="bold"';

function row() {
  return `<rect x="1.5" y="1.5" width="327" height="55" rx="7" fill="${C.cream}" ${ol(1.6)}/>` +
    `<rect x="294" y="29" width="33" height="26" rx="5" fill="${C.leaf}" ${ol(1.2)}/>` +
    `<path d="M303 42 L309 48 L319 36" fill="none" stroke="#ffffff" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>`;
}

function arrow(left) {
  const d = left ? 'M22 6 L8 16 L22 26 Z' : 'M10 6 L24 16 L10 26 Z';
  return `<circle cx="16" cy="16" r="14" fill="${C.gold}" ${ol(1.4)}/>` + `<path d="${d}" fill="${C.paper}" ${ol(1.2)}/>`;
}

function soldOut() {
  return `<g transform="rotate(-8 60 20)"><rect x="4" y="5" width="112" height="30" rx="4" fill="none" stroke="${C.red}" stroke-width="3"/>` +
    `<text x="60" y="27" text-anchor="middle" font-size="17" ${FONT} fill="${C.red}">SOLD OUT</text></g>`;
}

function resetUse() {
  return `<circle cx="24" cy="24" r="21" fill="${C.sky}" ${ol(2)}/>` +
    `<path d="M14 26 A11 11 0 1 0 18 15" fill="none" stroke="${C.navy}" stroke-width="4" stroke-linecap="round"/>` +
    `<path d="M11 10 L20 12 L15 20 Z" fill="${C.navy}"/>` +
    `<path d="M24 19 L28 24 L24 29 L20 24 Z" fill="${C.purple}" ${ol(1)}/>`;
}

export function questSheets(sheet) {
  sheet('QuestRowS', 330, 58, 165, 29, [row()]);
  sheet('QuestArrowS', 32, 32, 16, 16, [arrow(true), arrow(false)]);
  sheet('SoldOutS', 120, 40, 60, 20, [soldOut()]);
  sheet('ResetUseS', 48, 48, 24, 24, [resetUse()]);
}
