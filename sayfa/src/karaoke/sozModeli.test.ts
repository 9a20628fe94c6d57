import { describe, expect, it } from 'vitest';
import {
  dokunarakZamanla,
  duzMetindenSatirlar,
  geriSayim,
  hepsiniKaydir,
  kayitliSatirlar,
  kelimeDolulugu,
  kelimeleriSil,
  kelimeMetniDuzenle,
  kelimeZamaniAyarla,
  kompaktOku,
  kompaktYaz,
  konumBul,
  lrcOku,
  lrcYaz,
  satirBaslariylaYerlestir,
  satirKaydir,
  seciliKelimeleriKaydir,
  sinirla,
  varsayilanUzunluk,
  zamanOku,
  zamanYaz,
  type Satir,
} from './sozModeli';

// "a b | c d" → two lines; each word [bas, bit] from the list in order
function satirlar(yapi: string, zamanlar: [number, number][] = [], kesin = true): Satir[] {
  let i = 0;
  return yapi.split('|').map((parca) => {
    const kelimeler = parca
      .trim()
      .split(/\s+/)
      .map((metin) => {
        const [bas, bit] = zamanlar[i++] ?? [0, 0];
        return { bas, bit, metin, kesin };
      });
    return { bas: kelimeler[0]!.bas, bit: kelimeler[kelimeler.length - 1]!.bit, kelimeler };
  });
}
const zamanlar = (s: Satir[]) => s.flatMap((x) => x.kelimeler.map((k) => [k.bas, k.bit]));
const metinler = (s: Satir[]) => s.map((x) => x.kelimeler.map((k) => k.metin).join(' '));

describe('plain text', () => {
  it('drops section marks, empty lines and pieces without letters', () => {
    const s = duzMetindenSatirlar('[Chorus]\r\nBir iki  üç\n\n(x2)\n - - \n (söz) devam\n' + 'x'.repeat(60));
    expect(metinler(s)).toEqual(['Bir iki üç', '(söz) devam', 'x'.repeat(48)]);
    expect(s[0]!.kelimeler.every((k) => !k.kesin && k.bit === 0)).toBe(true);
  });

  it('stops at 400 lines', () => {
    expect(duzMetindenSatirlar('la\n'.repeat(500))).toHaveLength(400);
  });

  it.each([
    ['an indented section mark', '  [Nakarat]  \nla', ['la']],
    ['a line that only ends in a bracket', 'sevdim seni (x2)\nbir [iki]', ['sevdim seni (x2)', 'bir [iki]']],
    ['a line that only starts with one', '(ah) gel', ['(ah) gel']],
  ])('%s', (_ad, metin, beklenen) => expect(metinler(duzMetindenSatirlar(metin))).toEqual(beklenen));

  it('a line without words keeps its own bounds', () => {
    const bos = { bas: 3, bit: 4, kelimeler: [] };
    expect(sinirla(bos)).toBe(bos);
  });

  it.each([
    ['a', 0.25],
    ['abcd', 0.38],
    ['çok-uzun-kelime-burada', 0.8],
    ['!!', 0.25],
  ])('default length of %s is %f', (metin, sn) => expect(varsayilanUzunluk(metin)).toBeCloseTo(sn, 6));
});

describe('placing lines from their starts', () => {
  it('fills up to the next start, the song end or 8 s, and leaves lines without a start', () => {
    const s = duzMetindenSatirlar('ab abcd\nx\ny\nz');
    const y = satirBaslariylaYerlestir(s, [10, 12, undefined, 100], 104);
    expect(zamanlar(y)).toEqual([
      [10, 10.617],
      [10.617, 11.85],
      [12, 20],
      [0, 0],
      [100, 104],
    ]);
    expect(y[0]!.kelimeler.every((k) => !k.kesin)).toBe(true);
    expect(s[0]!.kelimeler[0]!.bit).toBe(0); // input untouched
    // a start right behind the next gives at least 0.2 s; without the song's length the last runs 8 s
    expect(zamanlar(satirBaslariylaYerlestir(duzMetindenSatirlar('a\nb'), [5, 5.1]))).toEqual([[5, 5.2], [5.1, 13.1]]);
  });

  it('takes a start that is not a number as missing', () => {
    const y = satirBaslariylaYerlestir(duzMetindenSatirlar('a\nb\nc'), [NaN, 2, NaN, 9], 30);
    expect(zamanlar(y)).toEqual([[0, 0], [2, 10], [0, 0]]);
  });
});

