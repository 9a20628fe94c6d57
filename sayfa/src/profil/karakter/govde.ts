// The body below the head: legs and shoes, hips, the top with its details, and the arms,
// seen from the front or back, or from the side facing right.
import { dikdortgen, golgeliDoldur, satirSekli, type PikselIzgara, type Sekil } from '../../ortak/piksel/izgara';
import type { Rampa } from '../../ortak/piksel/renk';
import { RENK, cizgiRampasi, koyulas, type Alt, type Ayakkabi, type Ust } from './katalog';
import type { Nokta } from './hareketler';

export interface Uzuvlar {
  ust: number;
  kolDy: [number, number];
  ayakDy: [number, number];
  yakinKolDx: number;
  uzakKolDx: number;
  yakinAyakDx: number;
  uzakAyakDx: number;
  yakinAyakDy: number;
  uzakAyakDy: number;
}

export interface Kiyafet {
  ten: Rampa;
  ust: Ust;
  alt: Alt;
  ayakkabi: Ayakkabi;
}

export const kolBoyu = (u: Ust) => (u.kol === 'kisa' ? 3 : u.detay === 'gomlek' ? 6 : 9);
const tekCiftEtek = (d: Ust['detay']) => d === 'hoodie' || d === 'bomber' || d === 'sweat' || d === 'cizgili';

// Horizontal stripes every other pair of rows from the torso top.
function cizgiler(iz: PikselIzgara, sekil: Sekil, a: number): void {
  for (let y = sekil.y0; y <= sekil.y1; y++) {
    if ((Math.floor((y - a) / 2) & 1) === 0) continue;
    for (let x = sekil.x0; x <= sekil.x1; x++) {
      if (!sekil.ic(x, y) || iz.al(x, y) === null) continue;
      iz.koy(x, y, cizgiRampasi[!sekil.ic(x + 1, y) || !sekil.ic(x, y + 1) ? 2 : 1]);
    }
  }
}

// The sole row is left to the sole colour, so the shoe above it shades as if it went on.
function ayakkabiCiz(iz: PikselIzgara, ay: Ayakkabi, rampa: Rampa, y: number, sekil: Sekil): void {
  golgeliDoldur(iz, sekil, rampa, { icKontur: true, ton: (_x, yy, t) => (yy === y + 2 ? -1 : t) });
  for (let x = sekil.x0; x <= sekil.x1; x++) iz.koy(x, y + 2, ay.taban);
}

function bacakOnden(iz: PikselIzgara, k: Kiyafet, x: number, dy: number, sol: boolean, arka: boolean): void {
  const y = 43 + dy;
  const A = k.alt.boy === 'uzun' ? y - 1 : 37;
  if (A < y - 1) golgeliDoldur(iz, dikdortgen(x, A + 1, x + 3, y - 1), k.ten);
  const dis = sol ? x : x + 3;
  golgeliDoldur(iz, dikdortgen(x, 34, x + 3, A), k.alt.rampa, {
    ton: (xx, yy, t) => {
      const d = k.alt.detay;
      if (yy === A && (d === 'kot' || d === 'sort')) return 0;
      if (yy === A && d === 'jogger') return 3;
      if (d === 'kot' && xx === dis && t === 1) return 0;
      if (d === 'kargo' && xx === dis && yy >= 36 && yy <= 38) return yy === 36 ? 3 : 2;
      return t;
    },
  });
  const ay = k.ayakkabi;
  const ust = ay.bilekli ? y - 2 : y;
  ayakkabiCiz(iz, ay, ay.rampa, y, dikdortgen(x - 1, ust, x + 3, y + 2));
  if (arka) return;
  if (ay.bilekli) {
    for (const [px, py] of [[x, y + 1], [x + 1, y + 1], [x + 1, ust], [x + 2, ust + 1]]) iz.koy(px, py, ay.vurgu);
  } else {
    iz.koy(x + 1, y, ay.vurgu);
  }
}

