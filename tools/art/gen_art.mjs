// Draws the game's interface sprites as SVG and rasterises them into PNG
// strips under assets/sprites/, with the manifest assets/sprites/sprites.txt.
// Sizes and origins are in virtual-screen units; the PNGs hold SCALE pixels
// per unit so the art stays sharp on larger windows. The output depends only
// on this script, the data tables and the shipped font, so running it again
// gives the same files.
import fs from 'fs';
import path from 'path';
import { Resvg } from '@resvg/resvg-js';
import { ROOT, DATA_DIR } from '../datafile.mjs';
import { RESOURCES, BUILDINGS, CLASSES, ACHIEVEMENTS } from '../tables.mjs';
import {
  C, ol, resourceIcon, coin, kindIcon, letterIcon, buildingIcon, terrainIcon, classIcon, weaponIcon, weaponOf,
} from './icons.mjs';
import { buildCardSheets } from './map_build.mjs';
import { managementSheets } from './management.mjs';
import { battleSheets } from './battle.mjs';
import { buildCountryAiSheets } from './country_ai.mjs';
import { techSheets } from './tech.mjs';
import { questSheets } from './quests.mjs';
import './icon.mjs';
import { armySheets, armsFrames } from './army.mjs';
import { adventureSheets } from './adventure.mjs';
import { metaSheets } from './meta.mjs';
import { sweepSheets, sweepRedraw } from './sweep.mjs';
import { tutorialSheets } from './tutorial.mjs';

const OUT = path.join(ROOT, 'assets', 'sprites');
const FONT_FILE = path.join(ROOT, 'assets', 'fonts', 'DejaVuSans.ttf');
const SCALE = 3;