describe('setting a word', () => {
  const s = satirlar('a b c | d', [
    [1, 2],
    [2, 3],
    [4, 5],
    [8, 9],
  ]);
  it.each([
    ['inside its own span', 1, 2.2, 2.8, [2.2, 2.8]],
    ['reversed', 1, 2.8, 2.2, [2.2, 2.8]],
    ['into the previous word', 1, 1.5, 2.5, [2, 2.5]],
    ['into the next word', 1, 2.5, 4.5, [2.5, 4]],
    ['too short, widened', 1, 2.5, 2.51, [2.5, 2.55]],
    ['too short at the upper bound', 1, 3.99, 4.2, [3.95, 4]],
    ['last word of a line bounded by the next line', 2, 4, 20, [4, 8]],
    ['last word bounded by the song', 3, 8.5, 30, [8.5, 10]],
  ])('%s', (_ad, i, a, b, beklenen) => {
    const [si, ki] = i < 3 ? [0, i] : [1, 0];
    const y = kelimeZamaniAyarla(s, si, ki, a, b, 10);
    const k = y[si]!.kelimeler[ki]!;
    expect([k.bas, k.bit]).toEqual(beklenen);
    expect(k.kesin).toBe(true);
    expect([y[si]!.bas, y[si]!.bit]).toEqual([y[si]!.kelimeler[0]!.bas, y[si]!.kelimeler.at(-1)!.bit]);
  });

  it('is bounded by the last word of the line before and the first of the line after, and leaves the other lines', () => {
    const iki = satirlar('a b | c d | e f', [[1, 2], [3, 4], [6, 7], [8, 9], [12, 13], [14, 15]]);
    expect(zamanlar(kelimeZamaniAyarla(iki, 1, 0, 0, 5))[2]).toEqual([4, 5]);
    const y = kelimeZamaniAyarla(iki, 1, 1, 10, 20);
    expect(zamanlar(y)[3]).toEqual([10, 12]);
    expect([y[0], y[2]]).toEqual([iki[0], iki[2]]);
    expect(y[0]).toBe(iki[0]);
  });

  it('without the song’s length the last word is free to move', () => {
    expect(zamanlar(kelimeZamaniAyarla(s, 1, 0, 20, 21))[3]).toEqual([20, 21]);
  });

  it('changes nothing when the word has no room', () => {
    const sikisik = satirlar('a b c', [
      [1, 2],
      [2, 2],
      [2, 3],
    ]);
    expect(kelimeZamaniAyarla(sikisik, 0, 1, 0, 5)).toBe(sikisik);
  });
});

describe('editing and deleting', () => {
  const s = satirlar('a b | c', [
    [1, 2],
    [2, 3],
    [4, 5],
  ]);
  it.each([
    ['new text', 0, 1, '  yeni ', ['a yeni', 'c']],
    ['empty deletes the word', 0, 0, '  ', ['b', 'c']],
    ['empty deletes an emptied line', 1, 0, '', ['a b']],
  ])('%s', (_ad, si, ki, metin, beklenen) => expect(metinler(kelimeMetniDuzenle(s, si, ki, metin))).toEqual(beklenen));

  it('deletes a set of words and the lines they empty', () => {
    const y = kelimeleriSil(s, new Set(['0:0', '1:0']));
    expect(metinler(y)).toEqual(['b']);
    expect([y[0]!.bas, y[0]!.bit]).toEqual([2, 3]);
  });
});

describe('moving a line', () => {
  const s = satirlar('a | b | c', [
    [1, 2],
    [4, 5],
    [8, 9],
  ]);
  it.each([
    ['freely', 1, 1, [5, 6]],
    ['left past the previous end stops there', 1, -10, [2, 3]],
    ['right past the next start stops there', 1, 10, [7, 8]],
    ['last line stops at the song end', 2, 10, [9, 10]],
    ['first line stops at 0', 0, -5, [0, 1]],
  ])('%s', (_ad, si, d, beklenen) => {
    const y = satirKaydir(s, si, d, 10);
    expect([y[si]!.bas, y[si]!.bit]).toEqual(beklenen);
  });
  it('moves that line alone', () => {
    const y = satirKaydir(s, 1, 1, 10);
    expect([y[0], y[2]]).toEqual([s[0], s[2]]);
  });
  it('leaves everything when the line cannot move', () => {
    const bitisik = satirlar('a | b', [
      [1, 2],
      [2, 3],
    ]);
    expect(satirKaydir(bitisik, 1, -1)).toBe(bitisik);
    expect(satirKaydir(s, 1, 0)).toBe(s);
  });
});

