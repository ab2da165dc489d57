// Small flat icons, each an SVG fragment in its own frame's units.
// Shared palette and outline keep every sheet in one style.

export const C = {
  ink: '#26283b', navy: '#1d3557', blue: '#457b9d', sky: '#a8dadc', paper: '#fbf7ec',
  cream: '#fff3d6', gold: '#e9b949', orange: '#f4a261', red: '#d64545', green: '#3a9d5d',
  leaf: '#7cc46a', brown: '#8a5a3b', tan: '#d9b38c', grey: '#8d99ae', stone: '#b9b6ad',
  purple: '#7b5ea7', white: '#ffffff', dark: '#3d405b', sand: '#ecd9a8', pink: '#f2a7a7',
};

// Outline attributes, w in frame units.
export const ol = (w = 1.4) => `stroke="${C.ink}" stroke-width="${w}" stroke-linejoin="round" stroke-linecap="round"`;

const circle = (cx, cy, r, fill, w = 1.4) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${ol(w)}/>`;
const path = (d, fill, w = 1.4) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const rect = (x, y, w, h, rx, fill, sw = 1.4) => `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${rx}" fill="${fill}" ${ol(sw)}/>`;

// ---------------------------------------------------------------- resources (32 x 32)

function grain(col) {
  let s = path('M16 28 L16 9', 'none', 1.6);
  for (let i = 0; i < 4; i++) {
    const y = 10 + i * 4.5;
    s += `<ellipse cx="12.5" cy="${y}" rx="3.2" ry="2" transform="rotate(-35 12.5 ${y})" fill="${col}" ${ol(1.1)}/>`;
    s += `<ellipse cx="19.5" cy="${y}" rx="3.2" ry="2" transform="rotate(35 19.5 ${y})" fill="${col}" ${ol(1.1)}/>`;
  }
  return s + `<ellipse cx="16" cy="7" rx="2" ry="3" fill="${col}" ${ol(1.1)}/>`;
}
function maize() {
  return path('M16 6 C22 8 22 22 16 27 C10 22 10 8 16 6 Z', C.gold) +
    path('M16 27 C12 24 8 18 9 12 C12 16 14 20 16 27 Z', C.leaf) +
    path('M16 27 C20 24 24 18 23 12 C20 16 18 20 16 27 Z', C.leaf);
}
function animalHead(col, horns, ears) {
  let s = '';
  if (horns) s += path('M9 10 C6 6 7 4 9 4 C10 6 11 8 12 9 M23 10 C26 6 25 4 23 4 C22 6 21 8 20 9', '#f5f0e1', 1.2);
  if (ears) s += path('M8 12 L4 10 L8 16 Z M24 12 L28 10 L24 16 Z', col, 1.2);
  s += path('M9 9 C9 5 23 5 23 9 L22 22 C21 27 11 27 10 22 Z', col);
  s += `<ellipse cx="16" cy="23" rx="5" ry="3.2" fill="${C.pink}" ${ol(1.1)}/>`;
  s += `<circle cx="12.5" cy="14" r="1.3" fill="${C.ink}"/><circle cx="19.5" cy="14" r="1.3" fill="${C.ink}"/>`;
  return s;
}
function sheep() {
  let s = '';
  for (const [x, y] of [[8, 12], [12, 8], [20, 8], [24, 12], [24, 19], [8, 19], [16, 7]]) s += circle(x, y, 4, '#f4f1ea', 1.1);
  s += path('M11 12 C11 9 21 9 21 12 L20 23 C19 27 13 27 12 23 Z', C.dark, 1.2);
  return s + `<circle cx="14" cy="16" r="1.2" fill="${C.white}"/><circle cx="18" cy="16" r="1.2" fill="${C.white}"/>`;
}
function horse() {
  return path('M10 27 L12 17 C9 15 8 11 11 8 L14 4 L16 7 C21 6 25 10 24 15 L25 27 Z', C.brown) +
    path('M14 5 C18 3 22 6 22 10 L19 9 Z', C.ink, 1) + `<circle cx="13.5" cy="12" r="1.2" fill="${C.ink}"/>`;
}
function log() {
  return path('M6 12 L24 9 C28 9 28 21 24 21 L6 24 Z', C.brown) +
    `<ellipse cx="24" cy="15" rx="3.5" ry="6" fill="${C.tan}" ${ol(1.2)}/>` +
    `<ellipse cx="24" cy="15" rx="1.4" ry="2.6" fill="none" ${ol(0.9)}/>` + path('M9 15 L18 13.5 M9 19 L16 18', 'none', 0.9);
}
function hide() {
  return path('M9 6 L13 8 L19 8 L23 6 L24 11 L27 15 L24 19 L24 26 L19 24 L13 24 L8 26 L8 19 L5 15 L8 11 Z', C.tan);
}
function meat() {
  return path('M19 6 C27 6 29 16 22 20 C18 23 13 22 11 19 C8 14 12 6 19 6 Z', '#c9504f') +
    path('M12 19 L7 24', 'none', 3.2) + `<path d="M12 19 L7 24" stroke="#f5f0e1" stroke-width="1.6" stroke-linecap="round"/>` +
    circle(6, 25.5, 2.3, '#f5f0e1', 1.1) + circle(19, 13, 2.6, '#f0a0a0', 1);
}
function fish() {
  return path('M5 16 C10 8 20 8 25 16 C20 24 10 24 5 16 Z', C.blue) + path('M25 16 L30 10 L30 22 Z', C.blue) +
    `<circle cx="10" cy="14.5" r="1.3" fill="${C.ink}"/>` + path('M14 12 C16 15 16 17 14 20', 'none', 1);
}
function fruit() {
  return path('M16 10 C10 6 4 10 6 18 C7 25 12 28 16 26 C20 28 25 25 26 18 C28 10 22 6 16 10 Z', C.red) +
    path('M16 10 L17 5', 'none', 1.4) + path('M17 6 C19 3 23 3 24 5 C22 7 19 7 17 6 Z', C.leaf, 1.1) +
    `<ellipse cx="11" cy="14" rx="1.6" ry="2.6" fill="#ffffff" opacity="0.6"/>`;
}
function pearl() {
  return path('M4 20 C8 12 24 12 28 20 C24 26 8 26 4 20 Z', '#c7b8a2') + circle(16, 15, 6, '#f7f3fb', 1.3) +
    `<circle cx="14" cy="13" r="1.8" fill="#ffffff"/>`;
}
function cotton() {
  let s = path('M16 28 L16 19', 'none', 1.5);
  for (const [x, y] of [[11, 14], [21, 14], [16, 9], [16, 17]]) s += circle(x, y, 5, C.white, 1.2);
  return s + path('M10 20 L16 23 L22 20', C.brown, 1.1);
}
function wool() {
  return circle(16, 16, 10, '#efe6d2') + path('M8 11 C14 14 20 9 25 12 M7 17 C13 20 19 14 26 18 M9 23 C15 25 19 20 24 23', 'none', 1) +
    path('M24 23 C27 25 28 27 26 29', 'none', 1.2);
}
function cloth(col) {
  return path('M5 10 L22 10 L22 24 L5 24 Z', col) + `<ellipse cx="22" cy="17" rx="4" ry="7" fill="${col}" ${ol(1.3)}/>` +
    `<ellipse cx="22" cy="17" rx="1.4" ry="2.6" fill="${C.ink}"/>` + path('M8 14 L19 14 M8 19 L19 19', 'none', 0.8);
}
function clothes() {
  return path('M11 5 L6 8 L3 14 L8 16 L9 13 L9 27 L23 27 L23 13 L24 16 L29 14 L26 8 L21 5 C20 8 12 8 11 5 Z', C.blue);
}
function wine() {
  return path('M13 4 L19 4 L19 10 C22 12 22 14 22 16 L22 27 L10 27 L10 16 C10 14 10 12 13 10 Z', '#7a1f3d') +
    rect(11.5, 16, 9, 6, 1, C.cream, 1);
}
function gem(col, shape = 'cut') {
  if (shape === 'round') return path('M16 5 L26 13 L16 28 L6 13 Z', col) + path('M6 13 L26 13 M11 13 L16 5 L21 13 L16 28', 'none', 0.9);
  return path('M9 7 L23 7 L28 13 L16 27 L4 13 Z', col) + path('M4 13 L28 13 M12 13 L16 27 L20 13 M9 7 L12 13 L16 7 L20 13 L23 7', 'none', 0.9) +
    '<path d="M10 9 L12 12 L8 12 Z" fill="#ffffff" opacity="0.6"/>';
}
function rocks(col, speck) {
  let s = path('M4 25 L7 15 L13 11 L19 14 L21 25 Z', col) + path('M14 25 L18 12 L24 9 L28 16 L28 25 Z', col);
  if (speck) for (const [x, y] of [[10, 18], [14, 21], [21, 15], [24, 20], [8, 22]]) s += `<circle cx="${x}" cy="${y}" r="1.5" fill="${speck}" stroke="${C.ink}" stroke-width="0.6"/>`;
  return s;
}
function ingot(col) {
  const bar = (x, y) => path(`M${x} ${y} L${x + 3} ${y - 6} L${x + 12} ${y - 6} L${x + 15} ${y} Z`, col, 1.3) +
    `<path d="M${x + 4} ${y - 4.5} L${x + 8} ${y - 4.5}" stroke="#ffffff" stroke-width="1" stroke-linecap="round" opacity="0.7"/>`;
  return bar(1.5, 27) + bar(15.5, 27) + bar(8.5, 20);
}
function tusk() {
  return path('M6 26 C8 14 16 6 27 5 C22 9 18 16 17 25 Z', '#f3ecd9') + path('M6 26 L17 25', 'none', 2);
}
function coal() {
  return path('M4 26 L8 17 L14 15 L18 20 L17 26 Z', '#2f3037') + path('M14 26 L17 14 L24 11 L29 18 L28 26 Z', '#3a3b44') +
    '<path d="M18 16 L22 14" stroke="#9aa0b5" stroke-width="1" stroke-linecap="round"/>';
}
function leaf(col) {
  return path('M6 26 C6 14 14 6 27 6 C27 19 19 26 6 26 Z', col) + path('M6 26 L20 12 M12 20 L12 15 M16 16 L16 11 M12 20 L17 20', 'none', 1);
}
function chili() {
  return path('M9 9 C8 20 16 27 27 26 C22 22 17 18 14 9 Z', C.red) + path('M9 9 C9 6 12 5 14 9 Z', C.leaf, 1.1) + path('M11 6 L10 3', 'none', 1.3);
}
function spool() {
  return rect(10, 8, 12, 16, 1, '#e6a0c4') + rect(7, 5, 18, 4, 1.5, C.tan) + rect(7, 23, 18, 4, 1.5, C.tan) +
    path('M10 12 L22 14 M10 16 L22 18 M10 20 L22 22', 'none', 0.8);
}
function crystals() {
  return path('M5 26 L9 14 L13 26 Z', '#eef2f5') + path('M11 26 L16 7 L21 26 Z', '#eef2f5') + path('M19 26 L24 16 L28 26 Z', '#eef2f5') + path('M3 26 L29 26', 'none', 1.4);
}
function keg() {
  return path('M9 6 L23 6 C26 12 26 20 23 26 L9 26 C6 20 6 12 9 6 Z', C.brown) + path('M7.5 11 L24.5 11 M7.5 21 L24.5 21', 'none', 1.3) +
    `<circle cx="16" cy="16" r="3" fill="${C.ink}"/>`;
}
function sugar() {
  return path('M5 18 L13 14 L21 18 L13 22 Z', C.white) + path('M5 18 L5 25 L13 29 L13 22 Z', '#e9e9f2') + path('M13 22 L13 29 L21 25 L21 18 Z', '#d6d6e2') +
    path('M14 10 L21 7 L28 10 L21 13 Z', C.white) + path('M14 10 L14 16 L21 19 L21 13 Z', '#e9e9f2') + path('M21 13 L21 19 L28 16 L28 10 Z', '#d6d6e2');
}
function bean() {
  return `<ellipse cx="16" cy="16" rx="8" ry="11" transform="rotate(30 16 16)" fill="#6b3f24" ${ol()}/>` + path('M12 7 C19 12 13 20 20 25', 'none', 1.3);
}
function drop(col) {
  return path('M16 4 C20 12 25 16 25 20 C25 25 21 28 16 28 C11 28 7 25 7 20 C7 16 12 12 16 4 Z', col) +
    '<path d="M11.5 19 C11.5 16.5 12.5 15 13.5 14" stroke="#ffffff" stroke-width="1.5" stroke-linecap="round" fill="none" opacity="0.6"/>';
}
function barrel() {
  return rect(8, 5, 16, 22, 3, '#2f3037') + path('M8 11 L24 11 M8 21 L24 21', 'none', 1.2) + path('M16 13 C18 16 19 17 19 18 C19 20 13 20 13 18 C13 17 14 16 16 13 Z', C.gold, 0.8);
}
function car() {
  return path('M3 21 L5 15 L10 14 L13 9 L22 9 L26 14 L29 15 L29 21 Z', C.red) + path('M14 10.5 L13 14 L24 14 L21.5 10.5 Z', C.sky, 1) +
    circle(9, 22, 3.2, C.dark, 1.2) + circle(23, 22, 3.2, C.dark, 1.2);
}
function chip() {
  let s = '';
  for (let i = 0; i < 4; i++) {
    const p = 10 + i * 4;
    s += `<path d="M${p} 4 L${p} 8 M${p} 24 L${p} 28 M4 ${p} L8 ${p} M24 ${p} L28 ${p}" stroke="${C.ink}" stroke-width="1.4" stroke-linecap="round"/>`;
  }
  return s + rect(7, 7, 18, 18, 2, C.green) + rect(12, 12, 8, 8, 1, C.dark, 1);
}
function coin() {
  return circle(16, 16, 11, C.gold, 1.5) + `<circle cx="16" cy="16" r="7.5" fill="none" stroke="#b8860b" stroke-width="1.2"/>` +
    '<path d="M13 12 L16 10 L19 12 L19 20 L16 22 L13 20 Z" fill="#fff1b8" stroke="#b8860b" stroke-width="1"/>';
}
function bauxite() { return rocks('#b86b45', '#e8c07a'); }

