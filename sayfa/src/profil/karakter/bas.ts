// The head: neck, head shape, ears, face, hair and what is worn on the head.
import { dikdortgen, golgeliDoldur, satirSekli, type PikselIzgara, type Sekil } from '../../ortak/piksel/izgara';
import type { Rampa } from '../../ortak/piksel/renk';
import { RENK, altin, kirmizi, koyulas, kulaklikRampasi, type AksesuarTuru, type Ifade } from './katalog';
import type { SacMaskesi } from './sacMaskeleri';

export type Gorus = 'on' | 'arka' | 'sag';

const kez = <T,>(n: number, v: T): T[] => new Array<T>(n).fill(v);
const ONDEN: [number, number][] = [[12, 19], [11, 20], ...kez<[number, number]>(8, [10, 21]), [11, 20], [12, 19]];
const YANDAN: [number, number][] = [[12, 19], [11, 20], ...kez<[number, number]>(4, [10, 21]), [10, 22], ...kez<[number, number]>(3, [10, 21]), [11, 21], [13, 20]];

// A flat tone everywhere the shape covers.
const sabit = (ton: number) => () => ton;

export function boyunVeBas(iz: PikselIzgara, gorus: Gorus, K: number, M: number, ten: Rampa): void {
  golgeliDoldur(iz, dikdortgen(14, M - 1, 17, M - 1), koyulas(ten));
  golgeliDoldur(iz, satirSekli(K, gorus === 'sag' ? YANDAN : ONDEN), ten, { icKontur: true });
  if (gorus === 'arka') {
    iz.koy(9, K + 6, ten[2]);
    iz.koy(22, K + 6, ten[2]);
  } else if (gorus === 'sag') {
    golgeliDoldur(iz, dikdortgen(13, K + 5, 14, K + 7), [ten[1], ten[2], ten[2], ten[3]]);
    iz.koy(14, K + 6, ten[3]);
    iz.koy(22, K + 6, ten[1]);
  } else {
    for (const [x, y] of [[9, K + 6], [9, K + 7], [22, K + 6], [22, K + 7]]) iz.koy(x, y, ten[2]);
  }
}

export function yuzCiz(iz: PikselIzgara, gorus: Gorus, K: number, yuz: number, ifade: Ifade, ten: Rampa, sac: Rampa): void {
  if (gorus === 'arka') return;
  const yan = gorus === 'sag';
  const g = K + 5;
  for (const e of yan ? [18] : [12, 18]) {
    if (ifade === 'kapali') {
      iz.koy(e, g + 1, RENK.goz);
      iz.koy(e + 1, g + 1, RENK.goz);
      iz.koy(e, g + 2, ten[2]);
      iz.koy(e + 1, g + 2, ten[2]);
    } else {
      iz.koy(e, g, RENK.goz);
      iz.koy(e + 1, g, RENK.goz);
      iz.koy(e, g + 1, ifade === 'sasirma' ? RENK.goz : RENK.gozAki);
      iz.koy(e + 1, g + 1, RENK.goz);
      iz.koy(e, g + 2, RENK.goz);
      iz.koy(e + 1, g + 2, RENK.irisAlt);
    }
    iz.koy(e, g - 2, sac[3]);
    iz.koy(e + 1, g - 2, sac[3]);
    if (yuz === 3) iz.koy(e < 16 ? e - 1 : e + 2, g - 1, RENK.goz);
  }
  if (yuz === 1) for (const x of yan ? [17, 19] : [11, 13, 18, 20]) iz.koy(x, g + 3, ten[2]);
  if (yuz === 2) for (const x of yan ? [17, 18] : [11, 12, 19, 20]) iz.koy(x, g + 3, RENK.allik);
  const d = yan ? 19 : 15;
  const l = K + 9;
  if (ifade === 'sarki' || ifade === 'sasirma') {
    iz.koy(d, l, RENK.agizIci);
    iz.koy(d + 1, l, RENK.agizIci);
    iz.koy(d, l + 1, RENK.dudak);
    iz.koy(d + 1, l + 1, RENK.agizIci);
  } else if (ifade === 'gulumse' || ifade === 'kapali') {
    for (const [x, y] of [[d - 1, l], [d, l + 1], [d + 1, l + 1], [d + 2, l]]) iz.koy(x, y, RENK.dudak);
  } else {
    iz.koy(d, l, ten[3]);
    iz.koy(d + 1, l, ten[3]);
  }
}

const PARLAK_DUZELTME = [0, 0, 1, 1, 0, 0, -1, -1];

function dokuTonu(doku: SacMaskesi['doku'], x: number, y: number, r: number): number {
  switch (doku) {
    case 'nokta':
      return (x + 2 * y) % 5 === 0 ? 2 : 1;
    case 'duz':
      return x % 3 === 0 && r > 4 ? 2 : 1;
    case 'dalga':
      return (x + PARLAK_DUZELTME[y % 8] + 3) % 3 === 0 && r > 4 ? 2 : 1;
    case 'kivir': {
      const i = x % 3;
      const j = (y + (Math.floor(x / 3) % 2)) % 3;
      return i === 0 && j === 0 ? 0 : i === 2 && j === 2 ? 2 : 1;
    }
    case 'kisa':
      return x % 4 === (y % 3 === 0 ? 1 : 0) && r > 2 ? 2 : 1;
  }
}

