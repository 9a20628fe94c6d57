// Writes the voice room's join and leave sounds (short two-note sine chimes, 16-bit mono WAV)
// into public/sfx. Run: node araclar/sfx-uret.mjs
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const ORAN = 48000;

function chime(notalar) {
  const sure = 0.42;
  const n = Math.round(ORAN * sure);
  const v = new Float32Array(n);
  notalar.forEach((f, i) => {
    const bas = Math.round(ORAN * 0.11 * i);
    for (let k = bas; k < n; k++) {
      const t = (k - bas) / ORAN;
      const zarf = Math.min(1, t / 0.012) * Math.exp(-t * 9);
      v[k] += 0.45 * zarf * (Math.sin(2 * Math.PI * f * t) + 0.15 * Math.sin(4 * Math.PI * f * t));
    }
  });
  return v;
}

function wav(v) {
  const b = Buffer.alloc(44 + v.length * 2);
  b.write('RIFF', 0);
  b.writeUInt32LE(36 + v.length * 2, 4);
  b.write('WAVEfmt ', 8);
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20);
  b.writeUInt16LE(1, 22);
  b.writeUInt32LE(ORAN, 24);
  b.writeUInt32LE(ORAN * 2, 28);
  b.writeUInt16LE(2, 32);
  b.writeUInt16LE(16, 34);
  b.write('data', 36);
  b.writeUInt32LE(v.length * 2, 40);
  v.forEach((x, i) => b.writeInt16LE(Math.round(Math.max(-1, Math.min(1, x)) * 32767), 44 + i * 2));
  return b;
}

const yer = (ad) => fileURLToPath(new URL(`../public/sfx/${ad}`, import.meta.url));
writeFileSync(yer('voicechanneljoin.wav'), wav(chime([659.25, 987.77])));
writeFileSync(yer('voicechannelleave.wav'), wav(chime([987.77, 659.25])));
