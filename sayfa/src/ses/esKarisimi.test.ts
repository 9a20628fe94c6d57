import { expect, test } from 'vitest';
import { PeerMixModel } from './esKarisimi';

test.each<[string, (m: PeerMixModel) => void, Record<string, unknown>]>([
  ['defaults', () => undefined, { kazanc: 1, denge: 0, parlak: 1, telsiz: false }],
  ['gain and pan clamped', (m) => m.ayarla('a', { kazanc: 12, denge: -3 }), { kazanc: 8, denge: -1 }],
  ['master scales, clamped to 1', (m) => (m.ayarla('a', { kazanc: 2 }), m.genel(0.5, false)), { kazanc: 1 }],
  ['master above 1 counts as 1', (m) => m.genel(3, false), { kazanc: 1 }],
  ['deafened', (m) => m.genel(1, true), { kazanc: 0 }],
  ['muted peer', (m) => m.ayarla('a', { susturuldu: true }), { kazanc: 0 }],
  ['a spatial override without gain silences', (m) => m.uzamsal('a', { denge: 0.5 }), { kazanc: 0, denge: 0.5, parlak: 1 }],
  [
    'a spatial override scales, pans and darkens',
    (m) => (m.ayarla('a', { kazanc: 2, denge: -1 }), m.uzamsal('a', { kazanc: 9, denge: 0.25, parlak: 0.3 })),
    { kazanc: 8, denge: 0.25, parlak: 0.3 },
  ],
  ['non-numbers take the defaults', (m) => m.ayarla('a', { kazanc: NaN, denge: Infinity }), { kazanc: 1, denge: 0 }],
  ['walkie-talkie', (m) => m.telsiz('a', true), { kazanc: 1, telsiz: true }],
])('%s', (_ad, kur, beklenen) => {
  const m = new PeerMixModel();
  kur(m);
  expect(m.cikis('a')).toMatchObject(beklenen);
});

test('settings merge; the engine gets 0 in walkie-talkie mode; ids from every source', () => {
  const m = new PeerMixModel();
  m.ayarla('a', { kazanc: 2 });
  expect(m.ayarla('a', { denge: 0.5 })).toEqual({ kazanc: 2, denge: 0.5, susturuldu: false });
  m.telsiz('b', true);
  expect([m.motorKazanci('a'), m.motorKazanci('b'), m.telsizde('b')]).toEqual([2, 0, true]);
  m.uzamsal('c', { kazanc: 1 });
  m.cikis('d');
  expect(m.idler().sort()).toEqual(['a', 'b', 'c', 'd']);
  m.telsiz('b', false);
  expect(m.telsizler()).toEqual([]);
});
