// The last pictures the rooms still lacked, and the finished forms of those
// that stood in with plain shapes: the title room's backdrop and its bottom
// strip, the help button with its mark, the full-screen boards' close icon,
// the end-board banners (victory, defeat) and the castle's volley
// (sweepSheets); an emblem in each era's splash and the battle field's ground
// marks, barricade, swamp and trench over sheets other files declare
// (sweepRedraw, by name, once every sheet is declared).
import { C, ol } from './icons.mjs';

const f2 = (v) => (Math.round(v * 100) / 100).toString();
const path = (d, fill, w = 1.4) => `<path d="${d}" fill="${fill}" ${ol(w)}/>`;
const flat = (d, fill, extra = '') => `<path d="${d}" fill="${fill}" ${extra}/>`;
const circle = (cx, cy, r, fill, w = 1.4) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${ol(w)}/>`;
const rect = (x, y, w, h, rx, fill, sw = 1.4) => `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${rx}" fill="${fill}" ${ol(sw)}/>`;
const at = (x, y, s, body) => `<g transform="translate(${x} ${y}) scale(${s})">${body}</g>`;

// Small fixed sequence so the stars stay where they are between runs.
function stream(seed) {
  let h = seed >>> 0;
  return () => {
    h = (Math.imul(h ^ (h >>> 15), 2246822519) + 0x9e3779b9) >>> 0;
    h ^= h >>> 13;
    return (h >>> 0) / 4294967296;
  };
}

// A ridge of hills across the frame: x from 0 to W, heights wobbling.
function ridge(W, base, amp, steps, phase, fill) {
  let d = `M0 ${base}`;
  for (let i = 0; i <= steps; i++) {
    const x = (W * i) / steps;
    const y = base - amp * (0.55 + 0.45 * Math.sin(i * 1.7 + phase) * Math.cos(i * 0.6 + phase * 2));
    d += ` L${f2(x)} ${f2(y)}`;
  }
  return flat(`${d} L${W} 700 L0 700 Z`, fill);
}

// ---------------------------------------------------------------- the title room (340 x 605, and the strip under it)