describe('tap timing', () => {
  it('times the tapped words and lets the rest of the last line follow', () => {
    const s = duzMetindenSatirlar('once\nbir iki\nuc dort bes\nalti');
    const y = dokunarakZamanla(s, 1, [10, 11, 12, 14]);
    expect(zamanlar(y).slice(1)).toEqual([
      [10, 10.98],
      [11, 11.9],
      [12, 13.98],
      [14, 14.38],
      [14.38, 14.69],
      [0, 0],
    ]);
    expect(y[2]!.kelimeler.map((k) => k.kesin)).toEqual([true, true, false]);
    expect(y[0]).toBe(s[0]);
  });

  it('caps a word before the next line at 1.5 s and the last tap at 1 s, all within the song', () => {
    const s = duzMetindenSatirlar('a\nb');
    expect(zamanlar(dokunarakZamanla(s, 0, [1, 5]))).toEqual([
      [1, 2.5],
      [5, 6],
    ]);
    expect(zamanlar(dokunarakZamanla(s, 0, [1, 5], 5.5))[1]).toEqual([5, 5.5]);
    expect(zamanlar(dokunarakZamanla(s, 0, [1, 1.01]))[0]).toEqual([1, 1.05]);
  });

  it.each([
    ['followed by a word of its line: its estimated length', [1], [[1, 1.25], [1.25, 1.5]]],
    ['the last of its line: 1 s', [1, 2], [[1, 1.98], [2, 3]]],
  ])('the last tapped word, %s', (_ad, dokunuslar, beklenen) => {
    expect(zamanlar(dokunarakZamanla(duzMetindenSatirlar('a b'), 0, dokunuslar))).toEqual(beklenen);
  });
});

describe('moving selected words', () => {
  const s = satirlar('a b c d', [
    [1, 2],
    [3, 4],
    [5, 6],
    [8, 9],
  ]);
  it.each([
    ['freely', ['0:1', '0:2'], 0.5, [[1, 2], [3.5, 4.5], [5.5, 6.5], [8, 9]]],
    ['stopped by the next unselected word', ['0:1', '0:2'], 5, [[1, 2], [5, 6], [7, 8], [8, 9]]],
    ['stopped by the previous unselected word', ['0:1'], -5, [[1, 2], [2, 3], [5, 6], [8, 9]]],
    ['stopped by the song end', ['0:3'], 5, [[1, 2], [3, 4], [5, 6], [9, 10]]],
    ['stopped at 0', ['0:0'], -5, [[0, 1], [3, 4], [5, 6], [8, 9]]],
  ])('%s', (_ad, secili, d, beklenen) => {
    expect(zamanlar(seciliKelimeleriKaydir(s, new Set(secili), d, 10))).toEqual(beklenen);
  });
  it('changes nothing without a selected timed word', () => {
    expect(seciliKelimeleriKaydir(s, new Set(['5:0']), 1)).toBe(s);
  });
  it('without the song’s length moves freely to the right; moved words become certain', () => {
    const y = seciliKelimeleriKaydir(satirlar('a b', [[1, 2], [3, 4]], false), new Set(['0:1']), 100);
    expect(zamanlar(y)).toEqual([[1, 2], [103, 104]]);
    expect(y[0]!.kelimeler.map((k) => k.kesin)).toEqual([false, true]);
  });
  it('an untimed word in between does not stop the move; the timed one before it does', () => {
    const y = seciliKelimeleriKaydir(satirlar('a x b', [[1, 2], [0, 0], [3, 4]]), new Set(['0:2']), -5, 10);
    expect(zamanlar(y)).toEqual([[1, 2], [0, 0], [2, 3]]);
  });
  it('a selection already overlapping both neighbours stays where it is', () => {
    const ust = satirlar('a b c', [[1, 3.5], [3, 4.5], [4, 5]]);
    expect(seciliKelimeleriKaydir(ust, new Set(['0:1']), 1, 10)).toBe(ust);
  });
});

