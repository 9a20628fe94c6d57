import { describe, expect, test } from 'vitest';
import { mekaniDenetle, yuruyerekVarilanlar } from './denetim';
import { bolumBul, dekorDikdortgeni, serbestBolumler } from './geometri';
import { koltuklar } from './koltuklar';
import { dekorKoy, koltukBloklari, masaGrubu, yanTribun } from './kurucular';
import type { Kapi, Mekan } from './model';
import { kapasiteMekanlari, kapasiteyeGoreMekan, mekanBul, tumMekanlar } from './mekanlar';
import { bolum, kapi } from './mekanlar/yapi';

const BINALAR = ['bar', 'kulup', 'salon', 'arena', 'karaoke'];

// Sections reachable from the spawn through the doors the filter lets through.
function ulasilan(m: Mekan, gecer: (k: Kapi) => boolean): Set<string> {
  const bas = bolumBul(m, m.dogus)!.id;
  const out = new Set([bas]);
  for (let degisti = true; degisti; ) {
    degisti = false;
    for (const k of m.kapilar) {
      if (!gecer(k)) continue;
      for (const [a, b] of [[k.a, k.b], [k.b, k.a]]) {
        if (out.has(a) && !out.has(b)) {
          out.add(b);
          degisti = true;
        }
      }
    }
  }
  return out;
}

describe('built-in venues', () => {
  test.each(tumMekanlar.map((m) => [m.id, m] as const))('%s validates with no message, furnished and bare', (_id, m) => {
    expect(mekaniDenetle(m)).toEqual([]);
    expect(mekaniDenetle({ ...m, bolumler: m.bolumler.map((b) => ({ ...b, dekor: [] })) })).toEqual([]);
  });

  test('about 600 decor pieces, every one of a catalogue kind', () => {
    const hepsi = tumMekanlar.flatMap((m) => m.bolumler.flatMap((b) => b.dekor));
    expect(hepsi.length).toBeGreaterThan(550);
    for (const d of hepsi) expect(() => dekorDikdortgeni(d)).not.toThrow();
  });

  test('the flood fill covers about 950 points in the bar and 16,400 in the arena', () => {
    expect(yuruyerekVarilanlar(mekanBul('bar')!).length).toBeGreaterThan(850);
    expect(yuruyerekVarilanlar(mekanBul('bar')!).length).toBeLessThan(1050);
    expect(yuruyerekVarilanlar(mekanBul('arena')!).length).toBeGreaterThan(15600);
    expect(yuruyerekVarilanlar(mekanBul('arena')!).length).toBeLessThan(17200);
  });

  test.each(BINALAR)('%s: the hall only through a ticket door, backstage only through a crew door', (id) => {
    const m = mekanBul(id)!;
    const hol = m.bolumler.find((b) => b.tur === 'konser')!.id;
    const kulis = m.bolumler.find((b) => b.tur === 'sahneArkasi')!.id;
    expect(ulasilan(m, () => true)).toEqual(new Set(m.bolumler.map((b) => b.id)));
    expect(ulasilan(m, (k) => k.denetim !== 'bilet').has(hol)).toBe(false);
    expect(ulasilan(m, (k) => k.denetim !== 'ekip').has(kulis)).toBe(false);
    expect(m.kapilar.filter((k) => k.a === kulis || k.b === kulis).every((k) => k.denetim === 'ekip')).toBe(true);
  });

  test('free sections: the concert hall stops at the ticket door, the camp is open', () => {
    expect(serbestBolumler(mekanBul('salon')!)).toEqual(new Set(['meydan', 'kontrol', 'giris']));
    expect(serbestBolumler(mekanBul('kamp')!)).toEqual(new Set(['sahil', 'orman', 'giris']));
  });

  test.each<[unknown, string]>([
    [26, 'kulup'], [25, 'bar'], [0, 'bar'], [-5, 'bar'], [60.9, 'kulup'], [150, 'salon'], [151, 'arena'], [9999, 'arena'],
    ['kalabalık', 'bar'], [NaN, 'bar'], [undefined, 'bar'], [Infinity, 'arena'],
  ])('kapasiteyeGoreMekan(%j) is %s', (kisi, id) => expect(kapasiteyeGoreMekan(kisi).id).toBe(id));

  test('lookups', () => {
    expect(kapasiteMekanlari.map((m) => m.id)).toEqual(['bar', 'kulup', 'salon', 'arena']);
    expect(tumMekanlar.map((m) => m.id)).toEqual(['bar', 'kulup', 'salon', 'arena', 'kamp', 'karaoke']);
    expect(mekanBul('kamp')?.ad).toBe('Sahil Kampı');
    expect(mekanBul('karaoke')?.kapasite).toBe(30);
    expect(mekanBul('prova')).toBeNull();
  });
});