const circle = (cx, cy, r, fill, w = 1.4) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${ol(w)}/>`;
const p = (d, fill, w = 1.4) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const f2 = (v) => (Math.round(v * 100) / 100).toString();

// ---------------------------------------------------------------- data the frame counts follow

// A data file: the field names one a line, then the records; LAST names the
// final field so the header's length is known.
function readData(file, last) {
  const lines = fs.readFileSync(path.join(DATA_DIR, file), 'utf8').split('\n');
  const fields = lines.indexOf(last) + 1;
  if (fields <= 0) throw new Error(`${file}: no field ${last}`);
  const rows = [];
  for (let i = fields; i + fields <= lines.length; i += fields) {
    const r = {};
    for (let f = 0; f < fields; f++) r[lines[f]] = lines[i + f];
    rows.push(r);
  }
  return rows;
}
const countries = readData('Orvane.txt', 'Note2');
const unitFrames = Math.max(...countries.map((c) => Number(c.Unit))) + 1;
const terrainFrames = Math.max(...countries.map((c) => Math.abs(Number(c.Map)))) ;

// ---------------------------------------------------------------- portraits of the lands' generals (28 x 28)

// Small deterministic hash so every land keeps its face between runs.
function hash(n) {
  let h = (n + 1) * 2654435761 >>> 0;
  h ^= h >>> 15; h = Math.imul(h, 2246822519) >>> 0; h ^= h >>> 13;
  return h >>> 0;
}
const pick = (h, shift, list) => list[(h >>> shift) % list.length];
function portrait(n) {
  const h = hash(n);
  const bg = pick(h, 0, ['#a8dadc', '#f6d186', '#c7e3b5', '#f3b7a7', '#cdb4db', '#b8d4f0', '#f0c987', '#d9d2c5']);
  const skin = pick(h, 4, ['#f6d7b8', '#e8b88f', '#c98f62', '#9c6641', '#6e4a32']);
  const hair = pick(h, 8, ['#2b2118', '#5a3a22', '#8a6236', '#c9a15a', '#8d8d8d']);
  const coat = pick(h, 12, ['#d64545', '#1d3557', '#3a9d5d', '#7b5ea7', '#8a5a3b', '#457b9d', '#c08a3e']);
  const hat = pick(h, 16, ['helmet', 'crown', 'turban', 'cap', 'hair', 'plume', 'hair']);
  const beard = ((h >>> 20) & 3) === 0;
  let s = circle(14, 14, 13, bg, 1.3);
  s += `<clipPath id="pc${n}"><circle cx="14" cy="14" r="12.4"/></clipPath><g clip-path="url(#pc${n})">`;
  s += p('M3 29 C3 21 8 19 14 19 C20 19 25 21 25 29 Z', coat, 1.2);
  s += p('M11.5 17 L11.5 20.5 L16.5 20.5 L16.5 17 Z', skin, 1);
  s += `</g>`;
  s += `<ellipse cx="14" cy="12.5" rx="6" ry="6.8" fill="${skin}" ${ol(1.2)}/>`;
  if (beard) s += p('M8.3 13 C8.5 19 11 20.5 14 20.5 C17 20.5 19.5 19 19.7 13 C18 16 10 16 8.3 13 Z', hair, 1);
  s += `<circle cx="11.6" cy="12.6" r="0.9" fill="${C.ink}"/><circle cx="16.4" cy="12.6" r="0.9" fill="${C.ink}"/>`;
  s += `<path d="M12.2 16.2 C13.4 17 14.6 17 15.8 16.2" stroke="${C.ink}" stroke-width="0.8" fill="none" stroke-linecap="round"/>`;
  switch (hat) {
    case 'helmet': s += p('M7.6 11 C7.6 3.5 20.4 3.5 20.4 11 Z', '#b9c3d0', 1.2) + p('M13 4.2 L13 11 L15 11 L15 4.2 Z', '#8d96a6', 0.8); break;
    case 'crown': s += p('M8 11 C8 7 10 6 14 6 C18 6 20 7 20 11 Z', hair, 1) + p('M8.5 8 L8.5 3.5 L11 5.8 L14 2.5 L17 5.8 L19.5 3.5 L19.5 8 Z', C.gold, 1); break;
    case 'turban': s += p('M7 10.5 C6 4 22 4 21 10.5 C18 9 10 9 7 10.5 Z', pick(h, 24, ['#f4f1ea', '#e9b949', '#d64545']), 1.1) + circle(14, 6.8, 1.2, C.red, 0.6); break;
    case 'cap': s += p('M8 10 C8 5 20 5 20 10 Z', coat, 1.1) + p('M7 10 L21 10 L21 11.5 L7 11.5 Z', C.ink, 0.6); break;
    case 'plume': s += p('M7.8 10.5 C7.8 5 20.2 5 20.2 10.5 Z', C.navy, 1.1) + p('M17 6 C19 2 23 2 24 3 C21 4 19 6 18.5 7.5 Z', C.red, 0.9); break;
    default: s += p('M7.6 12 C6.5 4.5 21.5 4.5 20.4 12 C19 8.5 17 8 14 8 C11 8 9 8.5 7.6 12 Z', hair, 1.1);
  }
  return s;
}

// ---------------------------------------------------------------- buttons and boards

const FONT = 'font-family="DejaVu Sans" font-weight="bold"';
// A rounded panel with a darker lip under it, as every button of the game.
function panel(x, y, w, h, r, fill, lip, border = C.ink, bw = 1.5) {
  return `<rect x="${x}" y="${y + 2}" width="${w}" height="${h - 2}" rx="${r}" fill="${lip}"/>` +
    `<rect x="${x}" y="${y}" width="${w}" height="${h - 2}" rx="${r}" fill="${fill}" stroke="${border}" stroke-width="${bw}"/>` +
    `<path d="M${x + r} ${y + 2.2} L${x + w - r} ${y + 2.2}" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.45"/>`;
}
// The 60 x 60 command buttons: an icon above the label the game writes at y + 22.
const command = (icon) => panel(3, 3, 54, 54, 10, C.paper, '#c9c2ad') + `<g transform="translate(16 8)">${icon}</g>`;
const hourglass = p('M6 2 L22 2 L22 4 C22 10 16 12 16 14 C16 16 22 18 22 24 L22 26 L6 26 L6 24 C6 18 12 16 12 14 C12 12 6 10 6 4 Z', '#e8f1f7', 1.4) +
  p('M9 24 C9 20 14 18 14 18 C14 18 19 20 19 24 Z', C.gold, 0.9) + p('M10 7 L18 7 C17 10 15 11 14 12 C13 11 11 10 10 7 Z', C.gold, 0.9) + p('M5 2 L23 2 M5 26 L23 26', 'none', 2.2);