it('shifts everything, never below 0, leaving untimed words untimed', () => {
  const s = [...satirlar('a b', [[1, 2], [3, 4]]), ...duzMetindenSatirlar('x')];
  expect(zamanlar(hepsiniKaydir(s, -1.5))).toEqual([
    [0, 0.5],
    [1.5, 2.5],
    [0, 0],
  ]);
  // two words under one tag in an LRC file have no length, and still move
  expect(zamanlar(hepsiniKaydir(lrcOku('[00:01.00]<00:01.00> a <00:02.00> b c'), 1))).toEqual([[2, 3], [3, 3], [3, 3.6]]);
});

describe('position and countdown', () => {
  const s = satirlar('a b | c', [
    [1, 2],
    [2, 2],
    [10, 11],
  ]);
  it.each([
    [0.5, { satir: 0, kelime: null, oran: 0 }],
    [1.5, { satir: 0, kelime: 0, oran: 0.5 }],
    [1.999, { satir: 0, kelime: 0, oran: 0.999 }],
    [5, { satir: 1, kelime: null, oran: 0 }],
    [10.25, { satir: 1, kelime: 0, oran: 0.25 }],
    [11, null],
  ])('at %f', (t, beklenen) => {
    const k = konumBul(s, t);
    if (beklenen === null) expect(k).toBeNull();
    else expect({ ...k!, oran: Number(k!.oran.toFixed(6)) }).toEqual(beklenen);
  });

  it.each([
    [3.5, 0.25],
    [4.5, 0.75],
  ])('inside a 2 s word at %f the share sung is %f', (t, oran) => {
    expect(konumBul(satirlar('a', [[3, 5]]), t)).toEqual({ satir: 0, kelime: 0, oran });
  });

  it.each([
    ['an earlier word of the line', 0, 0, 1],
    ['the word being sung', 0, 1, 0.3],
    ['a later word of the line', 0, 2, 0],
    ['a word of another line', 1, 0, 0],
  ])('fill of %s', (_ad, satir, kelime, dolu) => {
    expect(kelimeDolulugu({ satir: 0, kelime: 1, oran: 0.3 }, satir, kelime)).toBe(dolu);
    expect(kelimeDolulugu(null, satir, kelime)).toBe(0);
  });


  it('a word past all gives the word count and ratio 1; fill follows the position', () => {
    const bosluklu = satirlar('a b', [
      [1, 2],
      [3, 4],
    ]);
    const k = { satir: 0, kelime: 2, oran: 1 };
    expect(kelimeDolulugu(k, 0, 1)).toBe(1);
    expect(kelimeDolulugu({ satir: 0, kelime: 1, oran: 0.3 }, 0, 1)).toBe(0.3);
    expect(kelimeDolulugu({ satir: 0, kelime: 1, oran: 0.3 }, 0, 0)).toBe(1);
    expect(kelimeDolulugu({ satir: 0, kelime: null, oran: 0 }, 0, 0)).toBe(0);
    expect(konumBul(bosluklu, 2.5)).toEqual({ satir: 0, kelime: 1, oran: 0 });
  });

  it.each([
    [0.5, null], // gap before the first line is 1 s
    [1.5, null], // inside a line
    [4, { oran: 0.25, kalanSn: 6 }],
    [9.2, { oran: 0.9, kalanSn: 1 }],
    [10, null], // the line starts
    [10.5, null], // inside the line after the gap
    [12, null], // past the end
  ])('countdown at %f', (t, beklenen) => {
    const g = geriSayim(s, konumBul(s, t), t);
    if (beklenen === null) expect(g).toBeNull();
    else expect({ oran: Number(g!.oran.toFixed(6)), kalanSn: g!.kalanSn }).toEqual(beklenen);
  });
  it('a gap under 3 s has no countdown', () => {
    const yakin = satirlar('a | b', [
      [1, 2],
      [4.9, 5],
    ]);
    expect(geriSayim(yakin, konumBul(yakin, 3), 3)).toBeNull();
    const tam = satirlar('a | b', [[1, 2], [5, 6]]);
    expect(geriSayim(tam, konumBul(tam, 3.5), 3.5)).toEqual({ oran: 0.5, kalanSn: 2 });
  });
});

