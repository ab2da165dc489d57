// Builds the world from Natural Earth shapes (world-atlas) and country facts
// (world-countries): "Orvane.txt", the map mesh land.txt and land_preview.png.
// Map room: 20 units per degree, x = (lon + 180) * 20, y = (90 - lat) * 20.
import fs from 'fs';
import path from 'path';
import { createRequire } from 'module';
import earcut from 'earcut';
import { writeDataFile, WORLD_DIR } from './datafile.mjs';
import * as F from './world_facts.mjs';
import { RESOURCES } from './tables.mjs';

const require = createRequire(import.meta.url);
const wc = require('world-countries');
const topo = JSON.parse(JSON.stringify(require('world-atlas/countries-50m.json')));
const { feature } = require('topojson-client');
const { Resvg } = require('@resvg/resvg-js');

const ROOM_W = 7200;
const ROOM_H = 3600;
const UNITS_PER_DEG = 20;
// Outline simplification in degrees (0.5 room units): below a pixel even at
// the closest zoom the camera allows.
const SIMPLIFY_DEG = 0.025;
const MIN_MARKER_GAP = 30;

const X = (lon) => (lon + 180) * UNITS_PER_DEG;
const Y = (lat) => (90 - lat) * UNITS_PER_DEG;
const r1 = (v) => Math.round(v * 10) / 10;

// ---------------------------------------------------------------- countries
// The Holy See is a non-member observer state; the game's world is the 193
// member states.
const members = wc.filter((c) => c.unMember && c.cca3 !== 'VAT');
const NAME_OVERRIDE = {
  KOR: 'Korea',
  PRK: 'North Korea',
  STP: 'Sao Tome and Principe', // the game fonts are ASCII
  TUR: 'Turkey',
};
const nameOf = (c) => NAME_OVERRIDE[c.cca3] || c.name.common;
for (const c of members) {
  const n = nameOf(c);
  if (!/^[\x20-\x7e]+$/.test(n) || /[_=\[\];{}]/.test(n)) throw new Error(`bad name ${n}`);
}
members.sort((a, b) => (nameOf(a) < nameOf(b) ? -1 : nameOf(a) > nameOf(b) ? 1 : 0));
const byCca3 = new Map(members.map((c) => [c.cca3, c]));

// ---------------------------------------------------------------- shapes
// Decode the quantised, delta-coded arcs, simplify each shared arc once (so
// neighbouring countries keep one common border) and drop the quantisation.
{
  const [sx, sy] = topo.transform.scale;
  const [tx, ty] = topo.transform.translate;
  topo.arcs = topo.arcs.map((arc) => {
    let x = 0, y = 0;
    const pts = arc.map(([dx, dy]) => { x += dx; y += dy; return [x * sx + tx, y * sy + ty]; });
    return simplifyDP(unwrap(pts), SIMPLIFY_DEG);
  });
  delete topo.transform;
}

// The shapes are spherical: a line may cross the 180th meridian. Make
// longitudes continuous along a line (they may then leave -180..180).
function unwrap(pts) {
  const out = [];
  let shift = 0;
  for (let i = 0; i < pts.length; i++) {
    // Steps along a pole (Antarctica's southern edge) are already planar.
    const polar = i > 0 && Math.abs(pts[i][1]) >= 89.9 && Math.abs(pts[i - 1][1]) >= 89.9;
    if (i > 0 && !polar) {
      const d = pts[i][0] + shift - out[i - 1][0];
      if (d > 180) shift -= 360;
      else if (d < -180) shift += 360;
    }
    out.push([pts[i][0] + shift, pts[i][1]]);
  }
  return out;
}

