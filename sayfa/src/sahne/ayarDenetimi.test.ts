import { expect, test } from 'vitest';
import { sahneAyariDenetle, sahneTercihiUygula, sahneTercihleriOku, TERCIH_VARSAYILAN } from './ayarDenetimi';

test.each<[string | null, Partial<typeof TERCIH_VARSAYILAN>]>([
  [null, {}],
  ['{bozuk', {}],
  ['[true]', {}],
  ['{"sesler":"hayir","titresim":false}', { titresim: false }],
  ['{"acilistaSahne":true,"uzunAcilis":false,"baska":true}', { acilistaSahne: true, uzunAcilis: false }],
])('stored preferences %s', (metin, fark) => {
  expect(sahneTercihleriOku(metin)).toEqual({ ...TERCIH_VARSAYILAN, ...fark });
});

test('a preference change replaces only its entry', () => {
  expect(sahneTercihiUygula({ ...TERCIH_VARSAYILAN }, 'sesler', false)).toEqual({ ...TERCIH_VARSAYILAN, sesler: false });
});

const AYAR = {
  ses: { mikrofonlar: [{ id: 'm1', ad: 'USB' }, { id: 'm2' }], cikislar: [{ id: 'c1', ad: 'Kulaklık' }], modlar: ['standard'] },
  durum: {},
  gorunum: { bildirimVar: false, temalar: [{ id: 'gece', ad: 'Gece', renk: '#112233' }] },
};

test.each<[string, unknown, unknown]>([
  ['mikKazanc', 3.9 + 0.1, 4],
  ['mikKazanc', 4.1, null],
  ['mikKazanc', -0.1, null],
  ['anaSes', 0.333, 0.33],
  ['anaSes', 1.05, null],
  ['eko', false, false],
  ['gurultu', 'true', null],
  ['masaustuBildirim', true, null],
  ['mikrofon', 'm1', 'm1'],
  ['mikrofon', 'm2', null],
  ['cikis', 'c1', 'c1'],
  ['tema', 'gece', 'gece'],
  ['tema', 'obsidian', null],
  ['sesModu', 'standard', null],
  ['sahne.titresim', false, false],
  ['sahne.baska', true, null],
  ['constructor', true, null],
])('setting %s = %s', (anahtar, deger, beklenen) => {
  const d = sahneAyariDenetle(anahtar, deger, AYAR);
  expect(d === null ? null : d.deger).toEqual(beklenen);
});

test('desktop notifications only where the window exists; the audio path only when two are offered', () => {
  const masaustu = { ...AYAR, gorunum: { ...AYAR.gorunum, bildirimVar: true }, ses: { ...AYAR.ses, modlar: ['standard', 'engine'] } };
  expect(sahneAyariDenetle('masaustuBildirim', true, masaustu)).toEqual({ anahtar: 'masaustuBildirim', deger: true });
  expect(sahneAyariDenetle('sesModu', 'engine', masaustu)).toEqual({ anahtar: 'sesModu', deger: 'engine' });
  expect(sahneAyariDenetle('sesModu', 'asio', masaustu)).toBeNull();
  expect(sahneAyariDenetle('eko', true, null)).toBeNull();
});
