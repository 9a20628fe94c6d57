import { describe, expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import {
  ACIK_AYNASI,
  bildirimKarari,
  TERCIH_ANAHTARI,
  tercihleriOku,
  tercihleriYaz,
  VARSAYILAN_TERCIHLER,
  type BildirimTercihleri,
} from './tercihler';

describe('loading preferences', () => {
  test.each<[string, Record<string, string>, Partial<BildirimTercihleri>]>([
    ['nothing stored', {}, {}],
    ['unreadable JSON', { [TERCIH_ANAHTARI]: '{bozuk' }, {}],
    ['an array', { [TERCIH_ANAHTARI]: '[false]' }, {}],
    ['booleans copied, others ignored', { [TERCIH_ANAHTARI]: '{"dm":false,"ses":"false","grup":0,"icerik":false}' }, { dm: false, icerik: false }],
    ['sureSn 1 → 3', { [TERCIH_ANAHTARI]: '{"sureSn":1}' }, { sureSn: 3 }],
    ['sureSn 40 → 15', { [TERCIH_ANAHTARI]: '{"sureSn":40}' }, { sureSn: 15 }],
    ['sureSn "abc" → 6', { [TERCIH_ANAHTARI]: '{"sureSn":"abc"}' }, { sureSn: 6 }],
    ['sureSn 7.6 rounds', { [TERCIH_ANAHTARI]: '{"sureSn":7.6}' }, { sureSn: 8 }],
    ['mirror "false" wins over the JSON', { [TERCIH_ANAHTARI]: '{"acik":true}', [ACIK_AYNASI]: 'false' }, { acik: false }],
    ['mirror "true" leaves the JSON', { [TERCIH_ANAHTARI]: '{"acik":false}', [ACIK_AYNASI]: 'true' }, { acik: false }],
  ])('%s', (_ad, kayit, fark) => {
    expect(tercihleriOku(bellekDeposu(kayit))).toEqual({ ...VARSAYILAN_TERCIHLER, ...fark });
  });

  test('saving writes both keys and reads back', () => {
    const depo = bellekDeposu();
    const t = { ...VARSAYILAN_TERCIHLER, acik: false, sureSn: 9 };
    tercihleriYaz(depo, t);
    expect(depo.oku(ACIK_AYNASI)).toBe('false');
    expect(tercihleriOku(depo)).toEqual(t);
  });
});

describe('show and sound', () => {
  const t = (fark: Partial<BildirimTercihleri> = {}) => ({ ...VARSAYILAN_TERCIHLER, ...fark });
  test.each<[string, BildirimTercihleri, string, boolean, { goster: boolean; ses: boolean }]>([
    ['default dm', t(), 'dm', false, { goster: true, ses: true }],
    ['all off', t({ acik: false }), 'dm', false, { goster: false, ses: false }],
    ['kind off', t({ grup: false }), 'grup', false, { goster: false, ses: false }],
    ['other kind still on', t({ grup: false }), 'davet', false, { goster: true, ses: true }],
    ['unknown kind', t(), 'baska', false, { goster: false, ses: false }],
    ['sound off', t({ ses: false }), 'etiket', false, { goster: true, ses: false }],
    ['do not disturb', t(), 'dm', true, { goster: false, ses: false }],
    ['do not disturb ignored', t({ rahatsizEtmeyinde: false }), 'dm', true, { goster: true, ses: true }],
    ['do not disturb, kind off', t({ rahatsizEtmeyinde: false, arkadas: false }), 'arkadas', true, { goster: false, ses: false }],
  ])('%s', (_ad, tercih, tur, dnd, beklenen) => {
    expect(bildirimKarari(tercih, tur, dnd)).toEqual(beklenen);
  });
});