// Clip a ring to lon >= lo (keep = 1) or lon <= hi (keep = -1).
function clipRing(ring, edge, keep) {
  const inside = (p) => (keep > 0 ? p[0] >= edge : p[0] <= edge);
  const out = [];
  for (let i = 0; i < ring.length; i++) {
    const a = ring[i], b = ring[(i + 1) % ring.length];
    const ia = inside(a), ib = inside(b);
    if (ia) out.push(a);
    if (ia !== ib) {
      const t = (edge - a[0]) / (b[0] - a[0]);
      out.push([edge, a[1] + t * (b[1] - a[1])]);
    }
  }
  return out;
}
// Turn one spherical polygon into planar ones within -180..180: rings round
// a pole are closed along it, and parts past the 180th meridian are cut off
// and moved to the other side of the map.
function planarPolygons(poly) {
  // Antarctica comes as a ring round the pole with the coast as its hole;
  // on the flat map the coast itself, closed along the pole, is the outline.
  if (poly.length > 1 && poly[0].every((p) => Math.abs(p[1]) >= 89.9)) poly = poly.slice(1);
  const rings = poly.map((r) => {
    // Points on the pole itself are dropped; a ring round the pole is
    // closed along the map's edge instead.
    const u = unwrap(r.filter((p) => Math.abs(p[1]) < 89.9));
    if (u.length && Math.abs(u[u.length - 1][0] - u[0][0]) > 180) {
      const pole = u.reduce((s, p) => s + p[1], 0) / u.length < 0 ? -90 : 90;
      u.push([u[u.length - 1][0], pole], [u[0][0], pole]);
    }
    return u;
  });
  let minL = Infinity, maxL = -Infinity;
  for (const [lon] of rings[0]) { minL = Math.min(minL, lon); maxL = Math.max(maxL, lon); }
  const out = [];
  for (let k = Math.floor((minL + 180) / 360); k * 360 - 180 < maxL; k++) {
    const lo = k * 360 - 180, hi = lo + 360;
    const piece = [];
    for (let ri = 0; ri < rings.length; ri++) {
      let r = rings[ri];
      if (minL < lo || maxL > hi) r = clipRing(clipRing(r, lo, 1), hi, -1);
      if (r.length < 3) { if (ri === 0) break; continue; }
      piece.push(r.map(([lon, lat]) => [lon - k * 360, lat]));
    }
    if (piece.length) out.push(piece);
  }
  return out;
}

function simplifyDP(pts, tol) {
  if (pts.length <= 2) return pts;
  const keep = new Uint8Array(pts.length);
  keep[0] = keep[pts.length - 1] = 1;
  const stack = [[0, pts.length - 1]];
  while (stack.length) {
    const [a, b] = stack.pop();
    const [ax, ay] = pts[a], [bx, by] = pts[b];
    const dx = bx - ax, dy = by - ay;
    const len2 = dx * dx + dy * dy;
    let best = -1, bi = -1;
    for (let i = a + 1; i < b; i++) {
      const [px, py] = pts[i];
      let d;
      if (len2 === 0) d = Math.hypot(px - ax, py - ay);
      else {
        let t = ((px - ax) * dx + (py - ay) * dy) / len2;
        t = Math.max(0, Math.min(1, t));
        d = Math.hypot(px - ax - t * dx, py - ay - t * dy);
      }
      if (d > best) { best = d; bi = i; }
    }
    if (best > tol) { keep[bi] = 1; stack.push([a, bi], [bi, b]); }
  }
  // A closed ring must keep at least a triangle.
  const out = pts.filter((_, i) => keep[i]);
  if (out.length < 4 && pts.length >= 4 && pts[0][0] === pts[pts.length - 1][0] && pts[0][1] === pts[pts.length - 1][1]) {
    const q = Math.floor(pts.length / 3);
    return [pts[0], pts[q], pts[2 * q], pts[pts.length - 1]];
  }
  return out;
}

const fc = feature(topo, topo.objects.countries);
const featureByNum = new Map();
for (const f of fc.features) if (f.id !== undefined) featureByNum.set(String(f.id).padStart(3, '0'), f);

const polygonsOf = (f) => {
  if (!f || !f.geometry) return [];
  const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
  return polys.flatMap(planarPolygons);
};

function ringArea(ring) {
  let a = 0;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    a += (ring[j][0] - ring[i][0]) * (ring[j][1] + ring[i][1]);
  }
  return a / 2;
}
// Area on the ground, roughly: planar area shrunk by cos(latitude).
function groundArea(poly) {
  const ring = poly[0];
  const lat = ring.reduce((s, p) => s + p[1], 0) / ring.length;
  return Math.abs(ringArea(ring)) * Math.cos((lat * Math.PI) / 180);
}

function pointInRing(x, y, ring) {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i], [xj, yj] = ring[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}
const pointInPoly = (x, y, poly) => pointInRing(x, y, poly[0]) && !poly.slice(1).some((h) => pointInRing(x, y, h));
function segDist(px, py, ax, ay, bx, by) {
  const dx = bx - ax, dy = by - ay;
  const l2 = dx * dx + dy * dy;
  let t = l2 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}