describe('seats', () => {
  const siraKoltuklari = (id: string) => koltuklar(mekanBul(id)!).filter((k) => k.id.startsWith('a.'));

  test.each([['salon', 110], ['arena', 1370], ['karaoke', 36], ['bar', 0]])('%s has %i seat-row seats', (id, n) => {
    expect(siraKoltuklari(id)).toHaveLength(n);
  });

  test('seat ids are unique and computed once per record', () => {
    for (const m of tumMekanlar) {
      const k = koltuklar(m);
      expect(new Set(k.map((s) => s.id)).size).toBe(k.length);
      expect(koltuklar(m)).toBe(k);
    }
  });

  test('the karaoke room: first rows on the floor, no tribune piece of height 0 anywhere', () => {
    const ilk = mekanBul('karaoke')!.bolumler[0].alanlar.filter((a) => a.tur === 'koltukSirasi' && a.y === 4);
    expect(ilk.map((a) => a.yukseklik)).toEqual([0, 0]);
    for (const m of tumMekanlar) for (const b of m.bolumler) for (const a of b.alanlar) if (a.tur === 'tribun') expect(a.yukseklik).toBeGreaterThan(0);
  });

  // One room: a mirrored side chair, a rotated chair, a bar stool on a raised platform, a row.
  const oda: Mekan = {
    id: 'oda', ad: 'Oda', kapasite: 4, dogus: { x: 1, y: 1 },
    bolumler: [
      bolum('s', 'konser', 'S', 'ahsap', 0, 0, 10, 10, {
        alanlar: [
          { tur: 'platform', x: 5, y: 0, w: 3, h: 3, yukseklik: 0.5, engel: false },
          { tur: 'koltukSirasi', x: 1, y: 6, w: 2, h: 2, yukseklik: 0.25, engel: true },
          { tur: 'koltukSirasi', x: 8, y: 6, w: 1, h: 1, yukseklik: 1, engel: true, yon: 'sol' },
        ],
        dekor: [dekorKoy('sandalyeYan', 1, 1, true), { tur: 'sandalye', x: 3, y: 1, yon: 1 }, dekorKoy('barSandalyesi', 6, 1)],
      }),
    ],
    kapilar: [kapi('s', 's', 'x', 0, 0, 2)],
  };

  test('decor seats: ids, mirroring, raised floors, the sitter drawn behind', () => {
    const k = koltuklar(oda);
    expect(k[0]).toEqual({
      id: 'd.0.0.0', x: 1 + 0.5 - 9 / 32, y: 1 + 0.5 - 6 / 24, z: 0, yuk: 0, yon: 'sol', derinlik: 1.5 + 0.0004, ayakta: false, etiket: 'Otur',
    });
    expect(k.some((s) => s.id.startsWith('d.0.1.'))).toBe(false); // the rotated chair
    expect(k[1]).toMatchObject({ id: 'd.0.2.0', x: 6 + 8 / 32, z: 0.5, yuk: 11, yon: 'arka', derinlik: 1 + 10 / 24 + 0.999 - 0.0004 });
  });

  test('row seats: every 20 pixels facing the stage, two per row facing sideways', () => {
    const k = koltuklar(oda).filter((s) => s.id.startsWith('a.'));
    // 2 tiles from pixel 32: q = 34, 54, 74 (94 + 16 passes 96), for each of two rows.
    expect(k.slice(0, 6).map((s) => [s.id, s.x, s.y, s.derinlik])).toEqual(
      [0, 1].flatMap((j) => [0, 1, 2].map((i) => [`a.0.1.${j}.${i}`, (42 + 20 * i) / 32, 6.45 + j, 7 + j - 0.0004])),
    );
    expect(k.slice(6).map((s) => [s.id, s.x, s.y, s.z, s.yuk, s.yon])).toEqual([
      ['a.0.2.0.0', 8.45, 6.42, 1, 2, 'sol'], ['a.0.2.0.1', 8.45, 6.92, 1, 2, 'sol'],
    ]);
  });
});

