// The karaoke room: a small stage before seat rows, booths, the entrance and the street.
import { dekorKoy as d, koltukBloklari, yatayDizi } from '../kurucular';
import type { Mekan } from '../model';
import { alan, bolum, kapi, tezgah } from './yapi';

export const karaoke: Mekan = {
  id: 'karaoke',
  ad: 'Karaoke Odası',
  kapasite: 30,
  dogus: { x: 7.5, y: 16.5 },
  bolumler: [
    bolum('salon', 'konser', 'Karaoke Salonu', 'ahsap', 0, 0, 16, 12, {
      duvarTuru: 'akustik',
      alanlar: [
        alan('sahne', 4, 0, 8, 2, 0.3),
        ...koltukBloklari({ y0: 4, ciftSayisi: 3, egim: 0.15, bloklar: [[4, 8], [9, 13]], gecit: [3, 14], renk: 'kirmizi', kaplama: 'hali' }),
        tezgah('teknikMasa', 6, 10, 3), tezgah('barTezgahi', 11, 10, 4),
      ],
      duvar: [
        { tur: 'neon', x: 1.6, satirlar: ['KARAOKE'], renk: 'pembe' }, { tur: 'ekran', x: 5, w: 6, boy: 111, y: 6, icerik: 'gorsel' },
        { tur: 'neon', x: 12.6, satirlar: ['♪', 'SÖYLE'], renk: 'pembe' }, { tur: 'cikis', x: 15 },
      ],
      dekor: [
        d('mikrofon', 6.2, 1.2), d('mikrofon', 9.4, 1.2), d('hoparlor', 4.1, 0.2), d('hoparlor', 10.9, 0.2), d('tabure', 7.7, 0.6),
        d('jukebox', 0.2, 0.2), d('radyo', 1.3, 0.3), d('bitkiKucuk', 2.5, 0.3), d('bitkiKucuk', 15.2, 0.3), d('plakKutusu', 13.1, 0.3),
        d('separe', 0.2, 2.0), d('yuvarlakMasa', 0.76, 3.1), ...yatayDizi('sandalyeArka', 0.45, 3.74, 2, 0.9),
        d('separe', 0.2, 6.0), d('yuvarlakMasa', 0.76, 7.1), ...yatayDizi('sandalyeArka', 0.45, 7.74, 2, 0.9),
        d('yuksekMasa', 14.6, 6.6), d('icecekDolabi', 14.9, 11.2), ...yatayDizi('barSandalyesi', 11.3, 9.52, 3, 1.15),
        d('lambader', 15.3, 8.3), d('bitki', 0.2, 9.5), d('copKutusu', 0.3, 11.4), d('isikKonsolu', 3.6, 10.2),
      ],
    }),
    bolum('giris', 'giris', 'Giriş', 'beton', 5, 12, 5, 3, {
      alanlar: [tezgah('biletNoktasi', 9, 13, 1)],
      halilar: [{ x: 6.6, y: 13.6, w: 2, h: 1.1, desen: 'paspas' }],
      dekor: [d('portmanto', 5.2, 12.2), d('menuPanosu', 5.1, 14.3)],
    }),
    bolum('kulis', 'sahneArkasi', 'Kulis', 'beton', 16, 0, 5, 6, {
      duvarTuru: 'tugla',
      dekor: [d('aynaMasa', 17.2, 0.1), d('askilik', 19.5, 0.2), d('berjer', 19.6, 2.5), d('kasa', 16.5, 5.1)],
    }),
    bolum('sokak', 'giris', 'Sokak', 'kaldirim', 0, 15, 18, 5, {
      acikHava: true,
      sokak: true,
      alanlar: [alan('yol', 0, 18, 18, 2, 0, true)],
      dekor: [d('sokakLambasi', 2, 17.3), d('sokakLambasi', 14, 17.3), d('bank', 10.5, 15.3), d('bitkiKucuk', 3.5, 15.2), d('copKutusu', 12.6, 15.3)],
    }),
  ],
  kapilar: [kapi('sokak', 'giris', 'y', 15, 6.4, 8.6), kapi('kulis', 'salon', 'x', 16, 3.4, 5.4, 'ekip'), kapi('giris', 'salon', 'y', 12, 6.4, 8.6, 'bilet')],
};
