import { afterEach, expect, test, vi } from 'vitest';
import { depoJsonOku, yazmalariDinle, yerelDepo, yerelDepolama, yerelOku, yerelYaz } from './depo';

const bellek = () => {
  const m = new Map<string, string>();
  return {
    getItem: (a: string) => m.get(a) ?? null,
    setItem: (a: string, d: string) => void m.set(a, String(d)),
    removeItem: (a: string) => void m.delete(a),
  };
};
const kapali = () => ({
  getItem: () => {
    throw new DOMException('denied', 'SecurityError');
  },
  setItem: () => {
    throw new DOMException('full', 'QuotaExceededError');
  },
  removeItem: () => {
    throw new DOMException('denied', 'SecurityError');
  },
});

afterEach(() => vi.unstubAllGlobals());

test('values written through either shape read back as stored; null and removeItem drop the key', () => {
  vi.stubGlobal('localStorage', bellek());
  yerelYaz('a', '1');
  yerelDepolama.setItem('b', '{"x":2}');
  expect([yerelOku('a'), yerelDepolama.getItem('a'), localStorage.getItem('b')]).toEqual(['1', '1', '{"x":2}']);
  yerelYaz('a', null);
  yerelDepolama.removeItem('b');
  expect([yerelOku('a'), yerelOku('b')]).toEqual([null, null]);
});

test('a blocked or full storage reads as absent and drops writes, and listeners still hear of them', () => {
  vi.stubGlobal('localStorage', kapali());
  const duyulan: string[] = [];
  const birak = yazmalariDinle((a) => duyulan.push(a));
  expect(() => yerelYaz('a', '1')).not.toThrow();
  expect(() => yerelDepolama.removeItem('a')).not.toThrow();
  birak();
  expect(yerelOku('a')).toBeNull();
  expect(yerelDepolama.getItem('a')).toBeNull();
  expect(depoJsonOku(yerelDepo, 'a')).toBeUndefined();
  expect(duyulan).toEqual(['a', 'a']);
});

test.each([
  ['missing', undefined, undefined],
  ['corrupt', '{"x":', undefined],
  ['list', '["a",1]', ['a', 1]],
  ['null', 'null', null],
])('a stored JSON value that is %s', (_, ham, beklenen) => {
  vi.stubGlobal('localStorage', bellek());
  if (ham != null) localStorage.setItem('j', ham);
  expect(depoJsonOku(yerelDepo, 'j')).toEqual(beklenen);
});