// A castle on its hill under a dusk sky, the land's banners on its towers;
// the middle band, where START and the switches sit, is open sky and hills.
function titleBackdrop() {
  let s = '';
  // Bands of dusk from night at the top to a warm glow behind the hills.
  const sky = ['#141a33', '#243058', '#3d4a78', '#80628a', '#e08a7c'];
  const mix = (a, b, t) => '#' + [0, 2, 4].map((o) => {
    const x = parseInt(a.slice(1 + o, 3 + o), 16), y = parseInt(b.slice(1 + o, 3 + o), 16);
    return Math.round(x + (y - x) * t).toString(16).padStart(2, '0');
  }).join('');
  const BANDS = 16;
  for (let i = 0; i < BANDS; i++) {
    const t = (i / (BANDS - 1)) * (sky.length - 1), k = Math.min(sky.length - 2, Math.floor(t));
    s += `<rect x="0" y="${i * 28}" width="340" height="${i === BANDS - 1 ? 605 : 29}" fill="${mix(sky[k], sky[k + 1], t - k)}"/>`;
  }
  const rnd = stream(22);
  for (let i = 0; i < 46; i++) {
    const x = f2(rnd() * 340), y = f2(rnd() * 300), r = f2(0.5 + rnd() * 1.1);
    s += `<circle cx="${x}" cy="${y}" r="${r}" fill="#ffffff" opacity="${f2(0.35 + rnd() * 0.6)}"/>`;
  }
  // The moon and a pale ring about it.
  s += `<circle cx="262" cy="92" r="34" fill="#fff1c9" opacity="0.18"/>` + circle(262, 92, 24, '#fff1c9', 0) +
    `<circle cx="254" cy="86" r="4" fill="#f0ddb0"/><circle cx="270" cy="101" r="3" fill="#f0ddb0"/><circle cx="266" cy="80" r="2" fill="#f0ddb0"/>`;
  // Far mountains, then nearer hills, darker as they come closer.
  s += ridge(340, 392, 70, 10, 0.4, '#4c4a78');
  s += ridge(340, 432, 48, 8, 2.1, '#38406a');
  s += ridge(340, 478, 40, 7, 4.0, '#2a3358');
  // The castle hill.
  s += flat('M0 560 C60 520 110 500 170 498 C230 500 280 520 340 560 L340 605 L0 605 Z', '#1f2847');
  // The castle: curtain wall, two towers, the keep and its gate.
  const stone = '#39436b', dark = '#2b3356', lit = '#f6c76b';
  const merlons = (x0, x1, y, w = 6) => {
    let m = '';
    for (let x = x0; x + w <= x1 + 0.01; x += w * 2) m += `<rect x="${f2(x)}" y="${y - w}" width="${w}" height="${w}" fill="${stone}"/>`;
    return m;
  };
  s += `<rect x="96" y="452" width="148" height="60" fill="${stone}"/>` + merlons(96, 244, 452);
  s += `<rect x="78" y="420" width="30" height="92" fill="${dark}"/>` + merlons(78, 108, 420, 5) +
    `<rect x="232" y="420" width="30" height="92" fill="${dark}"/>` + merlons(232, 262, 420, 5);
  s += `<rect x="138" y="394" width="64" height="118" fill="${stone}"/>` + merlons(138, 202, 394, 8);
  s += flat('M150 394 L170 362 L190 394 Z', dark);
  s += flat('M156 512 L156 482 C156 468 184 468 184 482 L184 512 Z', '#151a30');
  // Lit windows.
  for (const [x, y] of [[90, 440], [244, 440], [150, 416], [184, 416], [166, 440], [116, 470], [218, 470]])
    s += `<rect x="${x}" y="${y}" width="6" height="9" rx="3" fill="${lit}"/>`;
  // Banners on the towers and the keep, in the game's colours.
  const banner = (x, y, col) => `<path d="M${x} ${y} L${x} ${y - 26}" stroke="${C.ink}" stroke-width="1.6"/>` +
    path(`M${x} ${y - 26} L${x + 16} ${y - 22} L${x} ${y - 17} Z`, col, 1);
  s += banner(93, 415, C.blue) + banner(247, 415, C.red) + banner(170, 360, C.gold);
  // A road winding down to the strip below.
  s += flat('M160 512 C150 530 178 540 164 560 L176 560 C190 540 162 530 180 512 Z', '#5a4c6e');
  return s;
}

// The strip along the bottom of the title room (340 x 47 at y 558): the
// castle hill's foot, a low stone wall and grass.
function titleStrip() {
  let s = `<rect x="0" y="0" width="340" height="47" fill="#1f2847"/>`;
  s += `<rect x="0" y="14" width="340" height="33" fill="#2f5a3c"/>`;
  for (let x = 0; x < 340; x += 20) {
    const y = 14 + ((x / 20) % 2) * 2;
    s += `<rect x="${x + 1}" y="${y}" width="18" height="10" rx="2" fill="#4a5478" stroke="#1b2140" stroke-width="1"/>`;
  }
  const rnd = stream(58);
  for (let i = 0; i < 40; i++) {
    const x = f2(rnd() * 340), y = f2(30 + rnd() * 15);
    s += `<path d="M${x} ${y} l2 -5 l2 5" stroke="#3f7a4f" stroke-width="1.2" fill="none" stroke-linecap="round"/>`;
  }
  return s;
}

// ---------------------------------------------------------------- end-board banners (220 x 110)