function edgeDist(x, y, poly) {
  let d = Infinity;
  for (const ring of poly) for (let i = 1; i < ring.length; i++) {
    d = Math.min(d, segDist(x, y, ring[i - 1][0], ring[i - 1][1], ring[i][0], ring[i][1]));
  }
  return d;
}
// The point of a polygon farthest from its edges, by successive grid
// refinement: the marker sits well inside the country.
function innerPoint(poly) {
  const ring = poly[0];
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (const [x, y] of ring) { minX = Math.min(minX, x); maxX = Math.max(maxX, x); minY = Math.min(minY, y); maxY = Math.max(maxY, y); }
  let best = null, bestD = -1;
  let cx = (minX + maxX) / 2, cy = (minY + maxY) / 2, hw = (maxX - minX) / 2, hh = (maxY - minY) / 2;
  for (let iter = 0; iter < 6; iter++) {
    const n = 24;
    for (let i = 0; i <= n; i++) for (let j = 0; j <= n; j++) {
      const x = cx - hw + (2 * hw * i) / n, y = cy - hh + (2 * hh * j) / n;
      if (!pointInPoly(x, y, poly)) continue;
      const d = edgeDist(x, y, poly);
      if (d > bestD) { bestD = d; best = [x, y]; }
    }
    if (!best) break;
    [cx, cy] = best; hw /= 4; hh /= 4;
  }
  return best;
}

// ---------------------------------------------------------------- markers
const info = members.map((c) => {
  const f = featureByNum.get(c.ccn3);
  const polys = polygonsOf(f);
  let lonlat = null;
  if (polys.length) {
    const main = polys.reduce((a, b) => (groundArea(b) > groundArea(a) ? b : a));
    lonlat = innerPoint(main);
  }
  if (!lonlat) lonlat = [c.latlng[1], c.latlng[0]];
  return { c, polys, x: X(lonlat[0]), y: Y(lonlat[1]) };
});

// Nudge markers of neighbouring small countries apart until no two are
// closer than the gap; pairs are visited in a fixed order.
for (let round = 0; round < 500; round++) {
  let moved = false;
  for (let i = 0; i < info.length; i++) for (let j = i + 1; j < info.length; j++) {
    const a = info[i], b = info[j];
    let dx = b.x - a.x, dy = b.y - a.y;
    let d = Math.hypot(dx, dy);
    if (d >= MIN_MARKER_GAP) continue;
    if (d === 0) { dx = 1; dy = 0; d = 1; }
    const push = (MIN_MARKER_GAP - d) / 2 + 0.05;
    a.x -= (dx / d) * push; a.y -= (dy / d) * push;
    b.x += (dx / d) * push; b.y += (dy / d) * push;
    moved = true;
  }
  if (!moved) break;
}
for (const m of info) {
  m.x = r1(Math.min(ROOM_W - 1, Math.max(1, m.x)));
  m.y = r1(Math.min(ROOM_H - 1, Math.max(1, m.y)));
}
for (let i = 0; i < info.length; i++) for (let j = i + 1; j < info.length; j++) {
  if (Math.hypot(info[i].x - info[j].x, info[i].y - info[j].y) < MIN_MARKER_GAP - 0.2) {
    throw new Error(`markers too close: ${nameOf(info[i].c)} ${nameOf(info[j].c)}`);
  }
}

// ---------------------------------------------------------------- links
const land = new Map(members.map((c) => [c.cca3, new Set()]));
for (const c of members) for (const b of c.borders) {
  if (!byCca3.has(b)) continue; // territories and non-members
  land.get(c.cca3).add(b);
  land.get(b).add(c.cca3);
}
for (const [k, s] of land) if (s.size > 14) throw new Error(`${k} has ${s.size} land neighbours`);

