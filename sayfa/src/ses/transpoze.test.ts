import { describe, expect, it } from 'vitest';
import { kaydiriciYap, transpozeKirp } from './transpoze.js';

const HIZ = 48000;

function sinus(f: number, uzunluk: number, genlik = 0.5): Float32Array {
  const s = new Float32Array(uzunluk);
  for (let i = 0; i < uzunluk; i++) s[i] = genlik * Math.sin((2 * Math.PI * f * i) / HIZ);
  return s;
}

function isle(yarim: number, giris: Float32Array, blok = 1024): Float32Array {
  const k = kaydiriciYap(HIZ);
  k.ayarla(yarim);
  const cikis = new Float32Array(giris.length);
  for (let i = 0; i < giris.length; i += blok) {
    const son = Math.min(giris.length, i + blok);
    k.isle(giris.subarray(i, son), cikis.subarray(i, son));
  }
  return cikis;
}

// Frequency from upward zero crossings, over a stretch well past the latency.
function frekans(s: Float32Array, bas: number): number {
  let ilk = -1;
  let son = -1;
  let sayi = 0;
  for (let i = bas + 1; i < s.length; i++) {
    if (s[i - 1]! < 0 && s[i]! >= 0) {
      if (ilk < 0) ilk = i;
      else sayi++;
      son = i;
    }
  }
  return (sayi * HIZ) / (son - ilk);
}

function rms(s: Float32Array, bas: number): number {
  let t = 0;
  for (let i = bas; i < s.length; i++) t += s[i]! * s[i]!;
  return Math.sqrt(t / (s.length - bas));
}

describe('transpozeKirp', () => {
  it.each([
    ['abc', 0],
    [40, 12],
    [-13.4, -12],
    ['2.6', 3],
    [Infinity, 0],
    [null, 0],
    [-0.4, 0],
    [7, 7],
  ])('%s → %s', (girdi, beklenen) => {
    expect(transpozeKirp(girdi)).toBe(beklenen);
  });
});

describe('kaydirici', () => {
  it('at 0 gives the input back delayed by exactly its latency', () => {
    const giris = new Float32Array(6000).map(() => Math.random() * 2 - 1);
    const k = kaydiriciYap(HIZ);
    expect(k.gecikme).toBe(1536);
    const cikis = isle(0, giris, 333);
    for (let i = 0; i < 1536; i++) expect(cikis[i]).toBe(0);
    for (let i = 1536; i < giris.length; i++) expect(cikis[i]).toBe(giris[i - 1536]);
  });

  it.each([
    [12, 440, 880],
    [-12, 440, 220],
    [7, 330, 330 * 2 ** (7 / 12)],
    [-5, 660, 660 * 2 ** (-5 / 12)],
  ])('shifts %i semitones: %i Hz → about %f Hz', (yarim, f, hedef) => {
    const cikis = isle(yarim, sinus(f, HIZ));
    const oran = frekans(cikis, 8192) / hedef;
    expect(oran).toBeGreaterThan(0.98);
    expect(oran).toBeLessThan(1.02);
  });

  it.each([12, -12])('keeps the level of a steady tone at %i semitones', (yarim) => {
    const giris = sinus(440, HIZ);
    const cikis = isle(yarim, giris);
    expect(rms(cikis, 8192)).toBeLessThan(rms(giris, 8192) * 1.25);
    expect(rms(cikis, 8192)).toBeGreaterThan(rms(giris, 8192) * 0.5);
  });

  it('gives the same output whatever the block length', () => {
    const giris = sinus(523, 20000).map((v, i) => v + 0.2 * Math.sin(i * 0.013));
    const tek = isle(5, giris, giris.length);
    for (const blok of [1, 128, 1000, 4097]) expect(isle(5, giris, blok)).toEqual(tek);
  });

  it('keeps its phases between two shifts but starts afresh from 0', () => {
    const x = sinus(440, 12000);
    const y = sinus(440, 12000);
    const sonra = (ayarlar: number[], onceki: number) => {
      const k = kaydiriciYap(HIZ);
      const c = new Float32Array(x.length);
      k.ayarla(onceki);
      k.isle(x, c);
      for (const a of ayarlar) k.ayarla(a);
      const d = new Float32Array(y.length);
      k.isle(y, d);
      return d.subarray(2048);
    };
    const dogrudan = sonra([5], 3);
    const sifirdan = sonra([0, 5], 3);
    const hicKaydirmadan = sonra([5], 0);
    // Through 0 the state is cleared, so it matches a shifter that was never shifting.
    expect(sifirdan).toEqual(hicKaydirmadan);
    expect(dogrudan).not.toEqual(sifirdan);
  });

  it('switching back to 0 gives the plain delayed input at once', () => {
    const x = sinus(440, 8000);
    const k = kaydiriciYap(HIZ);
    k.ayarla(4);
    const c = new Float32Array(x.length);
    k.isle(x, c);
    k.ayarla(0);
    expect(k.yarim()).toBe(0);
    const y = sinus(300, 4000);
    const d = new Float32Array(y.length);
    k.isle(y, d);
    for (let i = 1536; i < y.length; i++) expect(d[i]).toBe(y[i - 1536]);
    for (let i = 0; i < 1536; i++) expect(d[i]).toBe(x[x.length - 1536 + i]);
  });
});
