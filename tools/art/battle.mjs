// The battle room's sprites: the two tile sets, the class buttons, the
// battle buttons, the castle and its fall, the army figures (the castle's
// volley and the end board are drawn in sweep.mjs).
import { CLASSES } from '../tables.mjs';
import { C, ol, classIcon } from './icons.mjs';

const f2 = (v) => (Math.round(v * 100) / 100).toString();
const rect = (x, y, w, h, rx, fill, sw = 1.4) => `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${rx}" fill="${fill}" ${ol(sw)}/>`;
const path = (d, fill, w = 1.4) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const circle = (cx, cy, r, fill, w = 1.4) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${ol(w)}/>`;

// Mixes a hex colour toward white by t (0..1), or toward black for negative t.
function shade(hex, t) {
  const n = parseInt(hex.slice(1), 16);
  const ch = [(n >> 16) & 255, (n >> 8) & 255, n & 255].map((c) => Math.round(t >= 0 ? c + (255 - c) * t : c * (1 + t)));
  return '#' + ch.map((c) => c.toString(16).padStart(2, '0')).join('');
}

// "Tiles_1": index = kind + 7 x altitude (altitudes 0..8), 64 water. Higher ground is brighter.
const GROUND = ['#7a8f5a', '#8cae5e', '#c9b47a', '#7f9a6a', '#a08a66', '#9bb36b', '#b4412c'];
function groundTile(index) {
  if (index === 64) return `<rect width="16" height="16" fill="#3f7fb5"/><path d="M2 6 Q5 4 8 6 T14 6 M2 11 Q5 9 8 11 T14 11" stroke="#9cc7e8" stroke-width="0.9" fill="none"/>`;
  if (index > 62) return `<rect width="16" height="16" fill="#000000" fill-opacity="0"/>`;
  const kind = index % 7, alt = Math.floor(index / 7);
  const base = shade(GROUND[kind], -0.35 + alt * 0.1);
  let s = `<rect width="16" height="16" fill="${base}"/>`;
  if (kind === 6) s += `<path d="M3 4 L7 8 L5 12 M10 3 L12 9 L14 12" stroke="#ffb347" stroke-width="1.1" fill="none"/>`;
  return s + `<rect x="0" y="0" width="16" height="16" fill="none" stroke="${shade(base, -0.15)}" stroke-width="0.4"/>`;
}

// "Tiles_2": one picture per feature code, over a transparent cell (the
// barricade, swamp and trench come from sweep.mjs, as do the ground marks).
function featureTile(code) {
  const tree = (x, y) => path(`M${x} ${y - 7} L${x + 5} ${y + 2} L${x - 5} ${y + 2} Z`, '#2f6b3a', 0.8) + `<rect x="${x - 1}" y="${y + 2}" width="2" height="3" fill="#5a3a22"/>`;
  switch (code) {
    case 1: return path('M16 4 C24 12 24 22 16 28 C8 22 8 12 16 4 Z', C.orange, 1) + path('M16 12 C20 16 20 22 16 25 C12 22 12 16 16 12 Z', C.gold, 0.8);
    case 2: return tree(9, 11) + tree(22, 10) + tree(15, 22) + tree(26, 24);
    case 3: case 4: case 5: {
      const flag = code === 4 ? C.blue : code === 5 ? C.red : C.stone;
      return rect(6, 12, 20, 14, 1, C.stone, 1.2) + path('M6 12 L6 8 L10 8 L10 12 M14 12 L14 8 L18 8 L18 12 M22 12 L22 8 L26 8 L26 12', C.stone, 1.1) +
        path('M16 8 L16 2 L23 4 L16 6', flag, 0.9);
    }
    case 7: return `<rect width="32" height="32" fill="#000000" fill-opacity="0.25"/>`;
    case 9: return `<ellipse cx="16" cy="17" rx="12" ry="9" fill="#4a3b2a" fill-opacity="0.85"/><circle cx="12" cy="15" r="1.5" fill="#2a1f15"/><circle cx="20" cy="19" r="1.2" fill="#2a1f15"/>`;
    case 10: return `<g fill="#3f5a2a" stroke="${C.ink}" stroke-width="0.7"><circle cx="9" cy="12" r="5"/><circle cx="20" cy="10" r="5"/><circle cx="14" cy="21" r="6"/><circle cx="25" cy="22" r="4"/></g>`;
    case 11: return path('M5 24 L11 14 L15 20 L21 8 L27 24 Z', '#8b6b4a', 1) + `<circle cx="21" cy="12" r="1.5" fill="${C.red}"/>`;
    default: return '';
  }
}

// A round battle button (32 x 32) with a symbol.
function button(symbol, fill = C.paper) {
  return `<circle cx="16" cy="17" r="14" fill="#c9c2ad"/>` + circle(16, 16, 14, fill, 1.5) + symbol;
}
const startSymbol = path('M12 9 L24 16 L12 23 Z', C.green, 1.3);
const undoSymbol = path('M10 14 C12 8 22 8 23 15 C24 22 15 25 11 21', 'none', 2) + path('M7 12 L11 17 L13 11 Z', C.ink, 0.8);
const retreatSymbol = path('M23 10 L23 24 M23 10 L13 10 L16 13 L13 16 L23 16', 'none', 1.6) + path('M9 8 L9 25', 'none', 2);
const holdSymbol = rect(10, 9, 4, 14, 1, C.red, 1) + rect(18, 9, 4, 14, 1, C.red, 1);

// The castle (56 x 56): standing, struck in melee.
function castle(hit) {
  const wall = hit ? '#c9a9a0' : '#c8c2b4';
  return rect(8, 22, 40, 28, 2, wall, 1.5) + rect(4, 14, 12, 36, 1, shade(wall, -0.1), 1.4) + rect(40, 14, 12, 36, 1, shade(wall, -0.1), 1.4) +
    path('M4 14 L4 9 L8 9 L8 14 M12 14 L12 9 L16 9 L16 14 M40 14 L40 9 L44 9 L44 14 M48 14 L48 9 L52 9 L52 14', wall, 1.2) +
    path('M22 50 L22 38 C22 32 34 32 34 38 L34 50 Z', '#5a3a22', 1.3) + path('M28 22 L28 8 L38 11 L28 14', C.red, 1.1);
}
// The fallen castle burning (56 x 56), flames moving frame by frame.
function burning(i) {
  const k = [0, 2, 4, 2][i];
  return rect(8, 30, 40, 20, 2, '#6b6259', 1.5) + rect(4, 24, 12, 26, 1, '#5b534b', 1.3) + rect(40, 28, 12, 22, 1, '#5b534b', 1.3) +
    path(`M14 30 C14 ${18 - k} 22 ${20 + k} 22 ${10 + k} C28 ${18 - k} 34 ${14 + k} 34 ${6 + k} C40 ${16 - k} 46 ${18 + k} 42 30 Z`, C.orange, 1.2) +
    path(`M20 30 C20 ${24 - k} 26 ${24 + k} 27 ${16 + k} C31 ${22 - k} 35 ${20 + k} 36 30 Z`, C.gold, 0.9);
}
// A burst where a blow lands (40 x 40).
function impact() {
  let pts = '';
  for (let k = 0; k < 16; k++) {
    const a = (k * Math.PI) / 8, r = k % 2 ? 8 : 18;
    pts += `${f2(20 + r * Math.cos(a))},${f2(20 + r * Math.sin(a))} `;
  }
  return `<polygon points="${pts}" fill="${C.gold}" ${ol(1.2)}/>` + circle(20, 20, 6, '#ffffff', 0.8);
}
// An army's block of figures (20 x 20), one frame per unit class, white so the side tints it.
const UNIT_CLASSES = ['Swordsmen', 'Cavalry', 'Spearmen', 'Archers', 'Wizards'];
function armyBlock(cls) {
  let s = rect(1.5, 3.5, 17, 13, 3, '#ffffff', 1.2);
  const mark = {
    Swordsmen: path('M6 13 L14 7', 'none', 1.6), Cavalry: path('M5 13 L8 8 L13 8 L15 13', 'none', 1.4),
    Spearmen: path('M5 14 L15 6 M13 6 L15 6 L15 8', 'none', 1.3), Archers: path('M7 6 C13 8 13 12 7 14 M7 6 L7 14', 'none', 1.2),
    Wizards: path('M6 14 L10 6 L14 14 Z', 'none', 1.2),
  }[cls];
  return s + mark;
}
// The commander's banner over his block.
function commanderBlock(cls) {
  return armyBlock(cls) + path('M10 3.5 L10 -2 L16 0 L10 2', C.gold, 0.8);
}
// A mark where an army was destroyed (24 x 24), fading out over four frames.
function extinction(i) {
  return `<circle cx="12" cy="12" r="${4 + i * 2}" fill="#3d405b" fill-opacity="${f2(0.6 - i * 0.12)}"/>`;
}

export function battleSheets(sheet) {
  sheet('BattleTile1S', 16, 16, 0, 0, Array.from({ length: 65 }, (_, i) => groundTile(i)), { cols: 7 });
  sheet('BattleTile2S', 32, 32, 0, 0, Array.from({ length: 13 }, (_, i) => featureTile(i)), { cols: 13 });
  // One class icon per class record (the game scales it to 20 x 20).
  sheet('BattleStartS', 32, 32, 16, 16, [button(startSymbol, '#fff3d6')]);
  sheet('ResetS', 32, 32, 16, 16, [button(undoSymbol)]);
  sheet('RetreatS', 32, 32, 16, 16, [button(retreatSymbol, '#f2c6c6')]);
  sheet('HoldButtonS', 44, 44, 22, 22, [`<circle cx="22" cy="23" r="20" fill="#c9c2ad"/>` + circle(22, 22, 20, C.paper, 1.5) + rect(13, 10, 5, 9, 1, C.red, 1) + rect(26, 10, 5, 9, 1, C.red, 1)]);
  sheet('FormationS', 44, 44, 22, 22, [`<circle cx="22" cy="23" r="20" fill="#c9c2ad"/>` + circle(22, 22, 20, C.paper, 1.5)]);
  sheet('Castle_BattleS', 56, 56, 28, 36, [castle(false), castle(true)]);
  sheet('FireS2', 56, 56, 28, 36, [0, 1, 2, 3].map(burning));
  sheet('ImpectS', 40, 40, 20, 20, [impact()]);
  sheet('ArmyS', 20, 20, 10, 10, UNIT_CLASSES.map(armyBlock));
  sheet('ArmyBossS', 20, 20, 10, 10, UNIT_CLASSES.map(commanderBlock));
  sheet('ExtinctionS', 24, 24, 12, 12, [0, 1, 2, 3].map(extinction));
  sheet('RetreatBoardS', 200, 120, 100, 60, [rect(2, 2, 196, 116, 14, C.paper, 2)]);
  sheet('RetreatKeyS', 90, 36, 45, 18, [rect(1.5, 1.5, 87, 33, 9, '#ffe3a3', 1.5)]);
}