// Coast samples for sea distances, in kilometres on a local flat earth.
const KM_PER_DEG = 111.2;
// A coast is an arc that only one shape uses.
const arcUse = new Map();
const arcsOfGeom = (g) => (g.type === 'Polygon' ? g.arcs.flat() : g.type === 'MultiPolygon' ? g.arcs.flat(2) : []);
for (const g of topo.objects.countries.geometries) for (const a of arcsOfGeom(g)) { const k = a < 0 ? ~a : a; arcUse.set(k, (arcUse.get(k) || 0) + 1); }
const geomByNum = new Map();
for (const g of topo.objects.countries.geometries) if (g.id !== undefined) geomByNum.set(String(g.id).padStart(3, '0'), g);
const samples = info.map((m) => {
  const pts = [];
  const g = geomByNum.get(m.c.ccn3);
  // Overseas parts far from the homeland (French Guiana and the French
  // Antilles, the Caribbean Netherlands, Hawaii) do not count: crossings
  // start from home shores.
  const HOME = { FRA: (lon, lat) => lat > 35 && lon > -10, NLD: (lon, lat) => lat > 35, USA: (lon, lat) => lat > 23 };
  const nearHome = HOME[m.c.cca3] || (() => true);
  if (g) for (const a of arcsOfGeom(g)) {
    const k = a < 0 ? ~a : a;
    if (arcUse.get(k) !== 1) continue;
    for (const [lon0, lat] of topo.arcs[k]) {
      const lon = ((lon0 + 540) % 360) - 180;
      if (nearHome(lon, lat)) pts.push([lon, lat]);
    }
  }
  if (!g) pts.push([m.c.latlng[1], m.c.latlng[0]]);
  if (!pts.length) pts.push([m.c.latlng[1], m.c.latlng[0]]);
  if (!pts.length) return null; // no coast: no sea crossings
  const step = Math.max(1, Math.ceil(pts.length / 200));
  const out = pts.filter((_, i) => i % step === 0);
  let minLon = Infinity, maxLon = -Infinity, minLat = Infinity, maxLat = -Infinity;
  for (const [lon, lat] of out) { minLon = Math.min(minLon, lon); maxLon = Math.max(maxLon, lon); minLat = Math.min(minLat, lat); maxLat = Math.max(maxLat, lat); }
  return { pts: out, minLon, maxLon, minLat, maxLat };
});
function kmBetween([lo1, la1], [lo2, la2]) {
  let dl = Math.abs(lo1 - lo2);
  if (dl > 180) dl = 360 - dl;
  const c = Math.cos((((la1 + la2) / 2) * Math.PI) / 180);
  return Math.hypot(dl * c, la1 - la2) * KM_PER_DEG;
}
function boxGapKm(a, b) {
  const dLat = Math.max(0, a.minLat - b.maxLat, b.minLat - a.maxLat);
  let dLon = Math.max(0, a.minLon - b.maxLon, b.minLon - a.maxLon);
  const wrap = Math.max(0, 360 - (Math.max(a.maxLon, b.maxLon) - Math.min(a.minLon, b.minLon)));
  if (a.maxLon - a.minLon < 180 && b.maxLon - b.minLon < 180) dLon = Math.min(dLon, wrap);
  else dLon = 0;
  return Math.hypot(dLon * Math.cos((Math.min(80, Math.min(Math.abs(a.minLat), Math.abs(b.minLat))) * Math.PI) / 180), dLat) * KM_PER_DEG;
}
const pairs = [];
for (let i = 0; i < info.length; i++) for (let j = i + 1; j < info.length; j++) {
  if (!samples[i] || !samples[j] || boxGapKm(samples[i], samples[j]) > 3000) continue;
  let d = Infinity;
  for (const p of samples[i].pts) for (const q of samples[j].pts) d = Math.min(d, kmBetween(p, q));
  pairs.push({ i, j, d });
}
pairs.sort((a, b) => a.d - b.d || a.i - b.i || a.j - b.j);

const idx = new Map(info.map((m, i) => [m.c.cca3, i]));
const parent = info.map((_, i) => i);
const find = (i) => (parent[i] === i ? i : (parent[i] = find(parent[i])));
const unite = (a, b) => { parent[find(a)] = find(b); };
for (const [k, s] of land) for (const b of s) unite(idx.get(k), idx.get(b));
const sea = info.map(() => new Set());
const linked = (i, j) => sea[i].has(j) || land.get(info[i].c.cca3).has(info[j].c.cca3);
function addSea(i, j) { sea[i].add(j); sea[j].add(i); unite(i, j); }
// The tutorial crossing first, then the shortest sea crossings that join
// separate parts of the world (at most two crossings per country), then the
// remaining short crossings between near coasts.
addSea(idx.get('KOR'), idx.get('JPN'));
for (const p of pairs) {
  if (find(p.i) === find(p.j) || sea[p.i].size >= 2 || sea[p.j].size >= 2) continue;
  addSea(p.i, p.j);
}
const roots = new Set(info.map((_, i) => find(i)));
if (roots.size !== 1) throw new Error(`world not connected: ${roots.size} parts`);
for (const p of pairs) {
  if (p.d > 150) break;
  if (linked(p.i, p.j) || sea[p.i].size >= 2 || sea[p.j].size >= 2) continue;
  addSea(p.i, p.j);
}

