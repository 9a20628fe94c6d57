import { describe, expect, test } from 'vitest';
import { hareketDurumu, type HareketDurumu, type Ortam } from './durum';
import { dunyaKur, gecisGrafi, type Kutu } from './dunya';
import { hareketAdimi, planla } from './hareket';
import { tohumluRastgele } from './zamanlama';
import { birak, it, surukle, yakala } from './tutma';
import { inis } from './ucus';

const TABAN = 600;
const EN = 900;

function kur(kutular: Kutu[] = []): { d: HareketDurumu; o: Ortam; olaylar: [string, number][]; saat: { t: number } } {
  const d = hareketDurumu(tohumluRastgele(7), 7);
  const olaylar: [string, number][] = [];
  const saat = { t: 64 };
  d.duygu = (olay, s) => olaylar.push([olay, s]);
  d.saat = () => saat.t;
  d.x = 100;
  d.y.deger = TABAN;
  const dunya = dunyaKur(kutular, TABAN, EN);
  const o: Ortam = { en: EN, imlec: null, dunya, harita: gecisGrafi(dunya), taban: TABAN };
  d.sonDunya = dunya;
  return { d, o, olaylar, saat };
}

describe('throws and pushes', () => {
  test.each([
    [700, 'birakildi', 1],
    [701, 'firlatildi', 0.6],
    [2100, 'firlatildi', 1.5],
  ])('a release at %i units per second is %s', (hiz, olay, siddet) => {
    const { d, olaylar, saat } = kur();
    yakala(d, 100, 500);
    expect(d.durum).toBe('tutuldu');
    // an eighth of a second keeps the arithmetic exact
    saat.t += 0.125;
    surukle(d, 100 + hiz * 0.125, 500);
    birak(d);
    expect(olaylar.at(-1)![0]).toBe(olay);
    expect(olaylar.at(-1)![1]).toBeCloseTo(siddet, 9);
    expect(d.durum).toBe('savrulma');
  });

  test('the third quick push launches the figure; after a 3 s pause it only staggers', () => {
    const { d, o, saat } = kur();
    const adimla = () => {
      for (let i = 0; i < 60 && d.durum === 'sendeleme'; i++) hareketAdimi(d, 1 / 60, o);
    };
    it(d, 130);
    expect(d.durum).toBe('sendeleme');
    expect(d.vx).toBeLessThan(0);
    adimla();
    saat.t += 3;
    it(d, 130);
    expect(d.durum).toBe('sendeleme');
    adimla();
    saat.t += 1;
    it(d, 130);
    expect(d.durum).toBe('sendeleme');
    adimla();
    saat.t += 1;
    it(d, 130);
    expect(d.durum).toBe('savrulma');
    expect(d.ragdoll).not.toBeNull();
    // a push is ignored while tumbling
    it(d, 130);
    expect(d.itmeSayaci).toBe(0);
  });
});

describe('landings', () => {
  test.each([
    [519, null, 'toparlanma'],
    [520, 'dusme', 'savrulma'],
    [1149, 'dusme', 'savrulma'],
    [1150, 'sertDusme', 'savrulma'],
  ] as const)('at %i units per second: %s', (v, olay, durum) => {
    const { d, olaylar } = kur();
    inis(d, v);
    expect(olaylar.map((o) => o[0])).toEqual(olay ? [olay] : []);
    expect(d.durum).toBe(durum);
  });

  test('a planned fall below the hard limit rolls instead', () => {
    const { d } = kur();
    d.dususPlanli = true;
    inis(d, 900);
    expect(d.durum).toBe('toparlanma');
    expect(d.kalkisTuru).toBe('takla');
  });
});

describe('walking the world', () => {
  // a step, a platform reached by a jump, and a high shelf reached by a climb
  const kutular: Kutu[] = [
    { sol: 200, sag: 300, ust: 560, alt: 600, engel: true },
    { sol: 340, sag: 520, ust: 480, alt: 500, engel: false },
    { sol: 600, sag: 760, ust: 250, alt: 270, engel: true },
  ];

  test.each([
    ['the platform', 400, 470, 480],
    ['the high shelf', 700, 240, 250],
  ])('it gets onto %s and stands there', (_, x, y, zemin) => {
    const { d, o } = kur(kutular);
    expect(planla(d, o, x, y)).toBe(true);
    for (let i = 0; i < 60 * 40 && !(d.durum === 'durus' && !d.plan); i++) hareketAdimi(d, 1 / 60, o);
    expect(d.plan).toBeNull();
    expect(d.y.deger).toBeCloseTo(zemin, 0);
    expect(Math.abs(d.x - x)).toBeLessThan(3);
    expect(d.dayanak?.y).toBe(zemin);
  });

  test('the same seed walks the same way', () => {
    const iz = () => {
      const { d, o } = kur(kutular);
      planla(d, o, 400, 470);
      const xs: number[] = [];
      for (let i = 0; i < 300; i++) {
        hareketAdimi(d, 1 / 60, o);
        xs.push(d.x, d.y.deger);
      }
      return xs;
    };
    expect(iz()).toEqual(iz());
  });

  test('a thrown ragdoll comes to rest on the floor and gets up', () => {
    const { d, o } = kur();
    yakala(d, 100, 500);
    surukle(d, 300, 200);
    for (let i = 0; i < 10; i++) hareketAdimi(d, 1 / 60, o);
    birak(d);
    for (let i = 0; i < 60 * 12 && d.ragdoll; i++) {
      hareketAdimi(d, 1 / 60, o);
      for (const p of d.ragdoll?.noktalar ?? []) expect(p.y).toBeLessThanOrEqual(TABAN + 1e-9);
    }
    expect(d.ragdoll).toBeNull();
    expect(['durus', 'dusus', 'toparlanma']).toContain(d.durum);
    expect(d.y.deger).toBeLessThanOrEqual(TABAN);
  });
});
