import { describe, expect, test } from 'vitest';
import { duyguDurtusu, duygularCoz, duygularKaydi, duyguSondur, itmeSay, mizacFarki, oksamaSay, tabanPuanlar, type ItmeSayaci } from './duygular';

describe('feelings', () => {
  test('a rise is damped as the feeling fills and holds the others down; falls are not damped', () => {
    const p = { ...tabanPuanlar(), nese: 50, durgun: 30 };
    const y = duyguDurtusu(p, 'firlatildi'); // ofke +14 at 0, saskinlik +6 at 0, nese -3
    expect(y.ofke).toBeCloseTo(14);
    expect(y.saskinlik).toBeCloseTo(6);
    // nese: -3, then -0.4 x 14 from anger
    expect(y.nese).toBeCloseTo(50 - 3 - 5.6);
    expect(y.durgun).toBeCloseTo(30 - 7);
    const dolu = duyguDurtusu({ ...tabanPuanlar(), ofke: 92 }, 'itildi');
    expect(dolu.ofke).toBeCloseTo(92 + 6 * (1 - 92 / 115));
    expect(duyguDurtusu({ ...tabanPuanlar(), ofke: 100 }, 'ardArdaItildi').ofke).toBe(100);
    expect(duyguDurtusu(p, 'bilinmeyen')).toBe(p);
  });

  test('decay halves the distance to the base in one half-life', () => {
    const y = duyguSondur({ ...tabanPuanlar(), ofke: 80, nese: 0 }, 12 * 60);
    expect(y.ofke).toBeCloseTo(40);
    expect(y.nese).toBeCloseTo(18 - 18 * 0.5 ** (12 / 45));
  });

  test('a store saved 100 hours ago fades as if 72 hours had passed at 0.02 of the rate', () => {
    const simdi = 1_000_000_000_000;
    const kayit = { puanlar: { ofke: 80, huzun: 'x', nese: 140 }, zaman: simdi - 100 * 3600e3 };
    const y = duygularCoz(kayit, simdi);
    const beklenen = duyguSondur({ ...tabanPuanlar(), ofke: 80, nese: 100 }, 72 * 3600 * 0.02);
    expect(y).toEqual(beklenen);
    expect(y.ofke).toBeCloseTo(80 * 0.5 ** ((72 * 3600 * 0.02) / 720));
    expect(duygularCoz({ puanlar: { ofke: 80 } }, simdi)).toEqual(tabanPuanlar());
    expect(duygularKaydi({ ...tabanPuanlar(), ofke: 12.345 }, 5)).toMatchObject({ puanlar: { ofke: 12.3 }, zaman: 5 });
  });

  test('the base feelings give no mood offset; anger makes the figure tense and sour within its clamps', () => {
    expect(mizacFarki(tabanPuanlar())).toEqual({ keyif: 0, enerji: 0, gerginlik: 0 });
    const m = mizacFarki({ ...tabanPuanlar(), ofke: 100, saskinlik: 100 });
    expect(m.gerginlik).toBe(0.6);
    expect(m.keyif).toBeLessThan(0);
  });
});

describe('pushes', () => {
  const it = (zamanlar: number[]) => {
    let s: ItmeSayaci | null = null;
    const olaylar: string[] = [];
    for (const t of zamanlar) {
      const r = itmeSay(s, t);
      s = r.sayac;
      if (r.olay) olaylar.push(r.olay);
    }
    return olaylar;
  };
  test('ten quick pushes within 4 s give ardArdaItildi once and tiklamaYagmuru once', () => {
    expect(it([0, 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700])).toEqual(['ardArdaItildi', 'tiklamaYagmuru']);
  });
  test('pushes more than 4 s apart are not counted together; a new window counts again', () => {
    expect(it([0, 4100, 8200, 12300])).toEqual([]);
    expect(it([0, 100, 200, 300, 400, 500, 4600, 4700, 4800])).toEqual(['ardArdaItildi', 'tiklamaYagmuru', 'ardArdaItildi']);
  });
});

test('petting: five slow checks over the body pet it, at most once per 20 s; a fast or stray pointer empties the count', () => {
  const ust = { dx: 10, yukseklik: 80, hiz: 100, musait: true };
  let o = { sayac: 0, son: -Infinity };
  const adim = (g: Partial<typeof ust>, t: number) => {
    const r = oksamaSay(o, { ...ust, ...g }, t);
    o = r.oksama;
    return r.oldu;
  };
  expect([0, 300, 600, 900].map((t) => adim({}, t))).toEqual([false, false, false, false]);
  expect(adim({}, 1200)).toBe(true);
  // again within 20 s: the counter fills but nothing fires
  for (let t = 1500; t < 21_000; t += 300) expect(adim({}, t)).toBe(false);
  expect(adim({}, 21_300)).toBe(true);
  for (const bozuk of [{ hiz: 260 }, { dx: 35 }, { yukseklik: 171 }, { yukseklik: -1 }, { musait: false }]) {
    o = { sayac: 1.2, son: -Infinity };
    expect(adim(bozuk, 50_000)).toBe(false);
    expect(o.sayac).toBe(0);
  }
});
