// The sound desk's rules: strips, meters, each zone's gesture, and the mix reaching the room's
// per-peer gain and pan through its audio routing.
import { describe, expect, test } from 'vitest';
import { mikserCiz, mikserGenisligi, type MikserBolgesi } from '../../mekan/mikser/mikser';
import { mekanBul } from '../../mekan';
import { etkinlikOku } from '../etkinlik/etkinlik';
import { etkinlikSesiOku } from '../../oda/sahneEtkinligi';
import { miksOku, miksYaz, type Miks } from '../etkinlik/miks';
import { yonlendir } from '../oda/sesDongusu';
import { bas, masaKanallari, masaOlculeri, mevcutMuzisyenler, surukle, type Muzisyen } from './sesMasasi';
import { tamOlcek } from './olcek';

const muzisyen = (i: number): Muzisyen => ({ uid: `m${i}`, ad: `Müzisyen ${i}`, peerId: `p${i}` });
const bosMiks = (): Miks => miksOku('3|1|100|');
const bolgeler = (n: number): MikserBolgesi[] =>
  mikserCiz({ fillStyle: '', fillRect: () => undefined }, { kanallar: masaKanallari([...Array(n)].map((_, i) => muzisyen(i)), bosMiks(), () => 0), master: 100, send: true, telsiz: false, masterOlcu: 0, salonOlcu: 0, zaman: 0 });
const bolge = (l: MikserBolgesi[], tur: string, hedef?: string) => l.find((b) => b.tur === tur && b.hedef === hedef)!;

describe('strips and meters', () => {
  test('ten musicians give eight strips on the widest panel', () => {
    const on = [...Array(10)].map((_, i) => muzisyen(i));
    const k = masaKanallari(on, bosMiks(), () => 30);
    expect(k.map((c) => c.uid)).toEqual(['m0', 'm1', 'm2', 'm3', 'm4', 'm5', 'm6', 'm7']);
    expect(mikserGenisligi(k.length)).toBe(mikserGenisligi(10));
    expect(k[0].olcu).toBe(0.5);
  });

  test('the own strip (no peer) shows no level, and a loud peer fills its meter', () => {
    const k = masaKanallari([{ uid: 'ben', ad: 'Ben', peerId: null }, muzisyen(1)], bosMiks(), () => 95);
    expect(k.map((c) => c.olcu)).toEqual([0, 1]);
  });

  test.each([
    // channels [level, meter, muted, send], master send, master → master meter, hall meter
    ['a muted channel adds nothing while its musician sings', [[100, 1, true, true], [100, 0.2, false, true]], true, 100, 0.2, 0.2],
    ['the loudest channel leads, scaled by level and master', [[150, 0.5, false, false], [100, 0.6, false, true]], true, 50, 0.375, 0.3],
    ['the hall meter is silent while the master send is off', [[100, 0.8, false, true]], false, 100, 0.8, 0],
    ['a boosted channel clips at full scale before the master', [[150, 1, false, true]], true, 150, 1.5, 1.5],
  ] as const)('%s', (_, kanallar, send, master, masterOlcu, salonOlcu) => {
    const miks: Miks = { send, master, kanallar: {} };
    const k = kanallar.map(([seviye, olcu, sessiz, s], i) => ({ uid: `m${i}`, ad: '', seviye, pan: 0, sessiz, send: s, olcu }));
    const o = masaOlculeri(k, miks);
    expect(o.masterOlcu).toBeCloseTo(masterOlcu, 6);
    expect(o.salonOlcu).toBeCloseTo(salonOlcu, 6);
  });

  test('the present musicians carry their voice peer, none for oneself', () => {
    const e = etkinlikSesiOku({ aktif: true, roller: { muzisyen: ['ben', 'ali', 'can'] } });
    const kisiler = [{ uid: 'ben', ad: 'Ben' }, { uid: 'ali', ad: 'Ali' }, { uid: 'veli', ad: 'Veli' }, { uid: 'can', ad: 'Can' }];
    expect(mevcutMuzisyenler(e, 'ben', kisiler, [{ id: 'p-ali', accountId: 'ali' }, { id: 'p-veli', accountId: 'veli' }])).toEqual([
      { uid: 'ben', ad: 'Ben', peerId: null }, { uid: 'ali', ad: 'Ali', peerId: 'p-ali' }, { uid: 'can', ad: 'Can', peerId: null },
    ]);
  });

  test.each([
    [{ w: 1000, h: 800 }, { w: 350, h: 178 }, 2],
    [{ w: 1500, h: 900 }, { w: 350, h: 178 }, 4],
    [{ w: 300, h: 200 }, { w: 350, h: 178 }, 1],
  ])('a %o container shows a %o panel enlarged %i times', (kap, tahta, k) => expect(tamOlcek(tahta, kap, { w: 24, h: 110 })).toBe(k));
});

