// The arena: a black stage with a runway, side and rear tribunes, balconies, an outer corridor
// with stands, the entrance, the security check and the square.
import { arkaTribun, dekorKoy as d, tribunParcasi, yanTribun, yandan, yatayDizi } from '../kurucular';
import type { DekorYeri, Mekan } from '../model';
import { alan, bolum, kapi, merdiven, tezgah } from './yapi';

const KORIDORLAR = [10, 18, 26, 34, 42];

const SAHNE: DekorYeri[] = [
  d('davul', 38.8, 1.0), d('amfiYigini', 25.2, 0.3), d('amfiYigini', 27, 0.3), d('amfiYigini', 51.8, 0.3), d('amfiYigini', 53.6, 0.3),
  d('klavye', 29, 3), d('klavye', 49, 3), d('kuyrukluPiyano', 30.2, 4.6), d('mikrofon', 36, 6), d('mikrofon', 39.8, 6.4), d('mikrofon', 44, 6),
  d('gitarStandi', 33, 1), d('gitarStandi', 45.5, 1), ...yatayDizi('monitor', 27, 7.2, 4, 2), ...yatayDizi('monitor', 44, 7.2, 4, 2),
  d('monitor', 39.5, 14.3),
  d('sisMakinesi', 24.3, 5.4), d('sisMakinesi', 55.1, 5.4), d('pedal', 35.5, 5.2), d('pedal', 42.8, 5.2), d('isikKulesi', 24.2, 1), d('isikKulesi', 55, 1, true),
];

// Front of house and the standing floor.
const SALON: DekorYeri[] = [
  ...yatayDizi('subYigini', 26, 8.3, 5, 2.4), ...yatayDizi('subYigini', 43.4, 8.3, 5, 2.4), d('subYigini', 22.6, 8.3), d('subYigini', 56.3, 8.3),
  ...yatayDizi('bariyer', 18.8, 10.5, 9, 2), ...yatayDizi('bariyer', 43.2, 10.5, 9, 2), ...yatayDizi('bariyer', 37, 15.4, 3, 2),
  ...yatayDizi('bariyer', 34, 28.6, 6, 2), ...yatayDizi('bariyer', 34, 32.2, 6, 2),
  d('ekranKulesi', 16, 13), d('ekranKulesi', 59.8, 13), d('ekranKulesi', 16, 25), d('ekranKulesi', 59.8, 25),
  d('hoparlorKulesi', 20, 4.5), d('hoparlorKulesi', 58.6, 4.5), d('hoparlorKulesi', 20, 17), d('hoparlorKulesi', 58.6, 17),
  d('hoparlorKulesi', 16, 35.5), d('hoparlorKulesi', 62.6, 35.5),
  d('kamera', 23, 19), d('kamera', 56, 19), d('kamera', 33, 25), d('kamera', 46, 25), d('kamera', 39.7, 45),
  d('kasa', 15, 3), d('kasa', 15, 4.2), d('kutuYigini', 16.6, 3.2), d('kasa', 62.6, 3), d('kasa', 62.6, 4.2), d('kutuYigini', 61.5, 5.4),
  d('copKutusu', 10, 47.5), d('copKutusu', 70, 47.5), d('yanginSondurucu', 14.2, 10), d('bilgiPanosu', 38.5, 36), d('bitki', 2.5, 47),
  d('bitki', 76, 47), d('isikKonsolu', 39.2, 30.1), d('radyo', 45.5, 30.2),
];

// Each balcony: three box sofas with tables, palms between, clear of the stairs.
const balkon = (x0: number, xs: readonly number[], palmiyeler: readonly number[]): DekorYeri[] => [
  ...xs.flatMap((x) => [d('locaKoltuk', x0 + x, 51.02), d('vipMasa', x0 + x + 0.9, 52.2)]),
  ...palmiyeler.map((x) => d('palmiye', x0 + x, 51.1)),
];

