import { expect, test } from 'vitest';

import { DAVET_ALFABESI, davetGecerlilik, davetKoduCikar, davetKoduUret, katilmaKoduNormalize } from './davetler';
import { kisaAd, rolUyeligi, yeniTopluluk } from '../topluluk/islemler';

const DK = 60_000;
const SA = 60 * DK;

test.each([
  [null, 0, null, 0, true, 'Süresiz'],
  [null, 0, 3, 3, false, '3/3 kullanıldı, doldu'],
  [1000, 1000, null, 0, false, 'Süresi doldu'],
  [59 * DK + 1000, 0, null, 0, true, '1 saat kaldı'], // rounds up to 60 minutes
  [30 * DK, 0, 10, 2, true, '30 dk kaldı · 2/10 kullanıldı'],
  [47 * SA + DK, 0, null, 0, true, '2 gün kaldı'], // rounds up to 48 hours
  [47 * SA, 0, null, 0, true, '47 saat kaldı'],
])('validity of an invite ending %s at %s with limit %s/%s', (bitis, simdi, sinir, kullanim, gecerli, metin) => {
  expect(davetGecerlilik(bitis, simdi, sinir, kullanim)).toEqual({ gecerli, metin });
});

test.each([
  ['https://quvana.app/?davet=AbCdEfGhJk', 'AbCdEfGhJk'],
  ['http://x/?a=1&davet=Ab%20c#x', 'Ab c'],
  ['  AbCdEfGhJk  ', 'AbCdEfGhJk'],
  ['akustik ev', null], // white space without a link: not a bare code
  ['', null],
  ['x'.repeat(301), null],
  ['http://x/?davet=%E0%A4%A', null],
])('the code in %j', (metin, kod) => {
  expect(davetKoduCikar(metin)).toBe(kod);
});

test.each([
  ['akustik ev', 'AKUSTIK-EV'],
  [' ab  cd ', 'AB-CD'],
  ['abc', null],
  ['şarkı', null],
  ['A'.repeat(25), null],
])('join code %j', (girdi, kod) => expect(katilmaKoduNormalize(girdi)).toBe(kod));

test('invite codes use the alphabet evenly and skip the high bytes', () => {
  const baytlar = [255, 224, 0, 55, 56, 223, ...Array(20).fill(1)];
  const kod = davetKoduUret((n) => { n.set(baytlar.slice(0, n.length)); baytlar.splice(0, n.length); return n; });
  expect(kod).toBe('A9A9' + 'B'.repeat(6));
  expect(davetKoduUret()).toMatch(new RegExp(`^[${DAVET_ALFABESI}]{10}$`));
});

test('a new community', () => {
  expect([kisaAd('blues jam grubu'), kisaAd('  '), kisaAd('ışık')]).toEqual(['BJG', 'NEW', 'I']);
  const c = yeniTopluluk('u1', { ad: ' Blues ', amac: 'a', tarz: 'Rock' }, 42, () => 0.99);
  expect(c).toMatchObject({
    id: 'custom-42', name: 'Blues', shortName: 'B', color: 'from-pink-500 to-rose-700', members: ['u1'], admins: ['u1'], memberCount: 1, isDiscoverable: false,
    channels: [{ id: 'custom-42-chat', name: 'genel-sohbet', type: 'text' }, { id: 'custom-42-jam', name: 'Jam Odası', type: 'voice' }],
  });
});

test('role membership change', () => {
  const r = [{ id: 'r', name: 'R', color: '#94a3b8', position: 1, permissions: 3, memberIds: ['a', 'b'], hoist: false }];
  expect([rolUyeligi(null, 'a', 'r', true), rolUyeligi(r, 'a', 'x', true)]).toEqual(['Topluluk bulunamadı', 'Rol artık yok']);
  expect((rolUyeligi(r, 'a', 'r', true) as typeof r)[0].memberIds).toEqual(['b', 'a']);
  expect((rolUyeligi(r, 'a', 'r', false) as typeof r)[0].memberIds).toEqual(['b']);
});
