// Writes the voice room's join and leave sounds and the own buttons' action sounds (short
// sine chimes and clicks, 16-bit mono WAV) into public/sfx. Run: node araclar/sfx-uret.mjs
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

// A quick click-like blip run: each note short and bright, for the mute, deafen and stream buttons.
function blip(notalar, aralik = 0.055, sure = 0.2) {
  const n = Math.round(ORAN * sure);
  const v = new Float32Array(n);
  notalar.forEach((f, i) => {
    const bas = Math.round(ORAN * aralik * i);
    for (let k = bas; k < n; k++) {
      const t = (k - bas) / ORAN;
      const zarf = Math.min(1, t / 0.004) * Math.exp(-t * 28);
      v[k] += 0.38 * zarf * (Math.sin(2 * Math.PI * f * t) + 0.25 * Math.sin(6 * Math.PI * f * t) * Math.exp(-t * 40));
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
writeFileSync(yer('mic_mute.wav'), wav(blip([783.99, 523.25])));
writeFileSync(yer('mic_unmute.wav'), wav(blip([523.25, 783.99])));
writeFileSync(yer('deafen.wav'), wav(blip([880, 659.25, 440], 0.06, 0.26)));
writeFileSync(yer('undeafen.wav'), wav(blip([440, 659.25, 880], 0.06, 0.26)));
writeFileSync(yer('stream_start.wav'), wav(chime([523.25, 783.99, 1046.5])));
writeFileSync(yer('stream_stop.wav'), wav(chime([1046.5, 783.99, 523.25])));