function gomlekTonu(u: Ust, d: number, yan: boolean) {
  return (x: number, y: number, t: number) => {
    if (y !== d) return t;
    if (u.detay === 'deri' && !yan) return 3;
    if (tekCiftEtek(u.detay) || (yan && u.detay === 'deri')) return x % 2 ? 2 : 3;
    return t;
  };
}

// Unposed arm, front or back view; x is its left column.
function kolOnden(iz: PikselIzgara, k: Kiyafet, x: number, a: number, kolDy: number, sol: boolean): void {
  const A = a + 8 + kolDy;
  const satirlar: [number, number][] = [sol ? [9, 10] : [21, 22]];
  for (let y = a + 1; y <= A; y++) satirlar.push([x, x + 2]);
  const kol = satirSekli(a, satirlar);
  const n = kolBoyu(k.ust);
  const yen = a + n - 1;
  const sonTon = k.ust.kol === 'kisa' ? 2 : k.ust.detay === 'kot' || k.ust.detay === 'gomlek' ? 0 : tekCiftEtek(k.ust.detay) ? 2 : -1;
  const kolluk: Sekil = { ...kol, y1: Math.min(yen, A), ic: (xx, yy) => yy <= yen && kol.ic(xx, yy) };
  golgeliDoldur(iz, kolluk, k.ust.rampa, { icKontur: true, ton: (_x, yy, t) => (yy === yen && sonTon >= 0 ? sonTon : t) });
  if (k.ust.detay === 'cizgili') cizgiler(iz, { ...kolluk, y1: yen - 1, ic: (xx, yy) => yy < yen && kol.ic(xx, yy) }, a);
  if (yen < A) golgeliDoldur(iz, { ...kol, y0: yen + 1, ic: (xx, yy) => yy > yen && kol.ic(xx, yy) }, k.ten);
  golgeliDoldur(iz, dikdortgen(x, A + 1, x + 2, A + 2), k.ten);
}

// An arm stretched from the shoulder to a hand point.
export function pozluKol(iz: PikselIzgara, k: Kiyafet, S: Nokta, H: Nokta): void {
  const [sx, sy] = S;
  const [hx, hy] = H;
  const vx = hx - sx;
  const vy = hy - sy;
  const uzunluk2 = vx * vx + vy * vy;
  const sinir = Math.min(1, kolBoyu(k.ust) / 9);
  const t = (x: number, y: number) => (uzunluk2 === 0 ? 0 : Math.max(0, Math.min(1, ((x - sx) * vx + (y - sy) * vy) / uzunluk2)));
  const kolda = (x: number, y: number) => {
    const u = t(x, y);
    return (x - sx - u * vx) ** 2 + (y - sy - u * vy) ** 2 <= 1.6;
  };
  const kutu = { x0: Math.min(sx, hx) - 2, y0: Math.min(sy, hy) - 2, x1: Math.max(sx, hx) + 2, y1: Math.max(sy, hy) + 2 };
  golgeliDoldur(iz, { ...kutu, ic: (x, y) => kolda(x, y) && t(x, y) <= sinir }, k.ust.rampa, { icKontur: true });
  golgeliDoldur(iz, { ...kutu, ic: (x, y) => kolda(x, y) && t(x, y) > sinir }, k.ten, { icKontur: true });
  golgeliDoldur(iz, dikdortgen(hx - 1, hy - 1, hx + 1, hy + 1), k.ten, { icKontur: true });
}

