import { describe, expect, test } from 'vitest';
import { sahteKapi } from '../../sahte/kapi';
import { gecisAdimlari } from './gorusmeGecisi';
import {
  basHarfler,
  bekleyenSatiri,
  bitisNedeni,
  derinBaglantiKodu,
  durumHatasi,
  gorusmeKapisi,
  kisaBaglanti,
  kisiselBaglanti,
  kodGecerli,
  katilimciDurumu,
  mesajTemizle,
  ogrenciGecis,
  ogretmenGecis,
  ogretmenKapisi,
  rolOku,
  sayfaIstegi,
  sureMetni,
  sureSozle,
  adTemizle,
} from './gorusmeCekirdek';

test.each([
  ['ABCDEFGHJK', true],
  ['abcdefghjk', true],
  ['23456789Zz', true],
  ['ABCDEFGHI1', false],
  ['ABCDEFGHJ', false],
  ['ABCDEFGHJKL', false],
  ['ABCDEFGHJl', false],
  ['ABCDEFGHJ0', false],
  ['ABCDEFGHJO', false],
])('code %s', (k, b) => expect(kodGecerli(k)).toBe(b));

test('links', () => {
  expect(kisiselBaglanti('https://quvana.app//', 'ABCDEFGHJK')).toBe('https://quvana.app/g/ABCDEFGHJK');
  expect(kisaBaglanti('http://127.0.0.1:7850/', 'ABCDEFGHJK')).toBe('127.0.0.1:7850/g/ABCDEFGHJK');
});

test.each([
  ['quvana://g/ABCDEFGHJK', 'ABCDEFGHJK'],
  ['  quvana://g/ABCDEFGHJK/ ', 'ABCDEFGHJK'],
  ['QUVANA://G/ABCDEFGHJK', 'ABCDEFGHJK'],
  ['quvana://g/ABCDEFGHJ', null],
  ['quvana://g/ABCDEFGHJ0', null],
  ['quvana://g/ABCDEFGHJl', null],
  ['quvana://g/ABCDEFGHJK//', null],
  ['quvana://g/ABCDEFGHJK?x', null],
  ['https://g/ABCDEFGHJK', null],
])('deep link %j', (m, k) => expect(derinBaglantiKodu(m)).toBe(k));

test.each([
  ['/g/ABCDEFGHJK/', '', { tur: 'ogrenci', kod: 'ABCDEFGHJK' }],
  ['/g/ABCDEFGHI1', '', { tur: 'gecersiz' }],
  ['/g', '', { tur: 'gecersiz' }],
  ['/g/', '', { tur: 'gecersiz' }],
  ['/g/%E0%A4%A', '', { tur: 'gecersiz' }],
  ['/g/%41BCDEFGHJK', '', { tur: 'ogrenci', kod: 'ABCDEFGHJK' }],
  ['/', '', { tur: 'ogretmen' }],
  ['/gorusme', '', { tur: 'ogretmen' }],
  ['/', '?gorusme=ABCDEFGHJK', { tur: 'ogrenci', kod: 'ABCDEFGHJK' }],
  ['/', '?gorusme=x', { tur: 'gecersiz' }],
  ['/g/ABCDEFGHJK', '?gorusme-onizleme=' + 'b'.repeat(50), { tur: 'onizleme', durum: 'b'.repeat(40) }],
])('address %s%s', (pathname, search, b) => expect(sayfaIstegi({ pathname, search })).toEqual(b));

test.each([
  ['  Ayşe \t\n  Yılmaz ', 'Ayşe Yılmaz', 'AY'],
  ['ibrahim', 'ibrahim', 'İ'],
  ['a\u200bb  c', 'a b c', 'AC'],
  ['', '', '?'],
  ['x'.repeat(45), 'x'.repeat(40), 'X'],
])('name %j', (ad, temiz, bas) => {
  expect(adTemizle(ad)).toBe(temiz);
  expect(basHarfler(ad)).toBe(bas);
});