const ORE = { 'Copper ore': '#d9794a', 'Tin ore': '#c7cdd6', 'Iron ore': '#9b4d3a', 'Rare earths': '#6fd0a0', Uranium: '#a6e22e' };
const METAL = { Copper: '#d9794a', Bronze: '#c08a3e', Iron: '#8d96a6', Steel: '#b9c3d0', Silver: '#dfe4ea', Gold: C.gold, Aluminium: '#e2e6ea' };

// One icon per resource record (by its Index); unknown names get a coin.
export function resourceIcon(name) {
  switch (name) {
    case 'Rice': return grain('#f5ecd0');
    case 'Wheat': return grain(C.gold);
    case 'Millet': return grain('#d9a441');
    case 'Maize': return maize();
    case 'Cattle': return animalHead('#9a6b4b', true, true);
    case 'Sheep': return sheep();
    case 'Horses': return horse();
    case 'Wood': return log();
    case 'Hide': return hide();
    case 'Meat': return meat();
    case 'Fish': return fish();
    case 'Fruit': return fruit();
    case 'Pearl': return pearl();
    case 'Cotton': return cotton();
    case 'Wool': return wool();
    case 'Cloth': return cloth('#e9c46a');
    case 'Silk': return spool();
    case 'Clothes': return clothes();
    case 'Wine': return wine();
    case 'Jade': return gem('#4caf7a', 'round');
    case 'Diamond': return gem('#bfe6ff');
    case 'Stone': return rocks(C.stone);
    case 'Bauxite': return bauxite();
    case 'Ivory': return tusk();
    case 'Coal': return coal();
    case 'Tea': return leaf(C.green);
    case 'Tobacco': return leaf('#a0783c');
    case 'Spices': return chili();
    case 'Saltpeter': return crystals();
    case 'Gunpowder': return keg();
    case 'Sugar': return sugar();
    case 'Coffee': return bean();
    case 'Rubber': return drop('#e0d6a8');
    case 'Oil': return barrel();
    case 'Automobile': return car();
    case 'Electronics': return chip();
    default:
      if (ORE[name]) return rocks('#8f8a80', ORE[name]);
      if (METAL[name]) return ingot(METAL[name]);
      return coin();
  }
}
export { coin };

