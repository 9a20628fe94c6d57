import { expect, test } from 'vitest';
import type { Durum } from '../ortak/model/durum';
import { katilmaYoluEtiketi, type Rol } from '../ana/izinler';
import { katilmaMetni, uyeGruplari, uyeleriSuz, type Uye } from './uyeler';
import { etiketAdi, grupEtiketiBuda, grupEtiketiKisi, grupEtiketiOku, grupEtiketiVer } from './grupEtiketi';
import { kendiDavetLinki, kendiKanalLinki, kendiSesLinki, mesajKartlari } from '../ana/baglantilar';

const rol = (id: string, position: number, memberIds: string[], hoist = false): Rol =>
  ({ id, name: id, color: '#123456', position, permissions: 3, memberIds, hoist });
const uye = (id: string, name: string, status: Durum, username = id): Uye => ({ id, name, username, instrument: '', avatar: '', status });

const c = {
  ownerId: 'o',
  admins: ['o', 'y'],
  members: ['o', 'y', 'a', 'b', 'd'],
  roles: [rol('gitar', 2, ['a', 'b'], true), rol('davul', 5, ['b', 'd'], true), rol('gizli', 9, ['a'])],
  nicknames: { d: 'Tokmak' },
};
const uyeler = [uye('a', 'Ayşe', 'online'), uye('b', 'Bora', 'away'), uye('d', 'Deniz', 'offline'), uye('o', 'Ömer', 'jamming'), uye('y', 'Yıldız', 'dnd', 'yil')];

test('member headings: highest hoisted role, then online, then offline', () => {
  expect(uyeGruplari(uyeler, c).map((g) => [g.anahtar, g.baslik, g.uyeler.map((u) => u.id)])).toEqual([
    ['rol:davul', 'davul', ['b']],
    ['rol:gitar', 'gitar', ['a']],
    ['cevrimici', 'Çevrimiçi', ['o', 'y']],
    ['cevrimdisi', 'Çevrimdışı', ['d']],
  ]);
  expect(uyeGruplari([], c)).toEqual([]);
});

test.each([
  [{ arama: '', rol: 'hepsi', siralama: 'ad' }, ['a', 'b', 'd', 'o', 'y']],
  [{ arama: ' YIL ', rol: 'hepsi', siralama: 'ad' }, ['y']], // Turkish lower case: YIL -> yıl
  [{ arama: 'tokmak', rol: 'hepsi', siralama: 'ad' }, ['d']], // the nickname
  [{ arama: '', rol: 'yonetim', siralama: 'ad' }, ['o', 'y']],
  [{ arama: '', rol: 'rolsuz', siralama: 'ad' }, ['o', 'y']],
  [{ arama: '', rol: 'davul', siralama: 'ad' }, ['b', 'd']],
  [{ arama: '', rol: 'hepsi', siralama: 'durum' }, ['o', 'a', 'y', 'b', 'd']],
  [{ arama: '', rol: 'hepsi', siralama: 'rol' }, ['o', 'y', 'a', 'b', 'd']],
  [{ arama: '', rol: 'hepsi', siralama: 'katilma' }, ['b', 'a', 'd', 'o', 'y']], // without a record last
] as const)('filter and sort %j', (s, beklenen) => {
  const katilimlar = { a: { yol: 'davet', anahtar: 'K', zaman: 100 }, b: { yol: 'kod', anahtar: 'X', zaman: 200 } };
  expect(uyeleriSuz(uyeler, s, c, katilimlar).map((u) => u.id)).toEqual(beklenen);
});

test('join line', () => {
  expect(katilmaMetni({ yol: 'davet', anahtar: '', zaman: new Date(2026, 11, 3).getTime() }, katilmaYoluEtiketi)).toBe('3 Ara 2026 katıldı, davet bağlantısıyla');
  expect(katilmaMetni({ yol: 'eski', anahtar: '', zaman: new Date(2025, 0, 9).getTime() }, katilmaYoluEtiketi)).toBe('9 Oca 2025 katıldı');
  expect(katilmaMetni(undefined, katilmaYoluEtiketi)).toBeNull();
});

