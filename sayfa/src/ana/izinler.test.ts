import { describe, expect, test } from 'vitest';
import tablo from '../../../quvana-sunucu/tests/belge_kurallari.json';
import {
  davetAyariOku, davetEdebilir, etkinIzinler, islemYapabilir, izinliler, YUKSEK_YETKI, rolleriDogrula, rolSiralariniYenile, rolVerebilir, rutbe, toplulukIslemiReddi,
  uyeIslemiReddi, uyeRolleri, yeniRol, type IzinKaydi, type Rol, type ToplulukIslemi, type UyeIslemi,
} from './izinler';

const rol = (id: string, position: number, permissions: number, memberIds: string[]): Rol =>
  ({ id, name: id, color: '#94a3b8', position, permissions, memberIds, hoist: false });

const t: IzinKaydi = {
  ownerId: 'sahip',
  admins: ['sahip', 'yon', 'yon2'],
  members: ['sahip', 'yon', 'yon2', 'a', 'b', 'c', 'd'],
  roles: [rol('alt', 1, 8, ['d', 'b']), rol('ust', 5, 8 | 32, ['a', 'b']), rol('es', 5, 0, ['c']), rol('tam', 2, 4096, ['e'])],
};

test('effective permissions and rank', () => {
  expect([
    ['sahip', 'yon', 'a', 'b', 'c', 'd', 'x', ''].map((u) => etkinIzinler(t, u)),
    ['sahip', 'yon', 'a', 'd', 'x'].map((u) => rutbe(t, u)),
  ]).toEqual([
    [8191, 8191, 3 | 8 | 32, 3 | 8 | 32, 3, 3 | 8, 0, 0],
    [Number.MAX_SAFE_INTEGER, 1_000_000, 5, 1, 0],
  ]);
  expect(etkinIzinler({ ...t, members: [...t.members, 'e'] }, 'e')).toBe(8191);
  expect(etkinIzinler(null, 'a')).toBe(0);
  expect(uyeRolleri(t, 'b').map((r) => r.id)).toEqual(['ust', 'alt']);
});

test.each([
  ['yon', 'yon2', true], // administrators pass before ranks
  ['yon', 'sahip', false],
  ['sahip', 'sahip', false],
  ['a', 'c', false], // equal top positions
  ['a', 'd', true],
  ['d', 'a', false],
])('%s acts on %s: %s', (aktor, hedef, beklenen) => {
  expect(islemYapabilir(t, aktor, hedef)).toBe(beklenen);
});

test('role bookkeeping', () => {
  expect([rolVerebilir(t, 'yon', 'yon'), rolVerebilir(t, 'yon', 'a'), rolVerebilir(t, 'a', 'd'), rolVerebilir(t, 'yon', 'x')]).toEqual([true, true, false, false]);
  const r = yeniRol('Yeni Rol', 1, 1234);
  expect(r).toMatchObject({ name: 'Yeni Rol', color: '#94a3b8', position: 1, permissions: 3, memberIds: [] });
  expect(r.id).toMatch(/^role-1234-[0-9a-z]{5}$/);
  expect(rolSiralariniYenile([rol('x', 0, 0, []), rol('y', 9, 0, [])]).map((x) => x.position)).toEqual([2, 1]);
  expect([
    rolleriDogrula([rol('ok', 1, 0, [])]),
    rolleriDogrula([{ ...rol('a', 1, 0, []), name: '  ' }]),
    rolleriDogrula([{ ...rol('a', 1, 0, []), name: 'Çok uzun bir rol adı burada yazıyor, sınırı aşıyor' }]),
  ]).toEqual([null, 'Rol adı boş olamaz.', 'Rol adı en fazla 32 karakter olabilir: "Çok uzun bir…"']);
  expect(izinliler({ ownerId: 'o', members: ['m', 'o'], admins: ['y'] }).sort()).toEqual(['m', 'o', 'y']);
});

test('refusal texts', () => {
  expect(uyeIslemiReddi(t, 'd', 'sustur', 'c')).toBe('Bu işlem için yetkin yok: Susturma');
  expect(uyeIslemiReddi(t, 'a', 'at', 'c')).toBe('Bu kullanıcı senden yüksek ya da eşit yetkide; işlem yapılamaz.');
  expect(toplulukIslemiReddi(t, 'sahip', 'ayril')).toBe('Topluluk sahibi topluluktan ayrılamaz. Topluluğu silmelisiniz!');
  expect(toplulukIslemiReddi({ ...t, davetAyari: 'yoneticiler' }, 'a', 'davet')).toBe('Bu toplulukta yalnızca yöneticiler davet gönderebiliyor.');
  expect(toplulukIslemiReddi({ ...t, davetAyari: 'kapali' }, 'yon', 'davet')).toBe('Bu toplulukta davetler kapalı.');
});

