import { expect, test } from 'vitest';
import type { SahneBaglami } from '../ana/sahneYayini';
import { gonderimDenetle, mesajlariKur, sohbetCoz } from './sohbet';

const kaynak = {
  benimId: 'ben', bagliOdaId: null,
  topluluklar: [
    { id: 'c1', name: 'Caz', ownerId: 'x', members: ['ben'], channels: [{ id: 'y1', name: 'genel', type: 'text' }, { id: 's1', name: 'Prova', type: 'voice' }] },
    { id: 'c2', name: 'Yabancı', ownerId: 'x', members: [], channels: [{ id: 'y2', name: 'genel', type: 'text' }] },
  ],
  arkadaslar: [{ id: 'ali', name: 'Ali' }],
  kesfet: [],
} as unknown as SahneBaglami;

test.each<[unknown, unknown, string | null]>([
  ['kanal', 'y1', 'channels/y1'],
  ['kanal', 's1', null], // a voice channel has no chat here
  ['kanal', 'y2', null], // not a member
  ['dm', 'ali', 'dms/ali_ben'],
  ['dm', 'ben', null], // oneself
  ['dm', 'veli', null], // not a friend
  ['dm', 'x'.repeat(201), null],
  ['grup', 'y1', null],
])('chat %s %s', (tur, id, yol) => {
  expect(sohbetCoz(kaynak, tur, id)?.yol ?? null).toBe(yol);
});

test('a channel chat is titled with "#" and its community', () => {
  expect(sohbetCoz(kaynak, 'kanal', 'y1')).toMatchObject({ anahtar: 'kanal:y1', baslik: '#genel', altBaslik: 'Caz', toplulukId: 'c1' });
  expect(sohbetCoz(kaynak, 'dm', 'ali')).toMatchObject({ anahtar: 'dm:ali', baslik: 'Ali', altBaslik: 'Özel mesaj', karsiId: 'ali' });
});

test('messages: kinds, own flag, invitations and replies; sorted by time, the last 60', () => {
  const ham: Record<string, unknown> = {
    b: { userId: 'ben', userName: 'Ayşe', content: 'selam', timestamp: 20, editedAt: 1 },
    a: { userId: 'ali', text: 'eski', timestamp: 10, type: 'voice_invite', voiceInvite: { roomId: 'oda-1' }, replyToUser: 'Ayşe', replyToContent: 'x' },
    c: { userId: 'ali', type: 'image', fileUrl: 'http://kotu', timestamp: 30 },
    d: 'bozuk',
  };
  const l = mesajlariKur(ham, 'ben');
  expect(l.map((m) => [m.id, m.tur, m.benim, m.metin])).toEqual([['a', 'davet', false, 'eski'], ['b', 'metin', true, 'selam'], ['c', 'resim', false, '']]);
  expect(l[0]).toMatchObject({ davet: 'ses', yanit: { ad: 'Ayşe', metin: 'x' }, ad: 'Müzisyen' });
  expect(l[1].duzenlendi).toBe(true);
  expect(l[2].dosya).toBe('');
  const cok = Object.fromEntries(Array.from({ length: 70 }, (_, i) => [`m${i}`, { content: String(i), timestamp: i }]));
  expect(mesajlariKur(cok, 'ben').map((m) => m.metin)).toEqual(Array.from({ length: 60 }, (_, i) => String(i + 10)));
});

test('a send needs the open chat and a text of 1 to 2000 characters after trimming', () => {
  const s = sohbetCoz(kaynak, 'dm', 'ali');
  expect(gonderimDenetle(s, 'dm:ali', '  merhaba ')).toBe('merhaba');
  expect(gonderimDenetle(s, 'dm:veli', 'merhaba')).toBeNull();
  expect(gonderimDenetle(null, 'dm:ali', 'merhaba')).toBeNull();
  expect(gonderimDenetle(s, 'dm:ali', '   ')).toBeNull();
  expect(gonderimDenetle(s, 'dm:ali', 'x'.repeat(2001))).toBeNull();
  expect(gonderimDenetle(s, 'dm:ali', 5)).toBeNull();
});