export function govdeOnden(iz: PikselIzgara, k: Kiyafet, u: Uzuvlar, a: number, arka: boolean, pozlu: [boolean, boolean]): void {
  bacakOnden(iz, k, 11, u.ayakDy[0], true, arka);
  bacakOnden(iz, k, 17, u.ayakDy[1], false, arka);
  const alt = k.alt;
  golgeliDoldur(iz, dikdortgen(11, 32, 20, 34), alt.rampa, {
    ton: (x, y, t) => (y === 32 ? 2 : !arka && alt.detay === 'jogger' && y === 33 && (x === 15 || x === 16) ? 0 : t),
  });
  const ust = k.ust;
  const d = ust.uzunEtek ? 32 : 31;
  const govde = satirSekli(a, [[12, 19], ...new Array<[number, number]>(d - a).fill([11, 20])]);
  golgeliDoldur(iz, govde, ust.rampa, { bant: 2, icKontur: true, ton: gomlekTonu(ust, d, false) });
  if (ust.detay === 'cizgili') cizgiler(iz, govde, a);
  const r = ust.rampa;
  if (arka) {
    if (ust.detay === 'hoodie') {
      for (let x = 13; x <= 18; x++) iz.koy(x, a + 4, r[3]);
      for (let y = a; y <= a + 3; y++) {
        iz.koy(13, y, r[3]);
        iz.koy(18, y, r[3]);
      }
    } else if (ust.detay === 'kot') {
      for (let x = 11; x <= 20; x++) iz.koy(x, a + 3, r[2]);
    }
  } else if (ust.ic) {
    const icSon = ust.detay === 'deri' ? d - 1 : d;
    const ic = ust.ic;
    golgeliDoldur(iz, dikdortgen(14, a + 1, 17, icSon), ic, { ton: (x) => (x === 14 ? 2 : 1) });
    for (let y = a + 1; y <= d; y++) {
      iz.koy(13, y, r[0]);
      iz.koy(18, y, r[2]);
    }
    if (ust.detay === 'hoodie') {
      for (let y = a + 1; y <= a + 4; y++) {
        iz.koy(14, y, RENK.ip);
        iz.koy(17, y, RENK.ip);
      }
      iz.koy(12, a + 7, r[3]);
      iz.koy(19, a + 7, r[3]);
    } else if (ust.detay === 'kot' || ust.detay === 'gomlek') {
      iz.koy(13, a, r[0]);
      iz.koy(18, a, r[0]);
      iz.koy(14, a + 1, r[0]);
      iz.koy(17, a + 1, r[2]);
      for (const x of [12, 13, 18, 19]) {
        iz.koy(x, a + 3, r[3]);
        iz.koy(x, a + 4, r[2]);
      }
      if (ust.detay === 'kot') {
        iz.koy(12, a + 3, RENK.dugme);
        iz.koy(19, a + 3, RENK.dugme);
      }
    } else if (ust.detay === 'bomber') {
      for (const x of [12, 13, 18, 19]) iz.koy(x, a, r[2]);
    } else if (ust.detay === 'deri') {
      for (let i = 0; i <= 6; i++) iz.koy(17 - Math.floor(i / 3), a + 2 + i, RENK.fermuar);
      iz.koy(12, d, RENK.fermuar);
      for (const [x, y] of [[13, a], [13, a + 1], [18, a + 1], [12, a + 3]]) iz.koy(x, y, r[0]);
    }
  } else {
    for (let x = 14; x <= 17; x++) {
      iz.koy(x, a, k.ten[2]);
      iz.koy(x, a + 1, r[2]);
    }
    iz.koy(13, a, r[2]);
    iz.koy(18, a, r[2]);
  }
  if (!pozlu[0]) kolOnden(iz, k, 8, a, u.kolDy[0], true);
  if (!pozlu[1]) kolOnden(iz, k, 21, a, u.kolDy[1], false);
}

