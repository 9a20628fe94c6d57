import { describe, expect, it } from 'vitest';
import {
  akisGecikmesi, bayatMi, dinleyiciKonumu, duzeltme, ekranDikdortgeni, ekranDurumuOku, ekranDurumuYaz, ekranSesiOku, ekranYerlesimi,
  gomuluKonum, konumAn, piksele, sesiBol, simdiYayinla, type EkranDurumu,
} from './sahneOynatma';

const kayit: EkranDurumu = { sarkici: 'ali', kip: 'video', ad: 'Şarkı', vid: 'abcDEF_12-x', sure: 200, konum: 10, at: 1_000_000, oynuyor: true, gecikme: 80 };

describe('screen record', () => {
  it.each([
    [null, false],
    [[], false],
    [{ ...kayit, sarkici: '' }, false],
    [{ ...kayit, sarkici: 'x'.repeat(129) }, false],
    [{ ...kayit, kip: 'radyo' }, false],
    [{ ...kayit, konum: '10' }, false],
    [{ ...kayit, at: NaN }, false],
    [{ ...kayit, oynuyor: 1 }, false],
    [{ ...kayit, vid: 'kisa' }, false],
    [{ ...kayit, kip: 'dosya', vid: 'kisa' }, true],
    [kayit, true],
  ])('%# reads %j as a record: %s', (ham, var_) => expect(ekranDurumuOku(ham) !== null).toBe(var_));

  it('clamps and cuts what it reads and writes', () => {
    const o = ekranDurumuOku({ ...kayit, kip: 'dosya', ad: 'a'.repeat(300), sure: 'uzun', konum: 90_000, gecikme: -5000 })!;
    expect([o.ad.length, o.vid, o.sure, o.konum, o.gecikme]).toEqual([200, '', 0, 86_400, -1000]);
    expect(ekranDurumuOku({ ...kayit, gecikme: 'x' })!.gecikme).toBe(0);
    const y = ekranDurumuYaz({ ...kayit, sure: 12.34567, konum: -3, at: 5.6, gecikme: 99.5, oynuyor: 'evet' as unknown as boolean })!;
    expect([y.sure, y.konum, y.at, y.gecikme, y.oynuyor]).toEqual([12.346, 0, 6, 100, true]);
    expect(ekranDurumuYaz({ ...kayit, at: undefined })).toBeNull();
    expect(ekranDurumuYaz({ ...kayit, vid: '' })).toBeNull();
  });

  it('is stale after 30 s', () => {
    expect(bayatMi(kayit, kayit.at + 31_000)).toBe(true);
    expect(bayatMi(kayit, kayit.at + 29_000)).toBe(false);
  });
});

describe('position', () => {
  it.each([
    [kayit, 5000, 15],
    [{ ...kayit, oynuyor: false }, 5000, 10],
    [{ ...kayit, sure: 12 }, 5000, 12],
    [{ ...kayit, sure: 0 }, 500_000, 510],
  ])('%# at +%s ms is %s s', (d, ms, k) => expect(konumAn(d, kayit.at + ms)).toBe(k));

  it('a listener hears the singer late by the stream delay and its own (positive) delay', () => {
    expect(dinleyiciKonumu(kayit, kayit.at + 5080)).toBe(15);
    expect(dinleyiciKonumu(kayit, kayit.at + 5080, 1000)).toBe(14);
    expect(dinleyiciKonumu(kayit, kayit.at + 5080, -1000)).toBe(15);
  });

  it.each([[0, 80], [1, 1], [4999, 4999], [5000, 80], [-5, 80], ['40', 80]])('stream delay %s → %s', (v, ms) => expect(akisGecikmesi(v)).toBe(ms));

  it.each([
    [{ durum: 1, ct: 10, at: 0, sure: 0 }, 2000, 12],
    [{ durum: 2, ct: 10, at: 0, sure: 0 }, 2000, 10],
    [{ durum: 1, ct: 10, at: 5000, sure: 0 }, 2000, 10],
    [{ durum: 1, ct: 10, at: 0, sure: 11 }, 2000, 11],
    [{ durum: 2, ct: -3, at: 0, sure: 0 }, 0, 0],
  ])('embedded player %j at %s ms → %s', (s, simdi, k) => expect(gomuluKonum(s, simdi)).toBe(k));
});