// ---------------------------------------------------------------- kinds and elements (32 x 32)

const badge = (col) => rect(3, 3, 26, 26, 7, col, 1.5);
export function kindIcon(k) {
  switch (k) {
    case 0: return badge('#f6e3a1') + grain(C.gold);                            // Food
    case 1: return badge('#cfe8c4') + path('M16 5 L25 19 L7 19 Z', C.green) + path('M16 19 L16 27', 'none', 2.4);  // Natural
    case 2: return badge('#f1dcc8') + `<ellipse cx="16" cy="20" rx="5.5" ry="4.5" fill="${C.brown}" ${ol(1.2)}/>` +
      circle(9, 13, 2.6, C.brown, 1.1) + circle(14, 9, 2.6, C.brown, 1.1) + circle(19, 9, 2.6, C.brown, 1.1) + circle(24, 13, 2.6, C.brown, 1.1); // Animal
    case 3: return badge('#dfe4ea') + path('M6 23 L10 15 L22 15 L26 23 Z', '#8d96a6') + '<path d="M11 17 L17 17" stroke="#fff" stroke-width="1.2"/>'; // Metal
    default: return badge('#e6d7f2') + gem('#b57edc');                          // Jewelry
  }
}

const FONT = 'font-family="DejaVu Sans" font-weight="bold"';
export function letterIcon(i) {
  const cols = ['#4f86c6', '#d64545', '#e9b949', '#3a9d5d'];
  const letters = ['R', 'E', 'I', 'S'];
  return circle(16, 16, 12.5, cols[i], 1.6) + `<circle cx="16" cy="16" r="9.5" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.5"/>` +
    `<text x="16" y="21.5" text-anchor="middle" font-size="15" ${FONT} fill="#ffffff" stroke="${C.ink}" stroke-width="0.6">${letters[i]}</text>`;
}

