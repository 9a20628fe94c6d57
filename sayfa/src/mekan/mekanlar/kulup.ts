// The club: a dance hall with VIP boxes, a corridor of games, the entrance and the street.
import { dekorKoy as d, dikeyDizi, yandan, yatayDizi } from '../kurucular';
import type { DekorYeri, Mekan } from '../model';
import { alan, bolum, kapi, tezgah } from './yapi';

// A VIP box on a platform starting at x: the box sofa and its table, two poufs, a second sofa
// with a table, a palm and the rope barriers at the front.
function loca(x: number, ayna: boolean): DekorYeri[] {
  const o = (dx: number) => (ayna ? x + 6 - dx : x + dx);
  return [
    d('locaKoltuk', ayna ? o(3.33) : o(0.2), 0.2), d('vipMasa', ayna ? o(2.38) : o(1.0), 1.55), d('puf', ayna ? o(0.86) : o(0.3), 1.7), d('puf', ayna ? o(3.16) : o(2.6), 1.7),
    d('koltuk', ayna ? o(3.08) : o(0.2), 3.3), d('sehpa', ayna ? o(4.84) : o(3.4), 3.7), d('palmiye', ayna ? o(5.86) : o(4.8), 0.2, ayna),
    ...yatayDizi('kordon', ayna ? o(1.58) : o(0.2), 4.72, 2, 1.4).map((k) => (ayna ? { ...k, x: k.x - 1.4 } : k)),
  ];
}

