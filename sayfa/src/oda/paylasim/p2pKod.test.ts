import { expect, test } from 'vitest';
import { boyutMetni, p2pKodGecerli, p2pKodGruplu, p2pKodOku, p2pKodUret } from './p2pKod';

test('codes never hold i, l, o, 0 or 1 and skip bytes at and above 248', () => {
  for (let i = 0; i < 200; i++) expect(p2pKodUret()).toMatch(/^[a-hjkmnp-z2-9]{12}$/);
  const sira = [255, 248, 0, 30, 31, 247, ...Array(20).fill(1)];
  expect(p2pKodUret(() => Uint8Array.from(sira))).toBe('a9a9' + 'b'.repeat(8));
});

test.each([
  ['Sana dosya gönderiyorum, kod: abcd-efgh-jkmn — Quvana', 'abcdefghjkmn'],
  ['ABCD EFGH JKMN', 'abcdefghjkmn'],
  ['abcdefghjkmn', 'abcdefghjkmn'],
  ['abc123', 'abc23'],
  ['xabcd-efgh-jkmn', 'xabcdefghjkm'],
])('reading %j', (g, b) => expect(p2pKodOku(g)).toBe(b));

test('validity, groups and sizes', () => {
  expect([p2pKodGecerli('abcdefghjkmn'), p2pKodGecerli('abc123'), p2pKodGecerli('abcdefghjkmo')]).toEqual([true, false, false]);
  expect(p2pKodGruplu('abcdefghjkmn')).toBe('abcd-efgh-jkmn');
  expect([0, 1023, 1536, 1_048_576, 1_073_741_824 * 3].map(boyutMetni)).toEqual(['0 B', '1023 B', '1.5 KB', '1 MB', '3 GB']);
});
