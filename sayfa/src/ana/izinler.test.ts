import { describe, expect, test } from 'vitest';
import tablo from '../../../quvana-sunucu/tests/belge_kurallari.json';
import {
  etkinIzinler, islemYapabilir, izinliler, rolleriDogrula, rolSiralariniYenile, rolVerebilir, rutbe, toplulukIslemiReddi,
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