// ---------------------------------------------------------------- records
const RES_INDEX = new Set(RESOURCES.map((r) => r.Index));
const G20 = new Set('ARG AUS BRA CAN CHN FRA DEU IND IDN ITA JPN KOR MEX RUS SAU ZAF TUR GBR USA'.split(' '));
const EU = new Set('AUT BEL BGR HRV CYP CZE DNK EST FIN FRA DEU GRC HUN IRL ITA LVA LTU LUX MLT NLD POL PRT ROU SVK SVN ESP SWE'.split(' '));
const CLASSES = ['Swordsmen', 'Spearmen', 'Cavalry', 'Archers', 'Wizards'];

function hash(s) {
  let h = 2166136261;
  for (const ch of s) { h ^= ch.charCodeAt(0); h = Math.imul(h, 16777619) >>> 0; }
  return h;
}

function staples(c, lat) {
  const sr = c.subregion || '', rg = c.region || '';
  const out = [];
  const alat = Math.abs(lat);
  if (['South-Eastern Asia', 'Eastern Asia', 'Southern Asia'].includes(sr) || ['MDG', 'GIN', 'SLE', 'LBR', 'CIV', 'GNB', 'GMB', 'GUY', 'SUR'].includes(c.cca3)) out.push('Rice');
  if (rg === 'Europe' || ['Northern Africa', 'Western Asia', 'Central Asia', 'Northern America', 'Australia and New Zealand'].includes(sr) || ['ARG', 'URY', 'CHL', 'IND', 'PAK', 'CHN', 'AFG', 'IRN', 'ETH', 'MNG'].includes(c.cca3)) out.push('Wheat');
  if (rg === 'Americas' || ['Eastern Africa', 'Southern Africa', 'Middle Africa'].includes(sr) || ['NGA', 'GHA', 'TGO', 'BEN', 'CHN', 'ROU', 'SRB', 'UKR'].includes(c.cca3)) out.push('Maize');
  if (['Western Africa', 'Middle Africa'].includes(sr) || ['SDN', 'SSD', 'ETH', 'ERI', 'TCD', 'NER', 'MLI', 'IND'].includes(c.cca3)) out.push('Millet');
  if (!out.length) out.push(alat < 23 ? 'Rice' : 'Wheat');
  if (!['MDV', 'NRU', 'TUV', 'KIR', 'MHL', 'SGP'].includes(c.cca3)) out.push('Cattle');
  if (['Western Asia', 'Central Asia', 'Northern Africa', 'Australia and New Zealand'].includes(sr) || ['GBR', 'IRL', 'MNG', 'URY', 'ARG', 'ZAF', 'LSO', 'ESP', 'GRC', 'ISL', 'NOR', 'ETH', 'SOM', 'MRT', 'SDN', 'CHN', 'PAK', 'AFG', 'IRN'].includes(c.cca3)) out.push('Sheep');
  return out;
}

