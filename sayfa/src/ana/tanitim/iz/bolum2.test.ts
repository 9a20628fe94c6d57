import { expect, test } from 'vitest';
import { iskeletKur, iskeletKutusu } from '../../../copadam';
import { figurX, kareDegerleri, PozYumusatici, pozZamani, ZEMIN, zemineOturt } from './bolum2';

test('the feet stay on the ground line in every pose, lying and seated included', () => {
  for (let t = 52.6; t <= 123; t += 0.05) {
    const p = zemineOturt(pozZamani(t, t * 1.3, t > 100 ? 0.5 : 0).poz);
    expect(iskeletKutusu(iskeletKur(p)).alt, `t=${t}`).toBeCloseTo(ZEMIN, 6);
  }
});

test('every frame value is a function of time: going back gives the same frame', () => {
  for (const t of [55, 60, 63, 75, 95, 103, 110, 120]) {
    expect(pozZamani(t, 4)).toEqual(pozZamani(t, 4));
    expect(kareDegerleri(t)).toEqual(kareDegerleri(t));
  }
  expect([figurX(60), figurX(77), figurX(95), figurX(123)]).toEqual([0, 190, 512, 735]);
  expect(figurX(73.3)).toBeCloseTo(95, 9);
});

test('scrolling back from walk 3 to walk 1 moves the pose without a jump unless the story jumped', () => {
  const y = new PozYumusatici();
  let t = 100;
  let onceki = y.adim(zemineOturt(pozZamani(t, 0).poz), 1 / 60, true);
  for (let i = 0; i < 1800 && t > 72; i++) {
    t -= 1.2 / 60;
    const p = y.adim(zemineOturt(pozZamani(t, i / 60).poz), 1 / 60, false);
    expect(Math.abs(p.govdeEgim - onceki.govdeEgim)).toBeLessThan(0.08);
    onceki = p;
  }
  const hedef = zemineOturt(pozZamani(120, 0).poz);
  expect(y.adim(hedef, 1 / 60, true).govdeEgim).toBe(hedef.govdeEgim);
});

test('titles, drops and the fade follow the timeline', () => {
  expect(kareDegerleri(55).baslik).toBe(1);
  expect(kareDegerleri(58).baslik).toBe(0);
  expect(kareDegerleri(122).sonBaslik).toBe(1);
  expect(kareDegerleri(123).karartma).toBeCloseTo(0.85, 9);
  expect(kareDegerleri(57.4).damlalar[0].dusus).toBe(1);
  expect(kareDegerleri(56).damlalar[0].var).toBe(false);
});