// A laurel branch beside the star over the ribbon, leaves along a curve.
function laurel(side) {
  let s = '';
  for (let k = 0; k < 5; k++) {
    const t = k / 4;
    const x = 110 + side * (16 + 34 * t), y = 28 - 18 * t + 10 * t * t;
    const rot = side * (-20 - 40 * t);
    s += `<ellipse cx="${f2(x)}" cy="${f2(y)}" rx="6.5" ry="3" transform="rotate(${f2(rot)} ${f2(x)} ${f2(y)})" fill="${C.gold}" ${ol(1)}/>`;
  }
  return `<path d="M${110 + side * 12} 31 Q${110 + side * 34} 24 ${110 + side * 52} 18" stroke="${C.ink}" stroke-width="1.3" fill="none"/>` + s;
}

// Victory: a blue ribbon between gold laurels, a star above. Defeat: a dark
// red ribbon with a broken sword. The game writes the word in the middle.
function banner(win) {
  const fill = win ? '#2f6690' : '#7a2e2e', fold = win ? '#1d4466' : '#521d1d';
  let s = '';
  s += path('M6 44 L30 44 L30 86 L6 86 L18 65 Z', fold, 1.6) + path('M214 44 L190 44 L190 86 L214 86 L202 65 Z', fold, 1.6);
  s += rect(24, 32, 172, 50, 10, fill, 2);
  s += `<rect x="31" y="38" width="158" height="38" rx="7" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1.4"/>`;
  if (win) {
    s += laurel(-1) + laurel(1);
    const pts = [];
    for (let k = 0; k < 10; k++) {
      const r = k % 2 ? 5 : 12, a = -Math.PI / 2 + (k * Math.PI) / 5;
      pts.push(`${f2(110 + r * Math.cos(a))},${f2(17 + r * Math.sin(a))}`);
    }
    s += `<polygon points="${pts.join(' ')}" fill="${C.gold}" ${ol(1.4)}/>`;
  } else {
    // A sword broken in two over the ribbon.
    s += `<g transform="rotate(-12 100 18)">` + rect(74, 15, 28, 6, 1, '#c8ccd6', 1.3) + rect(106, 15, 30, 6, 1, '#c8ccd6', 1.3) +
      path('M136 15 L144 18 L136 21 Z', '#c8ccd6', 1.3) + rect(68, 9, 5, 18, 1.5, C.gold, 1.3) + rect(56, 15.5, 12, 5, 2, C.brown, 1.2) + `</g>`;
  }
  return s;
}

// ---------------------------------------------------------------- era emblems (inside the splash's circle at (170, 260), r 120)