describe('time text', () => {
  it.each([
    ['1:05', 65],
    ['0:05.5', 5.5],
    ['0:05.05', 5.05],
    ['2:03:250', 123.25],
    ['12:00.123', 720.123],
    ['1:5', 65],
    ['  1:05 ', 65],
    ['x:05', null],
    ['0:05.1234', null],
  ])('reads %s', (m, t) => expect(zamanOku(m)).toBe(t));
  it.each([
    [0, '00:00.00'],
    [65.5, '01:05.50'],
    [59.999, '00:59.99'],
    [600.07, '10:00.07'],
  ])('writes %f', (t, m) => expect(zamanYaz(t)).toBe(m));
});

describe('LRC', () => {
  it('gives a line per time tag, sorted, skipping header tags', () => {
    const s = lrcOku('[ti:x]\n[01:30.00]Same line\n[00:12.00][01:30.00]Same line\n[00:20.00]Other', 200);
    expect(s.map((x) => x.bas)).toEqual([12, 20, 90, 90]);
    expect(metinler(s)).toEqual(['Same line', 'Other', 'Same line', 'Same line']);
    // placed from line starts: up to the next line less 0.15 s, the last up to 8 s
    expect(s[0]!.bit).toBe(19.85);
    expect(s[3]!.bit).toBe(98);
  });

  it('keeps lines of the same time in file order, reads indented lines and passes over lines without words', () => {
    const s = lrcOku('[00:05.00]bir\n  [00:05.00]iki\n[00:07.00]\n[00:08.00]<00:08.00>\n[00:09.00]üç', 60);
    expect(metinler(s)).toEqual(['bir', 'iki', 'üç']);
  });

  it('stops at 400 lines', () => {
    const lrc = Array.from({ length: 450 }, (_, i) => `[${zamanYaz(i)}]la`).join('\n');
    expect(lrcOku(lrc)).toHaveLength(400);
  });

  it('reads word tags as certain words', () => {
    const [s] = lrcOku('[00:01.00]<00:01.00> Bir <00:01.50> iki üç <00:03.00> dört');
    expect(s!.kelimeler).toEqual([
      { bas: 1, bit: 1.5, metin: 'Bir', kesin: true },
      { bas: 1.5, bit: 1.5, metin: 'iki', kesin: true },
      { bas: 1.5, bit: 3, metin: 'üç', kesin: true },
      { bas: 3, bit: 3.6, metin: 'dört', kesin: true },
    ]);
  });

  it('round trips in word mode and in line mode', () => {
    const s = satirlar(
      'Merhaba güzel dünya | ikinci satır',
      [
        [1.25, 1.8],
        [1.8, 2.4],
        [2.4, 3],
        [5.5, 6],
        [6, 6.6],
      ],
      true,
    );
    const lrc = lrcYaz(s, 'Şarkı [canlı]', true);
    expect(lrc.split('\n').slice(0, 3)).toEqual(['[ti:Şarkı canlı]', '[re:Quvana]', '[00:01.25] <00:01.25> Merhaba <00:01.80> güzel <00:02.40> dünya']);
    expect(lrc.endsWith('\n')).toBe(true);
    const geri = lrcOku(lrc);
    // the last word of a line cannot carry its end in LRC: it comes back 0.6 s long
    expect(zamanlar(geri)).toEqual([[1.25, 1.8], [1.8, 2.4], [2.4, 3], [5.5, 6], [6, 6.6]]);
    expect(lrcYaz(geri, 'Şarkı [canlı]', true)).toBe(lrc);
    const satirKipi = lrcYaz(s, undefined, false);
    expect(satirKipi).toBe('[ti:Karaoke]\n[re:Quvana]\n[00:01.25]Merhaba güzel dünya\n[00:05.50]ikinci satır\n');
    expect(metinler(lrcOku(satirKipi))).toEqual(metinler(s));
  });
});

