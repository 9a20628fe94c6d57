import { describe, expect, it } from 'vitest';
import { etkinlikSesiOku } from '../oda/sahneEtkinligi';
import type { Gorulme } from '../oda/tazelik';
import { arrayRemove, arrayUnion } from '../arka';
import { konserKatilimi, konserMiksi, konserMiksleri, masaDurumu, miksOku, rolRozeti, sahneYazimi, tazeKayitlar, type Masa } from './konserKanali';

const etkinlik = etkinlikSesiOku({
  aktif: true,
  roller: { muzisyen: ['mus', 'ses2'], sesci: ['zz', 'ses2'], duzenleyen: ['org'] },
})!;
const es = (id: string, accountId: string | null) => ({ id, accountId, dinleyici: false, isMuted: false, zincir: null as string | null });
const durgun = etkinlikSesiOku({ aktif: false, roller: { muzisyen: ['mus'] } });

describe('performer decision', () => {
  it.each([
    // event, uid, stage view, performer, camera and share, listener switch
    [etkinlik, 'mus', false, true, true, false],
    [etkinlik, 'org', false, false, true, true],
    [etkinlik, 'org', true, false, true, false],
    [etkinlik, null, false, false, true, true],
    [durgun, 'mus', false, false, true, true],
    [null, 'mus', false, false, true, true],
  ] as const)('%#: %s', (e, uid, sahne, icraci, kamera, dinleyici) => {
    expect(konserKatilimi(e, uid, sahne)).toEqual({ icraci, kameraVePaylasim: kamera, dinleyici });
  });
});

describe('bringing on and off stage', () => {
  const ustune = (uid: string) => arrayUnion(uid);
  const dusur = (uid: string) => arrayRemove(uid);
  it.each([
    // stored document, uid, on stage, fields written
    [{ roller: { muzisyen: ['a'], sesci: ['s'] } }, 'b', true, { 'roller.muzisyen': ustune('b') }],
    [{}, 'b', true, { 'roller.muzisyen': ustune('b') }],
    [{ roller: { muzisyen: ['a', 'b'] } }, 'b', false, { 'roller.muzisyen': dusur('b') }],
    // ticketed: losing the only crew role hands a ticket; keeping another role does not
    [{ biletli: true, biletler: ['x'], roller: { muzisyen: ['b'] } }, 'b', false, { 'roller.muzisyen': dusur('b'), biletler: ustune('b') }],
    [{ biletli: true, biletler: ['b'], roller: { muzisyen: ['b'] } }, 'b', false, { 'roller.muzisyen': dusur('b') }],
    [{ biletli: true, roller: { muzisyen: ['b'], isikci: ['b'] } }, 'b', false, { 'roller.muzisyen': dusur('b') }],
    [{ biletli: true, roller: {} }, 'b', false, { 'roller.muzisyen': dusur('b') }],
  ])('%#', (ham, uid, sahneye, yazim) => {
    expect(sahneYazimi(ham, uid, sahneye)).toEqual(yazim);
  });
});

it('role badges follow the priority order', () => {
  expect([['duzenleyen', 'muzisyen'], ['sesci', 'juri'], ['dinleyici'], ['barmen']].map(rolRozeti)).toEqual(['♪', 'Jüri', undefined, 'Bar']);
});

describe('mix text', () => {
  it.each([
    ['', { send: false, master: 100, kanallar: {} }],
    [7, { send: false, master: 100, kanallar: {} }],
    ['3|1|80|a:120:-30:0:1,bad uid:1:1:1:1,b:999:x:1:0', { send: true, master: 80, kanallar: {
      a: { seviye: 120, pan: -30, sessiz: false, send: true }, b: { seviye: 150, pan: 0, sessiz: true, send: false } } }],
    ['2|1|50|50|a:120:0:0:0', { send: true, master: 25, eski: true, kanallar: { a: { seviye: 120, pan: 0, sessiz: false, send: true } } }],
    ['a:90:10:0:0', { send: true, master: 100, eski: true, kanallar: { a: { seviye: 90, pan: 10, sessiz: false, send: true } } }],
  ])('%#: %s', (metin, miks) => {
    expect(miksOku(metin)).toEqual(miks);
  });
});

describe('staleness of the players\' records', () => {
  it('a record unchanged for more than 15 s drops out; a new time stamp brings it back', () => {
    const g = new Map<string, Gorulme>();
    const kayit = (at: number) => ({ p1: { accountId: 'zz', at, miks: '3|1|100|', telsiz: true }, p2: { accountId: 'yy' } });
    const adlar = (simdi: number, at: number) => tazeKayitlar(kayit(at), g, simdi).map((k) => k.accountId);
    expect(adlar(1_000_000, 999_000)).toEqual(['zz', 'yy']);
    expect(adlar(1_015_000, 999_000)).toEqual(['zz', 'yy']);
    expect(adlar(1_016_000, 999_000)).toEqual(['yy']); // without "at" it stays
    expect(adlar(1_017_000, 1_016_500)).toEqual(['zz', 'yy']);
  });

  it('a first sighting already older than the limit is stale; gone ids are forgotten', () => {
    const g = new Map<string, Gorulme>();
    expect(tazeKayitlar({ p1: { accountId: 'zz', at: 1 }, p2: 'x', p3: { accountId: 'bad uid', at: 5 } }, g, 100_000)).toEqual([]);
    expect([...g.keys()]).toEqual(['p1']);
    tazeKayitlar({}, g, 100_000);
    expect(g.size).toBe(0);
  });
});

