// The technology tree room's sprites: the card, its button and frame, the
// class buttons of the panel, the panel's icon sets, the exit and entry
// buttons, the level-up star and one splash picture per era from "Middle"
// on. Sizes follow the tap areas: a card is 112 x 50 around its centre.
import { C, ol, resourceIcon, coin, buildingIcon, classIcon, kindIcon } from './icons.mjs';
import { CLASSES, BUILDINGS, INDUSTRIES, ERAS } from '../tables.mjs';

const FONT = 'font-family="DejaVu Sans" font-weight="bold"';
const round = (w, h, r, fill, stroke = C.ink, sw = 1.5) =>
  `<rect x="${sw}" y="${sw}" width="${w - 2 * sw}" height="${h - 2 * sw}" rx="${r}" fill="${fill}" stroke="${stroke}" stroke-width="${sw}"/>`;

// White so that the card's colour tints it.
const card = round(112, 50, 7, '#ffffff', '#ffffff', 1) +
  `<rect x="4" y="4" width="104" height="42" rx="5" fill="none" stroke="#000000" stroke-opacity="0.25" stroke-width="1"/>`;
const lvButton = round(48, 20, 6, '#ffe08a', C.ink, 1.2);
// Drawn at 0.33 x 0.4 around the card: 340 x 125 covers it.
const frame = (gold) =>
  `<rect x="4" y="4" width="332" height="117" rx="18" fill="none" stroke="${gold ? C.gold : '#d8d8d8'}" stroke-width="${gold ? 9 : 5}"/>` +
  (gold ? `<rect x="14" y="14" width="312" height="97" rx="12" fill="none" stroke="#fff1b8" stroke-width="3"/>` : '');
const classButton = (unitClass) => round(40, 40, 8, C.paper, C.ink, 1.4) + `<g transform="translate(6 6)">${classIcon(unitClass)}</g>`;
const citizen = (d) => {
  const cols = ['#b9b09a', '#8fbf7c', '#8ecae6', '#e9b949', '#d64545', '#7b5ea7'];
  return `<circle cx="16" cy="10" r="6" fill="${cols[d]}" ${ol(1.3)}/>` +
    `<path d="M5 29 C5 19 27 19 27 29 Z" fill="${cols[d]}" ${ol(1.3)}/>` +
    `<text x="16" y="13" text-anchor="middle" font-size="8" ${FONT} fill="#ffffff">${d}</text>`;
};
const kind2 = ['#e9b949', '#8fbf7c', '#c08a3e', '#9aa3ad'].map((col, i) =>
  `<rect x="3" y="3" width="26" height="26" rx="6" fill="${col}" ${ol(1.3)}/>` +
  `<text x="16" y="21" text-anchor="middle" font-size="13" ${FONT} fill="#ffffff">${'CPLQ'[i]}</text>`);
const star = (() => {
  const pts = [];
  for (let k = 0; k < 10; k++) {
    const r = k % 2 ? 3.2 : 8, a = -Math.PI / 2 + (k * Math.PI) / 5;
    pts.push(`${(8 + r * Math.cos(a)).toFixed(2)},${(8 + r * Math.sin(a)).toFixed(2)}`);
  }
  return `<polygon points="${pts.join(' ')}" fill="#ffffff"/>`;
})();
const exitButton = `<circle cx="16" cy="16" r="14" fill="${C.paper}" ${ol(1.6)}/>` +
  `<path d="M19 9 L11 16 L19 23" fill="none" stroke="${C.ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>`;
const treeButton = round(40, 40, 9, C.paper, C.ink, 1.5) +
  `<path d="M20 33 L20 18 M20 22 L12 14 M20 20 L28 12" stroke="${C.brown ?? '#8a5a3b'}" stroke-width="2.6" stroke-linecap="round" fill="none"/>` +
  `<circle cx="12" cy="12" r="4" fill="${C.leaf}" ${ol(1)}/><circle cx="28" cy="10" r="4" fill="${C.leaf}" ${ol(1)}/><circle cx="20" cy="14" r="4.5" fill="${C.leaf}" ${ol(1)}/>`;
// A full-screen splash per era from "Middle" on: a band of the era's colour and its name.
const splash = (era, i) => {
  const cols = ['#7b5ea7', '#2f6690', '#8a5a3b', '#3a9d5d', '#e9b949', '#d64545', '#1d3557'];
  const col = cols[i % cols.length];
  return `<rect x="0" y="0" width="340" height="605" fill="#10131c"/>` +
    `<circle cx="170" cy="260" r="120" fill="${col}" opacity="0.85"/>` +
    `<circle cx="170" cy="260" r="132" fill="none" stroke="${C.gold}" stroke-width="4"/>` +
    `<text x="170" y="440" text-anchor="middle" font-size="16" ${FONT} fill="#ffffff">A new era</text>` +
    `<text x="170" y="470" text-anchor="middle" font-size="${era.length > 20 ? 13 : 18}" ${FONT} fill="${C.gold}">${era}</text>` +
    `<text x="170" y="560" text-anchor="middle" font-size="11" ${FONT} fill="#ffffff" opacity="0.7">Tap to go on</text>`;
};

export function techSheets(sheet) {
  sheet('TechItemS', 112, 50, 56, 25, [card]);
  sheet('TechLvButtonS', 48, 20, 24, 10, [lvButton]);
  sheet('TechFrameS', 340, 125, 170, 62.5, [frame(false), frame(true)]);
  sheet('CitizenIconS', 32, 32, 16, 16, [0, 1, 2, 3, 4, 5].map(citizen));
  sheet('IndustryIconS', 32, 32, 16, 16, INDUSTRIES.map((r) => (r.Index === 'Mony' ? coin() : resourceIcon(r.Index))), { cols: 12 });
  sheet('BuildingIconS', 32, 32, 16, 16, BUILDINGS.map((b) => `<g transform="translate(1 1)">${buildingIcon(b.Index)}</g>`), { cols: 12 });
  sheet('TechStarS', 16, 16, 8, 8, [star]);
  sheet('TechExitButtoOS', 32, 32, 16, 16, [exitButton]);
  sheet('TechnologyTreeButtonOS', 40, 40, 20, 20, [treeButton]);
  sheet('EraSplashS', 340, 605, 0, 0, ERAS.slice(1).map(splash));
}
export { kindIcon };
