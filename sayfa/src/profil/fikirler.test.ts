import { describe, expect, test } from 'vitest';
import { fikirleriSirala, fikriCikar } from './fikirler';

const f = (id: string, at: number, ek: Record<string, unknown> = {}) => ({ id, baslik: id, url: `https://x/${id}.webm`, sure: '0:12', etiket: '', at, ...ek });

describe('ideas on the profile', () => {
  test.each([
    ['newest first', [f('a', 1), f('c', 3), f('b', 2)], ['c', 'b', 'a']],
    ['malformed entries are left out', [null, 'x', f('a', 1), { id: 7, url: 'u', at: 1 }, f('', 2), f('b', 2, { url: 5 }), f('c', 3, { at: '3' }), f('d', 4, { at: NaN })], ['a']],
    ['empty', [], []],
  ])('%s', (_, ham, beklenen) => {
    expect(fikirleriSirala(ham).map((x) => x.id)).toEqual(beklenen);
  });

  test('missing texts read as empty', () => {
    expect(fikirleriSirala([{ id: 'a', url: 'u', at: 1, baslik: 3 }])).toEqual([{ id: 'a', baslik: '', url: 'u', sure: '', etiket: '', at: 1 }]);
  });

  test('removing keeps the other entries as stored, also the ones not shown', () => {
    const bozuk = { id: 'z', at: 'eski' };
    expect(fikriCikar([f('a', 1), bozuk, f('b', 2), null], 'a')).toEqual([bozuk, f('b', 2), null]);
    expect(fikriCikar([f('a', 1)], 'yok')).toEqual([f('a', 1)]);
  });
});