const crownIcon = p('M4 22 L4 9 L10 15 L14 5 L18 15 L24 9 L24 22 Z', C.gold, 1.4) + p('M4 22 L24 22 L24 25 L4 25 Z', '#c08a3e', 1.3) +
  circle(14, 18, 2, C.red, 0.9) + circle(8, 19, 1.3, C.sky, 0.7) + circle(20, 19, 1.3, C.sky, 0.7);
const scrollIcon = p('M6 4 L20 4 C23 4 23 9 20 9 L20 24 C20 27 17 27 17 24 L4 24 C1 24 1 20 4 20 L6 20 Z', '#f6e7c1', 1.3) +
  p('M9 9 L17 9 M9 13 L17 13 M9 17 L15 17', 'none', 1.1) + circle(22, 20, 4.2, C.red, 1.1) + `<path d="M22 17.8 L22 20.6 M22 22.2 L22 22.3" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round"/>`;
const shopIcon = p('M5 10 L23 10 L21 26 L7 26 Z', C.orange, 1.4) + p('M10 10 C10 3 18 3 18 10', 'none', 1.5) + circle(14, 18, 4, C.gold, 1.1) +
  `<path d="M14 16 L14 20" stroke="${C.ink}" stroke-width="1" stroke-linecap="round"/>`;

function navigation(frame) {
  // A hand pointing up with its finger tip at the origin; it taps in eight steps.
  const dy = f2(3 * (1 - Math.cos((frame / 8) * 2 * Math.PI)) / 2);
  const ring = frame < 3 ? `<circle cx="12" cy="2.5" r="${2 + frame * 1.6}" fill="none" stroke="${C.gold}" stroke-width="1.3" opacity="${f2(1 - frame / 3)}"/>` : '';
  return ring + `<g transform="translate(0 ${dy})">` +
    p('M10 3.5 C10 1.5 14 1.5 14 3.5 L14 13 L17 13.5 C19 12.5 21 13.2 21 15 L21.5 15.3 C23.5 15 24 16.5 24 18 L24 24 C24 28 21 30 17 30 L12 30 C9 30 7.5 28 6.5 26 L3.5 20 C2.5 18 4.5 16.5 6.5 18 L10 21 Z', '#ffffff', 1.5) +
    p('M14 13 L14 18 M17.5 14 L17.5 18.5 M21 15.3 L21 19', 'none', 1) + `</g>`;
}

function wheel() {
  let s = '';
  for (let k = 0; k < 8; k++) {
    const a = (k * 45 * Math.PI) / 180;
    const x = f2(20 + 13 * Math.cos(a)), y = f2(20 - 13 * Math.sin(a));
    s += `<circle cx="${x}" cy="${y}" r="${f2(2.2 + k * 0.35)}" fill="${C.blue}" fill-opacity="${f2(0.25 + k * 0.1)}" stroke="${C.ink}" stroke-width="0.9" stroke-opacity="${f2(0.3 + k * 0.09)}"/>`;
  }
  return s;
}

function flagOnPole(col) {
  return p('M9 4 L9 38', 'none', 2.4) + circle(9, 3.5, 2, C.gold, 1) + p('M10 6 C17 3 23 10 32 6 L32 22 C23 26 17 19 10 22 Z', col, 1.6);
}

function globe() {
  return circle(14, 14, 12, '#8ecae6', 1.5) +
    p('M6 8 C9 6 12 8 12 11 C12 14 8 14 8 17 C8 19 6 20 4.5 17.5 C3 14 3.5 10 6 8 Z', C.leaf, 1) +
    p('M16 4.5 C19 5 21 7 20 9 C18 10 16 9 15 11 C14 13 17 15 19 15 C22 15 23.5 17 22 20 C20 23 17 24 15 22 C13 20 14 17 12.5 16 C14 12 13 7 16 4.5 Z', C.leaf, 1);
}