test.each([
  ['ogretmen-u1', '{"rol":"ogretmen"}', 'ogretmen', 'iceride'],
  ['konuk-1', '{"rol":"ogretmen"}', 'konuk', 'iceride'],
  ['konuk-1', '{"rol":"bekleyen"}', 'bekleyen', 'bekliyor'],
  ['konuk-1', '{"rol":"reddedildi"}', 'reddedildi', 'reddedildi'],
  ['konuk-1', '', null, 'bekliyor'],
  ['x', 'bozuk', null, 'iceride'],
  ['konuk-1', JSON.stringify({ rol: 'konuk', x: 'y'.repeat(520) }), null, 'bekliyor'],
])('role %s %s', (kimlik, meta, rol, durum) => {
  expect(rolOku(kimlik, meta)).toBe(rol);
  expect(katilimciDurumu(kimlik, rol as never)).toBe(durum);
});

test.each([
  ['  a \r\n\r\n\r\n\r\n b\t\tc\u0007 ', 'a \n\n b c'],
  ['\u200b', ''],
  ['ş'.repeat(600), 'ş'.repeat(500)],
])('chat text %j', (g, b) => expect(mesajTemizle(g)).toBe(b));

test.each([
  [404, null, 'sfu-yok'],
  [404, { hata: 'sfu-yok' }, 'sfu-yok'],
  [404, { hata: 'baska' }, 'yok'],
  [500, null, 'sfu-yok'],
  [503, null, 'dolu'],
  [409, { hata: 'iceride' }, 'iceride'],
  [409, {}, 'dolu'],
  [403, { hata: 'cikarildi' }, 'cikarildi'],
  [403, {}, 'yetki'],
  [401, {}, 'yetki'],
  [429, {}, 'sik'],
  [418, {}, null],
])('status %i %j', (d, g, h) => expect(durumHatasi(d, g)).toBe(h));

test.each([
  [5, true, 'konuk', 'bitti'],
  [10, false, 'konuk', 'bitti'],
  [4, true, 'reddedildi', 'reddedildi'],
  [4, false, 'reddedildi', 'cikarildi'],
  [4, true, 'konuk', 'cikarildi'],
  [1, false, 'konuk', 'ayrildi'],
  [2, false, 'konuk', 'baska-pencere'],
  [undefined, false, null, 'koptu'],
])('end reason %s', (k, h, r, b) => expect(bitisNedeni(k, h, r as never)).toBe(b));

describe('state machines', () => {
  test.each([
    ['dogrulaniyor', 'kod-gecerli', 'giris'],
    ['katiliyor', 'kod-gecersiz', 'gecersiz'],
    ['giris', 'uygulamada-acildi', 'uygulamada'],
    ['uygulamada', 'tarayicida-devam', 'giris'],
    ['giris', 'katil', 'katiliyor'],
    ['katiliyor', 'katilamadi', 'giris'],
    ['katiliyor', 'baglandi', 'bekliyor'],
    ['katiliyor', 'iceri-alindi', 'gorusmede'],
    ['bekliyor', 'vazgec', 'giris'],
    ['gorusmede', { tur: 'baglanti-bitti', neden: 'ayrildi' }, 'bitti'],
    ['bekliyor', { tur: 'baglanti-bitti', neden: 'ayrildi' }, 'giris'],
    ['bekliyor', { tur: 'baglanti-bitti', neden: 'reddedildi' }, 'reddedildi'],
    ['giris', { tur: 'baglanti-bitti', neden: 'koptu' }, 'giris'],
    ['gecersiz', 'tekrar', 'dogrulaniyor'],
    ['koptu', 'tekrar', 'giris'],
    ['cikarildi', 'tekrar', 'cikarildi'],
    ['giris', 'baglandi', 'giris'],
  ])('student %s + %j', (e, o, b) => expect(ogrenciGecis(e as never, o as never)).toBe(b));
  test.each([
    ['hazirlaniyor', 'kod-geldi', 'baslat'],
    ['hata', 'kod-geldi', 'baslat'],
    ['hazirlaniyor', 'kod-alinamadi', 'hata'],
    ['baslat', 'baslat', 'baslatiliyor'],
    ['baslatiliyor', 'baslatilamadi', 'baslat'],
    ['baslatiliyor', 'baglandi', 'gorusmede'],
    ['baslatiliyor', 'bitti', 'bitti'],
    ['bitti', 'yeni', 'baslat'],
    ['hata', 'tekrar', 'hazirlaniyor'],
    ['baslat', 'bitti', 'baslat'],
  ])('teacher %s + %s', (e, o, b) => expect(ogretmenGecis(e as never, o as never)).toBe(b));
});