// Each drawn in a 100 x 100 box, shown at twice that size.
const EMBLEMS = [
  // Middle: a knight's helm before a shield.
  () => path('M22 20 L78 20 L78 52 C78 74 62 86 50 92 C38 86 22 74 22 52 Z', C.red, 2.2) +
    path('M50 22 L50 90', 'none', 1.6) + path('M34 34 C34 20 66 20 66 34 L66 60 L34 60 Z', '#c8ccd6', 2) +
    path('M38 42 L62 42 M50 42 L50 58', 'none', 2.4) + path('M50 20 C56 10 64 8 70 10 C62 14 58 18 56 24', C.gold, 1.4),
  // Renaissance: a dome with its lantern, a quill across.
  () => path('M20 80 L80 80 L80 86 L20 86 Z', C.stone, 1.8) + path('M26 80 L26 60 L74 60 L74 80 Z', C.cream, 1.8) +
    path('M26 60 C26 30 74 30 74 60 Z', '#c9793e', 2) + path('M44 34 L44 24 L56 24 L56 34', C.cream, 1.6) +
    path('M48 24 C48 18 52 18 52 24', C.gold, 1.2) + path('M32 66 L32 78 M42 66 L42 78 M58 66 L58 78 M68 66 L68 78', 'none', 1.6) +
    path('M62 92 C70 70 84 56 94 50 C90 62 80 76 66 90 Z', '#ffffff', 1.4),
  // Industrial Revolution: a gear before a factory chimney.
  () => {
    let g = path('M60 14 L72 14 L72 50 L60 50 Z', '#8a5a3b', 1.8) + flat('M62 8 C66 2 76 4 78 0 L82 6 C76 10 68 8 66 12 Z', '#d9d2c5', ol(1));
    for (let k = 0; k < 10; k++) g += `<rect x="43" y="30" width="14" height="14" rx="2" fill="${C.grey}" ${ol(1.6)} transform="rotate(${k * 36} 50 62)"/>`;
    return g + circle(50, 62, 26, C.grey, 2.2) + circle(50, 62, 9, C.paper, 1.8);
  },
  // Steam power and railroad: a locomotive on its rails.
  () => path('M10 82 L92 82', 'none', 2.4) + path('M14 88 L88 88', 'none', 1.4) +
    rect(16, 46, 46, 24, 4, C.dark, 2) + rect(60, 34, 24, 36, 3, C.red, 2) + rect(66, 40, 12, 10, 2, '#a8dadc', 1.4) +
    path('M22 46 L22 28 L34 28 L34 46', C.ink, 1.6) + flat('M20 24 C14 16 22 8 30 12 C34 4 46 8 44 16 C52 16 52 26 44 26 Z', '#e9e4d8', ol(1.2)) +
    path('M8 70 L18 58 L18 70 Z', C.gold, 1.6) + circle(30, 74, 8, C.ink, 1.4) + circle(50, 74, 8, C.ink, 1.4) + circle(74, 76, 6, C.ink, 1.4) +
    circle(30, 74, 3, C.gold, 0.8) + circle(50, 74, 3, C.gold, 0.8),
  // Electricity: a lit bulb and a bolt.
  () => path('M50 12 C28 12 20 34 30 50 C36 58 38 64 38 70 L62 70 C62 64 64 58 70 50 C80 34 72 12 50 12 Z', '#fff1b8', 2.2) +
    path('M52 22 L40 44 L50 44 L44 62 L62 36 L52 36 Z', C.gold, 1.6) + rect(38, 70, 24, 8, 2, C.grey, 1.8) + rect(40, 78, 20, 6, 2, C.grey, 1.6) +
    path('M46 84 L54 84 L52 90 L48 90 Z', C.dark, 1.4) + path('M14 28 L22 32 M86 28 L78 32 M10 52 L20 52 M90 52 L80 52', 'none', 2.2),
  // Mass production: a car on the line, crates behind.
  () => path('M8 84 L92 84', 'none', 2.4) + circle(20, 88, 4, C.grey, 1.2) + circle(50, 88, 4, C.grey, 1.2) + circle(80, 88, 4, C.grey, 1.2) +
    rect(10, 22, 22, 20, 2, C.tan, 1.6) + rect(36, 22, 22, 20, 2, C.tan, 1.6) + rect(62, 22, 22, 20, 2, C.tan, 1.6) +
    path('M14 76 L14 62 L28 60 L38 48 L66 48 L76 60 L88 62 L88 76 Z', C.blue, 2) + path('M40 52 L40 60 L70 60 L64 52 Z', '#a8dadc', 1.4) +
    circle(30, 76, 7, C.ink, 1.4) + circle(72, 76, 7, C.ink, 1.4) + circle(30, 76, 2.6, C.stone, 0.8) + circle(72, 76, 2.6, C.stone, 0.8),
  // Information and communications: a satellite over the globe.
  () => circle(46, 62, 28, '#8ecae6', 2) + path('M28 48 C34 44 40 48 40 54 C40 60 32 60 32 66 C32 70 28 72 25 66 C22 60 24 52 28 48 Z', C.leaf, 1.2) +
    path('M50 38 C58 38 66 44 66 50 C60 52 54 50 52 56 C50 62 58 66 62 72 C56 82 48 86 44 82 C46 74 42 68 46 62 C42 56 46 44 50 38 Z', C.leaf, 1.2) +
    `<g transform="rotate(-30 76 26)">` + rect(68, 20, 16, 12, 2, C.stone, 1.4) + rect(50, 22, 16, 8, 1, C.sky, 1.2) + rect(86, 22, 16, 8, 1, C.sky, 1.2) + `</g>` +
    `<path d="M62 44 C66 40 70 40 72 42 M58 40 C64 32 72 32 76 36" stroke="${C.gold}" stroke-width="2" fill="none" stroke-linecap="round"/>`,
];

