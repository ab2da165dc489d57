// The adventure room's and the king's status board's sprites: the monsters
// (one frame per Monsters.txt record), the doors (white, tinted by their
// colour), the chest, the chest board with its 6 x 3 cells, the bag panel,
// the items (one frame per Item.txt record), the waste basket, the king's
// figure (in his own colours) and the status board.
import { C, ol } from './icons.mjs';
import { ITEMS, MONSTERS } from '../tables.mjs';

const HUES = ['#7cc46a', '#a8dadc', '#b9b09a', '#e9b949', '#3a9d5d', '#8d99ae', '#6a994e', '#8a5a3b'];

// A round body that grows horns, teeth and a darker hue with the record.
const monster = (n) => {
  const hue = HUES[n % HUES.length];
  const dark = n >= 16;
  const body = `<ellipse cx="32" cy="38" rx="${20 + (n % 4)}" ry="${18 + (n % 3)}" fill="${dark ? C.purple : hue}" ${ol(2)}/>`;
  const horns = n >= 8 ? `<path d="M18 24 L14 8 L24 20 Z M46 24 L50 8 L40 20 Z" fill="${C.cream}" ${ol(1.6)}/>` : '';
  const wings = n >= 20 ? `<path d="M12 34 L0 18 L4 40 Z M52 34 L64 18 L60 40 Z" fill="${C.red}" ${ol(1.4)}/>` : '';
  const eyes = `<circle cx="25" cy="34" r="4.5" fill="#ffffff" ${ol(1.2)}/><circle cx="39" cy="34" r="4.5" fill="#ffffff" ${ol(1.2)}/>` +
    `<circle cx="26" cy="35" r="2" fill="${n >= 24 ? C.red : C.ink}"/><circle cx="38" cy="35" r="2" fill="${n >= 24 ? C.red : C.ink}"/>`;
  const mouth = n >= 4 ? `<path d="M24 46 L28 50 L32 46 L36 50 L40 46" fill="none" ${ol(1.6)}/>` : `<path d="M27 47 Q32 51 37 47" fill="none" ${ol(1.6)}/>`;
  return wings + body + horns + eyes + mouth;
};

const door = (open) =>
  `<path d="M6 88 L6 16 Q30 -2 54 16 L54 88 Z" fill="#ffffff" ${ol(2.5)}/>` +
  (open
    ? `<path d="M13 86 L13 20 Q30 6 47 20 L47 86 Z" fill="#1a1420"/>`
    : `<path d="M13 86 L13 20 Q30 6 47 20 L47 86 Z" fill="#ffffff" ${ol(1.5)}/><circle cx="41" cy="54" r="3" fill="#ffffff" ${ol(1.4)}/>`);

const chest = (open) =>
  `<rect x="3" y="12" width="34" height="16" rx="2" fill="${C.brown}" ${ol(1.6)}/>` +
  (open
    ? `<path d="M3 12 L8 2 L32 2 L37 12 Z" fill="${C.gold}" ${ol(1.4)}/><rect x="6" y="10" width="28" height="4" fill="${C.gold}"/>`
    : `<path d="M3 12 Q20 0 37 12 Z" fill="${C.brown}" ${ol(1.6)}/><rect x="17" y="10" width="6" height="7" fill="${C.gold}" ${ol(1.2)}/>`);

// Cells at (70 + 40 i, 40 + 40 j) from the top-left corner.
const chestBoard = (() => {
  let s = `<rect x="3" y="3" width="314" height="154" rx="12" fill="${C.sand}" ${ol(3)}/>`;
  for (let j = 0; j < 3; j++)
    for (let i = 0; i < 6; i++)
      s += `<rect x="${52 + 40 * i}" y="${22 + 40 * j}" width="36" height="36" rx="5" fill="${C.cream}" stroke="${C.brown}" stroke-width="1.5"/>`;
  return s + `<text x="26" y="86" text-anchor="middle" font-size="13" font-family="DejaVu Sans" font-weight="bold" fill="${C.brown}" transform="rotate(-90 26 82)">CHEST</text>`;
})();

const bagPanel = `<rect x="3" y="3" width="314" height="194" rx="14" fill="${C.tan}" ${ol(3)}/>` +
  `<text x="160" y="30" text-anchor="middle" font-size="15" font-family="DejaVu Sans" font-weight="bold" fill="${C.ink}">BAG</text>`;

const dagger = (col) =>
  `<path d="M8 24 L22 6 L26 6 L26 10 L10 26 Z" fill="${col}" ${ol(1.4)}/>` +
  `<path d="M6 20 L12 26 M4 28 L9 23" fill="none" stroke="${C.brown}" stroke-width="3" stroke-linecap="round"/>`;
