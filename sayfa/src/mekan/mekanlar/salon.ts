// The concert hall: seat rows and balconies, a lobby with a bar, the entrance with the ticket
// point, the security check and the square.
import { dekorKoy as d, dikeyDizi, koltukBloklari, tribunParcasi, yandan, yatayDizi } from '../kurucular';
import type { DekorYeri, Mekan } from '../model';
import { alan, bolum, kapi, merdiven, tezgah } from './yapi';

// The stage set, placed piece by piece.
const SAHNE: DekorYeri[] = [
  d('davul', 14.8, 0.9), d('amfiYigini', 7, 0.2), d('amfiYigini', 24, 0.2), d('amfi', 12, 0.4), d('amfi', 18.6, 0.4),
  d('kuyrukluPiyano', 6.3, 2.7), d('klavye', 20.5, 1.6), d('gitarStandi', 22.8, 2.75),
  d('mikrofon', 11.5, 3.3), d('mikrofon', 16, 3.5), d('mikrofon', 19.6, 3.3),
  d('monitor', 11.2, 4.3), d('monitor', 15.3, 4.35), d('monitor', 19.4, 4.3), d('notaSehpasi', 10, 3),
  d('pedal', 12.3, 3.95), d('pedal', 20, 3.8), d('mumluk', 25, 4.4), d('mumluk', 6.4, 0.6),
];