test('durations and the waiting line', () => {
  expect([59_000, 61_000, 3_600_000 + 62_000].map(sureMetni)).toEqual(['00:59', '01:01', '1:01:02']);
  expect([59_000, 120_000, 3_600_000, 3_720_000].map(sureSozle)).toEqual([
    'bir dakikadan kısa',
    '2 dakika',
    '1 saat',
    '1 saat 2 dakika',
  ]);
  expect(bekleyenSatiri(['Can'])).toBe('Can katılmak istiyor');
  expect(bekleyenSatiri(['Can', 'Ece', 'Ali'])).toBe('(3) Can ve diğerleri katılmak istiyor');
});

test('gateway answers', async () => {
  const k = sahteKapi((yol) =>
    yol === '/gorusme/bilgi'
      ? { durum: 200, govde: { ad: 'Ayşe' } }
      : yol === '/gorusme/benim'
        ? { durum: 200, govde: { kod: 5 } }
        : yol === '/gorusme/bilet'
          ? 'ag-hatasi'
          : { durum: 418, govde: {} },
  );
  expect(await gorusmeKapisi(k, '/gorusme/bilgi', { kod: 'x' }, ['ad'])).toEqual({ tamam: true, deger: { ad: 'Ayşe' } });
  expect(await gorusmeKapisi(k, '/gorusme/bilet', {}, [])).toEqual({ tamam: false, hata: 'ag' });
  expect(await ogretmenKapisi(k, '/gorusme/benim', { ad: 'A' }, ['kod'])).toEqual({ tamam: false, hata: 'ag' });
  expect(await ogretmenKapisi(k, '/gorusme/al', {})).toEqual({ tamam: false, hata: 'ag' });
  expect(k.istekler[2].govde).toEqual({ ad: 'A', jeton: 'kimlik-jetonu' });
  expect(k.satirlar).toEqual(['>>> [gorusme] kapi /gorusme/benim beklenmeyen cevap', '>>> [gorusme] kapi /gorusme/al -> 418']);
  const oturumsuz = sahteKapi(() => ({ durum: 200, govde: {} }), { jeton: null });
  expect(await ogretmenKapisi(oturumsuz, '/gorusme/benim', {})).toEqual({ tamam: false, hata: 'yetki' });
  expect(oturumsuz.istekler).toEqual([]);
});

describe('moving into a lesson call', () => {
  const ogretmen = { tur: 'ogretmen' } as const;
  test.each([
    [null, ogretmen, false, false, []],
    [ogretmen, ogretmen, true, true, null],
    [{ kod: 'abc' }, { kod: 'abc' }, false, false, null],
    [{ kod: 'abc' }, { kod: 'xyz' }, false, false, ['gorusmeyi-kapat']],
    [ogretmen, { kod: 'abc' }, false, false, ['gorusmeyi-kapat']],
    [{ kod: 'abc' }, ogretmen, false, false, ['gorusmeyi-kapat']],
    [null, { kod: 'abc' }, true, false, ['aramayi-bitir']],
    [null, { kod: 'abc' }, false, true, ['kanaldan-cik']],
    [{ kod: 'x' }, { kod: 'abc' }, true, true, ['gorusmeyi-kapat', 'aramayi-bitir', 'kanaldan-cik']],
  ] as const)('open %j, asked %j, call %j, channel %j', (acik, istek, arama, kanal, beklenen) =>
    expect(gecisAdimlari(acik, istek, arama, kanal)).toEqual(beklenen));
});