test.each([
  ['ab-c 12 xyzt', 'ABC 12 X'],
  ['  iğne  ada ', 'İĞNE ADA'],
  ['!!!', ''],
  ['ünlü  ', 'ÜNLÜ'],
])('tag text %j', (g, b) => expect(etiketAdi(g)).toBe(b));

test('stored tag is normalised', () => {
  expect(grupEtiketiOku({ ad: 'qvn', renk: 9, uyeler: ['a', 'a', 'b/c', 7, 'x'.repeat(129), 'ok_1'] })).toEqual({ ad: 'QVN', renk: 0, uyeler: ['a', 'ok_1'] });
  expect(grupEtiketiOku({ ad: '--', renk: 2 })).toBeNull();
  expect(grupEtiketiOku({ ad: 'A', renk: 2.5, uyeler: Array.from({ length: 250 }, (_, i) => `u${i}`) })!.uyeler).toHaveLength(200);
});

test('tag carriers', () => {
  const e = { ad: 'QVN', renk: 4, uyeler: ['a'] };
  expect(grupEtiketiKisi(e, 'a')).toEqual({ ad: 'QVN', renk: '#60a5fa' });
  expect(grupEtiketiKisi(e, 'b')).toBeNull();
  expect(grupEtiketiVer(e, 'b', true).uyeler).toEqual(['a', 'b']);
  expect(grupEtiketiVer(e, 'b c', true)).toBe(e);
  const dolu = { ...e, uyeler: Array.from({ length: 200 }, (_, i) => `u${i}`) };
  expect(grupEtiketiVer(dolu, 'z', true)).toBe(dolu);
  expect(grupEtiketiVer(e, 'a', false).uyeler).toEqual([]);
  expect(grupEtiketiBuda({ ...e, uyeler: ['a', 'gitti'] }, ['a', 'b']).uyeler).toEqual(['a']);
});

const H = ['quvana.example', 'www.quvana.example'];
test.each([
  ['https://quvana.example/?davet=AbCdEfGh23', 'AbCdEfGh23', null, null],
  ['http://www.quvana.example/?davet=%20kod%20', 'kod', null, null],
  ['https://evil.example/?davet=AbCdEfGh23', null, null, null],
  ['ftp://quvana.example/?davet=x', null, null, null],
  ['https://quvana.example/?davet=a%2Fb', null, null, null],
  ['https://quvana.example/?ses=oda-1', null, { oda: 'oda-1', topluluk: 'home' }, null],
  ['https://quvana.example/?ses=oda-1&t=c9', null, { oda: 'oda-1', topluluk: 'c9' }, null],
  ['https://quvana.example/?ses=oda.1', null, null, null],
  ['https://quvana.example/?kanal=k1&t=c9', null, null, { kanal: 'k1', topluluk: 'c9' }],
  ['https://quvana.example/?kanal=k1&t=home', null, null, null],
  ['https://quvana.example/?kanal=k1', null, null, null],
])('own link %s', (url, davet, ses, kanal) => {
  expect([kendiDavetLinki(url, H), kendiSesLinki(url, H), kendiKanalLinki(url, H)]).toEqual([davet, ses, kanal]);
});

test('cards of a message: two invites and two rooms at most, one card per room', () => {
  const m = 'gel https://quvana.example/?davet=A1 ve https://quvana.example/?davet=A1, https://quvana.example/?davet=B2 https://quvana.example/?davet=C3 ' +
    'https://quvana.example/?ses=r1&t=c https://quvana.example/?ses=r1 https://quvana.example/?ses=r2 https://quvana.example/?ses=r3';
  expect(mesajKartlari(m, H)).toEqual({ davetler: ['A1', 'B2'], sesler: [{ oda: 'r1', topluluk: 'c' }, { oda: 'r2', topluluk: 'home' }] });
});
