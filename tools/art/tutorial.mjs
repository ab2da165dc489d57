// The tutorial's replay prompt: its panel (drawn over the lower half of the
// country board, 290 x 120 around its centre) and the backs of its YES and
// NO buttons (drawn at 0.6, so 96 x 38 on screen, the buttons' tap areas).
import { C } from './icons.mjs';

const rect = (x, y, w, h, r, fill, bw = 1.5, stroke = C.ink) =>
  `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${r}" fill="${fill}" stroke="${stroke}" stroke-width="${bw}"/>`;

export function tutorialSheets(sheet) {
  sheet('TutorialMenuS', 290, 120, 145, 60, [
    rect(2, 4, 286, 114, 12, '#c9c2ad', 0, 'none') + rect(2, 2, 286, 112, 12, C.cream, 2.5) +
      rect(8, 8, 274, 100, 8, 'none', 1, C.tan),
  ]);
  sheet('YesBoardS1', 160, 64, 80, 32, [
    rect(3, 7, 154, 54, 14, '#c9c2ad', 0, 'none') + rect(3, 3, 154, 54, 14, C.paper, 3),
  ]);
}