describe('compact form', () => {
  const s = satirlar('a b | c', [
    [1, 1.5],
    [1.5, 2.0004],
    [3, 4],
  ]);
  it('round trips in whole milliseconds', () => {
    const m = kompaktYaz(s)!;
    expect(m).toBe('[[1000,2000,[[1000,1500,"a"],[1500,2000,"b"]]],[3000,4000,[[3000,4000,"c"]]]]');
    expect(zamanlar(kompaktOku(m))).toEqual([[1, 1.5], [1.5, 2], [3, 4]]);
  });
  it('has none when it would pass 60000 characters', () => {
    const uzun = duzMetindenSatirlar(Array.from({ length: 400 }, () => 'kelime'.repeat(8) + ' x'.repeat(10)).join('\n'));
    expect(kompaktYaz(uzun)).toBeNull();
  });
  it.each([
    ['not JSON', '[[1,2,', 0],
    ['not an array', '{"a":1}', 0],
    ['too long', ' '.repeat(60001), 0],
    ['bad entries skipped', '[[1,2],["a",2,[]],[5,6,[[5,6,"x"],[1,"2","y"],[7,8,9]]],[1,2,[]]]', 1],
    ['sorted by start', '[[5000,6000,[[5000,6000,"b"]]],[1000,2000,[[1000,2000,"a"]]]]', 2],
  ])('%s', (_ad, m, sayi) => {
    const y = kompaktOku(m);
    expect(y).toHaveLength(sayi);
    if (sayi === 2) expect(metinler(y)).toEqual(['a', 'b']);
  });
  it('reads a text of exactly 60000 characters and nothing longer', () => {
    const json = JSON.stringify([[1000, 2000, [[1000, 2000, 'a']]]]);
    expect(kompaktOku(json + ' '.repeat(60000 - json.length))).toHaveLength(1);
    expect(kompaktOku(json + ' '.repeat(60001 - json.length))).toEqual([]);
  });
  it('drops words past 4000', () => {
    const dizi = Array.from({ length: 50 }, (_, i) => [i * 1000, i * 1000 + 500, Array.from({ length: 100 }, () => [i * 1000, i * 1000 + 5, 'w'])]);
    const y = kompaktOku(JSON.stringify(dizi).slice(0, 60000).replace(/,[^,]*$/, '') + ']]]');
    expect(y.reduce((t, x) => t + x.kelimeler.length, 0)).toBeLessThanOrEqual(4000);
  });
});

it('reads stored lines back whatever their shape', () => {
  const y = kayitliSatirlar([
    { kelimeler: [{ bas: 1.0004, bit: 0.5, metin: ' a ', kesin: false }, { bas: 2, bit: 3, metin: '  ' }, { bas: '1', bit: 2, metin: 'x' }] },
    { kelimeler: [] },
    null,
    { kelimeler: [{ bas: 4, bit: 5, metin: 'b' }] },
  ]);
  expect(y).toEqual([
    { bas: 1, bit: 1, kelimeler: [{ bas: 1, bit: 1, metin: 'a', kesin: false }] },
    { bas: 4, bit: 5, kelimeler: [{ bas: 4, bit: 5, metin: 'b', kesin: true }] },
  ]);
  expect(kayitliSatirlar('x')).toEqual([]);
});

describe('edits that cannot apply leave the lyrics as they are; edits keep words inside the song', () => {
  const sozler = () => satirlar('a b | c d', [[1, 2], [2, 3], [5, 6], [6, 7]]);
  const SURE = 8;
  it.each([
    ['a word time of NaN', (s: Satir[]) => kelimeZamaniAyarla(s, 0, 0, NaN, 2)],
    ['a word end of Infinity', (s: Satir[]) => kelimeZamaniAyarla(s, 0, 0, 1, Infinity)],
    ['a word that is not there', (s: Satir[]) => kelimeZamaniAyarla(s, 5, 0, 1, 2)],
    ['a text edit of a word that is not there', (s: Satir[]) => kelimeMetniDuzenle(s, 0, 9, 'x')],
    ['a text edit in a line that is not there', (s: Satir[]) => kelimeMetniDuzenle(s, 9, 0, 'x')],
    ['a line moved by NaN', (s: Satir[]) => satirKaydir(s, 0, NaN)],
    ['a line moved by 0', (s: Satir[]) => satirKaydir(s, 0, 0)],
    ['a line that is not there moved', (s: Satir[]) => satirKaydir(s, 7, 1)],
    ['no taps', (s: Satir[]) => dokunarakZamanla(s, 0, [])],
    ['the selection moved by Infinity', (s: Satir[]) => seciliKelimeleriKaydir(s, new Set(['0:0']), Infinity)],
    ['nothing selected moved', (s: Satir[]) => seciliKelimeleriKaydir(s, new Set(), 1)],
    ['everything moved by NaN', (s: Satir[]) => hepsiniKaydir(s, NaN)],
    ['everything moved by 0', (s: Satir[]) => hepsiniKaydir(s, 0)],
  ])('%s', (_ad, f) => {
    const s = sozler();
    expect(f(s)).toBe(s);
  });

  const icinde = (s: Satir[]) => s.every((l) => l.kelimeler.every((k) => k.bas >= 0 && k.bit <= SURE + 1e-9 && k.bit >= k.bas));
  it.each([
    ['the last line moved far', (s: Satir[]) => satirKaydir(s, 1, 30, SURE)],
    ['the first line moved before the start', (s: Satir[]) => satirKaydir(s, 0, -30, SURE)],
    ['a word set past the end', (s: Satir[]) => kelimeZamaniAyarla(s, 1, 1, 7.5, 20, SURE)],
    ['taps past the end', (s: Satir[]) => dokunarakZamanla(s, 0, [1, 3, 7.9, 30], SURE)],
    ['the last word moved far', (s: Satir[]) => seciliKelimeleriKaydir(s, new Set(['1:1']), 30, SURE)],
  ])('with the song’s length: %s', (_ad, f) => {
    const sonuc = f(sozler());
    expect(icinde(sonuc)).toBe(true);
    expect(sonuc).not.toEqual(sozler());
  });
});