function diamond() {
  return p('M8 5 L24 5 L30 12 L16 28 L2 12 Z', '#7fd3f7', 1.6) + p('M2 12 L30 12 M11 12 L16 28 L21 12 M8 5 L11 12 L16 5 L21 12 L24 5', 'none', 1) +
    '<path d="M9 7 L11 11 L6 11 Z" fill="#ffffff" opacity="0.75"/>';
}

function marker() {
  // The base disc under every land's unit icon (drawn at twice the marker scale).
  return `<circle cx="12" cy="12" r="11.2" fill="#1d3557" fill-opacity="0.85" stroke="#ffffff" stroke-width="1.3"/>` +
    `<circle cx="12" cy="12" r="9" fill="none" stroke="#a8dadc" stroke-width="0.6" opacity="0.8"/>`;
}

function merchant(mood) {
  // The merchant's face after a trade: 0 sulks (the player gained), 1 shrugs, 2 beams.
  let s = circle(50, 50, 47, '#f6e7c1', 2.5);
  s += `<clipPath id="mc${mood}"><circle cx="50" cy="50" r="45.8"/></clipPath><g clip-path="url(#mc${mood})">` +
    p('M10 100 C12 78 30 72 50 72 C70 72 88 78 90 100 Z', '#7b5ea7', 2.4) + p('M42 72 L50 86 L58 72 Z', C.gold, 1.6) + '</g>';
  s += `<ellipse cx="50" cy="48" rx="21" ry="23" fill="#e8b88f" ${ol(2.4)}/>`;
  s += p('M27 36 C24 14 76 14 73 36 C66 30 34 30 27 36 Z', '#e9b949', 2.4) + circle(50, 24, 4, C.red, 1.6);
  s += p('M34 60 C36 69 43 74 50 74 C57 74 64 69 66 60 C64 66 58 68 50 68 C42 68 36 66 34 60 Z', '#5a3a22', 2);
  const brow = ['M36 38 L45 41 M64 38 L55 41', 'M36 40 L45 40 M55 40 L64 40', 'M36 41 L45 38 M55 38 L64 41'][mood];
  s += `<path d="${brow}" stroke="${C.ink}" stroke-width="2.4" stroke-linecap="round"/>`;
  s += `<circle cx="41" cy="46" r="2.6" fill="${C.ink}"/><circle cx="59" cy="46" r="2.6" fill="${C.ink}"/>`;
  const mouth = ['M42 60 C46 56 54 56 58 60', 'M43 58 L57 58', 'M40 56 C44 63 56 63 60 56'][mood];
  s += `<path d="${mouth}" stroke="${C.ink}" stroke-width="2.4" fill="none" stroke-linecap="round"/>`;
  if (mood === 2) s += circle(80, 76, 9, C.gold, 2) + `<path d="M80 71 L80 81" stroke="#b8860b" stroke-width="2" stroke-linecap="round"/>`;
  if (mood === 0) s += `<path d="M68 40 C70 44 70 46 68 48 C66 46 66 44 68 40 Z" fill="#8ecae6" stroke="${C.ink}" stroke-width="1"/>`;
  return s;
}

const SHIELD = 'M32 4 L56 12 L56 30 C56 46 44 56 32 61 C20 56 8 46 8 30 L8 12 Z';
function shield(frame) {
  const cols = [['#c08a3e', '#e3b77a'], ['#9aa3ad', '#dfe4ea'], [C.gold, '#fff1b8'], ['#d64545', C.gold], ['#7b5ea7', C.gold]][frame % 5];
  let s = p(SHIELD, cols[0], 2.4) + `<path d="M32 10 L50 16 L50 30 C50 42 41 50 32 54 C23 50 14 42 14 30 L14 16 Z" fill="${cols[1]}" opacity="0.55"/>`;
  // One star per rank of the title.
  const n = frame + 1;
  for (let i = 0; i < n; i++) {
    const cx = 32 + (i - (n - 1) / 2) * 9, cy = 32;
    const pts = [];
    for (let k = 0; k < 10; k++) {
      const r = k % 2 ? 2 : 4.6, a = -Math.PI / 2 + (k * Math.PI) / 5;
      pts.push(`${f2(cx + r * Math.cos(a))},${f2(cy + r * Math.sin(a))}`);
    }
    s += `<polygon points="${pts.join(' ')}" fill="#ffffff" ${ol(1)}/>`;
  }
  return s;
}

