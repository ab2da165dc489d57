// The management, storage and forecast boards' sprites: the row buttons, the
// class buttons (one frame per troop class record), the industry pictures
// (one frame per industry record), tabs, arrows, citizen levels and the
// boards' panels. Sizes are the tap areas the game gives them.
import { C, ol, resourceIcon, kindIcon, classIcon, weaponIcon, weaponOf } from './icons.mjs';
import { CLASSES, INDUSTRIES } from '../tables.mjs';

const path = (d, fill, w = 1.4) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const circle = (cx, cy, r, fill, w = 1.4) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${ol(w)}/>`;
const rect = (x, y, w, h, r, fill, bw = 1.5, stroke = C.ink) =>
  `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${r}" fill="${fill}" stroke="${stroke}" stroke-width="${bw}"/>`;
const FONT = 'font-family="DejaVu Sans" font-weight="bold"';
// A raised square key of side S.
const key = (s, fill, lip = '#c9c2ad') =>
  `<rect x="2" y="4" width="${s - 4}" height="${s - 5}" rx="${s / 6}" fill="${lip}"/>` + rect(2, 2, s - 4, s - 5, s / 6, fill);
const at = (x, y, scale, body) => `<g transform="translate(${x} ${y}) scale(${scale})">${body}</g>`;

// ---- the row of the management board (40 x 40): Character, Units, Draft, Technology Tree, Achievement, close
const crown = path('M6 20 L4 8 L10 13 L14 5 L18 13 L24 8 L22 20 Z', C.gold, 1.3) + path('M6 20 L22 20 L22 24 L6 24 Z', C.gold, 1.3);
const people = circle(10, 9, 4, C.tan, 1.2) + path('M3 24 C3 16 17 16 17 24 Z', C.blue, 1.2) +
  circle(19, 9, 4, C.tan, 1.2) + path('M12 24 C12 16 26 16 26 24 Z', C.red, 1.2);
const flag = path('M7 4 L7 26', 'none', 2) + path('M8 5 L23 8 L8 13 Z', C.red, 1.2) + path('M3 26 L14 26', 'none', 2);
const tree = circle(14, 9, 3.5, C.sky, 1.1) + circle(7, 20, 3.5, C.leaf, 1.1) + circle(21, 20, 3.5, C.gold, 1.1) +
  path('M14 12.5 L7 16.5 M14 12.5 L21 16.5', 'none', 1.3);
const medal = path('M9 3 L12 12 M19 3 L16 12', 'none', 2.4) + circle(14, 18, 7, C.gold, 1.3) +
  `<text x="14" y="21.5" text-anchor="middle" font-size="9" ${FONT} fill="${C.ink}">1</text>`;
const cross = (col) => `<path d="M9 9 L19 19 M19 9 L9 19" stroke="${col}" stroke-width="3.6" stroke-linecap="round"/>`;
const rowButton = (icon) => key(40, C.paper) + at(6, 5, 1, icon);

// ---- a class button (40 x 40): the unit class's colour, the class's weapon and its icon
const classColour = { Swordsmen: '#f2c6c6', Cavalry: '#f1dcc8', Spearmen: '#d8e6c4', Archers: '#cfe3f0', Wizards: '#e3d4f2' };
function classButton(c) {
  return key(40, classColour[c.UnitClass] || '#eee') + at(6, 5, 0.9, weaponIcon(weaponOf(c.Index))) +
    at(24, 22, 0.45, classIcon(c.UnitClass));
}

// ---- an industry picture (40 x 40): a workshop with what it makes
function industryPicture(r) {
  const made = r.IncreaseResource === 'Mony' || r.IncreaseResource === -1 ? null : r.IncreaseResource;
  const roof = path('M4 16 L20 5 L36 16 Z', C.red, 1.3) + rect(7, 16, 26, 20, 2, C.cream, 1.3);
  return roof + (made ? at(12, 17, 0.5, resourceIcon(made)) : circle(20, 26, 6, C.gold, 1.2));
}

// ---- a soldier (40 x 40)
const soldier = circle(20, 9, 5, '#e8b88f', 1.3) + path('M14 7 C14 2 26 2 26 7 Z', '#9aa3ad', 1.2) +
  path('M12 32 L13 17 C13 15 27 15 27 17 L28 32 Z', C.red, 1.3) + path('M15 32 L15 38 M25 32 L25 38', 'none', 2.6) +
  at(20, 6, 0.6, weaponIcon('sword'));

// ---- citizen levels (32 x 32): a figure, its clothes finer with each level
const levelCoat = ['#8a7a66', '#a0794f', '#457b9d', '#3a9d5d', '#7b5ea7', C.gold];
const citizen = (l) => circle(16, 10, 5, '#e8b88f', 1.3) + path('M7 30 C7 19 25 19 25 30 Z', levelCoat[l], 1.3) +
  (l >= 4 ? path('M11 6 L13 2 L16 5 L19 2 L21 6 Z', C.gold, 1) : '') +
  `<text x="27" y="30" text-anchor="middle" font-size="8" ${FONT} fill="${C.ink}">${l}</text>`;