describe('lyrics from outside: malformed entries are passed over, the limits hold', () => {
  const k = (bas: number, bit: number, metin: string) => ({ bas, bit, metin, kesin: true });
  it('the compact form sent to a room', () => {
    const m = JSON.stringify([
      [0, 0, [[1000, 2000, 'a'], [2000, 'x', 'b'], [null, 3000, 'c'], [3000, 4000, 5], 'd', [Infinity, 1, 'e']]],
      'satir', [0, 'x', [[1, 2, 'f']]], [0, 0, 'g'], [0, 0, []], ['x', 0, [[1, 2, 'i']]], { 0: 0, 1: 0, 2: [[1, 2, 'j']] },
      [0, 0, [[500, 900, 'h']]],
    ]).replace(']]]]', '],[1e999,1,"k"],[1,1e999,"l"]]]]');
    expect(kompaktOku(m)).toEqual([
      { bas: 0.5, bit: 0.9, kelimeler: [k(0.5, 0.9, 'h')] },
      { bas: 1, bit: 2, kelimeler: [k(1, 2, 'a')] },
    ]);
    // a word that ends before it starts lasts no time
    expect(kompaktOku('[[0,0,[[5000,1000,"x"]]]]')).toEqual([{ bas: 5, bit: 5, kelimeler: [k(5, 5, 'x')] }]);
    expect([kompaktOku('{bozuk'), kompaktOku('{"a":1}'), kompaktOku(5 as never), kompaktOku(' '.repeat(60001) + '[]')]).toEqual([[], [], [], []]);
    const cok = JSON.stringify(Array.from({ length: 450 }, (_, i) => [0, 0, [[i * 10, i * 10 + 5, 'a']]]));
    expect(kompaktOku(cok)).toHaveLength(400);
    const kelimeler = JSON.stringify(Array.from({ length: 50 }, () => [0, 0, Array.from({ length: 90 }, () => [0, 1, 'w'])]));
    expect(kompaktOku(kelimeler).reduce((n, s) => n + s.kelimeler.length, 0)).toBe(4000);
  });

  it('a project’s stored lines', () => {
    expect(kayitliSatirlar([
      { kelimeler: [{ bas: 1, bit: 0.5, metin: ' a ' }, { bas: 'x', bit: 1, metin: 'b' }, { bas: 1, bit: NaN, metin: 'c' }, { bas: 2, bit: 3, metin: '  ' }, null, { bas: 2, bit: 3, metin: 'd', kesin: false }] },
      { kelimeler: 'yok' }, null, { kelimeler: [{ bas: 5, bit: 6 }] },
    ])).toEqual([{ bas: 1, bit: 3, kelimeler: [k(1, 1, 'a'), { ...k(2, 3, 'd'), kesin: false }] }]);
    expect([kayitliSatirlar(null), kayitliSatirlar({})]).toEqual([[], []]);
    expect(kayitliSatirlar(Array.from({ length: 450 }, (_, i) => ({ kelimeler: [{ bas: i, bit: i + 0.5, metin: 'a' }] })))).toHaveLength(400);
  });
});
