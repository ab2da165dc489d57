// The armies' pictures: the soldiers' body pictures (named by number, "S4"),
// the weapon sheet by weapon frame, the projectiles (three frames each: on
// the way, leaving, striking), the side cover and the main commander's badge.
import { C, ol, weaponIcon, weaponOf } from './icons.mjs';
import { CLASSES } from '../tables.mjs';

const f2 = (v) => (Math.round(v * 100) / 100).toString();
const path = (d, fill, w = 0.8) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const circle = (cx, cy, r, fill, w = 0.8) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${ol(w)}/>`;

// class Index, body picture, figure weapon frame, melee weapon frame, projectile picture.
const ROWS = [
  ['Warriors', 4, 1, 1, 92], ['Sword', 312, 8, 8, 92], ['Crusader', 269, 3, 3, 92], ['Angel', 113, 3, 3, 92],
  ['Dragon', 303, 20, 20, 92], ['Horseback Riding', 26, 13, 13, 92], ['Knights', 173, 19, 19, 92],
  ['War elephant', 124, 8, 8, 92], ['Light Cavalry', 95, 16, 16, 92], ['Mounted Archers', 211, 5, 13, 165],
  ['Crossbowman', 206, 15, 8, 165], ['Bombard', 206, 18, 8, 317], ['Longbowman', 138, 14, 8, 165],
  ['Camelry', 249, 13, 13, 92], ['Spear', 326, 2, 2, 92], ['Halberdier', 320, 17, 17, 92], ['Bow', 4, 5, 0, 165],
  ['Wand', 229, 12, 12, 322], ['Chariot', 270, 13, 13, 92], ['Musketeer', 355, 21, 21, 311],
  ['Dragoon', 351, 21, 21, 311], ['Field gun', 355, 23, 8, 317], ['Rifleman', 217, 22, 22, 103],
  ['Machine gun', 253, 26, 8, 168], ['Infantry', 140, 27, 27, 103], ['Mark 1', 328, 24, 24, 39],
  ['Mortar', 140, 28, 8, 39], ['SPA', 268, 29, 29, 39], ['Sniper', 288, 31, 8, 103],
  ['Mechanized infantry', 68, 32, 32, 103], ['Bazooka', 140, 35, 8, 358], ['Tank', 228, 25, 25, 39],
  ['Flamethrower', 395, 30, 30, 295], ['Guerrilla', 65, 32, 32, 103], ['Helicopter', 379, 33, 33, 168],
  ['MRL', 324, 34, 34, 371], ['Iron men', 325, 37, 37, 92], ['Modern Armor', 89, 36, 36, 39],
  ['HEL', 389, 40, 40, 279], ['Dinosaurs', 131, 39, 39, 92], ['Railgun', 73, 38, 38, 292],
];

const unitClassOf = (index) => (CLASSES.find((c) => c.Index === index) || {}).UnitClass;
const drawClassOf = (index) => (CLASSES.find((c) => c.Index === index) || {}).DrawClass;

// Frame n of the weapon sheet: the weapon of the first class that holds or strikes with it.
export function armsFrames() {
  return Array.from({ length: 41 }, (_, n) => {
    const row = ROWS.find((r) => r[2] === n) || ROWS.find((r) => r[3] === n);
    return weaponIcon(weaponOf(row ? row[0] : 'Warriors'));
  });
}

const TUNICS = ['#c0392b', '#2e86ab', '#a23b72', '#f18f01', '#3b8b5a', '#6c4f9c', '#8a6d3b', '#4d5d6b', '#b5651d', '#2f4858'];

// A soldier (16 x 16) of body picture N: a rider for cavalry, a vehicle for vehicles, else on foot.
function body(n, index) {
  const tunic = TUNICS[n % TUNICS.length];
  const uc = unitClassOf(index), car = drawClassOf(index) === 'Car';
  if (car) {
    return `<rect x="2" y="7" width="12" height="6" rx="2" fill="${tunic}" ${ol(0.8)}/>` +
      `<rect x="5" y="4" width="6" height="4" rx="1" fill="${tunic}" ${ol(0.7)}/>` +
      circle(4.5, 13, 1.6, C.dark, 0.5) + circle(8, 13, 1.6, C.dark, 0.5) + circle(11.5, 13, 1.6, C.dark, 0.5);
  }
  const head = circle(8, 3.6, 2.2, '#f1c27d', 0.7);
  if (uc === 'Cavalry') {
    return path('M2 10 C3 7 11 7 13 9 L15 7 L15 10 L13 11 L13 14 L11.5 14 L11 11.5 L5 11.5 L4.5 14 L3 14 L3 11.5 Z', C.brown, 0.7) +
      path('M6.5 9 L6.5 5.5 L9.5 5.5 L9.5 9 Z', tunic, 0.7) + circle(8, 3.4, 1.9, '#f1c27d', 0.6);
  }
  const robe = uc === 'Wizards' ? path('M5 6 L11 6 L13 15 L3 15 Z', tunic, 0.8) : path('M5 6 L11 6 L11.5 11 L4.5 11 Z', tunic, 0.8) +
    path('M5.5 11 L5.5 15 M10.5 11 L10.5 15', 'none', 1.4);
  return robe + head;
}

// A projectile (12 x 12) of picture N: frame 0 on the way, 1 leaving, 2 striking.
function projectile(n, frame) {
  const kinds = { 165: 'arrow', 317: 'ball', 322: 'spark', 311: 'bullet', 103: 'bullet', 168: 'bullet', 39: 'shell',
    358: 'rocket', 295: 'flame', 371: 'rocket', 279: 'beam', 292: 'beam' };
  const k = kinds[n] || 'ball';
  const glow = frame === 2 ? `<circle cx="6" cy="6" r="5" fill="${C.gold}" fill-opacity="0.6"/>` : '';
  const a = frame === 1 ? 0.7 : 1;
  switch (k) {
    case 'arrow': return glow + `<g opacity="${a}">` + path('M1 6 L10 6', 'none', 0.9) + path('M10 4.5 L12 6 L10 7.5 Z', C.dark, 0.5) + path('M1 4.5 L3 6 L1 7.5', 'none', 0.6) + '</g>';
    case 'bullet': return glow + `<ellipse cx="6" cy="6" rx="2.6" ry="1.2" fill="${C.gold}" opacity="${a}" ${ol(0.5)}/>`;
    case 'shell': return glow + `<ellipse cx="6" cy="6" rx="3.6" ry="1.8" fill="${C.dark}" opacity="${a}" ${ol(0.5)}/>`;
    case 'rocket': return glow + path('M2 5 L9 5 L11.5 6 L9 7 L2 7 Z', C.grey, 0.5) + path('M0.5 5.2 L2 6 L0.5 6.8 Z', C.orange, 0.4);
    case 'flame': return glow + `<ellipse cx="6" cy="6" rx="5" ry="2.6" fill="${C.orange}" opacity="${f2(0.9 * a)}"/><ellipse cx="7" cy="6" rx="2.6" ry="1.3" fill="${C.gold}"/>`;
    case 'beam': return glow + `<rect x="0.5" y="5.2" width="11" height="1.6" rx="0.8" fill="#7ee7ff" opacity="${a}"/>`;
    case 'spark': return glow + path('M6 1 L7.2 4.8 L11 6 L7.2 7.2 L6 11 L4.8 7.2 L1 6 L4.8 4.8 Z', '#c39bff', 0.5);
    default: return glow + circle(6, 6, 2.6, C.dark, 0.6);
  }
}

export function armySheets(sheet) {
  const bodies = [...new Set(ROWS.map((r) => r[1]))];
  for (const n of bodies) sheet(`S${n}`, 16, 16, 8, 8, [body(n, ROWS.find((r) => r[1] === n)[0])]);
  const shots = [...new Set(ROWS.map((r) => r[4]).filter((p) => p !== 92))];
  for (const n of shots) sheet(`S${n}`, 12, 12, 6, 6, [0, 1, 2].map((f) => projectile(n, f)));
  // The cover: a ring the game tints in the side's colour (16 x 16, scaled to the army).
  sheet('ArmyS_Cover', 16, 16, 8, 8, [`<rect x="1" y="1" width="14" height="14" rx="3" fill="#ffffff" fill-opacity="0.18" stroke="#ffffff" stroke-width="1.6"/>`]);
  sheet('BossS', 12, 12, 6, 6, [path('M1.5 9 L2.5 3 L4.8 6 L6 2 L7.2 6 L9.5 3 L10.5 9 Z', C.gold, 0.7)]);
}
