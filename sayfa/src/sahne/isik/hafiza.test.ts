import { describe, expect, it } from 'vitest';
import { isikYaz, varsayilanIsik } from '../etkinlik';
import { GECIS_ANAHTARI, HAFIZA_ANAHTARI, gecisSuresiOku, gecisSuresiYaz, hafizaOku, hafizayaYaz } from './hafiza';

const depo = (ilk: Record<string, string> = {}) => {
  const m = new Map(Object.entries(ilk));
  return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), m };
};

describe('memories', () => {
  it('reads eight slots; non-strings and texts of 160 characters or more are empty', () => {
    const d = depo({ [HAFIZA_ANAHTARI]: JSON.stringify(['1.2.50.1.0.0.100', 7, 'x'.repeat(160), 'x'.repeat(159), null]) });
    expect(hafizaOku(d)).toEqual(['1.2.50.1.0.0.100', null, null, 'x'.repeat(159), null, null, null, null]);
    expect(hafizaOku(depo({ [HAFIZA_ANAHTARI]: '{bozuk' }))).toEqual(Array(8).fill(null));
  });

  it('stores the text form of the state in its slot', () => {
    const d = depo();
    const h = hafizayaYaz(hafizaOku(d), 2, { ...varsayilanIsik, renk: 5 }, d);
    expect(h[2]).toBe(isikYaz({ ...varsayilanIsik, renk: 5 }));
    expect(hafizaOku(d)).toEqual(h);
  });
});

describe('fade time', () => {
  it.each([
    [undefined, 1], ['2.5', 2.5], ['9', 5], ['-1', 0], ['abc', 1], ['1.3', 1.5],
  ])('stored %s reads %s', (ham, beklenen) => {
    expect(gecisSuresiOku(depo(ham === undefined ? {} : { [GECIS_ANAHTARI]: ham }))).toBe(beklenen);
  });

  it('writes the clamped value', () => {
    const d = depo();
    expect(gecisSuresiYaz(5.5, d)).toBe(5);
    expect(d.m.get(GECIS_ANAHTARI)).toBe('5');
  });
});
