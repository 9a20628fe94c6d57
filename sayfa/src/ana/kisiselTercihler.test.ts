import { describe, expect, test } from 'vitest';
import {
  bildirimTercihi,
  bosKayit,
  hizliErisimDegistir,
  hizliErisimGruplari,
  kalanSure,
  kisiselOku,
  metinAyarla,
  sessizKanal,
  suresiGecenleriAt,
  susturmaBitisi,
  susturulmus,
  yoksayDegistir,
  type KisiselKayit,
} from './kisiselTercihler';

const kayit = (k: Partial<KisiselKayit>): KisiselKayit => ({ ...bosKayit(), ...k });
const kisiler = (n: number) => Array.from({ length: n }, (_, i) => ({ tur: 'kisi', id: `k${i}` }));

describe('kisiselOku', () => {
  test.each<[string, unknown, Partial<KisiselKayit>]>([
    ['not an object', 'x', {}],
    ['a list', [1], {}],
    ['null', null, {}],
    ['a non-finite stamp', { guncelleme: NaN }, {}],
    ['a stamp', { guncelleme: 12 }, { guncelleme: 12 }],
    ['61 quick-access items keep 60', { hizliErisim: kisiler(61) }, { hizliErisim: kisiler(60) as KisiselKayit['hizliErisim'] }],
    [
      'quick access: duplicates, bad ids, channels without a community dropped',
      {
        hizliErisim: [
          { tur: 'kisi', id: 'a' },
          { tur: 'kisi', id: 'a' },
          { tur: 'kisi', id: 'bad id' },
          { tur: 'kanal', id: 'k' },
          { tur: 'kanal', id: 'k2', toplulukId: 'c', fazla: 1 },
          { tur: 'oda', id: 'x' },
        ],
      },
      { hizliErisim: [{ tur: 'kisi', id: 'a' }, { tur: 'kanal', id: 'k2', toplulukId: 'c' }] },
    ],
    [
      'notes trimmed and cut, empty ones and bad keys dropped',
      { notlar: { a: `  ${'n'.repeat(600)} `, b: '   ', 'c/d': 'x', e: 5 }, takmaAdlar: { a: ' '.concat('t'.repeat(40)) } },
      { notlar: { a: 'n'.repeat(500) }, takmaAdlar: { a: 't'.repeat(32) } },
    ],
    ['ignored: unique valid ids', { yoksayilan: ['a', 'a', 'b', '', 3] }, { yoksayilan: ['a', 'b'] }],
    [
      'mutes keep finite values >= 0, rounded',
      { susturulanKisiler: { a: 10.6, b: -1, c: 'x', d: 0, e: Infinity } },
      { susturulanKisiler: { a: 11, d: 0 } },
    ],
    ['choices keep the three', { bildirimSecimi: { a: 'hepsi', b: 'etiket', c: 'hicbiri', d: 'bazen' } }, { bildirimSecimi: { a: 'hepsi', b: 'etiket', c: 'hicbiri' } }],
  ])('%s', (_, ham, beklenen) => expect(kisiselOku(ham)).toEqual(kayit(beklenen)));

  test('a map keeps at most 500 entries', () => {
    const h = Object.fromEntries(Array.from({ length: 520 }, (_, i) => [`k${i}`, 0]));
    expect(Object.keys(kisiselOku({ susturulanKanallar: h }).susturulanKanallar)).toHaveLength(500);
  });
});

