import { describe, expect, test } from 'vitest';
import type { Koltuk, Mekan } from '../../mekan';
import { alan, bolum, kapi } from '../../mekan/mekanlar/yapi';
import { bosEtkinlik, type SahneEtkinligi } from '../etkinlik';
import { adimAt, biletAfisi, biletiGeriAlindi, kalk, otur, yakinEtkilesim, type GirisBaglami, type YerelOyuncu } from './yurume';
import { hoparlorNoktalari, sesYerlesimi } from './yerlesim';
import { yonlendir } from './sesDongusu';

// A hall 20 x 30 with a stage at its top, entered through a ticket door from a lobby below it,
// and a back room beyond a crew door; a far room with no door at all.
const salon = bolum('salon', 'konser', 'Salon', 'ahsap', 0, 0, 20, 30, {
  alanlar: [alan('sahne', 4, 1, 12, 4)],
  dekor: [{ tur: 'bilardo', x: 2, y: 20 }],
});
const lobi = bolum('lobi', 'giris', 'Lobi', 'karo', 0, 30, 20, 6);
const kulis = bolum('kulis', 'sahneArkasi', 'Kulis', 'beton', 20, 0, 6, 6);
const uzak = bolum('uzak', 'koridor', 'Uzak', 'beton', 40, 0, 6, 6);
const M: Mekan = {
  id: 'deneme', ad: 'Deneme', kapasite: 50, dogus: { x: 10, y: 33 }, bolumler: [salon, lobi, kulis, uzak],
  kapilar: [kapi('salon', 'lobi', 'y', 30, 8, 12, 'bilet'), kapi('salon', 'kulis', 'x', 20, 2, 4, 'ekip')],
};

const oyuncu = (x: number, y: number): YerelOyuncu => ({ x, y, yon: 'on', faz: 0, hareket: false, oturus: null });
const baglam = (b: Partial<GirisBaglami> = {}): GirisBaglami => ({ roller: ['dinleyici'], etkinlikVar: true, biletGerekli: true, biletVar: false, ...b });
const yuru = (o: YerelOyuncu, v: { x: number; y: number }, s: number, b: GirisBaglami) => {
  for (let i = 0; i < s * 50; i++) o = adimAt(M, o, v, 0.02, b);
  return o;
};
const YUKARI = { x: 0, y: -1 };

describe('walking', () => {
  test.each([
    ['a listener without ticket with a checker present stops at the ticket door and sees the banner', baglam(), true, true],
    ['with no checker present the door lets them through', baglam({ biletGerekli: false }), false, false],
    ['a ticket opens it', baglam({ biletVar: true }), false, false],
    ['crew pass without one', baglam({ roller: ['barmen'] }), false, false],
    ['no running event, no doors', baglam({ etkinlikVar: false }), false, false],
  ])('%s', (_ad, b, durur, afis) => {
    const o = yuru(oyuncu(10, 33), YUKARI, 2, b);
    expect(o.y > 30).toBe(durur);
    expect(biletAfisi(b)).toBe(afis);
  });

  test.each([
    ['a listener in the hall who just lost the ticket is sent out', oyuncu(10, 10), true, {}, true],
    ['in the lobby nothing happens', oyuncu(10, 33), true, {}, false],
    ['no ticket the frame before', oyuncu(10, 10), false, {}, false],
    ['still holding one', oyuncu(10, 10), true, { biletVar: true }, false],
    ['crew keep their place', oyuncu(10, 10), true, { roller: ['barmen'] }, false],
    ['an event without tickets', oyuncu(10, 10), true, { biletli: false }, false],
  ])('ticket taken back: %s', (_ad, o, vardi, b, gider) => {
    expect(biletiGeriAlindi(M, o, vardi, { ...baglam(), biletli: true, ...b })).toBe(gider);
  });

  test('a non-musician stops at the stage edge; a musician walks on', () => {
    const dinleyici = yuru(oyuncu(10, 10), YUKARI, 3, baglam({ biletVar: true }));
    expect(dinleyici.y).toBeGreaterThanOrEqual(5);
    const muzisyen = yuru(oyuncu(10, 10), YUKARI, 3, baglam({ roller: ['muzisyen'] }));
    expect(muzisyen.y).toBeLessThan(5);
  });

  test('facing follows the direction, horizontal wins ties; the walk phase runs only while moving', () => {
    const o = adimAt(M, oyuncu(10, 10), { x: Math.SQRT1_2, y: Math.SQRT1_2 }, 0.05, baglam());
    expect(o.yon).toBe('sag');
    expect(o.faz).toBeCloseTo(0.4);
    expect(adimAt(M, o, { x: 0, y: 0 }, 0.05, baglam())).toMatchObject({ yon: 'sag', faz: 0, hareket: false });
    // off the floor is sent back to the spawn
    expect(adimAt(M, oyuncu(30, 30), { x: 0, y: 0 }, 0.05, baglam())).toMatchObject({ x: 10, y: 33 });
  });

  test('a seat inside a sofa keeps its player; moving stands up where the seat was taken', () => {
    const koltuk: Koltuk = { id: 'd.0.0.0', x: 2.5, y: 20.5, z: 0, yuk: 0, yon: 'arka', derinlik: 21, ayakta: false, etiket: 'Otur' };
    let o = otur(oyuncu(2, 22), koltuk);
    o = adimAt(M, o, { x: 0, y: 0 }, 0.05, baglam());
    expect(o).toMatchObject({ x: 2.5, y: 20.5, yon: 'arka' });
    expect(o.oturus).not.toBeNull();
    o = adimAt(M, o, { x: 1, y: 0 }, 0.05, baglam());
    expect(o.oturus).toBeNull();
    expect(o.y).toBe(22);
    expect(kalk(otur(oyuncu(3, 3), koltuk))).toMatchObject({ x: 3, y: 3, oturus: null });
  });

  test('the nearest use within a tile; a light console only for the light technician', () => {
    expect(yakinEtkilesim(M, { x: 2, y: 22.5 }, new Set(), false)).toMatchObject({ tur: 'kullan', esya: 'bilardo', masa: 'salon.0', sonuc: 'bilardo istekasını aldı' });
    expect(yakinEtkilesim(M, { x: 10, y: 25 }, new Set(), false)).toBeNull();
  });
});

