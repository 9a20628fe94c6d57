// The beach camp: a path, a pine wood and the beach with a fire circle and a small stage.
import { dekorKoy as d, yatayDizi } from '../kurucular';
import type { Mekan } from '../model';
import { alan, bolum, kapi, tezgah } from './yapi';

export const kamp: Mekan = {
  id: 'kamp',
  ad: 'Sahil Kampı',
  kapasite: 30,
  dogus: { x: 17, y: 31.5 },
  bolumler: [
    bolum('sahil', 'konser', 'Kumsal', 'kum', 0, 0, 34, 20, {
      duvarTuru: 'ufuk',
      acikHava: true,
      alanlar: [alan('deniz', 0, 0, 34, 6, 0, true), alan('sahne', 24, 8, 7, 3, 0.25), tezgah('teknikMasa', 25, 15, 3)],
      halilar: [{ x: 12.6, y: 10.4, w: 7.2, h: 6.2, desen: 'toprak' }],
      dekor: [
        d('kampAtesi', 15.5, 13.05), d('kutuk', 14.3, 11.3), d('kutuk', 16.6, 11.3), d('kutukArka', 14.3, 15.1), d('kutukArka', 16.6, 15.1),
        d('kutukTabure', 13.1, 12.4), d('kutukTabure', 13.1, 13.8), d('kutukTabure', 18.9, 12.4, true), d('kutukTabure', 18.9, 13.8, true),
        d('kampFeneri', 13.3, 11.2), d('kampFeneri', 19.3, 11.2), d('gitar', 12.9, 15.3), d('odunYigini', 18.9, 15.4),
        d('amfi', 24.3, 8.2), d('mikrofon', 27.4, 9.8), d('kampFeneri', 29.9, 10.2), d('gitarKutusu', 25.6, 8.3),
        d('isikKulesi', 23.0, 8.1), d('isikKulesi', 31.2, 8.1, true), ...yatayDizi('kutukArka', 23.5, 12.5, 5, 1.6),
        d('isikKonsolu', 28.6, 15.1), d('icecekStandi', 0.8, 7), d('yemekStandi', 4.6, 7, true), d('fici', 2, 9.6), d('fici', 5.4, 9.6),
        d('copKutusu', 8.3, 7.3), d('bank', 1.5, 17.2), d('bank', 4.5, 17.2), d('kedi', 9.6, 18.6),
        d('kayik', 9.2, 6.1), d('kayik', 31.2, 6.1), d('kaya', 21.2, 6.2), d('kaya', 0.3, 12.5), d('kaya', 32.4, 18.2),
        d('palmAgaci', 12.2, 6.3), d('palmAgaci', 19.6, 17.6), d('palmAgaci', 32.3, 12.3), d('palmAgaci', 0.3, 14.5),
        d('camAgaci', 0.3, 19.0), d('camAgaci', 8.2, 18.9), d('camAgaci', 24.3, 18.9), d('camAgaci', 32.4, 15.8),
        d('cadir', 6.3, 12.4), d('radyo', 21.8, 10.6), d('kampFeneri', 9, 14.7),
      ],
    }),
    bolum('orman', 'karsilama', 'Çam Ormanı', 'cim', 0, 20, 34, 9, {
      acikHava: true,
      dekor: [
        ...yatayDizi('camAgaci', 1, 21.1, 3, 2.5), ...yatayDizi('camAgaci', 1, 24, 3, 2.5),
        d('camAgaci', 27, 21.4), d('camAgaci', 30.5, 23), d('camAgaci', 24, 26.4), d('camAgaci', 9.5, 26.8),
        d('cadir', 27, 25.6), d('cadir', 30.8, 20.3), d('odunYigini', 22.5, 21.1), d('kampFeneri', 12.5, 21.6), d('kampFeneri', 21.3, 27.4),
        d('kaya', 9.8, 22.5), d('kutukTabure', 25.2, 27.9), d('kutukTabure', 26.6, 28.2),
      ],
    }),
    bolum('giris', 'giris', 'Patika', 'cim', 13, 29, 8, 4, {
      acikHava: true,
      dekor: [d('kampFeneri', 13.4, 29.3), d('kampFeneri', 20.3, 29.3)],
    }),
  ],
  kapilar: [kapi('sahil', 'orman', 'y', 20, 11, 22), kapi('orman', 'giris', 'y', 29, 14, 20)],
};