const shirt = (col) => `<path d="M10 5 L4 10 L7 15 L10 13 L10 28 L22 28 L22 13 L25 15 L28 10 L22 5 Q16 9 10 5 Z" fill="${col}" ${ol(1.4)}/>`;
const armour = (col) => shirt(col) + `<path d="M12 16 L20 16 M12 21 L20 21" fill="none" stroke="${C.ink}" stroke-width="1.2"/>`;
const ITEM_COLOURS = { Dagger: ['#b9b6ad', '#d9b38c', '#8d99ae', '#c08a3e', '#a8dadc'], Clothes: ['#f2a7a7', '#a8dadc', '#7b5ea7'], 'Leather Armor': ['#8a5a3b', '#b5835a'] };
const item = (it, n) => {
  const cols = ITEM_COLOURS[it.Kind];
  const col = cols[n % cols.length];
  return it.Kind === 'Dagger' ? dagger(col) : it.Kind === 'Clothes' ? shirt(col) : armour(col);
};

const basket = `<path d="M7 9 L25 9 L23 29 L9 29 Z" fill="#ffffff" ${ol(1.5)}/><path d="M5 7 L27 7 M13 4 L19 4" fill="none" ${ol(1.8)}/>` +
  `<path d="M12 13 L13 25 M16 13 L16 25 M20 13 L19 25" fill="none" ${ol(1.1)}/>`;

// The king, 120 x 170, drawn at his point (60, 110): the chest slot (40
// units square) lies on his robe at (65, 61), the right-hand slot at his
// lowered right hand (13, 85), the crown well above both.
const figure =
  // legs and boots
  `<path d="M42 146 L42 162 L58 162 L58 146 Z M66 146 L66 162 L82 162 L82 146 Z" fill="${C.brown}" ${ol(1.6)}/>` +
  // cape behind
  `<path d="M34 40 Q62 30 90 40 L104 150 L20 150 Z" fill="${C.navy}" ${ol(1.8)}/>` +
  // arms: his right (our left) down to the hand slot, the left hanging
  `<path d="M40 44 L12 80 L20 88 L46 58 Z" fill="${C.red}" ${ol(1.6)}/><circle cx="14" cy="85" r="6" fill="${C.pink}" ${ol(1.4)}/>` +
  `<path d="M86 44 L108 80 L100 88 L80 58 Z" fill="${C.red}" ${ol(1.6)}/><circle cx="106" cy="85" r="6" fill="${C.pink}" ${ol(1.4)}/>` +
  // robe with a gold hem and a belt
  `<path d="M40 40 L86 40 L96 148 L30 148 Z" fill="${C.red}" ${ol(1.8)}/>` +
  `<path d="M31 140 L95 140" stroke="${C.gold}" stroke-width="5"/><path d="M36 96 L90 96" stroke="${C.brown}" stroke-width="5"/>` +
  `<path d="M63 40 L63 148" stroke="${C.gold}" stroke-width="2"/>` +
  // head, beard and crown
  `<circle cx="63" cy="24" r="13" fill="${C.pink}" ${ol(1.6)}/>` +
  `<path d="M52 28 Q63 46 74 28 Q63 34 52 28 Z" fill="${C.stone}" ${ol(1.2)}/>` +
  `<circle cx="58" cy="21" r="1.6" fill="${C.ink}"/><circle cx="68" cy="21" r="1.6" fill="${C.ink}"/>` +
  `<path d="M50 13 L49 2 L56 8 L63 1 L70 8 L77 2 L76 13 Z" fill="${C.gold}" ${ol(1.4)}/>`;

const board = `<rect x="2" y="2" width="336" height="656" rx="14" fill="${C.paper}" ${ol(3)}/>`;

export function adventureSheets(sheet) {
  sheet('AdventureMonS', 64, 64, 32, 32, MONSTERS.map((_, n) => monster(n)), { cols: 8 });
  sheet('DoorS', 60, 90, 30, 45, [door(false), door(true)]);
  sheet('AdventureChestS', 40, 30, 20, 15, [chest(false), chest(true)]);
  sheet('ChestBoardS', 320, 160, 160, 80, [chestBoard]);
  sheet('AdventureBagS', 320, 200, 160, 100, [bagPanel]);
  sheet('ItemS', 32, 32, 16, 16, ITEMS.map(item));
  sheet('WastebasketS', 32, 32, 16, 16, [basket]);
  sheet('StatCharacterS', 120, 170, 60, 110, [figure]);
  sheet('StatBoardS', 340, 660, 170, 330, [board]);
}
