import { describe, expect, test } from 'vitest';
import {
  dinamikCikis, eqYanitiDb, EQ_NOKTALARI, frekanstanKonum, gecikmeVurulari, konumdanFrekans, noktaSurukle, yankiKuyrugu, yankiSuresi,
  type DegerOkuyucu,
} from './grafik';

const okuyucu = (v: Record<string, unknown>): DegerOkuyucu => (k) => v[k];
const DUZ = { lowcut_hz: 0, eq_bas_db: 0, eq_orta_db: 0, eq_tiz_db: 0 };

describe('effect graphs', () => {
  test.each([
    [20, 0],
    [632.455532, 0.5],
    [20_000, 1],
    [5, 0], // clamped to the axis
    [40_000, 1],
  ])('%f Hz sits at %f', (f, p) => expect(frekanstanKonum(f)).toBeCloseTo(p, 6));
  test.each([[-1, 20], [0.5, 632.455532], [2, 20_000]])('position %f is %f Hz', (p, f) => expect(konumdanFrekans(p)).toBeCloseTo(f, 3));

  test.each([
    ['flat', DUZ, [50, 1000, 15000], 0],
    ['high-pass at its cut-off', { ...DUZ, lowcut_hz: 100 }, [100], -3.01],
    ['peak at its centre', { ...DUZ, eq_orta_hz: 1000, eq_orta_q: 1, eq_orta_db: 6 }, [1000], 6],
    ['low shelf well below its corner', { ...DUZ, eq_bas_hz: 200, eq_bas_db: 9 }, [20], 9],
    ['low shelf at its corner: half the gain', { ...DUZ, eq_bas_hz: 200, eq_bas_db: 9 }, [200], 4.5],
    ['high shelf well above its corner', { ...DUZ, eq_tiz_hz: 3000, eq_tiz_db: -6 }, [18000], -6],
    ['high shelf at its corner', { ...DUZ, eq_tiz_hz: 3000, eq_tiz_db: -6 }, [3000], -3],
  ])('equaliser %s', (_ad, v, frekanslar, db) => {
    for (const f of frekanslar) expect(eqYanitiDb(okuyucu(v), f)).toBeCloseTo(db, 1);
  });

  test('a low cut below 20 Hz is no filter', () => {
    expect(eqYanitiDb(okuyucu({ ...DUZ, lowcut_hz: 19 }), 20)).toBeCloseTo(0, 3);
  });

  test.each([
    ['gate below threshold', { gate: true, komp: false, lim: false }, -55, -90],
    ['gate above threshold', { gate: true, komp: false, lim: false }, -30, -30],
    ['compressor 4:1 above −20 with 3 dB gain', { gate: false, komp: true, lim: false }, 0, -20 + 20 / 4 + 3],
    ['compressor below threshold adds its gain', { gate: false, komp: true, lim: false }, -40, -37],
    ['limiter ceiling', { gate: false, komp: false, lim: true }, -0.5, -1],
    ['all off', { gate: false, komp: false, lim: false }, -12, -12],
  ])('dynamics: %s', (_ad, gruplar, x, y) => {
    const v = okuyucu({ gate_esik_db: -50, komp_esik_db: -20, komp_oran: 4, komp_kazanc_db: 3, lim_tavan_db: -1 });
    expect(dinamikCikis(v, x, gruplar)).toBeCloseTo(y, 6);
  });

  test.each([
    [{ dly_ms: 20, dly_geri_besleme: 90, dly_mix: 100 }, 44],
    [{ dly_ms: 20, dly_geri_besleme: 0, dly_mix: 100 }, 1],
    [{ dly_ms: 20, dly_geri_besleme: 90, dly_mix: 0 }, 0],
    [{ dly_ms: 500, dly_geri_besleme: 95, dly_mix: 100 }, 4], // up to 2 s
    [{ dly_ms: 5, dly_geri_besleme: 95, dly_mix: 100 }, 64], // 20 ms floor, at most 64
  ])('delay %j shows %i taps', (v, n) => expect(gecikmeVurulari(okuyucu(v))).toHaveLength(n));

  test.each([
    [0, 0.4],
    [50, 0.4 * Math.sqrt(20)],
    [100, 8],
    [150, 8],
  ])('reverb size %i gives a %f s tail', (b, T) => expect(yankiSuresi(okuyucu({ rev_boyut: b }))).toBeCloseTo(T, 6));

  test('reverb tail starts at the mix and falls 60 dB over T', () => {
    const k = yankiKuyrugu(okuyucu({ rev_boyut: 0, rev_mix: 50 }), 5);
    expect(k[0]).toEqual([0, 0.5]);
    expect(k[1][1]).toBeCloseTo(0.5 * Math.pow(10, -3 / 0.4), 9);
  });

  test.each([
    ['lowcut', 2, 50, { lowcut_hz: 20 }],
    ['lowcut', 298, 50, { lowcut_hz: 400 }],
    ['bas', 2, 2, { eq_bas_hz: 30, eq_bas_db: 12 }],
    ['orta', 150, 55, { eq_orta_hz: 632, eq_orta_db: 0 }],
    ['tiz', 298, 108, { eq_tiz_hz: 18000, eq_tiz_db: -12 }],
    ['orta', 150, 46.5, { eq_orta_hz: 632, eq_orta_db: 2.5 }],
  ] as const)('dragging %s to (%f, %f)', (ad, x, y, b) => {
    expect(noktaSurukle(EQ_NOKTALARI.find((n) => n.ad === ad)!, x, y)).toEqual(b);
  });
});
