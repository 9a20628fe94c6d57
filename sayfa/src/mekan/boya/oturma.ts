// Painters of chairs, stools, booths, benches and pianos.
import { M, alan, bacaklar, blok, cizgi, kutu, nokta, silindir, type Ressam } from './ortak';

const AHSAP = M.koyuAhsap;
const KUMAS = M.kirmizi;

export const sandalye: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [2, 15], B - 12, AHSAP[2]);
  bacaklar(b, [4, 13], B - 12, AHSAP[3], B - 2);
  kutu(b, 1, 16, B - 12, 7, 2, AHSAP);
  blok(b, 3, B - 23, 14, B - 19, KUMAS, { icKontur: 'alt' });
  bacaklar(b, [3, 14], B - 25, AHSAP[1], B - 19);
  alan(b, 3, B - 25, 14, B - 24, AHSAP[0]);
};

export const sandalyeArka: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [2, 15], B - 12, AHSAP[2]);
  kutu(b, 1, 16, B - 12, 6, 2, AHSAP);
  bacaklar(b, [2, 15], B - 25, AHSAP[2], B - 12);
  blok(b, 2, B - 25, 15, B - 18, AHSAP);
  alan(b, 4, B - 23, 13, B - 20, AHSAP[2]);
};

export const sandalyeYan: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [3, 14], B - 11, AHSAP[2]);
  kutu(b, 2, 15, B - 11, 3, 2, AHSAP);
  blok(b, 2, B - 25, 4, B - 12, AHSAP);
  blok(b, 6, B - 15, 15, B - 13, KUMAS);
};

export const barSandalyesi: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 8, B - 16, 8, B - 2, M.krom[2]);
  cizgi(b, 9, B - 16, 9, B - 2, M.krom[1]);
  alan(b, 4, B, 13, B, M.krom[2]);
  alan(b, 5, B - 1, 12, B - 1, M.krom[1]);
  cizgi(b, 5, B - 9, 12, B - 9, M.krom[1]);
  silindir(b, 8.5, B - 22, 7, 3, 3, KUMAS);
  blok(b, 3, B - 31, 14, B - 25, AHSAP, { icKontur: 'alt' });
};

function separeCiz(b: Parameters<Ressam>[0], arka: boolean): void {
  const B = b.taban;
  const ra = M.koyuKirmizi;
  if (arka) {
    blok(b, 1, B - 30, 64, B, AHSAP, { bant: 2 });
    alan(b, 3, B - 28, 62, B - 26, AHSAP[0]);
    return;
  }
  blok(b, 1, B - 52, 64, B - 20, ra, { bant: 2 });
  for (const x of [12, 24, 36, 48]) cizgi(b, x, B - 50, x, B - 22, ra[3]);
  kutu(b, 1, 64, B, 10, 8, AHSAP, ra);
  alan(b, 1, B - 53, 64, B - 52, AHSAP[0]);
}
export const separe: Ressam = (b) => separeCiz(b, false);
export const separeArka: Ressam = (b) => separeCiz(b, true);

export const puf: Ressam = (b) => {
  const B = b.taban;
  silindir(b, 9.5, B - 13, 8, 4, 10, M.pirinc, M.krem);
  nokta(b, 9, B - 16, M.pirinc[2]);
};

export const bank: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [4, 5, 47, 48], B - 12, M.siyahMetal[1]);
  kutu(b, 1, 52, B - 12, 8, 2, M.acikAhsap);
  for (let y = B - 31; y <= B - 21; y += 4) blok(b, 1, y, 52, y + 2, M.acikAhsap);
  bacaklar(b, [4, 47], B - 31, M.siyahMetal[1], B - 13);
};

export const piyano: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 58, B - 14, 16, 30, M.derinAhsap, M.koyuAhsap);
  alan(b, 4, B - 36, 55, B - 30, '#1a1014');
  alan(b, 5, B - 35, 54, B - 32, M.krem[0]);
  for (let x = 6; x < 54; x += 3) alan(b, x, B - 35, x, B - 34, '#1a1014');
  bacaklar(b, [3, 56], B - 13, M.derinAhsap[2]);
  blok(b, 16, B - 8, 42, B - 5, M.derinAhsap);
  bacaklar(b, [18, 40], B - 4, M.derinAhsap[2]);
};

export const kuyrukluPiyano: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [24, 84, 60], B - 20, '#1a1014');
  blok(b, 20, B - 74, 90, B - 22, M.derinAhsap, {
    ton: (x, y, t) => {
      const u = (x - 20) / 70;
      const sinir = B - 74 + Math.max(0, 40 * (u - 0.35) * (u - 0.35) * 4 - 8);
      return y < sinir ? -1 : t;
    },
  });
  alan(b, 24, B - 70, 40, B - 60, M.pirinc[2]);
  cizgi(b, 22, B - 68, 86, B - 30, M.siyahMetal[0]);
  alan(b, 14, B - 50, 24, B - 26, '#1a1014');
  for (let y = B - 49; y < B - 27; y += 2) alan(b, 15, y, 22, y, M.krem[0]);
  blok(b, 2, B - 12, 14, B - 8, M.derinAhsap);
  bacaklar(b, [3, 13], B - 7, M.derinAhsap[2]);
};
