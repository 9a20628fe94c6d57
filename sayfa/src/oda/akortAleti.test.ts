import { describe, expect, test } from 'vitest';
import { AkortIzleyici, akortMetni, CERCEVE, ibreKonumu, ibreRengi, notaBul, perdeBul } from './akortAleti';

const SR = 48_000;
const ton = (hz: number, genlik = 0.5, sr = SR) => {
  const x = new Float32Array(CERCEVE);
  for (let i = 0; i < x.length; i++) x[i] = genlik * Math.sin((2 * Math.PI * hz * i) / sr);
  return x;
};
// A fixed-seed LCG so the noise frame is the same on every run.
const gurultu = () => {
  let s = 12_345;
  return Float32Array.from({ length: CERCEVE }, () => ((s = (s * 1_103_515_245 + 12_345) % 2 ** 31) / 2 ** 30) - 1);
};
const sentFarki = (a: number, b: number) => 1200 * Math.log2(a / b);

describe('pitch of synthetic tones', () => {
  test.each([
    [440, 'A', 4, SR],
    [440, 'A', 4, 44_100],
    [65.41, 'C', 2, SR],
    [61.74, 'B', 1, SR],
    [246.94, 'B', 3, SR],
    [261.63, 'C', 4, SR],
    // Near the top the first peak must sit strictly inside the lag range, so A6 is the highest edge tested.
    [1_760, 'A', 6, SR],
  ])('%f Hz → %s%d at %d Hz', (hz, ad, oktav, sr) => {
    const f = perdeBul(ton(hz, 0.5, sr), sr);
    expect(f).not.toBeNull();
    expect(Math.abs(sentFarki(f!, hz))).toBeLessThanOrEqual(1);
    expect(notaBul(f!)).toMatchObject({ ad, oktav });
  });

  test('a tone with overtones is named by its fundamental', () => {
    const x = ton(110);
    const h = ton(220, 0.3);
    const f = perdeBul(x.map((v, i) => v + h[i]), SR);
    expect(notaBul(f!)).toMatchObject({ ad: 'A', oktav: 2 });
  });

  test.each([
    ['silence', new Float32Array(CERCEVE)],
    ['a hum below the range (50 Hz)', ton(50)],
    ['noise', gurultu()],
    ['a frame too short for the lowest lag', ton(440).slice(0, 500)],
  ])('%s gives no pitch', (_, x) => {
    expect(perdeBul(x, SR)).toBeNull();
  });
});

test('note naming at the range and octave edges', () => {
  expect(notaBul(440)).toMatchObject({ ad: 'A', oktav: 4, sent: 0 });
  expect(notaBul(59.9)).toBeNull();
  expect(notaBul(2_000.1)).toBeNull();
  // B3 +49 cents stays B3; +51 rounds up into the next octave's C.
  expect(notaBul(246.94 * 2 ** (49 / 1200))).toMatchObject({ ad: 'B', oktav: 3 });
  expect(notaBul(246.94 * 2 ** (51 / 1200))).toMatchObject({ ad: 'C', oktav: 4 });
  expect(notaBul(446)!.sent).toBeCloseTo(23.4, 0);
});

test('display texts and needle', () => {
  expect([akortMetni(0), akortMetni(-5), akortMetni(23), akortMetni(-12)]).toEqual([
    'Akortlu',
    'Akortlu',
    'Tiz — gerginliği azalt +23 sent',
    'Pes — gerginliği artır -12 sent',
  ]);
  expect([ibreKonumu(-80), ibreKonumu(0), ibreKonumu(23)]).toEqual([0, 50, 73]);
  expect([ibreRengi(5), ibreRengi(-15), ibreRengi(16)]).toEqual(['yesil', 'sari', 'kirmizi']);
});

describe('running tuner', () => {
  test('440 Hz reads A, 440.0 Hz, in tune; 446 Hz reads sharp; silence keeps the last reading', () => {
    const a = new AkortIzleyici();
    expect(a.okuma.nota).toBe('-');
    expect(a.cerceve(ton(440), SR, 0)).toEqual({ nota: 'A', hz: 440, sent: 0, akortlu: true });
    expect(a.cerceve(new Float32Array(CERCEVE), SR, 100)).toBeNull();
    expect(a.okuma.nota).toBe('A');
    // Same note: the needle eases towards +23 instead of jumping.
    const r = a.cerceve(ton(446), SR, 200)!;
    expect(r.sent).toBeGreaterThan(0);
    expect(r.sent).toBeLessThan(23);
    for (let t = 300; t < 3_000; t += 100) a.cerceve(ton(446), SR, t);
    expect(a.okuma).toMatchObject({ nota: 'A', sent: 23, akortlu: false });
  });

  test('a new note jumps the needle and updates come at most every 50 ms', () => {
    const a = new AkortIzleyici();
    a.cerceve(ton(440), SR, 0);
    expect(a.cerceve(ton(246.94 * 2 ** (30 / 1200)), SR, 20)).toBeNull();
    expect(a.cerceve(ton(246.94 * 2 ** (30 / 1200)), SR, 60)).toMatchObject({ nota: 'B', sent: 30 });
  });
});
