import { readFileSync } from 'node:fs';
import { describe, expect, it, test } from 'vitest';
import { adresHostu, siteBulucu, webrtcOlcumu, type TamponSayaci } from './webrtcOlcumu';

type Kayit = Record<string, unknown>;
// Two ticks 2 s apart of a loopback call in Chromium (the receiving side's statistics).
const kayit = JSON.parse(readFileSync(new URL('./webrtcIstatistik.ornek.json', import.meta.url), 'utf8')) as { ilk: Kayit[]; ikinci: Kayit[] };
const siteYok = () => null;
const sayac = (l: Kayit[]) => webrtcOlcumu(l, undefined, siteYok).sayac!;

// The recording with its records changed: id → fields (null drops the record).
function degistir(l: Kayit[], d: Record<string, Kayit | null>): Kayit[] {
  return l.flatMap((x) => (d[String(x.id)] === null ? [] : [{ ...x, ...d[String(x.id)] }]));
}
const SECILEN = 'CPV805Em4E_OpZduqRg';
const IKINCI_CIFT = 'CPZBolPIK5_FbGSb3FN';

describe('recorded statistics', () => {
  it('deltas against the previous tick: buffer, target, minimum, jitter, concealment, path and the per-label lowest round trip', () => {
    const { olcum } = webrtcOlcumu(kayit.ikinci, sayac(kayit.ilk), siteYok);
    expect(olcum).toMatchObject({ yol: 'webrtc', rttMs: 1, titremeMs: 2, gecis: 'yerel', anlik: true, gizlemeYuzde: 0, alt: { yerel: 1 } });
    expect(olcum!.tamponMs).toBeCloseTo(58.5, 5);
    expect(olcum!.hedefMs).toBeCloseTo(40, 5);
    expect(olcum!.enAzMs).toBeCloseTo(40, 5);
  });

  it('without a previous tick (or too few samples since) the whole-call averages, marked not instantaneous', () => {
    const az: TamponSayaci = { ...sayac(kayit.ikinci), yayilan: sayac(kayit.ikinci).yayilan - 999 };
    for (const onceki of [undefined, az]) {
      const { olcum } = webrtcOlcumu(kayit.ikinci, onceki, siteYok);
      expect(olcum!.anlik).toBe(false);
      expect(olcum!.tamponMs).toBeCloseTo((12844.8 / 234240) * 1000, 5);
    }
  });
});

test.each<[string, Record<string, Kayit | null>, (a: string) => string | null, Partial<{ rttMs: number; gecis: string; alt: Record<string, number> }> | null]>([
  ['a relayed local side takes its site from the relay URL', { IV805Em4E: { candidateType: 'relay', url: 'turn:10.0.0.1:3478?transport=udp', address: '10.9.9.9' } },
    siteBulucu(new Map([['10.0.0.1', 'IST']])), { gecis: 'IST', alt: { IST: 1, yerel: 2 } }],
  ['an unknown relay', { IOpZduqRg: { candidateType: 'relay', address: '192.0.2.7' } }, siteYok, { gecis: 'aktarma' }],
  ['server-reflexive on one side is direct', { IV805Em4E: { candidateType: 'srflx' } }, siteYok, { gecis: 'p2p' }],
  ['peer-reflexive on both sides is not the same network', { IV805Em4E: { candidateType: 'prflx' }, IOpZduqRg: { candidateType: 'prflx' } }, siteYok, { gecis: 'p2p' }],
  ['no selected pair: the first nominated succeeded pair', { T01: null, [SECILEN]: { nominated: false } }, siteYok, { rttMs: 2 }],
  ['no nominated pair: any succeeded pair', { T01: null, [SECILEN]: { nominated: false, state: 'in-progress' }, [IKINCI_CIFT]: { nominated: false } }, siteYok, { rttMs: 2, alt: { yerel: 2 } }],
  ['no round trip yet', { [SECILEN]: { currentRoundTripTime: undefined } }, siteYok, null],
])('%s', (_ad, d, siteBul, beklenen) => {
  const { olcum } = webrtcOlcumu(degistir(kayit.ikinci, d), undefined, siteBul);
  if (beklenen === null) expect(olcum).toBeNull();
  else expect(olcum).toMatchObject(beklenen);
});

test('concealment is the concealed share of the samples received since the previous tick', () => {
  const onceki = sayac(kayit.ilk);
  const l = degistir(kayit.ikinci, { IT01A1393952372: { concealedSamples: 4824 } });
  expect(webrtcOlcumu(l, onceki, siteYok).olcum!.gizlemeYuzde).toBeCloseTo(5, 5);
});

test.each([
  ['turn:relay.example.net:3478?transport=udp', 'relay.example.net'],
  ['turns:10.0.0.1:5349', '10.0.0.1'],
  ['10.0.0.1:3478', '10.0.0.1'],
  ['10.0.0.1', '10.0.0.1'],
  ['[2001:db8::1]:3478', '2001:db8::1'],
  ['2001:db8::1', '2001:db8::1'],
])('host of %s is %s', (a, h) => expect(adresHostu(a)).toBe(h));
