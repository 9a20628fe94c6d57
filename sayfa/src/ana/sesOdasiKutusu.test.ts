import { expect, test } from 'vitest';
import { toplulukKaydi, type Topluluk } from './anaDurumu';
import { planGuncellemesi, sesOdasiOku, sesOdasiPlani } from './sesOdasiKutusu';

const c = toplulukKaydi('c1', {
  name: 'Grup', ownerId: 'o', members: ['ben', 'uye'], admins: ['yon'],
  channels: [{ id: 'acik', name: 'Açık', type: 'voice' }, { id: 'gizli', name: 'Gizli', type: 'voice', gorunurluk: { kim: 'yonetici' } }],
}) as Topluluk;

test.each([
  ['a member sees an open channel', 'acik', 'uye', { c: 'c1', k: 'acik' }],
  ['an outsider gets an empty record', 'acik', 'disari', {}],
  ['a member does not see an admins-only channel', 'gizli', 'uye', {}],
  ['an admin does', 'gizli', 'yon', { c: 'c1', k: 'gizli' }],
  ['the owner does', 'gizli', 'o', { c: 'c1', k: 'gizli' }],
])('the plan: %s', (_, kanal, arkadas, beklenen) => {
  expect(sesOdasiPlani(c, kanal, [arkadas])[arkadas]).toEqual(beklenen);
});

test.each([
  ['a full record', { c: 'c1', k: 'k1', t: 5 }, { c: 'c1', k: 'k1', t: 5 }],
  ['time only', { t: 7 }, { t: 7 }],
  ['a bad time reads 0', { c: 'c1', k: 'k1', t: -1 }, { c: 'c1', k: 'k1', t: 0 }],
  ['one side empty drops both', { c: '', k: 'k1', t: 3 }, { t: 3 }],
  ['too long a name drops both', { c: 'x'.repeat(129), k: 'k1', t: 3 }, { t: 3 }],
  ['nothing', null, null],
])('reading: %s', (_, v, beklenen) => {
  expect(sesOdasiOku(v)).toEqual(beklenen);
});

test('moving between plans removes former friends and writes the rest with the start time', () => {
  expect(planGuncellemesi('ben', ['a', 'b'], { b: {}, c: { c: 'c1', k: 'k' } }, 9)).toEqual({
    'a/ben': null, 'b/ben': { t: 9 }, 'c/ben': { c: 'c1', k: 'k', t: 9 },
  });
  expect(planGuncellemesi('ben', ['a'], null, 9)).toEqual({ 'a/ben': null });
});
