// The options board, shop menu, switches and end screen sprites. Sizes
// follow the tap areas the game gives them: the board 330 x 300 around its
// centre, the option buttons 48 x 18, the switches 36 x 36, the shop's
// boost and video buttons 44 x 44.
import { C, ol } from './icons.mjs';

const FONT = 'font-family="DejaVu Sans" font-weight="bold"';
const rect = (x, y, w, h, r, fill, bw = 1.5, stroke = C.ink) =>
  `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${r}" fill="${fill}" stroke="${stroke}" stroke-width="${bw}"/>`;
const path = (d, fill, w = 1.4) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const key = (w, h, fill, lip = '#c9c2ad') =>
  `<rect x="2" y="4" width="${w - 4}" height="${h - 5}" rx="${h / 6}" fill="${lip}"/>` + rect(2, 2, w - 4, h - 5, h / 6, fill);
const at = (x, y, s, body) => `<g transform="translate(${x} ${y}) scale(${s})">${body}</g>`;
const slash = `<path d="M7 29 L29 7" stroke="${C.red}" stroke-width="3.4" stroke-linecap="round"/>`;

const gear = (() => {
  let s = '';
  for (let k = 0; k < 8; k++) s += `<rect x="12" y="0" width="5" height="7" rx="1" fill="${C.grey}" ${ol(1)} transform="rotate(${k * 45} 14.5 14.5)"/>`;
  return s + `<circle cx="14.5" cy="14.5" r="9" fill="${C.grey}" ${ol(1.3)}/><circle cx="14.5" cy="14.5" r="3.5" fill="${C.paper}" ${ol(1.1)}/>`;
})();
const note = path('M12 26 L12 8 L26 5 L26 22', 'none', 2) + `<ellipse cx="9" cy="26" rx="4" ry="3" fill="${C.ink}"/>` +
  `<ellipse cx="23" cy="23" rx="4" ry="3" fill="${C.ink}"/>`;
const speaker = path('M6 14 L11 14 L18 8 L18 28 L11 22 L6 22 Z', C.gold, 1.3) +
  `<path d="M22 12 C25 15 25 21 22 24 M25 9 C30 14 30 22 25 27" stroke="${C.ink}" stroke-width="1.6" fill="none" stroke-linecap="round"/>`;
const arrows = path('M6 9 L16 18 L6 27 Z', C.green, 1.2) + path('M16 9 L26 18 L16 27 Z', C.green, 1.2);
const crystal = path('M22 6 L32 16 L22 38 L12 16 Z', C.sky, 1.4) + path('M12 16 L32 16 M17 16 L22 38 L27 16 M17 16 L22 6 L27 16', 'none', 1);
const play = path('M16 12 L32 22 L16 32 Z', C.red, 1.4);
const toggle = (icon) => [key(36, 36, C.paper) + icon, key(36, 36, '#d8d2c2') + `<g opacity="0.55">${icon}</g>` + slash];

export function metaSheets(sheet) {
  sheet('OptionOS', 60, 60, 30, 30, [key(60, 60, C.paper) + at(15, 14, 1.05, gear)]);
  sheet('MenuBoardS', 330, 300, 165, 150, [rect(2, 2, 326, 296, 14, C.cream, 3) + rect(9, 9, 312, 282, 10, 'none', 1.2, C.tan)]);
  sheet('OptionButtonOS', 48, 18, 24, 9, [key(48, 18, C.paper), key(48, 18, C.gold)]);
  sheet('MusicbuttonOS', 36, 36, 18, 18, toggle(note));
  sheet('SoundButtonS', 36, 36, 18, 18, toggle(speaker));
  sheet('SpeedUpButtonOS', 36, 36, 18, 18, toggle(arrows));
  sheet('DiamondButtonOS', 44, 44, 22, 22, [key(44, 44, C.paper) + crystal]);
  sheet('VideoButtonOS', 44, 44, 22, 22, [key(44, 44, C.paper) + rect(8, 10, 28, 24, 4, C.white, 1.2) + at(-2, -0, 1, play)]);
  sheet('CrownS', 80, 56, 40, 28, [path('M8 46 L4 12 L22 26 L40 6 L58 26 L76 12 L72 46 Z', C.gold, 2) +
    path('M8 46 L72 46 L72 52 L8 52 Z', C.gold, 2) + `<circle cx="40" cy="30" r="5" fill="${C.red}" ${ol(1.3)}/>` +
    `<circle cx="22" cy="36" r="3.5" fill="${C.blue}" ${ol(1.1)}/><circle cx="58" cy="36" r="3.5" fill="${C.blue}" ${ol(1.1)}/>`]);
  // The titles board: the paper ground and one panel per title row (334 x
  // 106 from its top-left corner), a gilt panel for a title held and a
  // plain stone one for a title still to earn.
  sheet('TitlesBoardS', 340, 660, 170, 330, [rect(2, 2, 336, 656, 14, C.paper, 3)]);
  const panel = (fill, edge, ribbon) => rect(1.5, 1.5, 331, 103, 10, fill, 2.2) +
    rect(6, 6, 322, 94, 7, 'none', 1.2, edge) + `<path d="M6 62 L328 62" stroke="${edge}" stroke-width="1"/>` +
    `<path d="M308 6 L308 30 L315 25 L322 30 L322 6 Z" fill="${ribbon}" ${ol(1.1)}/>`;
  sheet('TitlePanelS', 334, 106, 0, 0, [panel(C.cream, C.gold, C.red), panel('#e4e1da', C.stone, C.grey)]);
  void FONT;
}
