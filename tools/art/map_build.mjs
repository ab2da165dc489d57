// Icons of the construction card: the resource categories a building may ask
// for (first and second kind) and the six citizen levels. 32 x 32 frames,
// drawn at half size beside the card's "-N" amounts.
import { C, ol, kindIcon } from './icons.mjs';

const circle = (cx, cy, r, fill, w = 1.4) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${ol(w)}/>`;
const path = (d, fill, w = 1.4) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const badge = (col) => `<rect x="3" y="3" width="26" height="26" rx="7" fill="${col}" ${ol(1.5)}/>`;
// A rounder badge tells a second-kind category from a first-kind one.
const disc = (col) => circle(16, 16, 13, col, 1.5);

function goldBars() {
  const bar = (x, y) => path(`M${x} ${y} L${x + 2.5} ${y - 5} L${x + 10.5} ${y - 5} L${x + 13} ${y} Z`, C.gold, 1.2) +
    `<path d="M${x + 3.5} ${y - 3.6} L${x + 7} ${y - 3.6}" stroke="#ffffff" stroke-width="1" stroke-linecap="round" opacity="0.8"/>`;
  return bar(3.5, 25) + bar(15.5, 25) + bar(9.5, 19.5);
}

// In the order of global.ResourceKindL1: "Food", "Natural", "Animal",
// "Metal", "Jewelry", "Precious metal".
export const kind1Icons = [0, 1, 2, 3, 4].map(kindIcon).concat([badge('#f7e9b8') + goldBars()]);

function sheaf() {
  let s = path('M16 27 L16 11 M12 27 L15 12 M20 27 L17 12', 'none', 1.4);
  for (const [x, a] of [[11.5, -20], [16, 0], [20.5, 20]])
    s += `<ellipse cx="${x}" cy="9.5" rx="2.6" ry="4.6" transform="rotate(${a} ${x} 9.5)" fill="${C.gold}" ${ol(1.1)}/>`;
  return s + path('M11 20 L21 20', 'none', 2);
}
function grass() {
  return path('M5 25 C8 18 9 14 8 8 C11 13 12 18 12 25 Z', C.leaf, 1.2) +
    path('M12 25 C14 16 16 11 16 5 C19 11 19 18 18 25 Z', C.green, 1.2) +
    path('M18 25 C21 19 23 15 26 11 C26 17 24 21 24 25 Z', C.leaf, 1.2) + path('M4 25 L28 25', 'none', 1.6);
}
function cow() {
  return path('M9 10 L5 7 M23 10 L27 7', 'none', 2) +
    `<ellipse cx="16" cy="16" rx="8" ry="7.5" fill="${C.white}" ${ol(1.3)}/>` +
    `<ellipse cx="16" cy="22" rx="6" ry="4" fill="${C.pink}" ${ol(1.2)}/>` +
    circle(13, 14, 1.2, C.ink, 0.4) + circle(19, 14, 1.2, C.ink, 0.4) +
    `<path d="M10 11 C12 9 13 12 11 13 Z" fill="${C.brown}"/>`;
}
function pick() {
  return path('M5 26 L11 17 L18 20 L22 27 Z', C.stone, 1.2) + path('M13 20 L24 7', 'none', 2.2) +
    path('M17 5 C22 4 27 7 29 11 C25 9 21 8 17 8 Z', C.grey, 1.2);
}

// In the order of global.ResourceKindL2: "Crop", "Pasture", "Livestock", "Quarrying".
export const kind2Icons = [disc('#f6e3a1') + sheaf(), disc('#d8efcf') + grass(), disc('#f1dcc8') + cow(),
  disc('#e3e1dc') + pick()];

// Citizen levels 0 (lowest) to 5: one figure, its coat richer and its pips
// more with every level.
const COATS = ['#a89f91', '#7cc46a', '#457b9d', '#7b5ea7', '#d64545', '#e9b949'];
function citizen(level) {
  let s = circle(16, 16, 14, C.paper, 1.4) + circle(16, 11, 4.6, C.tan, 1.3) +
    path('M7.5 27 C8 20 11 17.5 16 17.5 C21 17.5 24 20 24.5 27 Z', COATS[level], 1.3);
  const n = level + 1;
  for (let i = 0; i < n; i++) {
    const x = 16 + (i - (n - 1) / 2) * 2.7;
    s += circle(x, 23.5, 1, C.white, 0.5);
  }
  return s;
}
export const citizenIcons = [0, 1, 2, 3, 4, 5].map(citizen);

// Adds the card's sheets through the generator's SHEET.
export function buildCardSheets(sheet) {
  sheet('Kind1IconS', 32, 32, 16, 16, kind1Icons);
  sheet('Kind2IconS', 32, 32, 16, 16, kind2Icons);
}