describe('mutes', () => {
  test.each([
    [15, 1000, 1000 + 15 * 60_000],
    [null, 1000, 0],
  ])('susturmaBitisi(%j, %j) = %j', (dk, simdi, b) => expect(susturmaBitisi(dk, simdi)).toBe(b));

  test.each([
    [{ a: 0 }, 'a', 5, true],
    [{ a: 6 }, 'a', 5, true],
    [{ a: 5 }, 'a', 5, false],
    [{}, 'a', 5, false],
  ])('susturulmus(%j, %s, %d) = %j', (h, k, s, b) => expect(susturulmus(h, k, s)).toBe(b));

  test.each([
    [0, 0, 'Süresiz'],
    [1000, 0, '1 dk'],
    [59 * 60_000, 0, '59 dk'],
    [60 * 60_000, 0, '1 sa'],
    [23 * 3_600_000, 0, '23 sa'],
    [23 * 3_600_000 + 1, 0, '1 gün'],
    [24 * 3_600_000, 0, '1 gün'],
    [50 * 3_600_000, 0, '3 gün'],
    [10, 100, '1 dk'],
  ])('kalanSure(%d, %d) = %s', (d, s, b) => expect(kalanSure(d, s)).toBe(b));

  test('expired entries go; nothing expired gives the same record', () => {
    const k = kayit({ susturulanKisiler: { a: 0, b: 100, c: 200 }, susturulanTopluluklar: { t: 50 } });
    expect(suresiGecenleriAt(k, 150)).toEqual(kayit({ susturulanKisiler: { a: 0, c: 200 }, susturulanTopluluklar: {} }));
    expect(suresiGecenleriAt(k, 10)).toBe(k);
  });
});

describe('channel choices', () => {
  const k = kayit({ bildirimSecimi: { c: 'hicbiri', k2: 'hepsi' }, susturulanKanallar: { k3: 0 }, susturulanTopluluklar: { c2: 999 } });
  test.each([
    ['k1', 'c', 'hicbiri', true],
    ['k2', 'c', 'hepsi', false],
    ['k1', 'x', 'etiket', false],
    ['k3', 'x', 'etiket', true],
    ['k1', 'c2', 'etiket', true],
  ])('channel %s in %s: %s, silent %j', (kanal, top, secim, sessiz) => {
    expect(bildirimTercihi(k, kanal, top)).toBe(secim);
    expect(sessizKanal(k, kanal, top, 500)).toBe(sessiz);
  });
});

describe('lists and texts', () => {
  test('quick access toggles and stops at 60', () => {
    const k = kayit({});
    const a = hizliErisimDegistir(k, { tur: 'kisi', id: 'a' });
    expect(a.hizliErisim).toEqual([{ tur: 'kisi', id: 'a' }]);
    expect(hizliErisimDegistir(a, { tur: 'kisi', id: 'a' }).hizliErisim).toEqual([]);
    const dolu = kisiselOku({ hizliErisim: kisiler(60) });
    expect(hizliErisimDegistir(dolu, { tur: 'kisi', id: 'yeni' })).toBe(dolu);
  });

  test('groups: people first, then communities by first appearance, gone communities left out', () => {
    const l = [
      { tur: 'kanal', id: 'k1', toplulukId: 'c2' },
      { tur: 'kisi', id: 'p' },
      { tur: 'kanal', id: 'k2', toplulukId: 'c1' },
      { tur: 'kanal', id: 'k3', toplulukId: 'yok' },
      { tur: 'kanal', id: 'k4', toplulukId: 'c2' },
    ] as const;
    const ad = (id: string) => ({ c1: 'Bir', c2: 'İki' })[id];
    expect(hizliErisimGruplari(l, ad).map((g) => [g.baslik, g.ogeler.map((o) => o.id)])).toEqual([
      ['Kişiler', ['p']],
      ['İki', ['k1', 'k4']],
      ['Bir', ['k2']],
    ]);
  });

  test.each([
    [{}, 'a', '  hi ', { a: 'hi' }],
    [{ a: 'x' }, 'a', '   ', {}],
    [{}, 'a', 'x'.repeat(600), { a: 'x'.repeat(500) }],
  ])('metinAyarla(%j, %s, …)', (h, id, m, b) => expect(metinAyarla(h, id, m, 500)).toEqual(b));

  test('ignoring toggles and keeps the last 500', () => {
    expect(yoksayDegistir(kayit({ yoksayilan: ['a'] }), 'a').yoksayilan).toEqual([]);
    const dolu = kayit({ yoksayilan: Array.from({ length: 500 }, (_, i) => `y${i}`) });
    const y = yoksayDegistir(dolu, 'son').yoksayilan;
    expect([y.length, y[0], y[499]]).toEqual([500, 'y1', 'son']);
  });
});
