import { describe, expect, test } from 'vitest';
import { AkortIzleyici, akortMetni, CERCEVE, ibreKonumu, ibreRengi } from './akortAleti';

const SR = 48_000;
const ton = (hz: number, genlik = 0.5, sr = SR) => {
  const x = new Float32Array(CERCEVE);
  for (let i = 0; i < x.length; i++) x[i] = genlik * Math.sin((2 * Math.PI * hz * i) / sr);
  return x;
};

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