const records = info.map((m, i) => {
  const c = m.c, k = c.cca3;
  const lat = 90 - m.y / UNITS_PER_DEG;
  let map = 1;
  if (F.MAP_VOLCANIC.has(k)) map = 6;
  else if (F.MAP_COLD.has(k)) map = 5;
  else if (F.MAP_MOUNTAIN.has(k)) map = 4;
  else if (F.MAP_DESERT.has(k)) map = 3;
  else if (F.MAP_FOREST.has(k)) map = 2;
  const forest = F.FOREST[k] ?? F.FOREST_BY_SUBREGION[c.subregion] ?? 0.2;
  const altitude = F.ALTITUDE[k] ?? (map === 4 ? 3 : map === 6 ? 2 : 0);
  const h = hash(k);
  const hills = altitude > 0 ? 2 + altitude + (h % 3) : h % 3;
  const river = F.RIVER5.has(k) ? 5 : F.RIVER3.has(k) ? 3 : F.RIVER0.has(k) ? 0 : 1;

  const res = [...staples(c, lat)];
  const add = (r) => { if (!res.includes(r)) res.push(r); };
  if (forest >= 0.15) add('Wood');
  add('Hide');
  if (!c.landlocked) add('Fish');
  // Fruit grows everywhere: every land has a luxury its commoners enjoy
  // from the first turn.
  add('Fruit');
  if (altitude > 0 || map === 3) add('Stone');
  // Metals and fuels first: when a land has more than 18 resources, the
  // ones the rules depend on stay.
  const PRIORITY = ['Coal', 'Iron ore', 'Copper ore', 'Tin ore', 'Silver', 'Diamond', 'Saltpeter', 'Oil', 'Gold', 'Horses'];
  const order = [...PRIORITY, ...Object.keys(F.PRODUCERS).filter((r) => !PRIORITY.includes(r))];
  for (const r of order) if (F.PRODUCERS[r].includes(k)) add(r);
  if (forest < 0.15 && !res.includes('Wood') && res.length < 18 && ['KOR', 'JPN'].includes(k)) add('Wood');
  if (res.length > 18) res.length = 18;
  for (const r of res) if (!RES_INDEX.has(r)) throw new Error(`unknown resource ${r}`);

  const landN = [...land.get(k)].map((b) => nameOf(byCca3.get(b))).sort();
  const seaN = [...sea[i]].map((j) => nameOf(info[j].c)).sort();
  const rec = {
    CountryName: nameOf(c), Index: k, Longitude: m.x, Latitude: m.y,
    Unit: i, Map: map, Distribution: 0, Variance: 0,
    Att: 1 + (h % 3), Hp: 1 + ((h >>> 3) % 3), Luck: 1 + ((h >>> 6) % 3),
    Class: F.GENERAL_CLASS[k] || CLASSES[(h >>> 9) % CLASSES.length],
    Altitude: altitude, Hills: hills, Forest: forest,
    Swamp: F.SWAMP.has(k) ? 1 : 0, River: river, Volcano: F.VOLCANO.has(k) ? 1 : 0,
    Information1: G20.has(k) ? 'Summit' : EU.has(k) ? 'Union' : -1,
    Note1: 0, Note2: 0,
  };
  for (let s = 0; s < 14; s++) rec[s ? `NearbyCountries${s}` : 'NearbyCountries'] = landN[s] ?? -1;
  rec.Islands = seaN[0] ?? -1;
  rec.Islands1 = seaN[1] ?? -1;
  for (let s = 0; s < 18; s++) rec[`Resource${s + 1}`] = res[s] ?? -1;
  return rec;
});

export const ORVANE_FIELDS = [
  'CountryName', 'Index', 'Longitude', 'Latitude', 'Unit', 'Map', 'Distribution', 'Variance',
  'Att', 'Hp', 'Luck', 'Class', 'Altitude', 'Hills', 'Forest', 'Swamp', 'River', 'Volcano', 'Information1',
  'NearbyCountries', ...Array.from({ length: 13 }, (_, i) => `NearbyCountries${i + 1}`),
  'Islands', 'Islands1',
  ...Array.from({ length: 18 }, (_, i) => `Resource${i + 1}`),
  'Note1', 'Note2',
];
writeDataFile('Orvane.txt', ORVANE_FIELDS, records);
fs.mkdirSync(WORLD_DIR, { recursive: true });

