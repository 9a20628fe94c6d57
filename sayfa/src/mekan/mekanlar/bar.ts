// The bar: a street, a small entrance with the ticket point, the hall and the dressing room.
import { dekorKoy as d, masaGrubu, yatayDizi } from '../kurucular';
import type { Mekan } from '../model';
import { alan, bolum, kapi, tezgah } from './yapi';

export const bar: Mekan = {
  id: 'bar',
  ad: 'Bar',
  kapasite: 25,
  dogus: { x: 10.5, y: 20 },
  bolumler: [
    bolum('salon', 'konser', 'Bar Salonu', 'ahsap', 0, 0, 20, 14, {
      duvarTuru: 'tugla',
      alanlar: [alan('sahne', 1, 0, 6, 3, 0.4), tezgah('barTezgahi', 12, 2, 7), tezgah('teknikMasa', 9, 3, 2)],
      duvar: [
        { tur: 'sarmasik', x: 0, w: 1 }, { tur: 'perde', x: 1, w: 6 }, { tur: 'neon', x: 9, satirlar: ['CANLI', 'MÜZİK', '♪'], renk: 'pembe' },
        { tur: 'cikis', x: 10.6 }, { tur: 'raf', x: 11.6, w: 7.9 }, { tur: 'neon', x: 15.6, satirlar: ['BAR'], renk: 'pembe' }, { tur: 'sarmasik', x: 19, w: 1 },
      ],
      halilar: [
        { x: 1.4, y: 4.7, w: 3.2, h: 2.9, desen: 'yuvarlak' }, { x: 0.6, y: 11.7, w: 3.6, h: 2, desen: 'iran', takim: 'lacivert' },
        { x: 12.4, y: 4.6, w: 4.4, h: 3.6, desen: 'iran', takim: 'yesil' },
      ],
      dekor: [
        ...masaGrubu(1.6, 5.4), ...masaGrubu(4.2, 5.4), ...masaGrubu(6.8, 5.4),
        ...masaGrubu(1.6, 8), ...masaGrubu(4.2, 8), ...masaGrubu(6.8, 8),
        d('separe', 17.8, 4.6), d('yuvarlakMasa', 18.36, 5.7), ...yatayDizi('sandalyeArka', 17.95, 6.34, 2, 1.2),
        d('separe', 17.8, 7.6), d('yuvarlakMasa', 18.36, 8.7), ...yatayDizi('sandalyeArka', 17.95, 9.34, 2, 1.2),
        ...yatayDizi('barSandalyesi', 12.3, 3.1, 6, 1.15),
        d('yuksekMasa', 13, 5.2), d('yuksekMasa', 15.2, 5.2), d('yuksekMasa', 13, 7.2), d('yuksekMasa', 15.2, 7.2),
        d('bilardo', 13.2, 10.6), d('langirt', 9.2, 7.2), d('jukebox', 8.9, 0.1), d('arcade', 0.2, 12.9), d('radyo', 7.7, 0.2),
        d('piyano', 1.1, 0.1), d('amfi', 5.5, 0.3), d('gitar', 4.5, 0.6), d('tabure', 3.2, 1.6), d('notaSehpasi', 4.4, 1.9), d('mikrofon', 5.3, 2.2),
        d('isikKonsolu', 7.5, 3.3), d('icecekDolabi', 12.1, 0.1), d('kasaYigini', 13.4, 0.3), d('kutuYigini', 14.6, 0.3), d('plakKutusu', 9.9, 1.8),
        d('kitapYigini', 1.2, 12.2), d('kedi', 2.4, 13.3), d('mumluk', 13.6, 5.7), d('mumluk', 18.5, 5.2), d('mumluk', 18.5, 8.2),
        d('lambader', 0.1, 9.6), d('portmanto', 7.6, 13.2), d('fici', 4.3, 12.1), d('fici', 6, 12.1),
        d('bitki', 0.1, 3.4), d('bitki', 19, 12.9), d('bitki', 16.6, 0.2), d('bitki', 12.4, 13.1),
        d('palmiye', 18.8, 2.9), d('copKutusu', 8.1, 0.3), d('yanginSondurucu', 11.9, 13.6),
      ],
    }),
    bolum('giris', 'giris', 'Giriş', 'beton', 8, 14, 5, 4, {
      alanlar: [tezgah('biletNoktasi', 12, 15, 1)],
      halilar: [{ x: 9.6, y: 16.5, w: 2, h: 1.1, desen: 'paspas' }],
      dekor: [d('portmanto', 8.1, 14.2), d('menuPanosu', 8.1, 16.9), d('bitkiKucuk', 12.2, 17.3)],
    }),
    bolum('kulis', 'sahneArkasi', 'Kulis', 'beton', 20, 0, 6, 8, {
      duvarTuru: 'tugla',
      halilar: [{ x: 20.4, y: 4.6, w: 2.8, h: 2.4, desen: 'iran', takim: 'yesil' }],
      dekor: [
        d('aynaMasa', 21.6, 0.1), d('askilik', 23.4, 0.2), d('icecekDolabi', 24.9, 1.2), d('efektMasasi', 23.8, 7.1), d('berjer', 20.6, 4.4),
        d('gitarStandi', 24.4, 3.4), d('amfiYigini', 24.8, 5.2), d('kasa', 20.2, 7.1),
      ],
    }),
    bolum('sokak', 'giris', 'Sokak', 'kaldirim', 2, 18, 22, 5, {
      acikHava: true,
      sokak: true,
      alanlar: [alan('yol', 2, 21, 22, 2, 0, true)],
      dekor: [
        ...yatayDizi('sokakLambasi', 4, 20.5, 3, 7.5), d('bank', 14.4, 18.9), d('bitkiKucuk', 13.3, 18.3), d('menuPanosu', 6.2, 18.3),
        d('copKutusu', 16.5, 19.2), d('bitki', 2.3, 18.3),
      ],
    }),
  ],
  kapilar: [
    kapi('sokak', 'giris', 'y', 18, 9.4, 11.6),
    kapi('kulis', 'salon', 'x', 20, 1.2, 3.2, 'ekip'),
    kapi('giris', 'salon', 'y', 14, 9.4, 11.6, 'bilet'),
  ],
};