// ---------------------------------------------------------------- buildings (30 x 30)

const ground = () => rect(1.5, 1.5, 27, 27, 5, '#eef3e2', 1.2);
const roof = (x1, x2, y, top, col) => path(`M${x1} ${y} L${(x1 + x2) / 2} ${top} L${x2} ${y} Z`, col, 1.2);
const wall = (x, y, w, h, col) => rect(x, y, w, h, 0.5, col, 1.2);
const door = (x, y, w, h) => `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${C.ink}"/>`;
function crenel(x, y, w, n, col) {
  let s = wall(x, y, w, 25 - y, col);
  const step = w / (2 * n - 1);
  for (let i = 0; i < n; i++) s += wall(x + i * 2 * step, y - 3, step, 3, col);
  return s;
}
export function buildingIcon(name) {
  const g = ground();
  switch (name) {
    case 'Walls': return g + crenel(4, 14, 22, 5, C.stone) + path('M4 19 L26 19', 'none', 0.7);
    case 'Fort': return g + crenel(6, 13, 18, 4, C.tan) + door(13, 19, 4, 6) + path('M15 10 L15 4 L20 5.5 L15 7', C.red, 0.9);
    case 'Castle': return g + crenel(4, 15, 7, 2, C.stone) + crenel(19, 15, 7, 2, C.stone) + crenel(10, 10, 10, 3, C.stone) + door(13, 19, 4, 6);
    case 'Storehouse': return g + wall(6, 14, 18, 11, '#c0523f') + roof(4, 26, 14, 6, '#7a2e22') + path('M12 25 L12 18 L18 18 L18 25 M12 18 L18 25 M18 18 L12 25', '#f1e3c8', 0.9);
    case 'Workshop': return g + wall(6, 13, 18, 12, C.tan) + path('M5 13 L25 13 L22 8 L8 8 Z', C.brown, 1.2) + door(9, 18, 4, 7) + rect(16, 16, 5, 4, 0.5, C.sky, 0.8);
    case 'Mine': return g + path('M4 25 L9 10 L21 10 L26 25 Z', '#9b8566') + path('M11 25 L11 16 C11 12 19 12 19 16 L19 25 Z', C.ink, 1) + path('M10 15 L20 15', C.brown, 1.6);
    case 'Ranch': return g + wall(12, 13, 13, 12, '#c0523f') + roof(11, 26, 13, 7, '#7a2e22') + path('M3 18 L11 18 M3 22 L11 22 M4 16 L4 25 M8 16 L8 25', 'none', 1.1);
    case 'Market': return g + wall(6, 15, 18, 10, C.cream) + path('M4 15 L7 9 L23 9 L26 15 Z', '#d64545', 1.2) + path('M10 9 L9 15 M15 9 L15 15 M20 9 L21 15', '#fff', 1) + circle(11, 20, 2, C.orange, 0.8) + circle(16, 20, 2, C.leaf, 0.8) + circle(21, 20, 2, C.gold, 0.8);
    case 'Harbour': return g + path('M2 20 L28 20 L28 27 L2 27 Z', C.sky, 1) + wall(4, 15, 12, 5, C.brown) + path('M21 8 L21 18 M17 12 L25 12 M17 16 C18 19 24 19 25 16', 'none', 1.5);
    case 'Bank': return g + roof(4, 26, 11, 5, C.stone) + wall(5, 11, 20, 2, C.stone) + wall(7, 13, 2.5, 10, '#efece4') + wall(13.7, 13, 2.5, 10, '#efece4') + wall(20.5, 13, 2.5, 10, '#efece4') + wall(4, 23, 22, 2.5, C.stone);
    case 'Factory': return g + path('M4 25 L4 15 L10 11 L10 15 L16 11 L16 15 L22 11 L22 25 Z', '#9aa0b5') + wall(22, 6, 4, 19, '#c0523f') + circle(24, 3.5, 2, '#e8e8e8', 0.8);
    case 'Railway station': return g + wall(5, 12, 20, 8, C.tan) + roof(3, 27, 12, 6, C.navy) + path('M3 24 L27 24', 'none', 1.6) + path('M6 26 L6 22 M12 26 L12 22 M18 26 L18 22 M24 26 L24 22', 'none', 1) + door(13, 15, 4, 5);
    case 'Power plant': return g + path('M6 25 C8 19 8 14 6 7 L16 7 C14 14 14 19 16 25 Z', '#d4d8df') + wall(17, 15, 9, 10, '#9aa0b5') + path('M22 8 L19 13 L22 13 L20 18', 'none', 1.4) + '<path d="M22 8 L19 13 L22 13 L20 18" stroke="#e9b949" stroke-width="0.9" fill="none"/>';
    case 'Pyramids': return g + path('M3 25 L14 7 L25 25 Z', C.sand) + path('M14 7 L18 25', 'none', 0.8) + path('M19 25 L24 17 L28 25 Z', '#e2c98d', 1);
    case 'Great Wall': return g + path('M2 20 L9 15 L16 18 L22 12 L28 14 L28 19 L22 17 L16 23 L9 20 L2 25 Z', C.stone) + wall(19.5, 8, 5, 6, C.stone);
    case 'Colosseum': return g + `<ellipse cx="15" cy="16" rx="12" ry="9" fill="${C.sand}" ${ol(1.2)}/>` + path('M6 14 L24 14', 'none', 0.8) + [7, 11, 15, 19, 23].map((x) => `<rect x="${x - 1}" y="16" width="2" height="4" rx="1" fill="${C.ink}"/><rect x="${x - 1}" y="10" width="2" height="3" rx="1" fill="${C.ink}"/>`).join('');
    case 'Parthenon': return g + roof(4, 26, 10, 5, '#efece4') + wall(4, 10, 22, 2, '#efece4') + [6, 10, 14, 18, 22].map((x) => wall(x, 12, 2, 10, '#f8f6f0')).join('') + wall(3, 22, 24, 3, '#efece4');
    case 'Stonehenge': return g + wall(4, 12, 4, 13, C.stone) + wall(13, 12, 4, 13, C.stone) + wall(22, 12, 4, 13, C.stone) + wall(3, 9, 15, 3, '#a8a59b') + path('M2 25 L28 25', 'none', 1.2);
    case 'Angkor Wat': return g + path('M13 25 L13 12 L15 5 L17 12 L17 25 Z', '#b59a72') + path('M5 25 L5 16 L7 11 L9 16 L9 25 Z', '#b59a72') + path('M21 25 L21 16 L23 11 L25 16 L25 25 Z', '#b59a72') + wall(3, 21, 24, 4, '#9e8560');
    case 'Machu Picchu': return g + path('M3 25 L10 6 L15 14 L18 9 L27 25 Z', '#7fae6b') + wall(6, 20, 18, 5, C.stone) + wall(9, 16, 10, 4, C.stone);
    case 'Taj Mahal': return g + wall(8, 15, 14, 10, C.white) + path('M10 15 C10 8 20 8 20 15 Z', C.white, 1.2) + path('M15 8 L15 5', 'none', 1) + wall(4, 11, 2, 14, C.white) + wall(24, 11, 2, 14, C.white) + path('M13 25 L13 19 C13 17 17 17 17 19 L17 25 Z', C.sky, 0.9);
    case 'Petra': return g + path('M3 26 L3 4 L27 4 L27 26 Z', '#d98a6a', 1.2) + wall(8, 8, 14, 3, '#e6a585') + [9, 13, 17, 21].map((x) => wall(x - 0.5, 12, 1.5, 9, '#e6a585')).join('') + door(13.5, 18, 3, 7);
    case 'Chichen Itza': return g + path('M3 25 L6 19 L24 19 L27 25 Z', C.stone) + path('M6 19 L9 13 L21 13 L24 19 Z', C.stone) + path('M9 13 L11 8 L19 8 L21 13 Z', C.stone) + wall(12, 5, 6, 3, C.stone) + wall(13.5, 8, 3, 17, '#a8a59b');
    case 'Seokguram': return g + path('M3 25 C3 10 27 10 27 25 Z', '#cfcac0') + circle(15, 15, 3, '#e8e2d4', 1) + path('M10 25 C10 19 20 19 20 25 Z', '#e8e2d4', 1);
    default: return g + wall(8, 13, 14, 12, C.tan) + roof(6, 24, 13, 6, C.brown);
  }
}

