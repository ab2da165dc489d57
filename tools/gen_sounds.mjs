// Synthesises the game's sounds as mono 22 kHz WAV files under
// assets/sounds/, with their manifest assets/sounds/sprites.txt. The output
// depends only on this script (no packages, no clock, no random source), so
// running it again gives the same files byte for byte.
//
// The music track is rendered on a circle: a note that rings past the end
// of the track goes on at its start, so the track repeats without a seam.
// It is stored as IMA ADPCM (a quarter of the size of 16-bit samples); the
// short effects stay 16-bit PCM.
import fs from 'fs';
import path from 'path';
import { ROOT } from './datafile.mjs';

const OUT = path.join(ROOT, 'assets', 'sounds');
const RATE = 22050;

// Note number (A4 = 69) to frequency.
const hz = (n) => 440 * Math.pow(2, (n - 69) / 12);

// Adds one note to BUF from START for SECONDS (wrapping past the end when
// WRAP is set). Partials: weights of the 1st, 2nd, 3rd... harmonics. The
// envelope rises over ATTACK seconds, decays exponentially at DECAY and
// fades out over the last RELEASE seconds, so a note never starts or stops
// with a jump.
function note(buf, start, seconds, freq, gain, { partials = [1, 0.35, 0.12], decay = 4, attack = 0.005, release = 0.03, wrap = false } = {}) {
  const from = Math.round(start * RATE), n = Math.round(seconds * RATE);
  const rel = Math.max(1, Math.round(release * RATE));
  for (let i = 0; i < n; i++) {
    let at = from + i;
    if (at >= buf.length) {
      if (!wrap) break;
      at %= buf.length;
    }
    const t = i / RATE;
    const env = Math.min(1, t / attack) * Math.exp(-decay * t) * Math.min(1, (n - i) / rel);
    let s = 0;
    for (let k = 0; k < partials.length; k++) s += partials[k] * Math.sin(2 * Math.PI * freq * (k + 1) * t);
    buf[at] += gain * env * s;
  }
}

// Scales SAMPLES so their peak is PEAK of full scale, as 16-bit integers.
function toInt16(samples, peakLevel = 0.8) {
  let peak = 0;
  for (const s of samples) peak = Math.max(peak, Math.abs(s));
  const k = peak > 0 ? peakLevel / peak : 0;
  return Int16Array.from(samples, (s) => Math.round(s * k * 32767));
}

function riff(fmt, extraChunks, data) {
  const chunk = (id, body) => {
    const h = Buffer.alloc(8);
    h.write(id, 0);
    h.writeUInt32LE(body.length, 4);
    return Buffer.concat([h, body, body.length % 2 ? Buffer.alloc(1) : Buffer.alloc(0)]);
  };
  const body = Buffer.concat([Buffer.from('WAVE'), chunk('fmt ', fmt), ...extraChunks.map(([id, b]) => chunk(id, b)), chunk('data', data)]);
  const h = Buffer.alloc(8);
  h.write('RIFF', 0);
  h.writeUInt32LE(body.length, 4);
  return Buffer.concat([h, body]);
}

// 16-bit PCM, mono.
function pcmWav(pcm) {
  const fmt = Buffer.alloc(16);
  fmt.writeUInt16LE(1, 0); fmt.writeUInt16LE(1, 2); fmt.writeUInt32LE(RATE, 4);
  fmt.writeUInt32LE(RATE * 2, 8); fmt.writeUInt16LE(2, 12); fmt.writeUInt16LE(16, 14);
  const data = Buffer.alloc(pcm.length * 2);
  pcm.forEach((v, i) => data.writeInt16LE(v, i * 2));
  return riff(fmt, [], data);
}

// IMA ADPCM, mono: blocks of a 4-byte header (first sample, step index)
// and 4-bit codes, low nibble first. The sample count must fill whole blocks.
const IMA_STEPS = [
  7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
  107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
  876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
  5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
  27086, 29794, 32767];
const IMA_INDEX = [-1, -1, -1, -1, 2, 4, 6, 8];

function adpcmWav(pcm, samplesPerBlock) {
  if ((samplesPerBlock - 1) % 8 || pcm.length % samplesPerBlock) throw new Error('IMA ADPCM: samples do not fill whole blocks');
  const blockAlign = 4 + (samplesPerBlock - 1) / 2;
  const blocks = pcm.length / samplesPerBlock;
  const data = Buffer.alloc(blocks * blockAlign);
  let index = 0;
  for (let b = 0; b < blocks; b++) {
    const base = b * samplesPerBlock, out = b * blockAlign;
    let pred = pcm[base];
    data.writeInt16LE(pred, out);
    data[out + 2] = index;
    data[out + 3] = 0;
    for (let i = 1; i < samplesPerBlock; i++) {
      // The encoder tracks the decoder's own state, so errors never build up.
      const step = IMA_STEPS[index];
      let diff = pcm[base + i] - pred, code = 0;
      if (diff < 0) { code = 8; diff = -diff; }
      let delta = step >> 3;
      if (diff >= step) { code |= 4; diff -= step; delta += step; }
      if (diff >= step >> 1) { code |= 2; diff -= step >> 1; delta += step >> 1; }
      if (diff >= step >> 2) { code |= 1; delta += step >> 2; }
      pred = Math.max(-32768, Math.min(32767, code & 8 ? pred - delta : pred + delta));
      index = Math.max(0, Math.min(88, index + IMA_INDEX[code & 7]));
      const at = out + 4 + ((i - 1) >> 1);
      data[at] |= (i - 1) % 2 ? code << 4 : code;
    }
  }
  const fmt = Buffer.alloc(20);
  fmt.writeUInt16LE(0x11, 0); fmt.writeUInt16LE(1, 2); fmt.writeUInt32LE(RATE, 4);
  fmt.writeUInt32LE(Math.round((RATE * blockAlign) / samplesPerBlock), 8); fmt.writeUInt16LE(blockAlign, 12);
  fmt.writeUInt16LE(4, 14); fmt.writeUInt16LE(2, 16); fmt.writeUInt16LE(samplesPerBlock, 18);
  const fact = Buffer.alloc(4);
  fact.writeUInt32LE(pcm.length, 0);
  return riff(fmt, [['fact', fact]], data);
}