// The server's rule table marks the cases a screen starts; what the page offers must be
// exactly what the server lets through.
describe('page checks agree with the server rules', () => {
  const c = (tablo.depo as Record<string, unknown>)['communities/t'] as IzinKaydi;
  const durumlar = (tablo.durumlar as { ne: string; kim: string | null; izin: boolean; sayfa?: { islem: string; hedef?: string } }[])
    .filter((d) => d.sayfa);
  test('the table marks page cases', () => expect(durumlar.length).toBeGreaterThan(20));
  test.each(durumlar.map((d) => [d.ne, d] as const))('%s', (_ne, d) => {
    const { islem, hedef } = d.sayfa!;
    const kim = d.kim ?? '';
    const red = hedef !== undefined
      ? uyeIslemiReddi(c, kim, islem as UyeIslemi, hedef)
      : toplulukIslemiReddi(c, kim, islem as ToplulukIslemi);
    expect(red === null).toBe(d.izin);
  });
});

describe('what the settings offer', () => {
  const c: IzinKaydi = {
    ownerId: 'sahip', admins: ['sahip', 'yon'], members: ['sahip', 'yon', 'ayar', 'kanal', 'uye'],
    roles: [rol('r-ayar', 3, 32 | 1024, ['ayar']), rol('r-kanal', 2, 512, ['kanal'])],
  };
  const YETKI = 'Bu işlem için yönetici yetkisine sahip olmalısınız!';
  test.each([
    ['sahip', 'ayarlar', null], ['yon', 'ayarlar', null], ['uye', 'ayarlar', YETKI],
    ['kanal', 'kanallar', null], ['yon', 'kanallar', null], ['uye', 'kanallar', 'Bu işlem için yetkin yok: Kanalları Yönet'],
    ['yon', 'roller', null], ['kanal', 'roller', 'Rolleri yonetme yetkin yok'],
    ['sahip', 'sil', null], ['yon', 'sil', 'Sadece topluluk kurucusu topluluğu silebilir!'],
    ['uye', 'ayril', null], ['x', 'ayril', 'Topluluktan ayrılırken hata oluştu.'],
    ['uye', 'davet', null], ['x', 'davet', 'Bu toplulukta yalnızca yöneticiler davet gönderebiliyor.'],
  ] as [string, ToplulukIslemi, string | null][])('%s: %s', (uid, islem, beklenen) => {
    expect(toplulukIslemiReddi(c, uid, islem)).toBe(beklenen);
  });

  test('a server-management right without administrator rights opens the settings', () => {
    const ayarci = { ...c, roles: [rol('r', 3, 2048, ['ayar'])] };
    expect(toplulukIslemiReddi(ayarci, 'ayar', 'ayarlar')).toBeNull();
    expect(toplulukIslemiReddi(null, 'sahip', 'ayarlar')).toBe(YETKI);
    expect(toplulukIslemiReddi(null, 'sahip', 'davet')).toBe('Bu toplulukta yalnızca yöneticiler davet gönderebiliyor.');
  });

  test.each([
    ['herkes', 'uye', true], ['herkes', 'yon', true], ['herkes', 'x', false],
    ['yoneticiler', 'uye', false], ['yoneticiler', 'yon', true], ['yoneticiler', 'sahip', true],
    ['kapali', 'yon', false], ['kapali', 'sahip', false], ['bilinmeyen', 'uye', true],
  ])('invites set to %s: %s may invite: %s', (ayar, uid, beklenen) => {
    expect(davetEdebilir({ ...c, davetAyari: ayar }, uid)).toBe(beklenen);
    if (!beklenen && uid !== 'x')
      expect(toplulukIslemiReddi({ ...c, davetAyari: ayar }, uid, 'davet')).toBe(
        ayar === 'kapali' ? 'Bu toplulukta davetler kapalı.' : 'Bu toplulukta yalnızca yöneticiler davet gönderebiliyor.',
      );
  });

  test('the administrator action needs administrator rights; edges of the records', () => {
    expect(uyeIslemiReddi(c, 'ayar', 'yonetici', 'uye')).toBe(YETKI);
    expect(uyeIslemiReddi(c, 'yon', 'yonetici', 'uye')).toBeNull();
    expect(uyeIslemiReddi(c, 'yon', 'yonetici', 'sahip')).toBe(YUKSEK_YETKI);
    expect([uyeRolleri(null, 'ayar'), uyeRolleri(c, ''), uyeRolleri({ ...c, roles: undefined } as unknown as IzinKaydi, 'ayar')]).toEqual([[], [], []]);
    expect([etkinIzinler(c, ''), rutbe(null, 'sahip'), davetEdebilir(null, 'sahip')]).toEqual([0, -1, false]);
    expect(izinliler({ ownerId: 'o', members: ['o', 'm', 'm'], admins: ['o'] })).toEqual(['o', 'm']);
    expect(yeniRol('R', 1).hoist).toBe(false);
    expect(rolleriDogrula([rol('x'.repeat(32), 1, 0, [])])).toBeNull();
    expect(rolleriDogrula([{ ...rol('a', 1, 0, []), name: 'ş'.repeat(33) }])).toBe(`Rol adı en fazla 32 karakter olabilir: "${'ş'.repeat(12)}…"`);
    expect([davetAyariOku('kapali'), davetAyariOku('yoneticiler'), davetAyariOku(3)]).toEqual(['kapali', 'yoneticiler', 'herkes']);
  });
});