// ---------------------------------------------------------------- terrain (56 x 56)

export function terrainIcon(i) {
  const bg = ['#bfe3a0', '#9fcf8a', '#f2dc9b', '#c9d6e3', '#e8f1f7', '#e9b9a0'][i] || '#ddd';
  let s = `<rect x="3" y="3" width="50" height="50" rx="10" fill="${bg}" ${ol(2.4)}/>`;
  switch (i) {
    case 0:  // plains
      s += path('M3 38 C18 32 36 44 53 36 L53 43 C53 49 49 53 43 53 L13 53 C7 53 3 49 3 43 Z', '#7cc46a', 2) +
        path('M14 30 L14 24 M17 30 L18 23 M20 30 L22 25 M36 28 L36 21 M39 28 L40 22', 'none', 2) + circle(42, 14, 5, C.gold, 2);
      break;
    case 1:  // forest
      for (const [x, y, h] of [[16, 46, 26], [30, 48, 32], [43, 46, 24]]) s += path(`M${x} ${y - h} L${x + 9} ${y - 4} L${x - 9} ${y - 4} Z`, '#3a8d4f', 2) + path(`M${x} ${y - 4} L${x} ${y}`, 'none', 3);
      break;
    case 2:  // desert
      s += circle(40, 16, 6, '#f4a261', 2) + path('M3 36 C14 28 26 30 36 38 C42 34 48 34 53 36 L53 43 C53 49 49 53 43 53 L13 53 C7 53 3 49 3 43 Z', '#e2b857', 2) +
        path('M18 42 L18 28 M18 34 L13 34 L13 29 M18 32 L23 32 L23 27', 'none', 3) + `<path d="M18 42 L18 28 M18 34 L13 34 L13 29 M18 32 L23 32 L23 27" stroke="#5e9e4f" stroke-width="1.6" stroke-linecap="round" fill="none"/>`;
      break;
    case 3:  // mountain
      s += path('M5 48 L21 18 L31 32 L37 24 L51 48 Z', '#8d99ae', 2) + path('M16 27 L21 18 L26 27 L23 25 L20 28 Z', C.white, 1.4) + path('M34 28 L37 24 L40 29 Z', C.white, 1.2);
      break;
    case 4:  // cold
      s += path('M6 48 L20 24 L29 36 L36 28 L50 48 Z', '#dfe9f2', 2);
      for (let k = 0; k < 3; k++) {
        const a = (k * 60 * Math.PI) / 180, dx = 8 * Math.cos(a), dy = 8 * Math.sin(a);
        s += `<path d="M${(40 - dx).toFixed(2)} ${(15 - dy).toFixed(2)} L${(40 + dx).toFixed(2)} ${(15 + dy).toFixed(2)}" stroke="#4f86c6" stroke-width="2.4" stroke-linecap="round"/>`;
      }
      break;
    default:  // volcanic
      s += path('M4 49 L20 22 L36 22 L52 49 Z', '#6d5a55', 2) + path('M20 22 L24 28 L28 24 L32 29 L36 22 Z', '#f4a261', 1.4) +
        circle(24, 12, 4, '#b0aab0', 1.6) + circle(31, 9, 5, '#c8c2c8', 1.6);
  }
  return s;
}