export function sacCiz(iz: PikselIzgara, satirlar: readonly string[], doku: SacMaskesi['doku'], K: number, rampa: Rampa, icKontur?: true | 'alt'): void {
  const ilk = satirlar.find((s) => s.length > 0);
  if (!ilk) return;
  const x0 = ilk.length >= 20 ? 6 : 8;
  const y0 = K - 4;
  const hucre = (x: number, y: number) => satirlar[y - y0]?.[x - x0];
  const sekil: Sekil = {
    x0, y0, x1: x0 + ilk.length - 1, y1: y0 + satirlar.length - 1,
    ic: (x, y) => {
      const c = hucre(x, y);
      return c !== undefined && c !== '.';
    },
  };
  golgeliDoldur(iz, sekil, rampa, {
    bant: 2,
    icKontur,
    ton: (x, y, ton) => {
      const c = hucre(x, y);
      if (c === '+') return 3;
      if (c === '*') return 0;
      if (ton !== 1) return ton;
      const r = y - y0;
      if (r >= 1 && r <= 3 && x - x0 >= 4 && x - x0 <= 8 && (x + y) % 2 === 0) return 0;
      return dokuTonu(doku, x, y, r);
    },
  });
}

export function aksesuarCiz(iz: PikselIzgara, tur: AksesuarTuru, gorus: Gorus, a: number): void {
  const yan = gorus === 'sag';
  switch (tur) {
    case 'gozluk': {
      const c = RENK.cerceve;
      if (gorus === 'arka') {
        iz.koy(9, a + 5, c);
        iz.koy(22, a + 5, c);
      } else if (yan) {
        for (let x = 15; x <= 20; x++) iz.koy(x, a + 4, c);
        for (let y = a + 5; y <= a + 7; y++) iz.koy(20, y, c);
        iz.koy(19, a + 8, c);
      } else {
        for (const e of [12, 18]) {
          for (let x = e - 1; x <= e + 2; x++) {
            iz.koy(x, a + 4, c);
            iz.koy(x, a + 8, c);
          }
          for (let y = a + 5; y <= a + 7; y++) {
            iz.koy(e - 1, y, c);
            iz.koy(e + 2, y, c);
          }
          iz.koy(e + 1, a + 5, RENK.cam);
        }
        iz.koy(15, a + 5, c);
        iz.koy(16, a + 5, c);
      }
      return;
    }
    case 'kupe':
      if (gorus === 'arka') return;
      for (const x of yan ? [14] : [9, 22]) for (let i = 0; i < 3; i++) iz.koy(x, a + 8 + i, altin[i]);
      return;
    case 'bere':
      golgeliDoldur(iz, satirSekli(a - 3, [[13, 18], [11, 20], [10, 21], ...kez<[number, number]>(5, [9, 22])]), kirmizi, {
        icKontur: true,
        ton: (x, y, ton) => (y >= a + 3 ? (x % 2 ? 2 : 3) : x % 2 === 0 && ton === 1 ? 2 : ton),
      });
      return;
    case 'sapka':
      golgeliDoldur(iz, satirSekli(a - 3, [[12, 19], [10, 21], ...kez<[number, number]>(4, [9, 22])]), kirmizi, { icKontur: true, bant: 2 });
      iz.koy(15, a - 3, kirmizi[3]);
      if (gorus === 'arka') {
        iz.koy(14, a + 2, kirmizi[3]);
        iz.koy(15, a + 2, RENK.kayis);
        iz.koy(16, a + 2, RENK.kayis);
        iz.koy(17, a + 2, kirmizi[3]);
      } else if (yan) {
        golgeliDoldur(iz, dikdortgen(19, a + 2, 25, a + 3), kirmizi, { ton: (_x, y) => (y === a + 3 ? 3 : 1) });
      } else {
        golgeliDoldur(iz, dikdortgen(9, a + 3, 22, a + 4), kirmizi, { ton: (_x, y) => (y === a + 4 ? 3 : 2) });
      }
      return;
    case 'kulaklik': {
      const k = kulaklikRampasi;
      if (yan) {
        for (let y = a - 3; y <= a + 4; y++) iz.koy(14, y, k[y === a - 3 ? 0 : 1]);
        golgeliDoldur(iz, dikdortgen(12, a + 4, 15, a + 8), k, { icKontur: true, bant: 2 });
        iz.koy(13, a + 5, RENK.isaretAcik);
        iz.koy(13, a + 6, RENK.isaretKoyu);
      } else {
        golgeliDoldur(iz, satirSekli(a - 3, [[12, 19], [10, 11], [9, 9]]), k, { ton: sabit(1) });
        for (let x = 12; x <= 19; x++) iz.koy(x, a - 3, k[0]);
        iz.koy(20, a - 2, k[1]);
        iz.koy(21, a - 2, k[1]);
        for (let y = a - 1; y <= a + 3; y++) {
          iz.koy(22, y, k[2]);
          iz.koy(9, y, k[1]);
        }
        for (const x0 of [8, 21]) {
          golgeliDoldur(iz, dikdortgen(x0, a + 4, x0 + 2, a + 8), k, { icKontur: true, bant: 2 });
          iz.koy(x0 + 1, a + 5, RENK.isaretAcik);
        }
      }
      return;
    }
    default:
      return;
  }
}
