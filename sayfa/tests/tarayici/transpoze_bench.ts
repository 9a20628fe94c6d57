// Speed of the page's pitch shifter in Node: 60 s of 48 kHz audio through one shifter
// (one channel) at +5 semitones in 128-sample blocks, as a multiple of real time; then the
// same for a stereo pair. The target is 20x for one shifter; below it the run fails.
// Run: npx vite-node tests/tarayici/transpoze_bench.ts
import { kaydiriciYap } from '../../src/ses/transpoze.js';

const HIZ = 48000;
const SANIYE = 60;
const BLOK = 128;
const HEDEF = 20;

const giris = new Float32Array(HIZ * 2);
for (let i = 0; i < giris.length; i++) giris[i] = 0.4 * Math.sin(i * 0.057) + 0.2 * Math.sin(i * 0.191);
const cikis = new Float32Array(BLOK);

function olc(kanal: number): number {
  const kanallar = Array.from({ length: kanal }, () => kaydiriciYap(HIZ));
  for (const k of kanallar) k.ayarla(5);
  const bas = performance.now();
  for (let n = 0; n < (HIZ * SANIYE) / BLOK; n++) {
    const o = (n * BLOK) % (giris.length - BLOK);
    for (const k of kanallar) k.isle(giris.subarray(o, o + BLOK), cikis);
  }
  return (performance.now() - bas) / 1000;
}

// best of three: a busy machine only adds
const tek = Math.min(olc(1), olc(1), olc(1));
const cift = Math.min(olc(2), olc(2), olc(2));
const kat = SANIYE / tek;
console.log(`transpoze: ${SANIYE} s mono at +5 in ${tek.toFixed(2)} s = ${kat.toFixed(1)}x real time (target ${HEDEF}x)`);
console.log(`transpoze: ${SANIYE} s stereo at +5 in ${cift.toFixed(2)} s = ${(SANIYE / cift).toFixed(1)}x real time`);
if (kat < HEDEF) process.exit(1);