// ---------------------------------------------------------------- class icons (28 x 28)

export function classIcon(name) {
  const bg = { Swordsmen: '#f2c6c6', Cavalry: '#f1dcc8', Spearmen: '#d8e6c4', Archers: '#cfe3f0', Wizards: '#e3d4f2' }[name] || '#eee';
  let s = circle(14, 14, 12.5, bg, 1.5);
  switch (name) {
    case 'Swordsmen': s += path('M19 5 L21 7 L11 17 L9 15 Z', '#dfe4ea', 1.2) + path('M7 15 L13 21 M8 20 L10 18', 'none', 1.8) + circle(7.2, 21.6, 1.4, C.gold, 0.8); break;
    case 'Cavalry': s += path('M9 23 L10 15 C8 13 8 10 10 8 L12 5 L14 7.5 C18 7 21 10 20 14 L21 23 Z', C.brown, 1.2) + `<circle cx="11.5" cy="11" r="1" fill="${C.ink}"/>`; break;
    case 'Spearmen': s += path('M7 22 L20 8', 'none', 1.8) + path('M18 6 L23 5 L22 10 Z', '#dfe4ea', 1.1) + path('M5 11 L10 7 L15 11 L15 16 C15 20 10 22 10 22 C10 22 5 20 5 16 Z', C.red, 1.1); break;
    case 'Archers': s += path('M9 5 C19 8 19 20 9 23', 'none', 1.8) + path('M9 5 L9 23', 'none', 0.8) + path('M6 14 L22 14', 'none', 1.3) + path('M22 14 L19 12 L19 16 Z', C.ink, 0.8); break;
    default: s += path('M7 20 L14 4 L21 20 Z', '#7b5ea7', 1.2) + path('M5 20 L23 20', 'none', 2) + circle(14, 4, 1.5, C.gold, 0.8) + `<path d="M11 14 L12 12 L13 14 L12 16 Z M16 10 L17 8 L18 10 L17 12 Z" fill="${C.gold}"/>`;
  }
  return s;
}

