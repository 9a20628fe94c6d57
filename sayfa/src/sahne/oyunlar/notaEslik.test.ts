import { describe, expect, test } from 'vitest';
import { planlanacakTikler, tikSesleri } from './notaEslik';
import { VURUS } from './notaYagmuru';

const yarim = VURUS / 2;
const ozet = (tik: number) =>
  tikSesleri(tik)
    .map((p) => (p.tur === 'gurultu' ? `g${p.hz}` : `${p.dalga}${p.hz}`))
    .join(' ');

describe('backing', () => {
  test.each([
    [1, 'g7000'], // off-beat: hi-hat only
    [0, 'g7000 g1800 triangle220'], // count-in: snare only
    [6, 'g7000 g1800 triangle220'],
    [8, 'g7000 sine140 sawtooth110 sine55'], // beat 4: kick and the first bar's bass
    [10, 'g7000 sine140 g1800 triangle220'], // beat 5: kick and snare, no bass
    [16, 'g7000 sine140 sawtooth87.31 sine43.655'], // beat 8 is the second bar
  ])('tick %i plays %s', (tik, beklenen) => {
    expect(ozet(tik)).toBe(beklenen);
  });

  test('the bass lasts 1.8 beats', () => {
    const bas = tikSesleri(8).find((p) => p.tur === 'ton' && p.dalga === 'sawtooth');
    expect(bas?.sure).toBeCloseTo(1.8 * VURUS);
  });

  test('ticks are planned 0.3 s ahead, on the half-beat grid, once', () => {
    const p = planlanacakTikler(10, 10, -1, 60);
    expect(p.map((t) => t.tik)).toEqual([0, 1]);
    expect(p[1].zaman).toBeCloseTo(10 + yarim);
    expect(planlanacakTikler(10, 10.2, 1, 60).map((t) => t.tik)).toEqual([2]);
  });

  test('ticks more than 0.05 s late are skipped, not played late', () => {
    const p = planlanacakTikler(10, 10 + 4 * yarim + 0.06, -1, 60);
    expect(p[0].tik).toBe(5);
  });

  test('nothing is planned from the song end on', () => {
    expect(planlanacakTikler(0, 59.9, 0, 60).every((t) => t.zaman < 60)).toBe(true);
  });
});
