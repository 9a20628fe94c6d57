import { describe, expect, it } from 'vitest';
import { dilIpucu, enerjiZarfi, eslestir, gurultuMu, hizala, kelimeAnahtari, sikilastir, sozKelimeleri, type DuyulanBolum } from './hizalama';

const bolum = (...k: [string, number, number][]): DuyulanBolum => ({ kelimeler: k.map(([metin, bas, bit]) => ({ metin, bas, bit })) });
const zamanlar = (r: ReturnType<typeof hizala>) => r.satirlar.map((s) => s.kelimeler.map((k) => [k.metin, k.bas, k.bit, k.kesin]));

describe('word keys and lyric words', () => {
  it.each([
    ['Dünya,', 'dunya'],
    ['IŞIK', 'isik'],
    ['İyi!', 'iyi'],
    ['Café', 'cafe'],
    ['—', ''],
    ['şarkı42', 'sarki42'],
  ])('%s → %s', (m, k) => expect(kelimeAnahtari(m)).toBe(k));

  it('skips section marks and pieces without letters, numbering lines that have words', () => {
    expect(sozKelimeleri('[Nakarat]\n bir - iki\n(x2)\n\nüç').map((k) => [k.satir, k.metin])).toEqual([
      [0, 'bir'],
      [0, 'iki'],
      [1, 'üç'],
    ]);
  });

  it.each([
    ['Işık', 'tr'],
    ['Hello world', 'auto'],
  ])('language hint of %s', (m, d) => expect(dilIpucu(m)).toBe(d));
});

describe('matching', () => {
  // as Python's difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes()
  it.each([
    ['a b x c d', 'a b c d', [['equal', 0, 2, 0, 2], ['delete', 2, 3, 2, 2], ['equal', 3, 5, 2, 4]]],
    ['q a b c', 'a b c z', [['delete', 0, 1, 0, 0], ['equal', 1, 4, 0, 3], ['insert', 4, 4, 3, 4]]],
    ['a b c d e', 'x b y d', [['replace', 0, 1, 0, 1], ['equal', 1, 2, 1, 2], ['replace', 2, 3, 2, 3], ['equal', 3, 4, 3, 4], ['delete', 4, 5, 4, 4]]],
    ['a a b', 'a b b', [['delete', 0, 1, 0, 0], ['equal', 1, 3, 0, 2], ['insert', 3, 3, 2, 3]]],
    ['', 'a', [['insert', 0, 0, 0, 1]]],
    ['x y', 'a b c', [['replace', 0, 2, 0, 3]]],
  ])('%j ~ %j', (a, b, islemler) => expect(eslestir(a.split(' ').filter(Boolean), b.split(' ').filter(Boolean))).toEqual(islemler));
});

describe('heard words', () => {
  it.each([
    [bolum(['Altyazı M.K.', 1, 2]), true],
    [bolum(['abone olmayı', 1, 2], ['unutmayın', 2, 3]), true],
    [bolum(['♪♪', 1, 2]), true],
    [bolum(['a', 1, 1.05], ['b', 2, 2.05], ['c', 3, 4]), true],
    [bolum(['merhaba', 1, 2]), false],
    [{ kelimeler: [] }, true],
  ])('noise %#', (b, gurultu) => expect(gurultuMu(b)).toBe(gurultu));

  it('narrows an over-long word to the loud run of the vocal, or to its limit without one', () => {
    const zarf = new Float32Array(1000).fill(0.001);
    zarf.fill(1, 300, 360); // loud 3.0–3.6 s
    expect(sikilastir({ metin: 'la', bas: 2, bit: 6 }, zarf)).toEqual({ bas: 2.95, bit: expect.closeTo(3.7, 6) });
    expect(sikilastir({ metin: 'la', bas: 2, bit: 6 }, null)).toEqual({ bas: 2, bit: 3.3 });
    expect(sikilastir({ metin: 'la', bas: 2, bit: 2.01 }, null)).toEqual({ bas: 2, bit: 2.05 });
    expect(enerjiZarfi(new Float32Array(159))).toBeNull();
    expect(Array.from(enerjiZarfi(new Float32Array(320).fill(0.5))!)).toEqual([0.5, 0.5]);
  });
});

describe('aligning', () => {
  it('matches "Merhaba dünya" heard as "merhaba dunya" exactly', () => {
    const r = hizala([bolum(['merhaba', 1, 1.5], ['dunya', 1.5, 2])], 'Merhaba dünya', 10, null, 'tr');
    expect(r).toEqual({
      dil: 'tr',
      sure: 10,
      satirlar: [{ bas: 1, bit: 2, kelimeler: [{ bas: 1, bit: 1.5, metin: 'Merhaba', kesin: true }, { bas: 1.5, bit: 2, metin: 'dünya', kesin: true }] }],
    });
  });

  it('places a missing line in the gap from estimated lengths, starting a new line a little after the last', () => {
    const r = hizala([bolum(['bir', 1, 1.5], ['iki', 1.5, 2]), bolum(['dort', 10, 10.5])], 'bir iki\nuc\ndort', 20, null);
    expect(zamanlar(r)[1]).toEqual([['uc', 2.25, 2.5, false]]);
  });

  it('splits the missing words over the gap by their letters when it is too short', () => {
    const r = hizala([bolum(['bir', 1, 1.5]), bolum(['dort', 2, 2.5])], 'bir\niki uc\ndort', 20, null);
    expect(zamanlar(r)[1]).toEqual([
      ['iki', 1.5, 1.8, false],
      ['uc', 1.8, 2, false],
    ]);
  });

  it('times a replaced word one for one as an estimate, and drops noise', () => {
    const r = hizala([bolum(['Altyazı M.K.', 0, 1]), bolum(['bir', 1, 1.5], ['eki', 1.5, 2])], 'bir iki', 5, null);
    expect(zamanlar(r)).toEqual([[['bir', 1, 1.5, true], ['iki', 1.5, 2, false]]]);
  });

  it('spreads everything over the song when nothing matched, and takes the heard words as lines without lyrics', () => {
    expect(zamanlar(hizala([], 'aa bb', 4, null))).toEqual([[['aa', 0, 2, false], ['bb', 2, 4, false]]]);
    expect(zamanlar(hizala([bolum(['Selam', 1, 2], ['...', 2, 2.5])], '  ', 4, null))).toEqual([[['Selam', 1, 2, true]]]);
  });
});
