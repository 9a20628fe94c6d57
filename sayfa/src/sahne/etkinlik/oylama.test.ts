import { describe, expect, it } from 'vitest';
import { etkinlikOku } from './etkinlik';
import { oyAnahtari, oyCoz, oylamaKur, oylamaOku, oylamaSonuclari, oylariTopla, oyVerebilir, oyYaz, type Oylama } from './oylama';

const oylama: Oylama = { tur: 'tabc123', acik: true, muzisyenler: ['a', 'b', 'c'], adlar: ['A', 'B', 'C'], baslangic: 1 };

describe('the poll', () => {
  it('sets up a poll of valid musicians with a time-based id', () => {
    const o = oylamaKur([{ uid: 'kötü', ad: 'x' }, { uid: 'a', ad: '  ' }, { uid: 'b', ad: 'B'.repeat(50) }], 1_000_000.7, () => 0.5)!;
    expect(o).toEqual({ tur: `t${(1_000_000).toString(36)}${Math.floor(0.5 * 36 ** 4).toString(36)}`, acik: true, baslangic: 1_000_000, muzisyenler: ['a', 'b'], adlar: ['Müzisyen', 'B'.repeat(40)] });
    expect(oylamaKur([], 1)).toBeNull();
    expect(oylamaKur([{ uid: 'a', ad: 'A' }], 5, () => 0)?.tur).toBe('t50000');
    expect(oylamaKur(Array.from({ length: 40 }, (_, i) => ({ uid: `u${i}`, ad: '' })), 1)!.muzisyenler).toHaveLength(32);
    expect(oyAnahtari('tabc123', 'u1')).toBe('tabc123_u1');
  });

  it('reads a poll and keeps the tally only when both lists fit', () => {
    expect(oylamaOku(oylama)).toEqual(oylama);
    expect(oylamaOku({ ...oylama, tur: 'T!' })).toBeNull();
    expect(oylamaOku({ ...oylama, adlar: ['A'] })).toBeNull();
    expect(oylamaOku({ ...oylama, muzisyenler: ['a', 'b', 'kötü uid'] })).toBeNull();
    expect(oylamaOku({ ...oylama, baslangic: Infinity })!.baslangic).toBe(0);
    const sayili = { ...oylama, ortalamalar: [400, 0, 100], sayilar: [2, 0, 1] };
    expect(oylamaOku(sayili)).toEqual(sayili);
    expect(oylamaOku({ ...sayili, ortalamalar: [400, 0, 501] })).toEqual(oylama);
    expect(oylamaOku({ ...sayili, sayilar: [2, 0] })).toEqual(oylama);
  });

  it('writes and reads vote strings', () => {
    expect(oyYaz(oylama, {})).toBeNull();
    expect(oyYaz(oylama, { a: 0, b: 0 })).toBeNull();
    expect(oyYaz(oylama, { a: 7, b: 2.6, c: -1 })).toBe('030');
    expect(oyCoz(oylama, '50a')).toBeNull();
    expect(oyCoz(oylama, '50')).toBeNull();
    expect(oyCoz(oylama, '506')).toBeNull();
    expect(oyCoz(oylama, '501')).toEqual([5, 0, 1]);
  });

  it('tallies valid votes and sorts the results', () => {
    const t = oylariTopla(oylama, ['501', '300', 'bozuk', 7, '1']);
    expect(t).toEqual({ ortalamalar: [400, 0, 100], sayilar: [2, 0, 1] });
    expect(oylamaSonuclari(oylama)).toEqual([]);
    expect(oylamaSonuclari({ ...oylama, ortalamalar: [300, 0, 300], sayilar: [2, 0, 5] }).map((s) => [s.uid, s.ortalama, s.sayi])).toEqual([
      ['c', 3, 5], ['a', 3, 2], ['b', 0, 0],
    ]);
  });

  const e = (ek: Record<string, unknown> = {}) =>
    etkinlikOku({ aktif: true, biletli: true, biletler: ['bil'], roller: { juri: ['j'], sesci: ['s'], muzisyen: ['a'] }, oylama, ...ek });
  it.each([
    // event, uid, extra right, may vote
    [e(), 'bil', false, true],
    [e(), 'yok', false, false],
    [e(), 'yok', true, true],
    [e(), 's', false, true],
    [e(), 'a', true, false],
    [e({ biletli: false }), 'yok', false, true],
    [e({ kurallar: { puanlama: 'juri' } }), 'bil', true, false],
    [e({ kurallar: { puanlama: 'juri' } }), 'j', false, true],
    [e({ oylama: { ...oylama, acik: false } }), 'bil', false, false],
    [e(), '', true, false],
  ])('%#: %s may vote (extra %s): %s', (et, uid, ekstra, beklenen) => expect(oyVerebilir(et, uid, ekstra)).toBe(beklenen));
});