describe('builders', () => {
  test('a table group keeps its chairs 0.04 tile off the table', () => {
    const [masa, kuzey, guney, bati, dogu] = masaGrubu(5, 5);
    const r = dekorDikdortgeni(masa);
    expect([r.x + r.w / 2, r.y + r.h / 2]).toEqual([5, 5]);
    expect(dekorDikdortgeni(kuzey).y + dekorDikdortgeni(kuzey).h).toBeCloseTo(r.y - 0.04, 9);
    expect(dekorDikdortgeni(guney).y).toBeCloseTo(r.y + r.h + 0.04, 9);
    expect(dekorDikdortgeni(bati).x + dekorDikdortgeni(bati).w).toBeCloseTo(r.x - 0.04, 9);
    expect(dogu).toMatchObject({ tur: 'sandalyeYan', ayna: true });
    expect(masaGrubu(5, 5, { kuzey: false, dogu: false }).map((d) => d.tur)).toEqual(['yuvarlakMasa', 'sandalyeArka', 'sandalyeYan']);
  });

  test('seat-row blocks: rows, gaps and the row behind, height-0 pieces dropped', () => {
    const a = koltukBloklari({ y0: 4, ciftSayisi: 2, egim: 0.2, bloklar: [[4, 8], [9, 13]], gecit: [3, 14], kaplama: 'hali' });
    expect(a.map((x) => [x.tur, x.x, x.y, x.w, x.yukseklik])).toEqual([
      ['koltukSirasi', 4, 4, 4, 0], ['koltukSirasi', 9, 4, 4, 0], ['tribun', 3, 5, 11, 0.1],
      ['tribun', 3, 6, 1, 0.2], ['koltukSirasi', 4, 6, 4, 0.2], ['tribun', 8, 6, 1, 0.2], ['koltukSirasi', 9, 6, 4, 0.2], ['tribun', 13, 6, 1, 0.2],
      ['tribun', 3, 7, 11, 0.30000000000000004],
    ]);
    expect(a.every((x) => x.kaplama === 'hali')).toBe(true);
  });

  test('a side tribune: walkway, seats cut by aisles, step edge', () => {
    const t = yanTribun({ x0: 14, y0: 2, y1: 10, kat: 2, egim: 0.5, yon: 'bati', koridorlar: [5] });
    expect(t.map((x) => [x.tur, x.x, x.y, x.h, x.yukseklik, x.yon ?? ''])).toEqual([
      ['tribun', 13, 2, 8, 0.25, ''], ['koltukSirasi', 12, 2, 3, 0.5, 'sag'], ['tribun', 12, 5, 1, 0.5, ''], ['koltukSirasi', 12, 6, 4, 0.5, 'sag'],
      ['tribun', 11, 2, 8, 0.75, ''], ['koltukSirasi', 10, 2, 3, 1, 'sag'], ['tribun', 10, 5, 1, 1, ''], ['koltukSirasi', 10, 6, 4, 1, 'sag'],
    ]);
    expect(t.every((x) => x.basamakKenari === 'dogu')).toBe(true);
    expect(yanTribun({ x0: 66, y0: 2, y1: 10, kat: 1, egim: 0.5, yon: 'dogu', koridorlar: [] }).map((x) => [x.x, x.yon ?? ''])).toEqual([[66, ''], [67, 'sol']]);
  });
});