// ---------------------------------------------------------------- weapons (32 x 32, drawn pointing up-right)

export function weaponIcon(kind) {
  switch (kind) {
    case 'sword': return path('M24 5 L27 5 L27 8 L13 22 L10 19 Z', '#e5e9ee') + path('M8 17 L15 24', 'none', 2.2) + path('M10.5 21.5 L6 26', 'none', 2.6) + circle(5.2, 26.8, 1.6, C.gold, 0.9);
    case 'spear': return path('M5 27 L22 10', '#8a5a3b', 2.2) + `<path d="M5 27 L22 10" stroke="#c08a5a" stroke-width="1" stroke-linecap="round"/>` + path('M20 8 L28 4 L24 12 Z', '#e5e9ee', 1.2);
    case 'halberd': return path('M6 27 L24 9', 'none', 2.2) + path('M19 8 C23 5 27 8 27 11 L22 12 Z', '#e5e9ee', 1.1) + path('M23 8 L27 3', 'none', 1.4);
    case 'bow': return path('M10 4 C24 8 28 20 26 26', 'none', 2) + `<path d="M10 4 C24 8 28 20 26 26" stroke="#c08a5a" stroke-width="1" fill="none"/>` + path('M10 4 L26 26', 'none', 0.7) + path('M6 26 L22 10', 'none', 1.2) + path('M22 10 L18 11 L21 14 Z', C.ink, 0.8);
    case 'crossbow': return path('M6 26 L22 10', C.brown, 2.4) + path('M14 6 C22 8 26 14 26 18', 'none', 1.8) + path('M14 6 L26 18', 'none', 0.7);
    case 'wand': return path('M6 26 L20 12', 'none', 2.2) + `<path d="M6 26 L20 12" stroke="#b57edc" stroke-width="1" stroke-linecap="round"/>` + path('M23 4 L24.5 8 L28.5 9 L24.5 10.5 L23 14.5 L21.5 10.5 L17.5 9 L21.5 8 Z', C.gold, 1);
    case 'cannon': return path('M8 20 L24 8 L27 12 L12 24 Z', '#4a4e5a', 1.3) + circle(11, 24, 4.5, C.brown, 1.3) + circle(11, 24, 1.3, C.ink, 0.6);
    case 'musket': return path('M4 24 L10 20 L28 6 L29 8 L13 22 L9 27 Z', C.brown, 1.2) + path('M14 18 L28 7', 'none', 1.4);
    case 'rifle': return path('M4 25 L9 21 L27 7 L28.5 9 L12 23 L8 28 Z', '#5a4a3a', 1.2) + path('M13 17 L16 15 L15 19', 'none', 1.2) + path('M18 14 L24 9', '#2b2d35', 1.6);
    case 'gun': return path('M5 23 L8 18 L24 10 L27 13 L13 22 L11 27 Z', '#3a3d48', 1.2) + path('M15 18 L16 24 L19 23 L18 17', '#3a3d48', 1) + path('M22 9 L28 6', 'none', 1.8);
    case 'tank': return rect(4, 16, 24, 8, 4, '#6b7f4a', 1.3) + rect(9, 11, 12, 6, 2, '#7d9456', 1.2) + path('M20 13 L29 9', 'none', 2) + circle(9, 20, 1.6, C.ink, 0.5) + circle(16, 20, 1.6, C.ink, 0.5) + circle(23, 20, 1.6, C.ink, 0.5);
    case 'rocket': return path('M7 25 L21 11 C23 9 27 5 28 4 C27 5 23 9 21 11 Z', 'none') + path('M9 23 L22 10 L25 13 L12 26 Z', '#c7ccd6', 1.2) + path('M22 10 C25 6 27 5 28 4 C27 5 26 7 25 13 Z', C.red, 1.1) + path('M9 23 L5 24 L8 27 L12 26', C.orange, 1);
    case 'flame': return path('M5 24 L16 15 L19 18 L8 27 Z', '#5a5e6a', 1.2) + path('M17 14 C20 6 28 6 28 4 C30 10 26 16 20 18 Z', C.orange, 1.1) + path('M19 15 C22 10 25 10 26 8 C26 12 24 15 21 16 Z', C.gold, 0.8);
    case 'claw': return path('M6 26 C10 14 18 8 28 5 C20 10 14 16 10 27 Z', '#f3ecd9') + path('M10 26 C14 18 20 14 27 12 C21 16 17 20 14 27 Z', '#f3ecd9');
    case 'fist': return rect(8, 10, 16, 14, 4, '#c7ccd6', 1.3) + path('M12 10 L12 16 M16 10 L16 16 M20 10 L20 16', 'none', 1) + rect(10, 23, 12, 5, 1, '#8d96a6', 1.2);
    case 'beam': return path('M5 25 L14 16 L17 19 L8 28 Z', '#dfe4ea', 1.2) + `<path d="M15 17 L28 4" stroke="#5ad1ff" stroke-width="3.2" stroke-linecap="round"/>` + `<path d="M15 17 L28 4" stroke="#ffffff" stroke-width="1.2" stroke-linecap="round"/>`;
    case 'rotor': return `<ellipse cx="16" cy="18" rx="8" ry="5" fill="#6b7f4a" ${ol(1.2)}/>` + path('M23 17 L29 15', 'none', 1.6) + path('M3 10 L29 10 M16 10 L16 13', 'none', 1.4);
    default: return path('M24 5 L27 5 L27 8 L13 22 L10 19 Z', '#e5e9ee') + path('M8 17 L15 24', 'none', 2.2);
  }
}

