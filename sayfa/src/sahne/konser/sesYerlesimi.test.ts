// The placement laws at their distances, the PA and its stand-in speakers, the technician's mix
// and the radio's speakers, over a small venue.
import { expect, test } from 'vitest';
import { dekorDikdortgeni, type Bolum, type Mekan } from '../../mekan';
import type { Masa } from '../../karaoke/konserKanali';
import {
  dogrudanDenge, hoparlorNoktalari, hoparlorSesi, konserMiksi, menzilOku, radyoYerlesimi, sesYerlesimi, type Yerlesim,
} from './sesYerlesimi';

const bolum = (id: string, x: number, y: number, w: number, h: number, b: Partial<Bolum> = {}): Bolum =>
  ({ id, tur: 'konser', ad: id, zemin: 'ahsap', x, y, w, h, alanlar: [], dekor: [], ...b }) as Bolum;
const sahne = (x: number, y: number, w: number, h: number) => ({ tur: 'sahne', x, y, w, h, yukseklik: 1, engel: false }) as Bolum['alanlar'][number];
const kapi = (a: string, b: string, cizgi: number) => ({ a, b, eksen: 'x' as const, cizgi, bas: 0, son: 30, denetim: 'serbest' as const });

// A deep hall with a stage at the top, a bar beside it through a door, a store behind the bar.
const salon = bolum('salon', 0, 0, 20, 30, { alanlar: [sahne(6, 0, 8, 4)] });
const MEKAN = {
  id: 'm', ad: 'M', kapasite: 100, dogus: { x: 10, y: 20 },
  bolumler: [salon, bolum('bar', 20, 0, 10, 30, { tur: 'koridor' }), bolum('depo', 30, 0, 10, 30)],
  kapilar: [kapi('salon', 'bar', 20), kapi('bar', 'depo', 30)],
} as unknown as Mekan;

test.each([
  ['3 tiles in one section', { x: 1, y: 20 }, { x: 4, y: 20 }, false, 1],
  ['7.75 tiles', { x: 1, y: 20 }, { x: 8.75, y: 20 }, false, 0.5],
  ['12 tiles', { x: 1, y: 20 }, { x: 13, y: 20 }, false, 0],
  ['7.75 tiles through a door: a quarter', { x: 22, y: 20 }, { x: 14.25, y: 20 }, false, 0.125],
  ['no door between the sections', { x: 30.5, y: 20 }, { x: 19.5, y: 20 }, false, 0],
  ['near talk at 1 tile', { x: 1, y: 20 }, { x: 2, y: 20 }, true, 0.55],
  ['near talk at 6 tiles', { x: 1, y: 20 }, { x: 7, y: 20 }, true, 0],
  ['outside every section', { x: 1, y: 20 }, { x: 50, y: 20 }, false, 0],
])('%s', (_ad, l, k, yakin, kazanc) => {
  expect(sesYerlesimi(MEKAN, l, k, yakin).kazanc).toBeCloseTo(kazanc, 9);
});

test('the direct balance leans towards the source and is capped', () => {
  expect(sesYerlesimi(MEKAN, { x: 1, y: 20 }, { x: 4, y: 20 }).denge).toBeCloseTo((3 / 3.5) * 0.85, 9);
  expect(dogrudanDenge({ x: 10, y: 0 }, { x: 0, y: 0 })).toBe(-0.85);
});

