import { describe, expect, test } from 'vitest';
import { koltuklar, mekanBul } from '../../mekan';
import { kalabalikUret, tohumluUretec } from './kalabalik';

describe('preview crowd', () => {
  test('the generator is the fixed linear congruence from 12345', () => {
    const r = tohumluUretec();
    expect(r()).toBeCloseTo(((1103515245 * 12345 + 12345) % 2 ** 31) / 2147483647, 12);
  });
  test('the arena: at most 350 standing, tribune seats near 28 %, performers on every standing place', () => {
    const arena = mekanBul('arena')!;
    const k = kalabalikUret(arena);
    const ayakta = k.filter((p) => !p.koltuk);
    expect(ayakta.length).toBeLessThanOrEqual(350);
    expect(ayakta.length).toBeGreaterThan(300);
    const sahneYerleri = koltuklar(arena).filter((s) => s.ayakta || /Davula|Piyano/.test(s.etiket));
    const dolu = new Set(k.map((p) => p.koltuk?.id));
    for (const s of sahneYerleri) expect(dolu.has(s.id), s.id).toBe(true);
    const oturma = koltuklar(arena).filter((s) => !sahneYerleri.includes(s));
    const oran = k.filter((p) => p.koltuk && !sahneYerleri.includes(p.koltuk)).length / oturma.length;
    expect(oran).toBeGreaterThan(0.22);
    expect(oran).toBeLessThan(0.34);
  });
  test('the same venue gives the same crowd', () => {
    const bar = mekanBul('bar')!;
    expect(kalabalikUret(bar)).toEqual(kalabalikUret(bar));
  });
});
