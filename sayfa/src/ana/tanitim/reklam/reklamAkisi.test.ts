import { expect, test } from 'vitest';
import { cubukDonusu, kepenkAlti, ReklamAkisi, SAHNELER } from './reklamAkisi';

test('in recording mode nothing waits for keys and the last scene ends the film', () => {
  const sahneler: number[] = [];
  const a = new ReklamAkisi(true, () => undefined, (n) => sahneler.push(n));
  let kare = 0;
  while (!a.bitti && kare < 10_000) {
    a.ilerle(1 / 60);
    kare++;
  }
  expect(a.bitti).toBe(true);
  expect(sahneler).toEqual([0, 1, 2, 3, 4, 5]);
  const toplam = SAHNELER.reduce((s, x) => s + x.sure + (x.bekler ? x.kayitBekleme ?? 2 : 0), 0);
  expect(kare / 60).toBeCloseTo(toplam, 0);
  a.ilerle(5);
  expect(a.bitti).toBe(true);
});

test('interactive: a waiting scene moves on only when asked', () => {
  const a = new ReklamAkisi(false, () => undefined);
  for (let i = 0; i < 600; i++) a.ilerle(1 / 60);
  expect([a.no, a.bekliyor]).toEqual([0, true]);
  a.devam();
  a.ilerle(1 / 60);
  expect(a.no).toBe(1);
});

test('the stamp at 4.6 s closes the shutter once, whatever the frame sizes', () => {
  for (const dt of [1 / 30, 1 / 60, 0.25, 0.013]) {
    let vurus = 0;
    let onceki = 0;
    const a = new ReklamAkisi(true, (no, t) => {
      if (no === 2 && onceki < 4.6 && t >= 4.6) vurus++;
      if (no === 2) onceki = t;
    }, () => undefined, 2);
    while (a.no === 2) a.ilerle(dt);
    expect(vurus, `dt ${dt}`).toBe(1);
  }
});

test('shutter path and slats', () => {
  expect(kepenkAlti(0)).toBeCloseTo(14, 6);
  expect(kepenkAlti(4.6)).toBe(516);
  expect(kepenkAlti(9)).toBe(516);
  expect(kepenkAlti(3.12)).toBeCloseTo(368, 6);
  expect([cubukDonusu(0, 0), cubukDonusu(0, 1), cubukDonusu(42, 0.5)]).toEqual([0, 1, 0]);
});
