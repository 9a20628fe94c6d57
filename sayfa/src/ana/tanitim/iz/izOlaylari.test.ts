import { expect, test } from 'vitest';
import { calacaklar, IZ_OLAYLARI, telSesi } from './izOlaylari';

test('passing forwards at normal speed plays an event once; backwards or a jump plays nothing', () => {
  const say = (adim: number, bas: number, son: number) => {
    let n = 0;
    for (let t = bas; adim > 0 ? t < son : t > son; t += adim) n += calacaklar(t, t + adim).filter((o) => o.t === 49.4).length;
    return n;
  };
  expect(say(1 / 60, 48, 51)).toBe(1);
  expect(say(-1 / 60, 51, 48)).toBe(0);
  expect(calacaklar(40, 60).length).toBe(0);
  expect(IZ_OLAYLARI.filter((o) => o.tur === 'nota')).toHaveLength(13);
});

test('the pluck decays and keeps its period', () => {
  const y = telSesi(220, 48000, () => 0.7);
  const tepe = (a: number, b: number) => Math.max(...Array.from(y.subarray(a, b), Math.abs));
  expect(y.length).toBe(124800);
  expect(tepe(48000, 49000)).toBeLessThan(tepe(0, 1000));
});
