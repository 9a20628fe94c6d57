// The summaries and ban lists the in-memory backend keeps, as quvana-sunucu keeps them
// (its motor_test has the same community on the discover list).
import { expect, test } from 'vitest';
import { izleyenler, ozet, OZETLER, YASAKLAR } from './toplulukOzeti';

const D = {
  name: 'Açık', discoverStatus: 'approved', members: ['a'], bannedUsers: { y: { name: 'Y' } },
  channels: [
    { id: 'D-chat', name: 'genel', type: 'text' },
    { id: 'D-jam', name: 'Jam', type: 'voice' },
    { id: 'D-ch-5', name: 'Sahne', type: 'voice', konser: true },
    { id: 'D-ch-6', name: 'Gizli', type: 'voice', gorunurluk: { kim: 'yonetici' } },
  ],
};

test('a summary holds what outsiders see: on the discover list the open voice rooms, else none', () => {
  const hic = () => null;
  expect(ozet('D', D, hic)).toEqual({
    name: 'Açık', discoverStatus: 'approved', isDiscoverable: false, memberCount: 1,
    channels: [{ id: 'D-jam', name: 'Jam', type: 'voice' }, { id: 'D-ch-5', name: 'Sahne', type: 'voice', konser: true }],
  });
  expect(ozet('D', { ...D, discoverStatus: 'pending' }, hic)?.channels).toEqual([]);
  expect(ozet('D', null, hic)).toBeNull();
});

test('ban lists follow the records: added, kept across communities, emptied', () => {
  const depo = new Map<string, Record<string, unknown>>([[`${YASAKLAR}/y`, { topluluklar: ['C'] }]]);
  const oku = (y: string[]) => depo.get(y.join('/')) ?? null;
  const yazilar = izleyenler([{ yol: ['communities', 'D'], eski: null, yeni: D }], oku);
  expect(yazilar).toContainEqual([[YASAKLAR, 'y'], { topluluklar: ['C', 'D'] }]);
  expect(yazilar.map(([y]) => y.join('/'))).toContain(`${OZETLER}/D`);
  depo.set(`${YASAKLAR}/y`, { topluluklar: ['D'] });
  expect(izleyenler([{ yol: ['communities', 'D'], eski: D, yeni: { ...D, bannedUsers: {} } }], oku)).toContainEqual([[YASAKLAR, 'y'], null]);
  expect(izleyenler([{ yol: ['users', 'a'], eski: null, yeni: { a: 1 } }], oku)).toEqual([]);
});