export const arena: Mekan = {
  id: 'arena',
  ad: 'Arena',
  kapasite: 500,
  dogus: { x: 40, y: 79 },
  sov: [{ x: 25, y: 0, w: 30, boy: 30, adet: 10, erim: 10, genis: 18, hiz: 900, renkler: ['rgba(255,240,200,A)', 'rgba(80,160,255,A)', 'rgba(255,80,160,A)'] }],
  bolumler: [
    bolum('arena', 'konser', 'Arena', 'beton', 0, 0, 80, 56, {
      duvarTuru: 'beton',
      alanlar: [
        alan('sahne', 24, 0, 32, 8, 1, false, { kaplama: 'siyah' }), alan('sahne', 37, 8, 6, 7, 1, false, { kaplama: 'siyah' }),
        merdiven(22, 3, 2, 3, 1, 'dogu'), merdiven(56, 3, 2, 3, 1, 'bati'),
        tezgah('teknikMasa', 35, 30, 4), tezgah('teknikMasa', 41, 30, 4),
        ...yanTribun({ x0: 14, y0: 2, y1: 46, kat: 6, egim: 0.5, yon: 'bati', koridorlar: KORIDORLAR, renk: 'mavi' }),
        ...yanTribun({ x0: 66, y0: 2, y1: 46, kat: 6, egim: 0.5, yon: 'dogu', koridorlar: KORIDORLAR, renk: 'mavi' }),
        tribunParcasi(0, 2, 2, 44, 3.25), tribunParcasi(78, 2, 2, 44, 3.25),
        ...arkaTribun(),
        alan('balkon', 14, 51, 24, 2, 4, false, { korkuluk: ['kuzey'] }), alan('balkon', 42, 51, 24, 2, 4, false, { korkuluk: ['kuzey'] }),
        merdiven(20, 53, 4, 3, 4, 'kuzey'), merdiven(56, 53, 4, 3, 4, 'kuzey'),
      ],
      duvar: [
        { tur: 'cikis', x: 1 }, { tur: 'ekran', x: 15.5, w: 8, boy: 48, y: 34, icerik: 'canli' }, { tur: 'lineArray', x: 24.9 },
        { tur: 'ekran', x: 26, w: 28, boy: 70, y: 30, icerik: 'gorsel' }, { tur: 'lineArray', x: 55.1 },
        { tur: 'ekran', x: 56.5, w: 8, boy: 48, y: 34, icerik: 'canli' }, { tur: 'cikis', x: 79 },
      ],
      dekor: [...SAHNE, ...SALON, ...balkon(14, [0.5, 10.5, 17.5], [5.5, 15]), ...balkon(42, [2.5, 9.5, 19.5], [0.4, 7.2])],
    }),
    bolum('kulis', 'sahneArkasi', 'Kulis', 'beton', 80, 0, 12, 16, {
      duvarTuru: 'tugla',
      duvar: [{ tur: 'galeri', x: 88.6, w: 2, v: 1 }],
      halilar: [{ x: 80.6, y: 4.6, w: 5.6, h: 3, desen: 'iran' }],
      dekor: [
        d('aynaMasa', 82.2, 0.1), d('aynaMasa', 84, 0.1), d('aynaMasa', 85.8, 0.1), d('askilik', 88.8, 0.3), d('askilik', 90.4, 0.3),
        d('icecekDolabi', 90.8, 2), d('koltuk', 81.4, 4.4), d('sehpa', 82.2, 6.3), d('berjer', 84.6, 6.6), d('ikramMasasi', 88.6, 4.2),
        d('bilardo', 82, 10), d('arcade', 90.9, 7), d('gitarStandi', 87.5, 14.8), d('efektMasasi', 80.3, 14.9), d('kasa', 89.2, 12),
        d('kasa', 90.6, 13.4), d('kutuYigini', 90.9, 15.2), d('amfiYigini', 90.8, 9.5), d('kedi', 86.2, 8.6),
      ],
    }),
    bolum('koridor', 'koridor', 'Dış Koridor', 'karo', 0, 56, 80, 8, {
      duvarTuru: 'beton',
      dekor: [
        ...['yemekStandi', 'icecekStandi', 'merchStandi', 'yemekStandi'].map((t, i) => d(t, 1 + i * 4.4, 56.1)),
        ...['icecekStandi', 'yemekStandi', 'merchStandi'].map((t, i) => d(t, 24.6 + i * 4.2, 56.1)),
        ...['merchStandi', 'icecekStandi', 'yemekStandi'].map((t, i) => d(t, 42.8 + i * 4.2, 56.1)),
        ...['yemekStandi', 'merchStandi', 'icecekStandi', 'yemekStandi'].map((t, i) => d(t, 61 + i * 4.4, 56.1)),
        ...yatayDizi('bank', 4, 59.6, 6, 3.4), ...yatayDizi('bank', 58, 59.6, 6, 3.4),
        ...yatayDizi('yuksekMasa', 2.5, 61.8, 9, 3.2), ...yatayDizi('yuksekMasa', 50.5, 61.8, 9, 3.2),
        ...[0.3, 79.3].flatMap((x) => [d('copKutusu', x, 60), d('copKutusu', x, 62.5)]), d('copKutusu', 30.5, 63.4), d('copKutusu', 49.1, 63.4),
        d('ekranKucuk', 34.7, 58.6), d('ekranKucuk', 43.7, 58.6), d('ekranKucuk', 18.3, 62.5), d('ekranKucuk', 60.1, 62.5),
        d('bilgiPanosu', 36.7, 62.4), d('bilgiPanosu', 42.4, 62.4), d('palmiye', 25, 62.6), d('palmiye', 28.2, 62.6), d('palmiye', 51, 59.4),
        d('palmiye', 54.2, 59.4), d('bitki', 31, 59.5), d('bitki', 48, 59.5),
      ],
    }),
    bolum('giris', 'giris', 'Giriş', 'beton', 30, 64, 20, 6, {
      duvarTuru: 'beton',
      alanlar: [tezgah('biletNoktasi', 47, 66, 1)],
      dekor: [
        ...yatayDizi('turnike', 32.5, 67.4, 10, 1.45), d('kordon', 30.3, 66.2), d('kordon', 30.3, 68.6), d('kordon', 48.4, 68.6), d('kordon', 44.5, 65),
        d('bilgiPanosu', 31, 64.3), d('palmiye', 30.2, 64.3), d('palmiye', 48.7, 64.3), d('copKutusu', 46.3, 64.4),
      ],
    }),
    bolum('kontrol', 'giris', 'Güvenlik Kontrolü', 'karo', 30, 70, 20, 4, {
      dekor: [
        ...Array.from({ length: 13 }, (_, i) => d(i % 2 ? 'tarayici' : 'bariyer', 30 + Math.floor(i / 2) * 3 + (i % 2) * 2, i % 2 ? 71.7 : 71.8)),
        d('kamera', 30.2, 70.1), d('kamera', 49.1, 70.1),
      ],
    }),
    bolum('meydan', 'giris', 'Meydan', 'kaldirim', 14, 74, 52, 12, {
      acikHava: true,
      sokak: true,
      alanlar: [alan('yol', 14, 84, 52, 2, 0, true)],
      dekor: [
        ...[31.5, 33, 34.5].flatMap((x) => [yandan('kordon', x, 74.4), yandan('kordon', x + 15.5 - (x - 31.5) * 2, 74.4)]),
        d('ekranKulesi', 18, 75), d('ekranKulesi', 57.9, 75), ...yatayDizi('sokakLambasi', 16, 83.3, 7, 8),
        d('bilgiPanosu', 28, 74.3), d('bilgiPanosu', 51, 74.3), d('bank', 22, 80), d('bank', 56.4, 80), d('copKutusu', 25, 80.1), d('copKutusu', 54.6, 80.1),
        d('saksiSirasi', 14.4, 74.2), d('saksiSirasi', 63.6, 74.2),
      ],
    }),
  ],
  kapilar: [
    kapi('kontrol', 'giris', 'y', 70, 31, 49),
    kapi('meydan', 'kontrol', 'y', 74, 31, 49),
    kapi('kulis', 'arena', 'x', 80, 0, 2, 'ekip'),
    kapi('koridor', 'arena', 'y', 56, 38, 42),
    kapi('koridor', 'arena', 'y', 56, 20, 24),
    kapi('koridor', 'arena', 'y', 56, 56, 60),
    kapi('giris', 'koridor', 'y', 64, 32, 48, 'bilet'),
  ],
};