function kolYandan(iz: PikselIzgara, k: Kiyafet, x0: number, dx: number, a: number, uzak: boolean): void {
  const ust = k.ust;
  const rampa = uzak ? koyulas(ust.rampa) : ust.rampa;
  const ten = uzak ? koyulas(k.ten) : k.ten;
  const satirlar: [number, number][] = [];
  for (let r = 0; r < 9; r++) {
    const z = Math.round((dx * r) / 9);
    satirlar.push([x0 + z, x0 + 2 + z]);
  }
  const kol = satirSekli(a, satirlar);
  const yen = a + kolBoyu(ust) - 1;
  const kolluk: Sekil = { ...kol, y1: Math.min(yen, kol.y1), ic: (x, y) => y <= yen && kol.ic(x, y) };
  golgeliDoldur(iz, kolluk, rampa, { icKontur: true, ton: (_x, y, t) => (y === yen && ust.kol === 'kisa' ? 2 : t) });
  if (ust.detay === 'cizgili') cizgiler(iz, kolluk, a);
  if (yen < kol.y1) golgeliDoldur(iz, { ...kol, y0: yen + 1, ic: (x, y) => y > yen && kol.ic(x, y) }, ten);
  golgeliDoldur(iz, dikdortgen(x0 + dx, a + 9, x0 + 2 + dx, a + 10), ten);
}

function bacakYandan(iz: PikselIzgara, k: Kiyafet, dx: number, dy: number, uzak: boolean): void {
  const A = 43 + dy;
  const altR = uzak ? koyulas(k.alt.rampa) : k.alt.rampa;
  const ten = uzak ? koyulas(k.ten) : k.ten;
  const satirlar: [number, number][] = [];
  for (let y = 34; y <= A - 1; y++) {
    const N = Math.round((dx * (y - 34)) / (A - 34));
    satirlar.push([14 + N, 17 + N]);
  }
  const bacak = satirSekli(34, satirlar);
  const w = k.alt.boy === 'uzun' ? A - 1 : 37;
  const d = k.alt.detay;
  golgeliDoldur(iz, { ...bacak, y1: Math.min(w, bacak.y1), ic: (x, y) => y <= w && bacak.ic(x, y) }, altR, {
    ton: (_x, y, t) => (y === w ? (d === 'jogger' ? 3 : d === 'kargo' ? t : 0) : t),
  });
  if (w < A - 1) golgeliDoldur(iz, { ...bacak, y0: w + 1, ic: (x, y) => y > w && bacak.ic(x, y) }, ten);
  const ay = k.ayakkabi;
  const z = 14 + dx;
  const ust = ay.bilekli ? A - 2 : A;
  const ayak = satirSekli(ust, Array.from({ length: A + 3 - ust }, (_, i): [number, number] => (ust + i < A ? [z, z + 3] : [z - 1, z + 4])));
  ayakkabiCiz(iz, ay, uzak ? koyulas(ay.rampa) : ay.rampa, A, ayak);
  iz.koy(z + 3, A + 1, ay.vurgu);
}

export function govdeYandan(iz: PikselIzgara, k: Kiyafet, u: Uzuvlar, a: number): void {
  kolYandan(iz, k, 13, u.uzakKolDx, a, true);
  bacakYandan(iz, k, u.uzakAyakDx, u.uzakAyakDy, true);
  bacakYandan(iz, k, u.yakinAyakDx, u.yakinAyakDy, false);
  golgeliDoldur(iz, dikdortgen(12, 32, 19, 34), k.alt.rampa, { ton: (_x, y, t) => (y === 32 ? 2 : t) });
  const ust = k.ust;
  const d = ust.uzunEtek ? 32 : 31;
  const govde = satirSekli(a, [[13, 18], ...new Array<[number, number]>(d - a).fill([12, 19])]);
  golgeliDoldur(iz, govde, ust.rampa, { bant: 2, icKontur: true, ton: gomlekTonu(ust, d, true) });
  if (ust.detay === 'cizgili') cizgiler(iz, govde, a);
  if (ust.ic) {
    for (let y = a + 1; y <= d - 1; y++) {
      iz.koy(19, y, ust.ic[1]);
      iz.koy(18, y, ust.rampa[0]);
    }
  }
  if (ust.detay === 'hoodie') {
    for (let y = a - 1; y <= a + 2; y++) iz.koy(12, y, ust.rampa[2]);
    iz.koy(13, a - 1, ust.rampa[2]);
  }
  kolYandan(iz, k, 15, u.yakinKolDx, a, false);
}