test('a deep hall without speaker decor gets the stage\'s front corners and two delay speakers at half depth', () => {
  expect(hoparlorNoktalari(salon)).toEqual([
    { x: 6, y: 4, yx: 0, yy: 1 }, { x: 14, y: 4, yx: 0, yy: 1 }, { x: 5.5, y: 17, yx: 0, yy: 1 }, { x: 14.5, y: 17, yx: 0, yy: 1 },
  ]);
  expect(hoparlorNoktalari(salon)).toBe(hoparlorNoktalari(salon));
  expect(hoparlorNoktalari(bolum('sig', 0, 0, 20, 12, { alanlar: [sahne(6, 0, 8, 4)] }))).toHaveLength(2);
  const pa = bolum('pa', 0, 0, 20, 12, { alanlar: [sahne(6, 0, 8, 4)], dekor: [{ tur: 'hoparlor', x: 4, y: 3 }] });
  const r = dekorDikdortgeni(pa.dekor[0]);
  expect(hoparlorNoktalari(pa)).toEqual([{ x: r.x + r.w / 2, y: r.y + r.h, yx: 0, yy: 1 }]);
  expect(hoparlorNoktalari(bolum('bos', 0, 0, 5, 5))).toEqual([]);
});

test('the stage through the PA: never below 0.32 at the back; on the stage at full gain with a narrowed balance; next door 0.2', () => {
  const arkada = sesYerlesimi(MEKAN, { x: 10, y: 29.5 }, { x: 10, y: 2 });
  expect(arkada.kazanc).toBeGreaterThanOrEqual(0.32);
  expect(arkada.kazanc).toBeLessThan(1);
  expect(arkada).toEqual(hoparlorSesi(hoparlorNoktalari(salon), { x: 10, y: 29.5 }));
  expect(sesYerlesimi(MEKAN, { x: 7, y: 2 }, { x: 12, y: 2 })).toEqual({ kazanc: 1, denge: dogrudanDenge({ x: 7, y: 2 }, { x: 12, y: 2 }) * 0.35, parlak: 1 });
  expect(sesYerlesimi(MEKAN, { x: 25, y: 2 }, { x: 10, y: 2 })).toEqual({ kazanc: 0.2, denge: 0 });
  expect(sesYerlesimi(MEKAN, { x: 35, y: 2 }, { x: 10, y: 2 }).kazanc).toBe(0);
  // a performer off the stage still comes out of the PA of their room
  expect(sesYerlesimi(MEKAN, { x: 10, y: 29.5 }, { x: 1, y: 20 }, false, true)).toEqual(arkada);
  // behind a speaker: quieter and duller than in front at the same distance
  const h = [{ x: 0, y: 10, yx: 0, yy: 1 }];
  const on = hoparlorSesi(h, { x: 0, y: 18 });
  const arka = hoparlorSesi(h, { x: 0, y: 2 });
  expect(arka.kazanc).toBeLessThan(on.kazanc);
  expect(arka.parlak).toBeLessThan(on.parlak);
});

const masa = (miks: Partial<Masa['mikser']> = {}, m: Partial<Masa> = {}): Masa => ({
  sesciVar: true, telsizUid: null, mikser: { send: true, master: 50, kanallar: { muz: { seviye: 80, pan: 0, sessiz: false, send: true } }, ...miks }, ...m,
});
const YER: Yerlesim = { kazanc: 0.6, denge: 0.2, parlak: 0.9 };
const mix = (o: Partial<Parameters<typeof konserMiksi>[0]>) =>
  konserMiksi({ ben: 'seyirci', kaynakUid: 'muz', kaynakMuzisyen: true, mekan: YER, masa: masa(), kaynakZincirde: false, ...o });

