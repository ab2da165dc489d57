// Writes one of the game's data files: one value per line, the field names
// first, LF line ends and no line break after the last value (the file holds
// whole records and ends where its last value does).
import fs from 'fs';
import path from 'path';
import { fileURLToPath } from 'url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const DATA_DIR = path.join(ROOT, 'assets', 'data');
export const WORLD_DIR = path.join(ROOT, 'assets', 'world');

// Plain decimal text for a number: no exponent, no trailing zeros.
export function num(v) {
  if (typeof v !== 'number') return String(v);
  if (!Number.isFinite(v)) throw new Error(`not a finite number: ${v}`);
  if (Number.isInteger(v)) return String(v);
  let s = v.toFixed(6).replace(/0+$/, '').replace(/\.$/, '');
  if (s === '-0') s = '0';
  return s;
}

// fields: array of names; records: array of objects keyed by field name.
// A field a record leaves out is written as -1.
export function writeDataFile(name, fields, records) {
  if (new Set(fields).size !== fields.length) throw new Error(`${name}: duplicate field names`);
  const lines = [...fields];
  records.forEach((rec, i) => {
    for (const k of Object.keys(rec)) {
      if (!fields.includes(k)) throw new Error(`${name}: record ${i} has unknown field ${k}`);
    }
    for (const f of fields) {
      const v = rec[f] === undefined ? -1 : rec[f];
      const s = num(v);
      if (/[\r\n]/.test(s) || s !== s.trim() || s === '') {
        throw new Error(`${name}: record ${i} field ${f}: bad text ${JSON.stringify(s)}`);
      }
      lines.push(s);
    }
  });
  fs.mkdirSync(DATA_DIR, { recursive: true });
  fs.writeFileSync(path.join(DATA_DIR, name), lines.join('\n'));
}
