import { describe, expect, it } from 'vitest';
import { agacFarki, agactanProjeye, projedenAgaca } from './ortakAgac';
import type { Proje } from './model';

const eklenti = (id: string, ek: object = {}) => ({ id, uid: `u-${id}`, ad: id.toUpperCase(), yol: '', ...ek });
const proje: Proje = {
  ad: 'Şarkı',
  bpm: 96,
  vurusSayisi: 3,
  izler: [
    { id: 'a', ad: 'Gitar', kazanc: 0.8, sessiz: false, yalniz: true, renk: '#3b82f6', pan: -0.5, genislik: 1.5, tur: 'ses', eklentiler: [eklenti('e1'), eklenti('e2', { atlandi: true, durum: 'xyz' })] },
    { id: 'b', ad: 'Piyano', kazanc: 1, sessiz: true, yalniz: false, renk: '#22c55e', pan: 0, genislik: 1, kenarlar: true, tur: 'calgi', calgi: eklenti('c1') },
  ],
  klipler: [
    { id: 'k1', izId: 'a', baslangic: 1, uzunluk: 2, kaynakOfset: 0.5, kaynakId: 's1', kaynakSuresi: 4, ad: 'al', kazanc: 1, girisSure: 0.1, cikisSure: 0 },
    { id: 'k2', izId: 'b', baslangic: 0, uzunluk: 4, kaynakOfset: 0, kaynakId: 'midi:k2', kaynakSuresi: 3600, ad: 'not', kazanc: 1, girisSure: 0, cikisSure: 0, notalar: [{ bas: 0, sure: 0.5, perde: 60, hiz: 100 }] },
  ],
};

describe('ortak ağaç', () => {
  it('round-trips a project', () => {
    const agac = JSON.parse(JSON.stringify(projedenAgaca(proje)));
    expect(agac.eklentiler.b.c1).toEqual({ uid: 'u-c1', ad: 'C1', sira: -1, calgi: true });
    expect(agac.eklentiler.a.e2).toEqual({ uid: 'u-e2', ad: 'E2', sira: 1, atlandi: true, durum: 'xyz' });
    expect(agactanProjeye(agac)).toEqual(proje);
  });

  it('writes non-finite numbers as their defaults', () => {
    const bozuk = { ...proje, klipler: [{ ...proje.klipler[0], kazanc: NaN, baslangic: Infinity }] };
    expect(projedenAgaca(bozuk).klipler.k1).toMatchObject({ kazanc: 1, baslangic: 0 });
  });

  it.each<[string, unknown, Partial<Proje>]>([
    ['empty node', null, { ad: 'Ortak proje', bpm: 120, vurusSayisi: 4, izler: [], klipler: [] }],
    ['tempo not above 0', { meta: { ad: 'x', bpm: 0, vurusSayisi: -2 } }, { ad: 'x', bpm: 120, vurusSayisi: 4 }],
    [
      'tracks by sira then id, defaults',
      { izler: { z: { sira: 1 }, y: { sira: 1, ad: 'Y' }, x: { sira: 0, kazanc: 'a', genislik: 9 } } },
      {
        izler: [
          { id: 'x', ad: 'İz', kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524', pan: 0, genislik: 2, tur: 'ses' },
          { id: 'y', ad: 'Y', kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524', pan: 0, genislik: 1, tur: 'ses' },
          { id: 'z', ad: 'İz', kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524', pan: 0, genislik: 1, tur: 'ses' },
        ],
      },
    ],
    [
      'clips of unknown tracks, without source or length dropped; notes from an object',
      {
        izler: { a: {} },
        klipler: {
          iyi: { izId: 'a', kaynakId: 'midi:1', uzunluk: 2, baslangic: -3, notalar: { 0: { perde: 64 }, 1: 'x' } },
          yok: { izId: 'b', kaynakId: 's', uzunluk: 1 },
          sifir: { izId: 'a', kaynakId: 's', uzunluk: 0 },
          kaynaksiz: { izId: 'a', uzunluk: 1 },
        },
      },
      {
        klipler: [
          { id: 'iyi', izId: 'a', baslangic: 0, uzunluk: 2, kaynakOfset: 0, kaynakId: 'midi:1', kaynakSuresi: 2, ad: 'Klip', kazanc: 1, girisSure: 0, cikisSure: 0, notalar: [{ bas: 0, sure: 0.25, perde: 64, hiz: 100 }] },
        ],
      },
    ],
  ])('reads %s', (_ad, agac, beklenen) => {
    expect(agactanProjeye(agac)).toMatchObject(beklenen);
  });

  it('chain entries without uid are skipped and sorted by sira', () => {
    const p = agactanProjeye({ izler: { a: {} }, eklentiler: { a: { q: { uid: 'u', sira: 2 }, p: { uid: 'v', sira: 1 }, r: { sira: 0 }, s: { uid: '' } } } });
    expect(p.izler[0].eklentiler!.map((e) => [e.id, e.ad])).toEqual([['p', 'Eklenti'], ['q', 'Eklenti']]);
  });
});

describe('ağaç farkı', () => {
  const eski = projedenAgaca(proje);
  it.each<[string, Proje, Record<string, unknown>]>([
    ['nothing changed', proje, {}],
    ['tempo', { ...proje, bpm: 100 }, { meta: { ad: 'Şarkı', bpm: 100, vurusSayisi: 3 } }],
    [
      'a deleted track takes its clips and plug-ins',
      { ...proje, izler: [proje.izler[1]], klipler: [proje.klipler[1]] },
      { 'izler/a': null, 'izler/b': { ...eski.izler.b, sira: 0 }, 'klipler/k1': null, 'eklentiler/a': null },
    ],
    [
      'one plug-in removed',
      { ...proje, izler: [{ ...proje.izler[0], eklentiler: [proje.izler[0].eklentiler![1]] }, proje.izler[1]] },
      { 'eklentiler/a/e1': null, 'eklentiler/a/e2': { ...eski.eklentiler.a.e2, sira: 0 } },
    ],
  ])('%s', (_ad, yeni, beklenen) => {
    expect(agacFarki(eski, projedenAgaca(yeni))).toEqual(beklenen);
  });

  it('from nothing writes everything', () => {
    expect(Object.keys(agacFarki(null, eski)).sort()).toEqual(
      ['eklentiler/a/e1', 'eklentiler/a/e2', 'eklentiler/b/c1', 'izler/a', 'izler/b', 'klipler/k1', 'klipler/k2', 'meta'].sort(),
    );
  });
});
