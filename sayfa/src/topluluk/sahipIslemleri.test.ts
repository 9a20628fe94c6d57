import { expect, test } from 'vitest';
import { uyeYazisi } from './islemler';
import type { ToplulukBelgesi } from './kayit';
import { sahipIslemiReddi, type SahipIslemi } from './sahipIslemleri';

// Owner s, administrators y and z, a member u holding a role with every right.
const c = {
  id: 't', ownerId: 's', admins: ['y', 'z'], members: ['s', 'y', 'z', 'u'], serverMuted: [], serverDeafened: [],
  roles: [{ id: 'r', name: 'Mod', color: '#fff', position: 3, permissions: 8191 & ~4096, memberIds: ['u'], hoist: false }],
} as unknown as ToplulukBelgesi;

test.each<[string, SahipIslemi, string, string | null]>([
  ['s', 'yonetici', 'u', null],
  ['y', 'yonetici', 'u', 'Sadece topluluk kurucusu yönetici atayabilir!'],
  ['s', 'at', 'u', null],
  ['y', 'at', 'u', 'Sadece topluluk kurucusu üye çıkarabilir!'],
  ['s', 'at', 's', 'Topluluk sahibini topluluktan çıkaramazsınız!'],
  ['y', 'yasakla', 'u', null],
  ['u', 'yasakla', 'y', 'Sadece yöneticiler üye yasaklayabilir!'],
  ['y', 'yasakla', 's', 'Topluluk sahibini yasaklayamazsınız!'],
  ['y', 'yasakla', 'y', 'Bu kullanıcı senden yüksek ya da eşit yetkide; yasaklanamaz.'],
  ['y', 'yasakla', 'z', null], // administrators act on each other, as the server's rules allow
])('%s %s %s', (aktor, islem, hedef, red) => expect(sahipIslemiReddi(c, aktor, islem, hedef)).toBe(red));

test('the ban record keeps the name, username and picture', () => {
  const y = uyeYazisi(c, 'yasakla', 'u', { ad: 'Cem', kullaniciAdi: 'cem', avatar: 'https://r/c.png' });
  expect(y['bannedUsers.u']).toMatchObject({ name: 'Cem', username: 'cem', avatar: 'https://r/c.png' });
});