// ---------------------------------------------------------------- battle features (32 x 32 cells over the ground)

// The barricade: sharpened stakes crossed on a beam.
const barricade = () => {
  let s = '';
  for (const x of [6, 16, 26]) {
    s += path(`M${x - 6} 26 L${x + 5} 6 L${x + 7} 8 L${x - 3} 27 Z`, C.tan, 1) + path(`M${x + 6} 26 L${x - 5} 6 L${x - 7} 8 L${x + 3} 27 Z`, '#c49a6c', 1);
  }
  return s + rect(1, 16, 30, 4, 1.5, C.brown, 1);
};
// The swamp: still water in pools, reeds standing out of it.
const swamp = () => `<ellipse cx="12" cy="14" rx="9" ry="6" fill="#5f7f6a" ${ol(0.9)}/><ellipse cx="22" cy="22" rx="8" ry="5" fill="#5f7f6a" ${ol(0.9)}/>` +
  `<path d="M10 12 Q11 8 13 10 M20 20 Q21 16 24 18" stroke="#a8dadc" stroke-width="0.9" fill="none"/>` +
  `<path d="M6 18 L6 9 M8 18 L9 11 M27 25 L27 16 M29 25 L30 18 M18 12 L19 5" stroke="#3f6b2f" stroke-width="1.2" stroke-linecap="round"/>` +
  `<ellipse cx="19" cy="5" rx="1" ry="2" fill="${C.brown}"/><ellipse cx="6" cy="9" rx="1" ry="2" fill="${C.brown}"/>`;
// The trench: a dug channel down the cell with sandbags on its lips.
const trench = () => {
  let s = `<rect x="9" y="0" width="14" height="32" fill="#4a3b2a"/><rect x="12" y="0" width="8" height="32" fill="#33281c"/>`;
  for (let y = 1; y < 32; y += 6) s += rect(3, y, 6, 5, 2, C.sand, 0.8) + rect(23, y + 3, 6, 5, 2, C.sand, 0.8);
  return s;
};

// The castle's volley (32 x 32, 29 frames: three volleys of ten): a flash at
// the loophole, then three arrows flying off toward the attackers.
function volley(frame) {
  const p = frame % 10;
  let s = '';
  if (p < 4) {
    const r = 9 - p * 2;
    let pts = '';
    for (let k = 0; k < 12; k++) {
      const a = (k * Math.PI) / 6, rr = k % 2 ? r * 0.45 : r;
      pts += `${f2(22 + rr * Math.cos(a))},${f2(16 + rr * Math.sin(a))} `;
    }
    s += `<polygon points="${pts}" fill="${C.gold}" opacity="${f2(1 - p * 0.2)}" ${ol(0.8)}/>`;
  }
  if (p >= 1) {
    const x = 22 - p * 2.2;
    for (const [dy, k] of [[-5, -0.25], [0, 0], [5, 0.25]]) {
      const y = 16 + dy + k * p * 2;
      s += `<path d="M${f2(x)} ${f2(y)} L${f2(x + 8)} ${f2(y - k * 2)}" stroke="${C.ink}" stroke-width="1" stroke-linecap="round"/>` +
        path(`M${f2(x - 2)} ${f2(y)} L${f2(x + 0.5)} ${f2(y - 1.3)} L${f2(x + 0.5)} ${f2(y + 1.3)} Z`, C.grey, 0.5);
    }
  }
  return s;
}