// ---- the five group titles of the Industry tab (33 x 32)
const titles = [
  () => at(1, 0, 1, kindIcon(0)), () => at(1, 0, 1, kindIcon(1)),
  () => at(1, 0, 1, industryPicture({ IncreaseResource: 'Cloth' })),
  () => at(1, 0, 1, industryPicture({ IncreaseResource: 'Bronze' })),
  () => at(1, 0, 1, industryPicture({ IncreaseResource: 'Steel' })),
].map((f, i) => `<g transform="scale(${i < 2 ? 1 : 0.8})">${f()}</g>`);

// ---- tabs (40 x 40): the storage board's Resource and Citizen, the quest board's Quests, Industry (two faces) and Army
const tab = (icon) => key(40, C.paper) + at(8, 7, 0.75, icon);
const scroll = path('M6 5 L22 5 L22 25 L6 25 Z', C.cream, 1.3) + path('M9 10 L19 10 M9 14 L19 14 M9 18 L16 18', 'none', 1);

// ---- specialty and field-feature icons (20 x 20)
const wing = path('M3 14 C6 5 13 3 17 4 C14 7 13 9 10 10 C12 11 13 12 12 14 Z', '#dfe4ea', 1.1);
const ram = path('M3 12 L14 12 L17 9 L17 15 L14 12', '#8a5a3b', 1.1) + circle(6, 15, 2, C.ink, 0.6) + circle(12, 15, 2, C.ink, 0.6);
const fort = path('M3 17 L3 7 L6 7 L6 9 L9 9 L9 7 L11 7 L11 9 L14 9 L14 7 L17 7 L17 17 Z', C.stone, 1.1);

// ---- boards' panels
const boardPanel = (w, h) => rect(1, 1, w - 2, h - 2, 8, C.paper, 1.5);

export function managementSheets(sheet) {
  sheet('ManageButtonS', 40, 40, 20, 20, [crown, people, flag, tree, medal, cross(C.red)].map(rowButton));
  sheet('ExitS', 60, 60, 30, 30, [key(60, '#f3d7d0') + at(12, 8, 1.3, path('M4 4 L16 4 L16 24 L4 24 Z', C.brown, 1.3) +
    path('M11 14 L25 14 M20 9 L25 14 L20 19', 'none', 2.2))]);
  sheet('PeopleButtonS', 30, 30, 15, 15, [key(30, C.paper) + at(3, 3, 0.85, people)]);
  sheet('ClassButtonS', 40, 40, 20, 20, CLASSES.map(classButton), { cols: 12 });
  sheet('CloseButtonS', 40, 40, 20, 20, [circle(20, 20, 17, C.paper, 1.5) + at(6, 6, 1, cross(C.red))]);
  // Drawn white so that the game's red tint shows it as the red close mark.
  sheet('CloseButtonS2', 40, 40, 20, 20, [at(6, 6, 1, cross('#ffffff'))]);
  sheet('TroopsSelectionBoardS', 300, 300, 150, 150, [boardPanel(300, 300)]);
  sheet('StorageButtonS', 46, 26, 23, 13, [rect(1.5, 3.5, 43, 21, 8, '#c9c2ad', 0) + rect(1.5, 1.5, 43, 21, 8, '#6b8fa8', 1.5)]);
  sheet('StorageBoardS', 68, 132, 0, 0, [rect(1, 1, 66, 130, 4, C.paper, 1)]);
  sheet('StorageTabS', 40, 40, 20, 20, [tab(resourceIcon('Wheat')), tab(people)]);
  sheet('QuestTabS', 40, 40, 20, 20, [tab(scroll), tab(industryPicture({ IncreaseResource: 'Cloth' })),
    tab(industryPicture({ IncreaseResource: -1 })), tab(soldier)]);
  sheet('ResourceArrowS', 32, 32, 16, 16, [path('M8 10 L18 10 L18 4 L28 16 L18 28 L18 22 L8 22 Z', C.gold, 1.5)]);
  sheet('CitizenLevelS', 32, 32, 16, 16, [0, 1, 2, 3, 4, 5].map(citizen));
  sheet('ResourcesSKind1', 32, 32, 16, 16, [kindIcon(0)]);
  sheet('IndustryTitleS', 33, 32, 16.5, 16, titles);
  sheet('IndustryS', 40, 40, 20, 20, INDUSTRIES.map(industryPicture), { cols: 12 });
  sheet('IndustryHouseS', 90, 100, 45, 50, [rect(3, 20, 84, 77, 6, '#f6efdd', 1.3) + path('M1 24 L45 2 L89 24 Z', '#c9a77a', 1.3)]);
  sheet('ArmyS_Warriors', 40, 40, 20, 20, [soldier]);
  // Its file is named apart from the sprite: file names keep to plain words.
  sheet('UnitSpecialtyS', 20, 20, 10, 10, [wing, ram], { file: 'UnitTraitS' });
  sheet('Tile2_Icon', 20, 20, 10, 10, [fort]);
}