describe('placement', () => {
  const esit = (y: { kazanc: number }, k: number) => expect(y.kazanc).toBeCloseTo(k, 3);
  test.each([
    [3, 1], [7.75, 0.5], [12, 0],
  ])('two people %d tiles apart in one section hear each other at %d', (d, k) => esit(sesYerlesimi(M, { x: 2, y: 10 }, { x: 2 + d, y: 10 }), k));

  test('through a door a quarter, with no door nothing; near talk 0.55 at 1 tile, 0 at 6', () => {
    esit(sesYerlesimi(M, { x: 10, y: 28 }, { x: 10, y: 32 }), 0.25 * ((Math.cos((Math.PI * 0.5) / 8.5) + 1) / 2));
    esit(sesYerlesimi(M, { x: 22, y: 3 }, { x: 42, y: 3 }), 0);
    esit(sesYerlesimi(M, { x: 5, y: 10 }, { x: 6, y: 10 }, true), 0.55);
    esit(sesYerlesimi(M, { x: 5, y: 10 }, { x: 11, y: 10 }, true), 0);
  });

  test('a singer on the stage: the PA at the back never under 0.32, full with a third of the balance on stage', () => {
    expect(sesYerlesimi(M, { x: 10, y: 29 }, { x: 10, y: 3 }).kazanc).toBeGreaterThanOrEqual(0.32);
    expect(sesYerlesimi(M, { x: 5, y: 3 }, { x: 8.5, y: 3 })).toEqual({ kazanc: 1, denge: 0.85 * 0.35, parlak: 1 });
    // no speaker decor: the front corners, and two delay speakers in a hall deeper than 14 tiles
    expect(hoparlorNoktalari(salon)).toEqual([{ x: 4, y: 5 }, { x: 16, y: 5 }, { x: 3.5, y: 17.5 }, { x: 16.5, y: 17.5 }]);
  });
});

describe('audio routing', () => {
  const e: SahneEtkinligi = {
    ...bosEtkinlik('salon', 'org'), aktif: true, susturulanlar: ['sus'],
    roller: { duzenleyen: [], muzisyen: ['mu'], sesci: ['se'], isikci: [], biletci: [], barmen: [], guvenlik: [], juri: [] },
  };
  const es = (id: string, accountId: string, konum: { x: number; y: number } | null, evde = false) => ({ id, accountId, dinleyici: false, isMuted: false, zincir: null, konum, evde });

  test('the desk scales musicians; muted people are silent; near neighbours within 7.5 tiles; houses silence', () => {
    const y = yonlendir({
      mekan: M, ben: { uid: 'ben', konum: { x: 10, y: 20 }, sahnede: false, masaAcik: false }, etkinlik: e, konserKanali: true,
      esler: [es('pm', 'mu', { x: 10, y: 3 }), es('ps', 'sus', { x: 11, y: 20 }), es('pk', 'ko', { x: 13, y: 20 }), es('pe', 'ev', { x: 10, y: 21 }, true), es('pd', 'mu2', null), es('px', 'se', { x: 2, y: 28 })],
      kayitlar: [{ accountId: 'se', miks: '3|1|50|mu:80:0:0:1', telsiz: false }],
    });
    const pa = sesYerlesimi(M, { x: 10, y: 20 }, { x: 10, y: 3 }, true, true).kazanc;
    expect(y.ayarlar.pm.kazanc).toBeCloseTo(pa * 0.4, 5);
    expect(y.ayarlar.ps.kazanc).toBe(0);
    expect(y.ayarlar.pk.kazanc).toBeCloseTo(sesYerlesimi(M, { x: 10, y: 20 }, { x: 13, y: 20 }, true).kazanc, 5);
    expect(y.ayarlar.pe.kazanc).toBe(0);
    expect(y.ayarlar.pd.kazanc).toBe(0);
    expect(y.yakinlar).toEqual(['ps', 'pk']);
  });

  test('the talkback is heard by musicians only, centred and full', () => {
    const girdi = (uid: string) => ({
      mekan: M, ben: { uid, konum: { x: 10, y: 20 }, sahnede: false, masaAcik: false }, etkinlik: e, konserKanali: true,
      esler: [es('pt', 'se', { x: 2, y: 28 })], kayitlar: [{ accountId: 'se', miks: '', telsiz: true }],
    });
    expect(yonlendir(girdi('mu')).ayarlar.pt).toEqual({ kazanc: 1, denge: 0, parlak: 1, telsiz: true, tutan: true });
    expect(yonlendir(girdi('x')).ayarlar.pt).toMatchObject({ kazanc: 0, telsiz: false });
  });

  test('without an event: placement only; the own stage audio reaches the hall on stage', () => {
    const y = yonlendir({
      mekan: M, ben: { uid: 'ben', konum: { x: 2, y: 10 }, sahnede: true, masaAcik: false }, etkinlik: null, konserKanali: false,
      esler: [es('p', 'u', { x: 9.75, y: 10 })], kayitlar: [],
    });
    expect(y.ayarlar.p.kazanc).toBeCloseTo(0.5, 3);
    expect(y.yakinlar).toBeNull();
    expect(y.salonaGiderim).toBe(true);
  });
});