function landmarkNote(stage) {
  // Stage marks sit in the building slot's top right corner.
  let s = circle(24.5, 5.5, 5, C.gold, 1.2);
  s += `<text x="24.5" y="8.6" text-anchor="middle" font-size="8.5" ${FONT} fill="${C.ink}">${stage + 1}</text>`;
  return s;
}

// ---------------------------------------------------------------- the sheets

const sheets = [];
function sheet(name, w, h, ox, oy, frames, opts = {}) {
  sheets.push({ name, w, h, ox, oy, frames, cols: opts.cols ?? 0, bbox: opts.bbox, speed: opts.speed, file: opts.file });
}

// Map markers.
sheet('CountryBS', 24, 24, 12, 12, [marker()]);
sheet('UnitsS', 28, 28, 14, 14, Array.from({ length: unitFrames }, (_, n) => portrait(n)), { cols: 16 });
sheet('NavigationS', 24, 32, 12, 0, Array.from({ length: 8 }, (_, i) => navigation(i)));

// The heads-up band.
sheet('ResourceKindS', 32, 32, 16, 16, [0, 1, 2, 3, 4].map(kindIcon));
sheet('NewLetterS', 32, 32, 16, 16, [0, 1, 2, 3].map(letterIcon));
sheet('DiamondS', 32, 32, 16, 16, [diamond()]);
sheet('OrvaneSmallS', 28, 28, 14, 14, [globe()]);
// The loyalty flag stands above its percentage, which the band writes under (312, 77).
sheet('PFlagS', 40, 40, 20, 56, ['#3a9d5d', '#e9b949', '#d64545'].map(flagOnPole));
// Frame 0 is money (and a resource missing from the table); then one per resource record.
sheet('ResourcesS1', 32, 32, 16, 16, [coin(), ...RESOURCES.map((r) => resourceIcon(r.Index))], { cols: 10 });
sheet('ResourceBackS', 32, 32, 16, 16, [`<rect x="1.5" y="1.5" width="29" height="29" rx="6" fill="#f3efe2" stroke="#b9b09a" stroke-width="1.4"/>`]);

// Command buttons along the bottom and in the band; the game writes their labels.
sheet('EndTurnS', 60, 60, 30, 30, [command(hourglass)]);
sheet('WaitingWheelS', 40, 40, 20, 20, [wheel()]);
sheet('ManagementOS', 60, 60, 30, 30, [command(crownIcon)]);
sheet('QuestOS', 60, 60, 30, 30, [command(scrollIcon)]);
sheet('ShopO1S', 60, 60, 30, 30, [command(shopIcon)]);

// Boards.
sheet('AttackYesBoardS', 90, 44, 45, 22, [panel(1.5, 1.5, 87, 41, 9, '#ffe3a3', '#d2a84c')]);
sheet('CONFIRMButtonS', 100, 32, 50, 16, [panel(1.5, 1.5, 97, 29, 9, '#cdeac0', '#8fbf7c')]);
sheet('NewGameS', 140, 36, 70, 18, [panel(1.5, 1.5, 137, 33, 10, '#8a3b3b', '#5a2424', C.ink, 1.6)]);
sheet('StartS', 140, 44, 70, 22, [panel(1.5, 1.5, 137, 41, 12, '#2f6690', '#173a57', C.gold, 2)]);
sheet('BackgroundS_Icon', 56, 56, 28, 28, Array.from({ length: terrainFrames }, (_, i) => terrainIcon(i)));
sheet('BuildingS', 30, 30, 15, 15, BUILDINGS.map((b) => buildingIcon(b.Index)), { cols: 12 });
sheet('BuildingBaseS', 30, 30, 15, 15, [`<rect x="2" y="2" width="26" height="26" rx="5" fill="#f3efe2" fill-opacity="0.8" stroke="#b9b09a" stroke-width="1.3" stroke-dasharray="3 2.2"/>`]);
sheet('LandmarkNoteS', 30, 30, 15, 15, [0, 1].map(landmarkNote));
for (const cls of ['Swordsmen', 'Cavalry', 'Spearmen', 'Archers', 'Wizards']) sheet(`${cls}S`, 28, 28, 14, 14, [classIcon(cls)]);