test.each([
  ['level 80 under master 50: 0.4 of the placement', {}, { kazanc: 0.24, denge: 0.2, parlak: 0.9, telsiz: false }],
  ['a muted channel', { masa: masa({ kanallar: { muz: { seviye: 80, pan: 0, sessiz: true, send: true } } }) }, { kazanc: 0, denge: 0, telsiz: false }],
  ['a channel that does not reach the hall, for the audience', { masa: masa({ send: false }) }, { kazanc: 0, denge: 0, telsiz: false }],
  ['the same channel for the technician', { ben: 'sesci' as const, masa: masa({ send: false }) }, { kazanc: 0.24, denge: 0.2, parlak: 0.9, telsiz: false }],
  ['pan adds to the side, capped', { masa: masa({ kanallar: { muz: { seviye: 100, pan: 100, sessiz: false, send: true } } }) }, { kazanc: 0.3, denge: 1, parlak: 0.9, telsiz: false }],
  ['a musician hears musicians by place alone', { ben: 'muzisyen' as const }, { ...YER, telsiz: false }],
  ['no technician: the placement', { masa: masa({}, { sesciVar: false }) }, { ...YER, telsiz: false }],
  ['already in the chain', { kaynakZincirde: true }, { kazanc: 0, denge: 0, telsiz: false }],
  ['not a musician: the placement', { kaynakMuzisyen: false }, { ...YER, telsiz: false }],
  ['not a musician, in no venue', { kaynakMuzisyen: false, mekan: null }, { kazanc: 0, denge: 0, telsiz: false }],
  ['the talkback for a musician', { ben: 'muzisyen' as const, masa: masa({}, { telsizUid: 'muz' }) }, { kazanc: 1, denge: 0, telsiz: true }],
  ['the talkback for the audience', { masa: masa({}, { telsizUid: 'muz' }) }, { kazanc: 0, denge: 0, telsiz: false }],
])('concert mix: %s', (_ad, o, beklenen) => {
  const y = mix(o);
  expect(y).toEqual({ ...beklenen, kazanc: expect.closeTo(beklenen.kazanc, 9) });
});

// A hall with one speaker facing down (+y), and a room behind a wall.
const hoparlorlu = (tur = 'hoparlor') => {
  const b = bolum('oda', 0, 0, 40, 40, { dekor: [{ tur, x: 20, y: 10 }] });
  return { id: 'r', ad: 'R', kapasite: 9, dogus: { x: 1, y: 1 }, bolumler: [b, bolum('yan', 40, 0, 20, 40)], kapilar: [] } as unknown as Mekan;
};
const merkez = (m: Mekan) => {
  const r = dekorDikdortgeni(m.bolumler[0].dekor[0]);
  return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
};

test('radio: full direct sound just in front, only the bass floor at the range, less behind the speaker', () => {
  const m = hoparlorlu();
  const o = merkez(m);
  expect(radyoYerlesimi(m, { x: o.x, y: o.y + 1 }, 12).duz).toBeCloseTo(1, 9);
  const uzak = radyoYerlesimi(m, { x: o.x, y: o.y + 12 }, 12);
  expect(uzak.duz).toBeCloseTo(0, 9);
  expect(uzak.kazanc).toBeCloseTo(0.2, 2);
  const on = radyoYerlesimi(m, { x: o.x, y: o.y + 4 }, 12);
  const arka = radyoYerlesimi(m, { x: o.x, y: o.y - 4 }, 12);
  expect(arka.duz).toBeLessThan(on.duz);
  expect(arka.duz).toBeGreaterThanOrEqual(0.4 * on.duz - 1e-9);
  expect(arka.parlak).toBeLessThan(on.parlak);
  // through the wall: half the direct sound, a duller tone
  const yan = radyoYerlesimi(m, { x: 40.5, y: o.y }, 40);
  const ayni = radyoYerlesimi(m, { x: o.x - (40.5 - o.x), y: o.y }, 40);
  expect(yan.duz).toBeCloseTo(ayni.duz / 2, 9);
  expect(yan.denge).toBeLessThan(0);
  expect(ayni.denge).toBeGreaterThan(0);
});

test('radio: the radio sets play where no speaker stands; a venue without either is neutral', () => {
  expect(radyoYerlesimi(hoparlorlu('radyo'), merkez(hoparlorlu('radyo'))).duz).toBeCloseTo(1, 9);
  expect(radyoYerlesimi(hoparlorlu('bitki'), { x: 5, y: 5 })).toEqual({ kazanc: 1, denge: 0, parlak: 1, duz: 1 });
});

test.each([[2, 4], [99.6, 40], [12.4, 12], ['20', 12], [NaN, 12], [undefined, 12]])('menzilOku(%j) = %d', (v, n) => expect(menzilOku(v)).toBe(n));