describe('per-peer concert mix', () => {
  const masa = (miks: string, telsizUid: string | null = null): Masa => ({ sesciVar: true, mikser: miksOku(miks), telsizUid });
  const yok: Masa = { sesciVar: false, mikser: miksOku(''), telsizUid: null };
  it.each([
    // listener class, source, source a musician, desk, chained, gain, balance, talkback
    ['seyirci', 'mus', true, yok, false, 1, 0, false],
    ['seyirci', 'mus', true, masa('3|1|50|mus:80:40:0:1'), false, 0.4, 0.4, false],
    ['seyirci', 'mus', true, masa('3|1|50|mus:80:40:1:1'), false, 0, 0, false],
    ['seyirci', 'mus', true, masa('3|0|100|mus:80:0:0:1'), false, 0, 0, false],
    ['sesci', 'mus', true, masa('3|0|100|mus:80:0:0:1'), false, 0.8, 0, false],
    ['muzisyen', 'mus', true, masa('3|1|50|mus:80:40:1:1'), false, 1, 0, false],
    ['seyirci', 'mus', true, yok, true, 0, 0, false],
    ['seyirci', 'org', false, yok, false, 0, 0, false],
    ['muzisyen', 'zz', false, masa('', 'zz'), false, 1, 0, true],
    ['seyirci', 'zz', false, masa('', 'zz'), false, 0, 0, false],
  ] as const)('%#: %s hears %s', (ben, kaynakUid, kaynakMuzisyen, m, kaynakZincirde, kazanc, denge, telsiz) => {
    const r = konserMiksi({ ben, kaynakUid, kaynakMuzisyen, masa: m, kaynakZincirde });
    expect(r.kazanc).toBeCloseTo(kazanc);
    expect(r.denge).toBeCloseTo(denge);
    expect(r.telsiz).toBe(telsiz);
  });

  it('the desk holder is the smallest present technician; their fresh record gives the mix', () => {
    const kayitlar = [{ accountId: 'zz', miks: '3|1|100|mus:50:0:0:1', telsiz: false }, { accountId: 'ses2', miks: '3|1|100|mus:10:0:0:1', telsiz: true }];
    expect(masaDurumu(etkinlik, ['zz', 'mus'], kayitlar).mikser.kanallar.mus.seviye).toBe(50);
    expect(masaDurumu(etkinlik, ['zz', 'ses2'], kayitlar)).toMatchObject({ sesciVar: true, telsizUid: 'ses2' });
    expect(masaDurumu(etkinlik, ['mus'], kayitlar)).toMatchObject({ sesciVar: false, telsizUid: null });
    expect(masaDurumu(etkinlik, ['zz'], []).mikser).toEqual(miksOku(''));
  });

  it('only musicians and the talkback source get a concert mix; no running event leaves all neutral', () => {
    const esler = [es('p-mus', 'mus'), es('p-org', 'org'), es('p-zz', 'zz'), es('p-x', null)];
    const kayitlar = [{ accountId: 'zz', miks: '3|1|100|mus:50:20:0:1', telsiz: true }];
    const m = konserMiksleri(etkinlik, 'org', esler, kayitlar);
    expect(m['p-mus']).toMatchObject({ kazanc: 0.5, denge: 0.2, telsiz: false });
    expect(m['p-zz']).toMatchObject({ kazanc: 0, telsiz: false });
    expect([m['p-org'], m['p-x']]).toEqual([null, null]);
    expect(konserMiksleri(etkinlik, 'mus', esler, kayitlar)['p-zz']).toMatchObject({ kazanc: 1, telsiz: true });
    expect(Object.values(konserMiksleri(durgun, 'org', esler, kayitlar))).toEqual([null, null, null, null]);
  });

  const uclu = etkinlikSesiOku({ aktif: true, roller: { muzisyen: ['a', 'b', 'c'] } });
  it.each([
    // listener, who sings over a's player (account, muted), a's level
    ['d', 'b', false, 0],
    ['d', 'b', true, 1],
    ['d', 'x', false, 1],
    ['c', 'b', false, 1],
  ] as const)('%#: %s hears a while %s (muted %s) sings over a', (ben, zincirci, sessiz, kazanc) => {
    const esler = [es('p-a', 'a'), { ...es(`p-${zincirci}`, zincirci), isMuted: sessiz, zincir: 'p-a' }];
    expect(konserMiksleri(uclu, ben, esler, [])['p-a']?.kazanc).toBe(kazanc);
  });
});
