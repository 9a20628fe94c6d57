import { expect, test } from 'vitest';
import { EFEKT_VARSAYILAN } from './efektZinciri';
import {
  dinamikMesaji,
  eqFiltreleri,
  esKazanclari,
  kanalBaglari,
  monitorKazanclari,
  natifKompresor,
  type GrafKipi,
  type KanalKipi,
} from './yerelGrafKurallari';

test.each<[KanalKipi, number, [number, number][]]>([
  ['stereo', 2, [[0, 0], [1, 1]]],
  ['mono-left', 2, [[0, 0], [0, 1]]],
  ['mono-right', 2, [[1, 0], [1, 1]]],
  ['mono-right', 1, [[0, 0], [0, 1]]], // a mono capture still feeds channel 0 to both sides
  ['stereo', 1, [[0, 0], [0, 1]]],
])('channel mapping %s with %i source channels', (k, n, b) => expect(kanalBaglari(k, n)).toEqual(b));

const EQ = { ...EFEKT_VARSAYILAN, eq_acik: true, lowcut_hz: 80, eq_bas_db: 3, eq_bas_hz: 120, eq_orta_db: -4, eq_orta_hz: 30000, eq_orta_q: 40, eq_tiz_db: 2, eq_tiz_hz: 12000 };

test('EQ on: high-pass low cut, shelves and a clamped mid; frequencies capped at 0.45 × rate', () => {
  expect(eqFiltreleri(EQ, 'standard', 48000)).toEqual([
    { tur: 'highpass', frekans: 80, q: -3.0103, kazanc: 0 },
    { tur: 'lowshelf', frekans: 120, kazanc: 3 },
    { tur: 'peaking', frekans: 21600, q: 10, kazanc: -4 },
    { tur: 'highshelf', frekans: 12000, kazanc: 2 },
  ]);
});

test.each<[string, Record<string, unknown>, GrafKipi]>([
  ['engine mode is flat', EQ, 'engine'],
  ['EQ off is flat', { ...EQ, eq_acik: false }, 'standard'],
])('%s', (_ad, set, kip) => {
  const f = eqFiltreleri(set as typeof EQ, kip, 48000);
  expect(f.map((x) => [x.tur, x.kazanc])).toEqual([['peaking', 0], ['lowshelf', 0], ['peaking', 0], ['highshelf', 0]]);
});

test('a low cut under 19.5 Hz leaves the first filter a flat peak', () => {
  expect(eqFiltreleri({ ...EQ, lowcut_hz: 19 }, 'standard', 48000)[0]).toEqual({ tur: 'peaking', kazanc: 0 });
});

test.each<[boolean, boolean, GrafKipi, boolean, boolean, { esik: number; oran: number }]>([
  [true, true, 'standard', true, true, { esik: 0, oran: 1 }],
  [true, true, 'engine', false, false, { esik: 0, oran: 1 }],
  [false, true, 'standard', false, true, { esik: 0, oran: 1 }],
])('dynamics: switch %s, limiter %s, %s', (komp, lim, kip, k, l, natif) => {
  const m = dinamikMesaji({ ...EFEKT_VARSAYILAN, lim_acik: lim, komp_esik_db: -30 }, komp, kip);
  expect([m.komp, m.lim, m.esik]).toEqual([k, l, -30]);
  expect(natifKompresor(komp, kip, true)).toEqual(natif);
});

test('the browser compressor stands in only when the dynamics node is missing', () => {
  expect(natifKompresor(true, 'standard', false)).toEqual({ esik: -24, oran: 12 });
  expect(natifKompresor(true, 'engine', false)).toEqual({ esik: 0, oran: 1 });
});

test.each<[GrafKipi, boolean, string, [number, number]]>([
  ['standard', true, 'genel', [0.7, 0]],
  ['standard', false, 'genel', [0, 0]],
  ['engine', true, 'genel', [0, 0.7]],
  ['engine', true, 'connect', [0, 0]], // the companion mixer monitors itself
  ['vst', true, 'genel', [0, 0]],
])('monitor in %s mode, enabled %s, backend %s', (kip, acik, arka, b) =>
  expect(monitorKazanclari(kip, { enabled: acik, volume: 0.7 }, arka)).toEqual(b),
);

test.each<[number, boolean, boolean, [number, number]]>([
  [0.8, false, false, [0.8, 0]],
  [0.8, false, true, [0, 0]], // heard through the engine: the browser copy is silent
  [0.5, true, true, [0, 0.8]], // walkie-talkie: heard through the browser copy's radio path
  [0.5, true, false, [0, 0.8]],
])('peer gain %s, walkie-talkie %s, on UDP %s', (k, t, u, b) => {
  const [n, w] = esKazanclari(k, t, u);
  expect(n).toBeCloseTo(b[0]);
  expect(w).toBeCloseTo(b[1]);
});