// Texture over each ground kind's cells, kept sparse so the altitude's
// shade reads first: grass tufts, sand ripples, stones, pebbles.
function groundMarks(kind, base) {
  const dark = (t) => {
    const n = parseInt(base.slice(1), 16);
    return '#' + [(n >> 16) & 255, (n >> 8) & 255, n & 255].map((c) => Math.round(c * t).toString(16).padStart(2, '0')).join('');
  };
  const ink = dark(0.82);
  const tuft = (x, y) => `<path d="M${x} ${y} l1 -2.6 M${x + 1.6} ${y} l0.2 -3 M${x + 3} ${y} l-0.6 -2.4" stroke="${ink}" stroke-width="0.6" stroke-opacity="0.6" stroke-linecap="round" fill="none"/>`;
  switch (kind) {
    case 0: case 1: case 5: return tuft(3.5, 7) + tuft(10, 14);
    case 2: return `<path d="M2 5 Q5 3.5 8 5 M7 11 Q10 9.5 13 11" stroke="${ink}" stroke-width="0.7" fill="none" stroke-linecap="round"/>`;
    case 3: return `<ellipse cx="5" cy="6" rx="2.2" ry="1.5" fill="${dark(0.85)}" stroke="${dark(0.6)}" stroke-width="0.5"/>` +
      `<ellipse cx="11.5" cy="12" rx="1.6" ry="1.1" fill="${dark(0.85)}" stroke="${dark(0.6)}" stroke-width="0.5"/>`;
    case 4: return `<circle cx="4" cy="5" r="0.8" fill="${ink}"/><circle cx="6" cy="11" r="0.6" fill="${ink}"/><circle cx="12" cy="8" r="0.8" fill="${ink}"/>`;
    default: return '';
  }
}

// ---------------------------------------------------------------- hooks

export function sweepSheets(sheet) {
  sheet('BackgroundS1', 340, 605, 0, 0, [titleBackdrop()]);
  sheet('BackgroundS2', 340, 47, 0, 0, [titleStrip()]);
  // The help button's disc gets its question mark.
  sheet('ExplanationButtonOS', 30, 30, 15, 15, [`<circle cx="15" cy="16" r="12.5" fill="#c9c2ad"/>` + circle(15, 15, 12.5, C.paper, 1.5) +
    `<path d="M10.8 11.6 C10.8 6.6 19.4 6.6 19.4 11.4 C19.4 14.6 15.2 14.8 15.2 18" stroke="${C.blue}" stroke-width="3" fill="none" stroke-linecap="round"/>` +
    `<circle cx="15.2" cy="22.6" r="1.9" fill="${C.blue}"/>`]);
  sheet('WinSpriteS', 220, 110, 110, 55, [banner(true), banner(false)]);
  sheet('CastleAttackTestS3', 32, 32, 16, 16, Array.from({ length: 29 }, (_, i) => volley(i)), { cols: 15 });
  // The full-screen boards' close icon, at the 30 x 30 of its tap area: a
  // red disc with a white cross, so it reads on the boards' white band.
  sheet('CloseButtonS1', 30, 30, 15, 15, [`<circle cx="15" cy="16" r="13" fill="#8a2f2f"/>` + circle(15, 15, 13, C.red, 1.5) +
    `<path d="M10 10 L20 20 M20 10 L10 20" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>`]);
}

// Finishes sheets declared elsewhere: SHEETS is the generator's list.
export function sweepRedraw(sheets) {
  const named = (name) => {
    const s = sheets.find((x) => x.name === name);
    if (!s) throw new Error(`no sheet ${name} to finish`);
    return s;
  };
  // Ground cells: index = kind + 7 x altitude; the marks go over the base
  // colour each cell already has (its first rect).
  const ground = named('BattleTile1S').frames;
  for (let i = 0; i < 63; i++) {
    const kind = i % 7;
    const base = /fill="(#[0-9a-f]{6})"/.exec(ground[i])[1];
    ground[i] += groundMarks(kind, base);
  }
  const features = named('BattleTile2S').frames;
  features[6] = barricade();
  features[8] = swamp();
  features[12] = trench();
  const era = named('EraSplashS');
  era.frames = era.frames.map((f, i) => f + at(70, 160, 2, EMBLEMS[i % EMBLEMS.length]()));
}
