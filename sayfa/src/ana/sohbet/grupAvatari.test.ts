import { expect, test } from 'vitest';
import { grupAvatari, grupResmiCiz } from './grupAvatari';

test('a group picture: the set service with the id as seed, else drawn here', () => {
  const yerel = grupResmiCiz('gk_a_b');
  expect(yerel).toMatch(/^data:image\/svg\+xml;/);
  expect(decodeURIComponent(yerel)).toContain('<svg');
  expect(grupResmiCiz('gk_a_b')).toBe(yerel); // the same id, the same picture
  expect(grupResmiCiz('gm_a_b')).not.toBe(yerel);
  for (const [servis, beklenen] of [
    ['', yerel],
    ['javascript:alert(1)/{seed}', yerel],
    ['http://127.0.0.1:9/ikon/{seed}.svg', 'http://127.0.0.1:9/ikon/gk_a_b.svg'],
    ['https://ikon.example/svg?renk=1', 'https://ikon.example/svg?renk=1&seed=gk_a_b'],
    ['https://ikon.example/svg', 'https://ikon.example/svg?seed=gk_a_b'],
  ] as const)
    expect(grupAvatari('gk_a_b', servis)).toBe(beklenen);
  expect(grupAvatari('g x&y', 'http://127.0.0.1:9/i/{seed}')).toBe('http://127.0.0.1:9/i/g%20x%26y');
});