export const salon: Mekan = {
  id: 'salon',
  ad: 'Konser Salonu',
  kapasite: 150,
  dogus: { x: 16, y: 45 },
  bolumler: [
    bolum('salon', 'konser', 'Konser Salonu', 'hali', 0, 0, 32, 26, {
      duvarTuru: 'lambri',
      alanlar: [
        alan('sahne', 6, 0, 20, 5, 0.5),
        alan('balkon', 0, 6, 5, 12, 2, false, { korkuluk: ['guney', 'dogu'] }), alan('balkon', 27, 6, 5, 12, 2, false, { korkuluk: ['guney', 'bati'] }),
        merdiven(0, 18, 2, 4, 2, 'kuzey'), merdiven(30, 18, 2, 4, 2, 'kuzey'),
        ...koltukBloklari({ y0: 10, ciftSayisi: 5, egim: 0.2, bloklar: [[8, 15], [17, 24]], gecit: [6, 26], renk: 'kirmizi', kaplama: 'hali' }),
        { ...tribunParcasi(6, 20, 20, 1, 1), kaplama: 'hali' }, merdiven(13, 21, 6, 3, 1, 'kuzey'),
        tezgah('teknikMasa', 7, 23, 4), tezgah('teknikMasa', 21, 23, 4),
      ],
      duvar: [
        { tur: 'galeri', x: 0.3, w: 4.4, v: 0 }, { tur: 'lineArray', x: 5.3 }, { tur: 'perde', x: 6, w: 20 }, { tur: 'neonLogo', x: 16 },
        { tur: 'lineArray', x: 26.7 }, { tur: 'galeri', x: 27.4, w: 4.4, v: 2 },
      ],
      dekor: [
        ...SAHNE, d('subYigini', 4.6, 0.4), d('subYigini', 26.3, 0.4), d('radyo', 2.5, 0.2),
        d('kamera', 5.3, 5.3), d('kamera', 26, 5.3), d('kamera', 19.6, 24.9), d('isikKonsolu', 11.6, 23.1),
        ...dikeyDizi('sandalyeYan', 0.6, 6.3, 9, 1.25), ...dikeyDizi('sandalyeYan', 2.6, 6.3, 9, 1.25),
        ...dikeyDizi('sandalyeYan', 28.9, 6.3, 9, 1.25, true), ...dikeyDizi('sandalyeYan', 30.9, 6.3, 9, 1.25, true),
        d('lambader', 4.2, 6.1), d('lambader', 27.2, 6.1), d('mumluk', 4.2, 17.4), d('mumluk', 27.2, 17.4),
        d('kasaYigini', 0.2, 24.9), d('kutuYigini', 1.4, 25.1), d('gitarKutusu', 30.9, 0.3), d('bitki', 2.2, 22.6), d('bitki', 28.9, 22.6),
        d('palmiye', 0.2, 0.3), d('palmiye', 30.6, 4.4), d('copKutusu', 5.4, 25.3), d('copKutusu', 26.2, 25.3),
      ],
    }),
    bolum('kulis', 'sahneArkasi', 'Kulis', 'beton', 32, 0, 8, 12, {
      duvarTuru: 'tugla',
      duvar: [{ tur: 'kapi', x: 37.4, yazi: 'KULİS' }, { tur: 'cikis', x: 39.5 }],
      halilar: [{ x: 32.6, y: 4.6, w: 3.4, h: 2.8, desen: 'iran', takim: 'yesil' }],
      dekor: [
        d('aynaMasa', 33.4, 0.1), d('aynaMasa', 35.2, 0.1), d('askilik', 38.5, 0.3), d('icecekDolabi', 38.8, 2.2), d('koltuk', 32.6, 4.3),
        d('sehpa', 33.4, 6.2), d('ikramMasasi', 36.8, 5.2), d('gitarStandi', 38.4, 7.6), d('efektMasasi', 32.4, 11.1),
        d('kasa', 35, 10.9), d('kasa', 36.5, 10.9), d('kutuYigini', 38.9, 10.9), d('amfiYigini', 38.8, 9.3), d('bitkiKucuk', 32.2, 9.2), d('kedi', 34.4, 8.4),
      ],
    }),
    bolum('lobi', 'karsilama', 'Lobi', 'mermer', 0, 26, 32, 8, {
      duvarTuru: 'lambri',
      alanlar: [tezgah('barTezgahi', 2, 28, 8)],
      halilar: [
        { x: 3.2, y: 31.1, w: 5.6, h: 2.7, desen: 'iran' }, { x: 23.2, y: 31.1, w: 5.6, h: 2.7, desen: 'iran' },
        { x: 14.2, y: 26.1, w: 3.6, h: 7.8, desen: 'iran' },
      ],
      dekor: [
        d('icecekDolabi', 2.2, 26.2), d('kasaYigini', 3.6, 26.3), d('kutuYigini', 4.9, 26.3), ...yatayDizi('barSandalyesi', 2.4, 29.15, 7, 1.1),
        d('ekranKucuk', 10.6, 26.3), d('ekranKucuk', 19.8, 26.3), d('merchStandi', 25.5, 26.3), d('bilgiPanosu', 12.2, 26.4),
        d('palmiye', 0.2, 26.3), d('palmiye', 30.7, 26.3), d('palmiye', 0.2, 33.1), d('palmiye', 30.7, 33.1),
        d('berjerYesil', 22.3, 31.3), d('koltukYesil', 24, 30.9), d('sehpa', 24.7, 32.6), d('berjerYesil', 27.4, 31.3),
        d('koltukYesil', 4.6, 30.9), d('sehpa', 5.3, 32.6),
        d('yuksekMasa', 11.4, 30.2), d('yuksekMasa', 19.9, 30.2), d('lambader', 2.4, 31.3), d('lambader', 29.2, 29.6),
        d('bank', 9.6, 33.3), d('bank', 20.8, 33.3), d('bitkiKucuk', 12.8, 33.4), d('bitkiKucuk', 18.6, 33.4),
        d('kordon', 12.4, 31.2), d('kordon', 18.2, 31.2),
      ],
    }),
    bolum('giris', 'giris', 'Giriş', 'mermer', 12, 34, 8, 4, {
      duvarTuru: 'lambri',
      alanlar: [tezgah('biletNoktasi', 18, 35, 1)],
      halilar: [{ x: 15, y: 36.6, w: 2, h: 1.1, desen: 'paspas' }],
      dekor: [d('turnike', 13.2, 35.4), d('turnike', 16.4, 35.4), d('kordon', 12.2, 37.1), d('bitki', 12.2, 34.2), d('bitkiKucuk', 19.2, 37.3)],
    }),
    bolum('kontrol', 'giris', 'Güvenlik Kontrolü', 'mermer', 12, 38, 8, 3, {
      dekor: [d('bariyer', 12, 39.4), d('tarayici', 14, 39.3), d('bariyer', 15, 39.4), d('tarayici', 17, 39.3), d('bariyer', 18, 39.4)],
    }),
    bolum('meydan', 'giris', 'Meydan', 'kaldirim', 4, 41, 24, 8, {
      acikHava: true,
      sokak: true,
      alanlar: [alan('yol', 4, 47, 24, 2, 0, true)],
      dekor: [
        yandan('kordon', 12.6, 41.5), yandan('kordon', 19.1, 41.5), ...yatayDizi('sokakLambasi', 5, 46.3, 4, 7), d('bilgiPanosu', 22.3, 41.3),
        d('bank', 6.5, 41.4), d('copKutusu', 10.5, 41.5), d('saksiSirasi', 24.5, 42),
      ],
    }),
  ],
  kapilar: [
    kapi('kontrol', 'giris', 'y', 38, 14.4, 17.6),
    kapi('meydan', 'kontrol', 'y', 41, 12.5, 19.5),
    kapi('kulis', 'salon', 'x', 32, 1, 4, 'ekip'),
    kapi('lobi', 'salon', 'y', 26, 13, 19),
    kapi('giris', 'lobi', 'y', 34, 14.4, 17.6, 'bilet'),
  ],
};
