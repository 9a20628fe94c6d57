import { describe, expect, it } from 'vitest';
import { uyeIslemiReddi, type IzinKaydi } from '../ana/izinler';
import { tasimaBellegi, uyeninMesajlari } from './moderasyon';

describe('voice move repeats', () => {
  it.each([
    ['the same member and channel within 5 s is dropped', [['u', 'k', 0], ['u', 'k', 4999]], [true, false]],
    ['after 5 s it goes again', [['u', 'k', 0], ['u', 'k', 5000]], [true, true]],
    ['another channel or member is a new order', [['u', 'k', 0], ['u', 'j', 1], ['v', 'k', 2]], [true, true, true]],
  ] as const)('%s', (_ad, emirler, beklenen) => {
    const yaz = tasimaBellegi();
    expect(emirler.map(([h, k, t]) => yaz(h, k, t))).toEqual(beklenen);
  });
});

it('picks the member\'s messages among the channel\'s last ones', () => {
  expect(uyeninMesajlari([], 'u')).toBeNull();
  expect(uyeninMesajlari([{ id: 'm1', userId: 'v' }], 'u')).toEqual([]);
  expect(uyeninMesajlari([{ id: 'm1', userId: 'u' }, { id: 'm2', userId: 'v' }, { id: 'm3', userId: 'u' }], 'u')).toEqual(['m1', 'm3']);
});

// The community of the server's voice-move route test: the page offers the move exactly
// where the route lets it through.
const t: IzinKaydi = {
  ownerId: 'sahip',
  admins: ['sahip'],
  members: ['sahip', 'tasiyici', 'esit', 'uye'],
  roles: [{ id: 'r1', name: 'Sahne', color: '#fff', position: 2, permissions: 128, memberIds: ['tasiyici', 'esit'], hoist: false }],
};
it.each([
  ['uye', 'esit', 'Bu işlem için yetkin yok: Sesten At / Taşı'],
  ['tasiyici', 'esit', 'Bu kullanıcı senden yüksek ya da eşit yetkide; işlem yapılamaz.'],
  ['tasiyici', 'sahip', 'Bu kullanıcı senden yüksek ya da eşit yetkide; işlem yapılamaz.'],
  ['tasiyici', 'uye', null],
  ['sahip', 'uye', null],
])('%s moving %s', (kim, hedef, red) => {
  for (const islem of ['tasi', 'sestenAt'] as const) expect(uyeIslemiReddi(t, kim, islem, hedef)).toBe(red);
  // The move right does not delete messages.
  if (kim === 'tasiyici') expect(uyeIslemiReddi(t, kim, 'mesajlariSil', hedef)).toMatch(/^Bu/);
});
