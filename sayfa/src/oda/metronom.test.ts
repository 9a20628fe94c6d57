import { describe, expect, test } from 'vitest';
import {
  baslatKaydi,
  disCikisDurumu,
  kayitCoz,
  kaymaHesapla,
  liderTelafisi,
  modKaydi,
  olcumYumusat,
  penceredekiVuruslar,
  simdikiVurus,
  tapTempo,
  vurusNo,
  yerelCoz,
  zamanlamaKaydi,
  type MetronomKaydi,
} from './metronom';
import { saatFarki } from './metronomSaati';

const kayit = (k: Partial<MetronomKaydi> = {}): MetronomKaydi => ({
  acik: true,
  bpm: 120,
  olcu: 4,
  baslangic: 10_000,
  mod: 'ayni',
  lider: '',
  degistiren: 'ali',
  at: 9_600,
  ...k,
});

describe('the record', () => {
  test.each<[string, unknown, boolean]>([
    ['a valid record', kayit(), true],
    ['lider mode with a leader', kayit({ mod: 'lider', lider: 'ayse' }), true],
    ['bpm at both bounds', [kayit({ bpm: 30 }), kayit({ bpm: 300 })], true],
    ['bpm 301', kayit({ bpm: 301 }), false],
    ['bpm 29.9', kayit({ bpm: 29.9 }), false],
    ['olcu 2.5', kayit({ olcu: 2.5 }), false],
    ['olcu 13', kayit({ olcu: 13 }), false],
    ['lider mode with an empty leader', kayit({ mod: 'lider', lider: '' }), false],
    ['a leader in ayni mode', kayit({ mod: 'ayni', lider: 'ayse' }), false],
    ['a leader of 129 characters', kayit({ mod: 'lider', lider: 'x'.repeat(129) }), false],
    ['an unknown mode', { ...kayit(), mod: 'hizli' }, false],
    ['no writer', kayit({ degistiren: '' }), false],
    ['a text start', { ...kayit(), baslangic: '10000' }, false],
    ['acik missing', { ...kayit(), acik: undefined }, false],
    ['not an object', 'metronom', false],
    ['null', null, false],
  ])('%s', (_ad, d, gecerli) => {
    for (const x of Array.isArray(d) ? d : [d]) expect(kayitCoz(x) !== null).toBe(gecerli);
  });

  test('a valid record keeps only its fields', () => {
    expect(kayitCoz({ ...kayit(), fazla: 1 })).toEqual(kayit());
  });
});

describe('beat arithmetic (120 bpm: 500 ms beats from 10 000)', () => {
  const k = kayit();
  test.each<[number, number]>([
    [0, 0],
    [10_000, 0],
    [10_001, 1],
    [10_500, 1],
    [10_500.0000001, 1], // rounding noise on a beat is that beat
    [10_500.1, 2],
    [12_000, 4],
  ])('beat index at %d is %d', (t, n) => expect(vurusNo(k, t)).toBe(n));

  test.each<[string, number, number, number, [number, number, number][]]>([
    ['before beat 0', 9_000, 10_600, 0, [[0, 10_000, 0], [1, 10_500, 1]]],
    ['a window ending on a beat leaves it out', 10_500, 11_500, 0, [[1, 10_500, 1], [2, 11_000, 2]]],
    ['across a bar line', 11_400, 12_100, 0, [[3, 11_500, 3], [4, 12_000, 0]]],
    ['shifted 80 ms later', 10_500, 11_000, 80, [[1, 10_580, 1]]],
    ['shifted earlier: a beat shifted before the window is gone', 10_400, 10_900, -120, [[2, 10_880, 2]]],
  ])('%s', (_ad, bas, son, kayma, beklenen) => {
    expect(penceredekiVuruslar(k, bas, son, kayma).map((v) => [v.no, v.zaman, v.olcudeki])).toEqual(beklenen);
  });

  test('at most 64 beats in one window', () => {
    expect(penceredekiVuruslar(kayit({ bpm: 300 }), 0, 1e9, 0)).toHaveLength(64);
  });

  test.each<[string, MetronomKaydi | null, number, number, ReturnType<typeof simdikiVurus>]>([
    ['stopped', kayit({ acik: false }), 11_000, 0, null],
    ['no record', null, 11_000, 0, null],
    ['before beat 0', kayit(), 9_999, 0, null],
    ['on beat 0', kayit(), 10_000, 0, { no: 0, olcudeki: 0, faz: 0 }],
    ['a quarter into beat 5', kayit(), 12_625, 0, { no: 5, olcudeki: 1, faz: 0.25 }],
    ['the shift moves the display', kayit(), 12_625, 125, { no: 5, olcudeki: 1, faz: 0 }],
  ])('current beat: %s', (_ad, k, t, kayma, b) => expect(simdikiVurus(k, t, kayma)).toEqual(b));
});