const sounds = [];
function make(name, seconds, fill, encode = pcmWav) {
  const buf = new Float64Array(Math.round(seconds * RATE));
  fill(buf);
  const file = `${name}.wav`;
  fs.writeFileSync(path.join(OUT, file), encode(toInt16(buf)));
  sounds.push([name, file, buf.length / RATE]);
}

fs.mkdirSync(OUT, { recursive: true });

// --- The music: sound 0 -----------------------------------------------------------
// 24 bars of 4 beats at 90 beats a minute (64 s) in D major, in three
// sections A B A: a bell melody over plucked broken chords, a soft bass and a
// slow pad. Each bar: its chord and its melody as [note, beats] pairs.
const BEAT = 60 / 90;
const CHORDS = {
  D: [50, 62, 66, 69], Bm: [47, 59, 62, 66], G: [43, 59, 62, 67], A: [45, 57, 61, 64],
  Em: [40, 59, 64, 67], Fsm: [42, 57, 61, 66],
};
const A1 = [
  ['D', [[66, 1], [69, 1], [74, 2]]], ['Bm', [[73, 1], [71, 1], [66, 2]]],
  ['G', [[67, 1], [71, 1], [74, 1], [71, 1]]], ['A', [[69, 3], [64, 1]]],
  ['D', [[66, 1], [69, 1], [74, 1], [76, 1]]], ['Bm', [[78, 2], [74, 2]]],
  ['G', [[71, 1], [74, 1], [73, 1], [71, 1]]],
];
const BARS = [
  ...A1, ['A', [[69, 4]]],
  ['G', [[71, 2], [74, 2]]], ['A', [[73, 1], [76, 1], [73, 2]]],
  ['Fsm', [[73, 1], [69, 1], [66, 2]]], ['Bm', [[71, 3], [73, 1]]],
  ['G', [[74, 1], [71, 1], [67, 1], [71, 1]]], ['A', [[76, 2], [73, 2]]],
  ['Em', [[71, 1], [67, 1], [64, 1], [67, 1]]], ['A', [[69, 2], [64, 2]]],
  ...A1, ['A', [[69, 2], [67, 1], [64, 1]]],
];
// The broken chord an eighth apart: root, third, fifth, third; root, third,
// octave, third (indices into the chord's three tones and the octave).
const ARPEGGIO = [0, 1, 2, 1, 0, 1, 3, 1];

make('MusicS', BARS.length * 4 * BEAT, (b) => {
  const wrap = true;
  BARS.forEach(([chord, melody], bar) => {
    const t0 = bar * 4 * BEAT, [root, ...tones] = CHORDS[chord];
    // Melody: a bell, ringing a little past its beat.
    let at = t0;
    for (const [n, beats] of melody) {
      note(b, at, beats * BEAT + 0.5, hz(n), 0.42, { decay: 1.6, attack: 0.01, release: 0.25, wrap });
      at += beats * BEAT;
    }
    // Broken chord: soft plucks.
    const broken = [...tones, tones[0] + 12];
    ARPEGGIO.forEach((k, i) => {
      note(b, t0 + (i * BEAT) / 2, 0.9, hz(broken[k]), 0.12, { partials: [1, 0.25], decay: 4, attack: 0.004, release: 0.2, wrap });
    });
    // Bass: the root on beats 1 and 3, D an octave down so every root lies
    // between E2 and B2.
    const bass = root > 47 ? root - 12 : root;
    for (const beat of [0, 2])
      note(b, t0 + beat * BEAT, 2 * BEAT, hz(bass), 0.3, { partials: [1, 0.5, 0.15], decay: 1.2, attack: 0.01, release: 0.3, wrap });
    // Pad: the chord held over the bar, swelling in and out.
    for (const n of tones)
      note(b, t0 - 0.3, 4 * BEAT + 0.9, hz(n - 12), 0.07, { partials: [1, 0.2], decay: 0, attack: 0.6, release: 0.9, wrap });
  });
}, (pcm) => adpcmWav(pcm, 1225));

// --- Effects ----------------------------------------------------------------------
// The alert at the start of a countdown: two sharp high notes.
make('sound1', 0.7, (b) => {
  note(b, 0, 0.3, hz(84), 0.6, { decay: 10 });
  note(b, 0.3, 0.4, hz(88), 0.6, { decay: 8 });
});
// The player's turn begins: a rising bell chord.
make('happy_bells_success', 1.6, (b) => {
  [72, 76, 79, 84].forEach((n, i) => note(b, i * 0.12, 1.4, hz(n), 0.45, { decay: 3 }));
});

const lines = ['# Synthesised by tools/gen_sounds.mjs: sound NAME FILE LENGTH_SECONDS'];
for (const [name, file, len] of sounds) lines.push(`sound ${name} ${file} ${len.toFixed(3)}`);
fs.writeFileSync(path.join(OUT, 'sprites.txt'), lines.join('\n') + '\n');
console.log(`${sounds.length} sounds written to assets/sounds`);
