// Synthesises the game's sounds as 16-bit mono WAV files under
// assets/sounds/, with their manifest assets/sounds/sprites.txt. The output
// depends only on this script, so running it again gives the same files.
import fs from 'fs';
import path from 'path';
import { ROOT } from './datafile.mjs';

const OUT = path.join(ROOT, 'assets', 'sounds');
const RATE = 22050;

// Note number (A4 = 69) to frequency.
const hz = (n) => 440 * Math.pow(2, (n - 69) / 12);

// A bell-like tone: a few partials with an exponential decay.
function tone(buf, start, seconds, freq, gain, decay = 4) {
  const from = Math.floor(start * RATE), n = Math.floor(seconds * RATE);
  for (let i = 0; i < n && from + i < buf.length; i++) {
    const t = i / RATE;
    const env = Math.min(1, t * 200) * Math.exp(-decay * t);
    const s = Math.sin(2 * Math.PI * freq * t) + 0.35 * Math.sin(4 * Math.PI * freq * t) + 0.12 * Math.sin(6 * Math.PI * freq * t);
    buf[from + i] += gain * env * s;
  }
}

function wav(file, samples) {
  const data = Buffer.alloc(samples.length * 2);
  let peak = 0;
  for (const s of samples) peak = Math.max(peak, Math.abs(s));
  const k = peak > 0 ? 0.8 / peak : 0;
  samples.forEach((s, i) => data.writeInt16LE(Math.round(s * k * 32767), i * 2));
  const h = Buffer.alloc(44);
  h.write('RIFF', 0); h.writeUInt32LE(36 + data.length, 4); h.write('WAVE', 8);
  h.write('fmt ', 12); h.writeUInt32LE(16, 16); h.writeUInt16LE(1, 20); h.writeUInt16LE(1, 22);
  h.writeUInt32LE(RATE, 24); h.writeUInt32LE(RATE * 2, 28); h.writeUInt16LE(2, 32); h.writeUInt16LE(16, 34);
  h.write('data', 36); h.writeUInt32LE(data.length, 40);
  fs.writeFileSync(path.join(OUT, file), Buffer.concat([h, data]));
  return samples.length / RATE;
}

const sounds = [];
function make(name, seconds, fill) {
  const buf = new Float64Array(Math.ceil(seconds * RATE));
  fill(buf);
  sounds.push([name, `${name}.wav`, wav(`${name}.wav`, buf)]);
}

fs.mkdirSync(OUT, { recursive: true });

// The music: a calm modal tune over a drone, sixteen beats, looped by the
// music keeper.
make('MusicS', 16, (b) => {
  const melody = [62, 65, 67, 69, 67, 65, 64, 62, 60, 62, 64, 65, 64, 62, 60, 62];
  melody.forEach((n, i) => tone(b, i, 0.95, hz(n), 0.5, 2.5));
  for (let bar = 0; bar < 4; bar++) {
    tone(b, bar * 4, 4, hz(38), 0.35, 0.6);
    tone(b, bar * 4, 4, hz(45), 0.2, 0.6);
  }
});
// The alert at the start of a countdown: two sharp high notes.
make('sound1', 0.7, (b) => {
  tone(b, 0, 0.3, hz(84), 0.6, 10);
  tone(b, 0.3, 0.4, hz(88), 0.6, 8);
});
// The player's turn begins: a rising bell chord.
make('happy_bells_success', 1.6, (b) => {
  [72, 76, 79, 84].forEach((n, i) => tone(b, i * 0.12, 1.4, hz(n), 0.45, 3));
});

const lines = ['# Synthesised by tools/gen_sounds.mjs: sound NAME FILE LENGTH_SECONDS'];
for (const [name, file, len] of sounds) lines.push(`sound ${name} ${file} ${len.toFixed(3)}`);
fs.writeFileSync(path.join(OUT, 'sprites.txt'), lines.join('\n') + '\n');
console.log(`${sounds.length} sounds written to assets/sounds`);