describe('writes', () => {
  test('start bounds the values and starts 400 ms ahead, keeping the mode', () => {
    const o = kayit({ acik: false, mod: 'lider', lider: 'ayse' });
    expect(baslatKaydi(o, 333.33, 2.6, 20_000.4, 'veli')).toEqual({
      acik: true,
      bpm: 300,
      olcu: 3,
      baslangic: 20_400,
      mod: 'lider',
      lider: 'ayse',
      degistiren: 'veli',
      at: 20_000.4,
    });
    expect(baslatKaydi(null, 97.26, 0, 0, 'veli')).toMatchObject({ bpm: 97.3, olcu: 1, mod: 'ayni', lider: '' });
  });

  // 120 bpm, 4/4 from 10 000: at 10 700 the next beat is beat 2 (the third) at 11 000.
  test.each<[string, number, number, number, number]>([
    ['90 bpm keeps the next beat third in its bar', 90, 4, 2, 11_000],
    ['3 beats per bar makes the next beat the first', 120, 3, 0, 11_000],
    ['3/4 at 90 bpm: first beat, then the new tempo', 90, 3, 0, 11_000],
  ])('%s', (_ad, bpm, olcu, yer, zaman) => {
    const y = zamanlamaKaydi(kayit(), bpm, olcu, 10_700, 'veli');
    const n = vurusNo(y, 10_701);
    expect(n % y.olcu).toBe(yer);
    expect(y.baslangic + n * (60_000 / bpm)).toBeCloseTo(zaman, 6);
    expect(penceredekiVuruslar(y, 11_001, 1e9, 0)[0].zaman).toBeCloseTo(zaman + 60_000 / bpm, 6);
  });

  test('while stopped only the values change', () => {
    expect(zamanlamaKaydi(kayit({ acik: false }), 90, 3, 50_000, 'veli')).toEqual(
      kayit({ acik: false, bpm: 90, olcu: 3, degistiren: 'veli', at: 50_000 }),
    );
  });

  test.each<[string, MetronomKaydi | null, 'ayni' | 'lider', string | undefined, Partial<MetronomKaydi>]>([
    ['lider without a name leads oneself', kayit(), 'lider', undefined, { mod: 'lider', lider: 'veli', acik: true }],
    ['lider with a name', kayit(), 'lider', 'ayse', { mod: 'lider', lider: 'ayse' }],
    ['back to ayni clears the leader', kayit({ mod: 'lider', lider: 'ayse' }), 'ayni', 'ayse', { mod: 'ayni', lider: '' }],
    ['no record: a stopped 120/4 starting 400 ms ahead', null, 'lider', 'ayse', { acik: false, bpm: 120, olcu: 4, baslangic: 1_400 }],
  ])('mode: %s', (_ad, o, mod, lider, b) => {
    const y = modKaydi(o, mod, lider, 1_000, 'veli');
    expect(y).toMatchObject({ ...b, degistiren: 'veli', at: 1_000 });
    expect(kayitCoz(y)).not.toBeNull();
  });
});

