import { describe, expect, test } from 'vitest';
import { mikserDengesi, olcumEkle, yeniOlcum } from './mikserDengesi';

// a peer level (0..100) that is exactly `db` dB
const seviye = (db: number) => 100 * 10 ** (db / 20);
// a window whose peers average the given dB over `kez` samples
const olcumle = (dbler: Record<string, number>, kez = 12) => ({
  toplam: Object.fromEntries(Object.entries(dbler).map(([k, d]) => [k, d * kez])),
  sayi: Object.fromEntries(Object.keys(dbler).map((k) => [k, kez])),
});

describe('mixer offer', () => {
  test('three peers at -10, -15 and -30 dB: the loud one down to 0.56, the quiet one up to the clamp of 2', () => {
    const o = mikserDengesi(olcumle({ a: -10, b: -15, c: -30 }), {}, []);
    expect(o?.farkDb).toBeCloseTo(20);
    expect(o?.kazanclar).toEqual({ a: 0.56, c: 2 });
  });

  test('the window: quiet moments, too few samples, muted peers and a small spread give nothing', () => {
    const o = yeniOlcum();
    for (let i = 0; i < 11; i++) olcumEkle(o, { a: seviye(-6), b: seviye(-20), c: 5.9 }); // c below 6: not counted
    expect(o.sayi).toEqual({ a: 11, b: 11 });
    expect(o.toplam.a / 11).toBeCloseTo(-6);
    expect(mikserDengesi(o, {}, [])).toBeNull();
    olcumEkle(o, { a: seviye(-6), b: seviye(-20) });
    expect(mikserDengesi(o, {}, [])).toEqual({ farkDb: expect.closeTo(14), kazanclar: { a: 0.45, b: 2 } });
    expect(mikserDengesi(o, {}, ['b'])).toBeNull();
    expect(mikserDengesi(olcumle({ a: -10, b: -30 }, 11), {}, [])).toBeNull();
    expect(mikserDengesi(olcumle({ a: -10, b: -21.9 }), {}, [])).toBeNull();
  });

  test('current gains count toward the level; a gain at its clamp or of zero is left out; the low clamp is 0.2', () => {
    // b at -30 dB already at gain 2 (+6 dB): -24 against -10, median -17; b stays at its clamp
    expect(mikserDengesi(olcumle({ a: -10, b: -30 }), { b: 2 }, [])?.kazanclar).toEqual({ a: 0.45 });
    expect(mikserDengesi(olcumle({ a: -10, b: -30, c: -31 }), { a: 0 }, [])).toBeNull();
    expect(mikserDengesi(olcumle({ a: 0, b: -40, c: -40 }), {}, [])?.kazanclar).toEqual({ a: 0.2 });
  });
});