describe('publishing', () => {
  const sonra = (ms: number, d: Partial<EkranDurumu> = {}): EkranDurumu => ({ ...kayit, at: kayit.at + ms, konum: kayit.konum + ms / 1000, ...d });
  it.each([
    [null, sonra(100), true],
    [kayit, sonra(1000), false],
    [kayit, sonra(10_000), true],
    [kayit, sonra(1000, { ad: 'Başka' }), true],
    [kayit, sonra(1000, { oynuyor: false }), true],
    [kayit, sonra(1000, { gecikme: 96 }), true],
    [kayit, sonra(1000, { gecikme: 95 }), false],
    [kayit, sonra(1000, { sure: 201.5 }), true],
    [kayit, sonra(1000, { konum: 11.3 }), true],
    [kayit, sonra(1000, { konum: 11.2 }), false],
  ])('%# publishes: %s', (onceki, yeni, evet) => expect(simdiYayinla(onceki, yeni)).toBe(evet));
});

describe('correcting a local player', () => {
  it.each([
    [9.5, 10, undefined, { tur: 'hiz', hiz: 1.25, ms: 2000 }],
    [9.9, 10, undefined, { tur: 'yok' }],
    [11.2, 10, undefined, { tur: 'atla', konum: 10.15 }],
    [10.5, 10, undefined, { tur: 'hiz', hiz: 0.75, ms: 2000 }],
    [10.5, 10, [0.8, 0.9, 1.1], { tur: 'hiz', hiz: 0.9, ms: 5000 }],
    [9.5, 10, [1, 1.5], { tur: 'atla', konum: 10.15 }],
    [NaN, 3, undefined, { tur: 'atla', konum: 3 }],
    [5, -2, undefined, { tur: 'atla', konum: 0 }],
  ])('%s against %s (rates %j)', (gercek, hedef, hizlar, sonuc) => expect(duzeltme(gercek, hedef, hizlar)).toEqual(sonuc));
});

describe('screen in the venue', () => {
  it('fits 16:9 into the largest screen, else sits on the stage', () => {
    expect(ekranDikdortgeni([{ x: 0, y: 0, w: 10, h: 10 }, { x: 100, y: 50, w: 200, h: 180 }, { x: 0, y: 0, w: -900, h: -900 }]))
      .toEqual({ x: 100, y: 83.75, w: 200, h: 112.5 });
    expect(ekranDikdortgeni([{ x: 0, y: 0, w: 0, h: 50 }], { x: 40, y: 200, w: 400, h: 100 }, 60)).toEqual({ x: 160, y: 74, w: 160, h: 90 });
    expect(ekranDikdortgeni([], { x: 0, y: 0, w: 200, h: 10 }, 0)).toEqual({ x: 50, y: 14, w: 100, h: 56.25 });
    expect(ekranDikdortgeni([], null)).toBeNull();
  });

  it('snaps outward to pixels and places by zoom', () => {
    expect(piksele({ x: 10.2, y: 5.7, w: 100.1, h: 56.3 }, { x: 1, y: 1 }, 2)).toEqual({ x: 22, y: 13, w: 201, h: 113 });
    const y = ekranYerlesimi({ x: 10, y: 10, w: 320, h: 180 }, 2, { w: 800, h: 600 });
    expect([y.w, y.gorunur, y.olcek]).toEqual([640, true, 1]);
    expect(ekranYerlesimi({ x: 0, y: 0, w: 23, h: 13 }, 1, { w: 800, h: 600 }).gorunur).toBe(false);
    expect(ekranYerlesimi({ x: 900, y: 0, w: 100, h: 60 }, 1, { w: 800, h: 600 }).gorunur).toBe(false);
  });
});

describe('volume', () => {
  it.each([[55.4, 55], [120, 100], [-1, 0], [undefined, 80], ['50', 80]])('stored %s reads %s', (v, s) => expect(ekranSesiOku(v)).toBe(s));
  it.each([
    [100, 40, 40, 2.5],
    [30, 0, 3, 10],
    [0, 50, 50, 0],
    [0, 0, 0, 1],
  ])('wanted %s with the player at %s → player %s, factor %s', (n, s, r, c) => expect(sesiBol(n, s)).toEqual({ oynatici: r, carpan: c }));
});