export const kulup: Mekan = {
  id: 'kulup',
  ad: 'Kulüp',
  kapasite: 60,
  dogus: { x: 12, y: 23.9 },
  sov: [{ x: 7.5, y: 0, w: 9, boy: 10, adet: 6, erim: 5, genis: 10, hiz: 650, renkler: ['rgba(255,60,200,A)', 'rgba(60,200,255,A)', 'rgba(170,90,255,A)'] }],
  bolumler: [
    bolum('pist', 'konser', 'Dans Salonu', 'siyah', 0, 0, 24, 16, {
      duvarTuru: 'akustik',
      alanlar: [
        alan('sahne', 7, 0, 10, 3, 0.5), alan('dansPisti', 8, 4, 8, 5), alan('platform', 0, 0, 6, 5, 0.5), alan('platform', 18, 0, 6, 5, 0.5),
        tezgah('barTezgahi', 7, 12, 10), tezgah('teknikMasa', 10, 10, 4),
      ],
      duvar: [
        { tur: 'cikis', x: 0.6 }, { tur: 'neon', x: 3, satirlar: ['VIP'], renk: 'mavi' }, { tur: 'lineArray', x: 6.5 },
        { tur: 'ekran', x: 7.4, w: 9.2, boy: 62, y: 32, icerik: 'gorsel' }, { tur: 'lineArray', x: 17.5 }, { tur: 'neon', x: 21, satirlar: ['LOCA'], renk: 'pembe' },
      ],
      dekor: [
        d('djMasasi', 10.7, 0.6), d('klavye', 7.4, 1.2), d('mikrofon', 14.6, 2.2),
        d('subYigini', 5.9, 3.3), d('subYigini', 17.0, 3.3), d('sisMakinesi', 6.3, 0.3), d('sisMakinesi', 17.2, 0.3),
        d('isikKulesi', 6.9, 4.5), d('isikKulesi', 16.3, 4.5, true), d('diskoTopu', 11.8, 6.2),
        ...dikeyDizi('yuksekMasa', 6.9, 6, 3, 1.3), ...dikeyDizi('yuksekMasa', 16.5, 6, 3, 1.3),
        ...loca(0, false), ...loca(18, true),
        d('separe', 0.1, 6.2), d('vipMasa', 0.4, 7.3), d('puf', 1.9, 7.35), d('separe', 0.1, 9.0), d('vipMasa', 0.4, 10.1), d('puf', 1.9, 10.15),
        d('locaKoltuk', 0.2, 13.1), d('vipMasa', 1.1, 14.6), d('locaKoltuk', 18.6, 13.1), d('vipMasa', 19.5, 14.6), d('palmiye', 3.6, 14.9),
        ...yatayDizi('barSandalyesi', 7.3, 11.45, 9, 1.1), d('icecekDolabi', 7.4, 13.15), d('kasaYigini', 8.8, 13.3),
        d('isikKonsolu', 14.3, 10.15), d('radyo', 22.8, 8.9), d('langirt', 19.6, 9.5), d('arcade', 22.9, 5.6), d('arcade', 22.9, 6.6),
        d('jukebox', 22.9, 7.8), d('yuksekMasa', 20.2, 11.3), d('mumluk', 20.3, 11.9), d('bitki', 22.9, 15.2), d('copKutusu', 17.6, 15.5),
        d('yanginSondurucu', 23.6, 10.5),
      ],
    }),
    bolum('koridor', 'koridor', 'Koridor', 'karo', 24, 5, 6, 11, {
      duvarTuru: 'akustik',
      duvar: [{ tur: 'kapi', x: 24.4, yazi: 'WC' }, { tur: 'kapi', x: 25.9, yazi: 'WC' }, { tur: 'cikis', x: 29.4 }],
      dekor: [
        d('arcade', 28.9, 10.1), d('arcade', 28.9, 11.2), d('langirt', 26.4, 14.6), d('bank', 27.2, 5.2), d('bitki', 29, 5.1),
        d('copKutusu', 24.4, 15.5),
      ],
    }),
    bolum('giris', 'giris', 'Giriş', 'beton', 9, 16, 6, 5, {
      duvarTuru: 'akustik',
      alanlar: [tezgah('biletNoktasi', 13, 17, 1)],
      halilar: [{ x: 11, y: 19.6, w: 2, h: 1.1, desen: 'paspas' }],
      dekor: [
        d('kordon', 9.2, 18.2), d('kordon', 13.5, 18.4), d('askilik', 9.1, 16.2), d('portmanto', 14.3, 19.9), d('menuPanosu', 9.2, 19.9),
        d('bitkiKucuk', 14.3, 16.1),
      ],
    }),
    bolum('kulis', 'sahneArkasi', 'Kulis', 'beton', 30, 5, 6, 7, {
      duvarTuru: 'tugla',
      halilar: [{ x: 30.5, y: 9.6, w: 2.5, h: 2.2, desen: 'iran', takim: 'lacivert' }],
      dekor: [
        d('aynaMasa', 31.6, 5.1), d('askilik', 33.5, 5.2), d('icecekDolabi', 34.8, 6.3), d('efektMasasi', 33.8, 11.1), d('berjer', 30.6, 9.4),
        d('amfiYigini', 34.8, 8.3), d('kasa', 30.3, 5.2),
      ],
    }),
    bolum('sokak', 'giris', 'Sokak', 'kaldirim', 1, 21, 22, 6, {
      acikHava: true,
      sokak: true,
      alanlar: [alan('yol', 1, 25, 22, 2, 0, true)],
      dekor: [
        yandan('kordon', 9.9, 21.3), yandan('kordon', 9.9, 22.9), yandan('kordon', 13.9, 21.3), yandan('kordon', 13.9, 22.9),
        ...yatayDizi('sokakLambasi', 3, 24.3, 3, 8), d('copKutusu', 16.5, 21.4), d('bitkiKucuk', 6.5, 21.2), d('bank', 17.5, 21.3),
      ],
    }),
  ],
  kapilar: [
    kapi('sokak', 'giris', 'y', 21, 10.6, 13.4),
    kapi('kulis', 'koridor', 'x', 30, 7, 9, 'ekip'),
    kapi('giris', 'pist', 'y', 16, 10.6, 13.4, 'bilet'),
    kapi('koridor', 'pist', 'x', 24, 11.5, 14),
  ],
};