// Overlays over the map.
sheet('MerchantS', 100, 100, 50, 50, [0, 1, 2].map(merchant));
sheet('GameOverS', 300, 80, 150, 40, [`<rect x="2" y="2" width="296" height="76" rx="14" fill="#1b1b24" stroke="${C.red}" stroke-width="3"/>` +
  `<rect x="9" y="9" width="282" height="62" rx="9" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="1.2"/>`]);
sheet('ShieldSetS', 64, 64, 32, 32, ACHIEVEMENTS.map((_, i) => shield(i)));
sheet('ShieldS_2', 64, 64, 32, 32, [`<path d="${SHIELD}" fill="#ffffff" ${ol(2.4)}/>` + `<path d="M32 12 L48 17.5 L48 30 C48 41 40 48 32 52 C24 48 16 41 16 30 L16 17.5 Z" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.6"/>`]);
// One frame per troop class record: the weapon its figures hold.
sheet('ShortArmsS', 32, 32, 16, 16, armsFrames(), { cols: 12 });
buildCardSheets(sheet);
managementSheets(sheet);

battleSheets(sheet);
buildCountryAiSheets(sheet);
techSheets(sheet);
questSheets(sheet);
armySheets(sheet);
adventureSheets(sheet);
metaSheets(sheet);
sweepSheets(sheet);
tutorialSheets(sheet);
sweepRedraw(sheets);

// ---------------------------------------------------------------- rasterise

function render(s) {
  const n = s.frames.length;
  const cols = s.cols > 0 ? Math.min(s.cols, n) : n;
  const rows = Math.ceil(n / cols);
  const W = cols * s.w, H = rows * s.h;
  let body = '';
  s.frames.forEach((f, i) => {
    const x = (i % cols) * s.w, y = Math.floor(i / cols) * s.h;
    // Each frame is clipped to its cell so nothing bleeds into a neighbour.
    body += `<clipPath id="cell${i}"><rect x="0" y="0" width="${s.w}" height="${s.h}"/></clipPath>` +
      `<g transform="translate(${x} ${y})"><g clip-path="url(#cell${i})">${f}</g></g>`;
  });
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">${body}</svg>`;
  const r = new Resvg(svg, {
    fitTo: { mode: 'zoom', value: SCALE },
    font: { fontFiles: [FONT_FILE], loadSystemFonts: false, defaultFontFamily: 'DejaVu Sans' },
    shapeRendering: 2, textRendering: 1,
  });
  const img = r.render();
  if (img.width !== W * SCALE || img.height !== H * SCALE) throw new Error(`${s.name}: rendered ${img.width}x${img.height}`);
  return img.asPng();
}

fs.mkdirSync(OUT, { recursive: true });
const manifest = [
  '# The interface sprites, drawn by tools/art/gen_art.mjs (npm run art); do not edit by hand.',
  `# Frames are ${SCALE} pixels per unit.`,
];
const keep = new Set(['sprites.txt']);
for (const s of sheets) {
  const file = `${s.file ?? s.name}.png`;
  fs.writeFileSync(path.join(OUT, file), render(s));
  keep.add(file);
  const cols = s.cols > 0 ? ` ${Math.min(s.cols, s.frames.length)}` : '';
  manifest.push(`sprite ${s.name} ${s.w} ${s.h} ${s.ox} ${s.oy} ${s.frames.length} ${file}${cols}`);
  if (s.bbox) manifest.push(`bbox ${s.name} ${s.bbox.join(' ')}`);
  if (s.speed !== undefined) manifest.push(`speed ${s.name} ${s.speed}`);
}
// Sheets this script no longer draws are removed.
for (const f of fs.readdirSync(OUT)) if (!keep.has(f)) fs.rmSync(path.join(OUT, f));
fs.writeFileSync(path.join(OUT, 'sprites.txt'), manifest.join('\n') + '\n');
console.log(`${sheets.length} sprites written to ${path.relative(ROOT, OUT)}`);