// ---------------------------------------------------------------- mesh
const fmt = (v) => r1(v).toFixed(1).replace(/\.0$/, '');
const out = [
  '# World map mesh in map-room units (7200 x 3600; x = (lon + 180) * 20, y = (90 - lat) * 20), from Natural Earth 1:50m country shapes.',
  '# "country INDEX" starts the polygon set of one country (INDEX = its "Index" in Orvane.txt, "-" for land that is no member state);',
  '# "tri x1 y1 x2 y2 x3 y3" lines that follow fill it. "line x1 y1 x2 y2 ..." lines, after all polygon sets, are the coastlines and borders.',
];
let triCount = 0;
const memberNums = new Map(members.map((c) => [c.ccn3, c.cca3]));
const feats = [...fc.features].sort((a, b) => String(a.id ?? a.properties.name).localeCompare(String(b.id ?? b.properties.name)));
const svgPaths = [];
for (const f of feats) {
  const polys = polygonsOf(f);
  if (!polys.length) continue;
  const key = memberNums.get(String(f.id ?? '').padStart(3, '0')) || '-';
  out.push(`country ${key}`);
  let d = '';
  for (const poly of polys) {
    const flat = [], holes = [];
    for (let ri = 0; ri < poly.length; ri++) {
      const ring = poly[ri].map(([lon, lat]) => [r1(X(lon)), r1(Y(lat))]);
      const clean = [];
      for (const p of ring) { const q = clean[clean.length - 1]; if (!q || q[0] !== p[0] || q[1] !== p[1]) clean.push(p); }
      if (clean.length > 1 && clean[0][0] === clean[clean.length - 1][0] && clean[0][1] === clean[clean.length - 1][1]) clean.pop();
      if (clean.length < 3) continue;
      if (ri > 0) holes.push(flat.length / 2);
      for (const p of clean) flat.push(p[0], p[1]);
      d += 'M' + clean.map((p) => `${fmt(p[0] / 10)} ${fmt(p[1] / 10)}`).join('L') + 'Z';
    }
    if (flat.length < 6) continue;
    const t = earcut(flat, holes, 2);
    for (let q = 0; q < t.length; q += 3) {
      const [a, b, cc] = [t[q], t[q + 1], t[q + 2]];
      const ax = flat[2 * a], ay = flat[2 * a + 1], bx = flat[2 * b], by = flat[2 * b + 1], cx = flat[2 * cc], cy = flat[2 * cc + 1];
      if (Math.abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) < 1e-9) continue;
      out.push(`tri ${fmt(ax)} ${fmt(ay)} ${fmt(bx)} ${fmt(by)} ${fmt(cx)} ${fmt(cy)}`);
      triCount++;
    }
  }
  svgPaths.push(`<path d="${d}"/>`);
}
// Outlines: every arc once, cut where it crosses the 180th meridian.
let lineCount = 0;
const win = (lon) => Math.floor((lon + 180) / 360);
for (const arc of topo.arcs) {
  let run = [];
  const flush = () => {
    const pts = [];
    for (const [x, y] of run) {
      const p = [r1(x), r1(y)];
      const q = pts[pts.length - 1];
      if (!q || q[0] !== p[0] || q[1] !== p[1]) pts.push(p);
    }
    if (pts.length >= 2) { out.push('line ' + pts.map((p) => `${fmt(p[0])} ${fmt(p[1])}`).join(' ')); lineCount++; }
    run = [];
  };
  for (let i = 0; i < arc.length; i++) {
    const [lon, lat] = arc[i];
    // The pole edge is the map's frame, not a coast.
    if (i > 0 && Math.abs(lat) >= 89.9 && Math.abs(arc[i - 1][1]) >= 89.9) { flush(); }
    else if (i > 0) {
      const [plon, plat] = arc[i - 1];
      const ka = win(plon), kb = win(lon);
      if (ka !== kb) {
        const edge = Math.max(ka, kb) * 360 - 180;
        const t = (edge - plon) / (lon - plon);
        const cy = plat + t * (lat - plat);
        run.push([X(edge - ka * 360), Y(cy)]);
        flush();
        run.push([X(edge - kb * 360), Y(cy)]);
      }
    }
    run.push([X(lon - win(lon) * 360), Y(lat)]);
  }
  flush();
}
fs.writeFileSync(path.join(WORLD_DIR, 'land.txt'), out.join('\n') + '\n');

// A small raster preview of the same mesh (tenth scale).
const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="720" height="360" viewBox="0 0 720 360">` +
  `<rect width="720" height="360" fill="#2b5d8a"/><g fill="#8fb573" stroke="#3d4a2e" stroke-width="0.15">${svgPaths.join('')}</g>` +
  info.map((m) => `<circle cx="${fmt(m.x / 10)}" cy="${fmt(m.y / 10)}" r="1.2" fill="#c0392b"/>`).join('') + `</svg>`;
fs.writeFileSync(path.join(WORLD_DIR, 'land_preview.png'), new Resvg(svg, { font: { loadSystemFonts: false } }).render().asPng());

console.log(`countries ${records.length}, triangles ${triCount}, outlines ${lineCount}, sea links ${sea.reduce((s, x) => s + x.size, 0) / 2}`);