describe('gestures', () => {
  const l = bolgeler(3);
  const gorunen = ['m0', 'm1', 'm2'];

  test('a fader jumps to the pointer and follows the drag; the master fader moves the master', () => {
    const f = bolge(l, 'fader', 'm1');
    const b = bas(f, f.ust! + 4, bosMiks(), gorunen);
    expect(b.miks!.kanallar.m1.seviye).toBe(150);
    expect(surukle(b.surukleme!, f.alt! + 4, b.miks!, gorunen)!.kanallar.m1.seviye).toBe(0);
    const m = bolge(l, 'fader', 'master');
    const ort = (m.ust! + m.alt!) / 2;
    expect(bas(m, ort + 4, bosMiks(), gorunen).miks!.master).toBe(75);
  });

  test('dragging a pan up 25 desk pixels moves it by +100, clamped at the side', () => {
    const p = bolge(l, 'pan', 'm0');
    const basla = (pan: number) => bas(p, 50, { ...bosMiks(), kanallar: { m0: { seviye: 100, pan, sessiz: false, send: false } } }, gorunen);
    expect(surukle(basla(-100).surukleme!, 25, bosMiks(), gorunen)!.kanallar.m0.pan).toBe(0);
    expect(surukle(basla(40).surukleme!, 25, bosMiks(), gorunen)!.kanallar.m0.pan).toBe(100);
    expect(surukle(basla(0).surukleme!, 60, bosMiks(), gorunen)!.kanallar.m0.pan).toBe(-40);
  });

  test('mute and send toggle their channel, the big send the master send; every change writes the shown channels', () => {
    const sessiz = bas(bolge(l, 'mute', 'm2'), 0, bosMiks(), gorunen).miks!;
    expect(miksYaz(sessiz)).toBe('3|1|100|m0:100:0:0:0,m1:100:0:0:0,m2:100:0:1:0');
    expect(bas(bolge(l, 'send', 'm0'), 0, bosMiks(), gorunen).miks!.kanallar.m0.send).toBe(true);
    expect(bas(bolge(l, 'send', undefined), 0, bosMiks(), gorunen).miks!.send).toBe(false);
    // an older text sends every channel: writing it out keeps that
    expect(bas(bolge(l, 'mute', 'm0'), 0, miksOku('m1:80:0:0:1'), gorunen).miks!.kanallar.m1).toEqual({ seviye: 80, pan: 0, sessiz: false, send: true });
    expect(bas(bolge(l, 'telsiz', undefined), 0, bosMiks(), gorunen)).toEqual({ surukleme: { tur: 'telsiz' }, telsiz: true });
  });
});

test('the desk holder’s mix sets each musician’s gain and pan in the room’s routing', () => {
  const e = etkinlikOku({ aktif: true, roller: { muzisyen: ['ali', 'can'], sesci: ['ses'] } });
  const f = bolge(bolgeler(2), 'fader', 'm0');
  // the desk's gestures: Ali panned hard left at half level, Can muted
  const gorunen = ['ali', 'can'];
  let m = surukle({ tur: 'pan', hedef: 'ali', basY: 50, basPan: 0 }, 75, bosMiks(), gorunen)!;
  m = surukle({ tur: 'fader', hedef: 'ali' }, f.ust! + 4 + (f.alt! - f.ust!) * (2 / 3), m, gorunen)!;
  m = bas({ tur: 'mute', hedef: 'can', x: 0, y: 0, w: 1, h: 1 }, 0, m, gorunen).miks!;
  const mekan = mekanBul('kulup') ?? mekanBul('bar')!;
  const y = yonlendir({
    mekan, ben: { uid: 'ses', konum: mekan.dogus, sahnede: false, masaAcik: true }, etkinlik: e, konserKanali: true,
    esler: [{ id: 'p-ali', accountId: 'ali', konum: null, evde: false }, { id: 'p-can', accountId: 'can', konum: null, evde: false }] as never,
    kayitlar: [{ accountId: 'ses', miks: miksYaz(m), telsiz: false }],
  });
  expect(y.ayarlar['p-ali']).toMatchObject({ kazanc: 0.5, denge: -1 });
  expect(y.ayarlar['p-can'].kazanc).toBe(0);
});