describe('the own shift', () => {
  test.each<[string, { rttMs: number; tamponMs: number } | null, number]>([
    ['RTT 60, buffer 30', { rttMs: 60, tamponMs: 30 }, 80],
    ['RTT 900 is capped', { rttMs: 900, tamponMs: 30 }, 400],
    ['no measurement', null, 0],
    ['no valid RTT', { rttMs: 0, tamponMs: 30 }, 0],
    ['RTT not a number', { rttMs: NaN, tamponMs: 30 }, 0],
  ])('leader compensation: %s', (_ad, o, b) => expect(liderTelafisi(o)).toBe(b));

  test.each<[string, MetronomKaydi, unknown, number, number]>([
    ['a follower adds the compensation to the fine-tune', kayit({ mod: 'lider', lider: 'ayse' }), 15, 80, 95],
    ['the leader itself does not', kayit({ mod: 'lider', lider: 'veli' }), 15, 80, 15],
    ['ayni mode does not', kayit(), -20, 80, -20],
    ['fine-tune is bounded', kayit(), 400, 0, 150],
    ['fine-tune not a number is 0', kayit(), 'x', 0, 0],
  ])('%s', (_ad, k, ince, telafi, b) => expect(kaymaHesapla(k, 'veli', ince, telafi)).toBe(b));

  test('the measurement is smoothed 0.7 old + 0.3 new', () => {
    const a = olcumYumusat(null, { rttMs: 100, tamponMs: 20 });
    expect(olcumYumusat(a, { rttMs: 200, tamponMs: 40 })).toEqual({ rttMs: 130, tamponMs: 26 });
  });
});

describe('clock samples', () => {
  test.each<[string, { gonderim: number; alim: number; sunucu: number }[], ReturnType<typeof saatFarki>]>([
    [
      'the 20 ms round trip wins over the 80 ms one',
      [
        { gonderim: 1_000, alim: 1_080, sunucu: 6_000 },
        { gonderim: 2_000, alim: 2_020, sunucu: 7_013 },
      ],
      { fark: 5_003, belirsizlik: 10 },
    ],
    ['a sample received before it was sent is ignored', [{ gonderim: 10, alim: 5, sunucu: 100 }], null],
    ['none', [], null],
  ])('%s', (_ad, o, b) => expect(saatFarki(o)).toEqual(b));
});

describe('tap tempo', () => {
  test.each<[string, number[], number | null]>([
    ['four taps 500 ms apart', [0, 500, 1000, 1500], 120],
    ['three taps are enough', [0, 400, 800], 150],
    ['two are not', [0, 500], null],
    ['an interval of 2 500 ms among them', [0, 500, 3000, 3500], null],
    ['only the last 8 count', [0, 5000, 5500, 6000, 6500, 7000, 7500, 8000, 8500], 120],
    ['a repeated time', [0, 500, 500, 1000], null],
    ['2 000 ms apart is 30 bpm', [0, 2000, 4000, 6000], 30],
    ['faster than 300 bpm', [0, 150, 300, 450], null],
    ['uneven taps average', [0, 480, 1000, 1500], 120],
    ['non-numbers are skipped', [0, NaN, 500, 1000], 120],
  ])('%s', (_ad, t, b) => expect(tapTempo(t)).toBe(b));
});

describe('local preferences and the external output', () => {
  test.each<[string, unknown, object]>([
    ['absent', undefined, { ses: 0.8, sessiz: false, inceAyar: 0 }],
    ['valid', { ses: 1.5, sessiz: true, inceAyar: -150 }, { ses: 1.5, sessiz: true, inceAyar: -150 }],
    ['out of range values are ignored', { ses: 1.6, sessiz: 'evet', inceAyar: 151 }, { ses: 0.8, sessiz: false, inceAyar: 0 }],
  ])('%s', (_ad, d, b) => expect(yerelCoz(d)).toEqual(b));

  test('a bad change keeps the current value', () => {
    expect(yerelCoz({ ses: -1 }, { ses: 1.2, sessiz: true, inceAyar: 5 })).toEqual({ ses: 1.2, sessiz: true, inceAyar: 5 });
  });

  test.each<[string, MetronomKaydi | null, boolean, boolean, object]>([
    ['running', kayit(), true, false, { acik: true, bpm: 120, olcu: 4, baslangic: 10_000 }],
    ['silenced here', kayit(), true, true, { acik: false }],
    ['no room', kayit(), false, false, { acik: false }],
    ['no record: the defaults', null, true, false, { acik: false, bpm: 120, olcu: 4, baslangic: 0 }],
  ])('external output: %s', (_ad, k, oda, sessiz, b) => {
    const d = disCikisDurumu(k, oda, { ses: 0.5, sessiz, inceAyar: 0 }, 12.345, -3.21);
    expect(d).toMatchObject({ ...b, fark: 12.3, kayma: -3.2, ses: 0.5 });
  });
});
