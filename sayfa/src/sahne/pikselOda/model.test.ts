import { describe, expect, test } from 'vitest';
import { gorunumKodu, gorunumKoduCoz, isimKisalt, mekansalSes, sahnedeMi, sozKisalt, tohumGorunumu, varsayilanOdaGorunumu } from './model';

describe('hearing rule', () => {
  const L = { x: 100, y: 300 };
  test.each([
    [285, 0.5],
    [110, 1],
    [460, 0],
    [600, 0],
  ])('a person %s px away is heard at %s', (d, g) => expect(mekansalSes(L, { x: 100, y: 300 + d, onStage: false }).kazanc).toBeCloseTo(g, 6));
  test('pan by side, clamped, and softer from the stage where everyone hears fully', () => {
    expect(mekansalSes(L, { x: 300, y: 300, onStage: false })).toEqual({ kazanc: expect.closeTo((Math.cos((Math.PI * 90) / 350) + 1) / 2, 9), denge: 0.85 });
    const s = mekansalSes(L, { x: 300, y: 900, onStage: true });
    expect(s.kazanc).toBe(1);
    expect(s.denge).toBeCloseTo(0.2975, 6);
    expect(mekansalSes(L, { x: 0, y: 300, onStage: false }).denge).toBeCloseTo(-0.85 * (100 / 110), 6);
  });
  test('the top of the stage is backdrop', () => {
    expect(sahnedeMi(400, 61)).toBe(false);
    expect(sahnedeMi(400, 62)).toBe(true);
    expect(sahnedeMi(319, 100)).toBe(false);
  });
});

describe('looks', () => {
  test.each([
    ['9.9.9.9.9.9', { skin: 0, hair: 0, hairColor: 9, shirt: 9, pants: 0, accessory: 0 }],
    ['1.2.3.4.5.4', { skin: 1, hair: 2, hairColor: 3, shirt: 4, pants: 5, accessory: 4 }],
    ['1.x.3.-1.5.4', { skin: 1, hair: 0, hairColor: 3, shirt: 0, pants: 5, accessory: 4 }],
    ['1.2.3', varsayilanOdaGorunumu],
    [42, varsayilanOdaGorunumu],
  ])('%j', (kod, g) => expect(gorunumKoduCoz(kod)).toEqual(g));
  test('a seed look is in range, stable, and its code reads back', () => {
    for (const id of ['ben', 'demo-gitar', 'demo-davul', 'ğüş']) {
      const g = tohumGorunumu(id);
      expect(gorunumKoduCoz(gorunumKodu(g))).toEqual(g);
      expect(tohumGorunumu(id)).toEqual(g);
    }
  });
  test('names and speech are cut with an ellipsis', () => {
    expect(isimKisalt('abcdefghijklmno')).toBe('abcdefghijklm…');
    expect(isimKisalt('abcdefghijklmn')).toBe('abcdefghijklmn');
    expect([...sozKisalt('x'.repeat(41))]).toHaveLength(40);
  });
});
