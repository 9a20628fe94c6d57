// Project files and WAV files come from outside: any byte string must end in a result or in the
// reader's own error, never in another exception.
import { describe, expect, test } from 'vitest';
import { altinOku } from './deneme';
import { dosyaOku, ProjeDosyasiHatasi } from './projeDosyasi';
import { wav32Oku, wav32Yaz } from './wav';

function rastgele(tohum: number) {
  let s = tohum >>> 0 || 1;
  return () => {
    s ^= s << 13;
    s ^= s >>> 17;
    s ^= s << 5;
    return (s >>> 0) / 4294967296;
  };
}

function bozulmuslar(asil: Uint8Array, adet: number, tohum: number): Uint8Array[] {
  const r = rastgele(tohum);
  const cikti: Uint8Array[] = [];
  for (let i = 0; i < adet; i++) {
    const v = asil.slice(0, Math.floor(r() * (asil.length + 1)) || asil.length);
    for (let j = Math.floor(r() * 6); j > 0; j--) v[Math.floor(r() * Math.min(v.length, 120))] = Math.floor(r() * 256);
    cikti.push(v);
  }
  return cikti;
}

const WAV_HATALARI = /^(WAV cok kisa\.|WAV degil\.|WAV icinde ses blogu yok\.|Desteklenmeyen WAV bicimi \(\d+\/\d+ bit\)\.|WAV icinde kanal yok\.|WAV ornekleme hizi gecersiz\.)$/;

describe('readers never fail in an unplanned way', () => {
  test('project files: truncated and scribbled-over copies of a real file', () => {
    const asil = altinOku('iki_kaynak.quvana', new Uint8Array());
    for (const v of bozulmuslar(asil, 3000, 7)) {
      try {
        dosyaOku(v);
      } catch (e) {
        expect(e).toBeInstanceOf(ProjeDosyasiHatasi);
      }
    }
  });

  test('WAV files: truncated and scribbled-over copies, and random bytes', () => {
    const asil = wav32Yaz([Float32Array.from([0.1, 0.2, 0.3]), Float32Array.from([0.4, 0.5, 0.6])], 8000);
    const r = rastgele(11);
    const girdiler = [...bozulmuslar(asil, 3000, 3), ...Array.from({ length: 200 }, () => Uint8Array.from({ length: Math.floor(r() * 80) }, () => Math.floor(r() * 256)))];
    for (const v of girdiler) {
      try {
        const { kanallar } = wav32Oku(v);
        expect(kanallar.length).toBeGreaterThan(0);
      } catch (e) {
        expect((e as Error).message).toMatch(WAV_HATALARI);
      }
    }
  });
});