// Which weapon each troop class holds, by class Index.
export function weaponOf(cls) {
  const table = {
    Warriors: 'sword', Sword: 'sword', Crusader: 'sword', Knights: 'sword', Camelry: 'sword', 'Light Cavalry': 'sword', Dragoon: 'musket',
    Spear: 'spear', 'Horseback Riding': 'spear', Chariot: 'spear', 'War elephant': 'spear', Halberdier: 'halberd',
    Bow: 'bow', 'Mounted Archers': 'bow', Longbowman: 'bow', Crossbowman: 'crossbow',
    Wand: 'wand', Angel: 'wand', Bombard: 'cannon', 'Field gun': 'cannon', Mortar: 'cannon', Railgun: 'beam',
    Musketeer: 'musket', Rifleman: 'rifle', Sniper: 'rifle', Infantry: 'rifle', Guerrilla: 'rifle',
    'Machine gun': 'gun', 'Mechanized infantry': 'gun', Bazooka: 'rocket', MRL: 'rocket', Flamethrower: 'flame',
    'Mark 1': 'tank', Tank: 'tank', SPA: 'tank', 'Modern Armor': 'tank', Helicopter: 'rotor', HEL: 'beam',
    Dragon: 'claw', Dinosaurs: 'claw', 'Iron men': 'fist',
  };
  return table[cls] || 'sword';
}
