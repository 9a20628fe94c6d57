// Painters of instruments and furnishings.
import { tohumluRastgele } from '../rastgele';
import { metinPikselleri as yaziNoktalari } from '../yazi';
import {
  L, M, alan, bacaklar, blok, cizgi, kutu, nokta, rampa, silindir, yapraklar, yazi, yuvar, type Boya, type Ressam,
} from './ortak';

const SIYAH = M.siyahMetal;
const KROM = M.krom;

function zil(b: Boya, cx: number, y: number, r: number): void {
  cizgi(b, cx, y, cx, b.taban, KROM[2]);
  yuvar(b, cx, y, r, 1.6, M.pirinc);
}

export const davul: Ressam = (b) => {
  const B = b.taban;
  zil(b, 9, B - 40, 7);
  zil(b, 68, B - 42, 7);
  silindir(b, 14, B - 22, 7, 3, 6, M.kirmizi, M.krem);
  bacaklar(b, [10, 18], B - 14, KROM[2]);
  silindir(b, 63, B - 18, 9, 4, 12, M.kirmizi, M.krem);
  bacaklar(b, [56, 70], B - 4, KROM[2]);
  yuvar(b, 38, B - 14, 14, 14, M.koyuKirmizi);
  yuvar(b, 38, B - 14, 11, 11, M.krem);
  yazi(b, 'Q', 36, B - 18, M.kirmizi[1]);
  silindir(b, 28, B - 34, 6, 3, 5, M.kirmizi, M.krem);
  silindir(b, 48, B - 34, 6, 3, 5, M.kirmizi, M.krem);
  alan(b, 24, B - 1, 52, B, SIYAH[2]);
};

export const klavye: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 8, B, 20, B - 14, SIYAH[1]);
  cizgi(b, 20, B, 8, B - 14, SIYAH[1]);
  cizgi(b, 40, B, 52, B - 14, SIYAH[1]);
  cizgi(b, 52, B, 40, B - 14, SIYAH[1]);
  kutu(b, 1, 60, B - 15, 10, 5, SIYAH);
  alan(b, 3, B - 27, 58, B - 22, M.krem[1]);
  for (let x = 4; x < 58; x += 4) alan(b, x, B - 27, x + 1, B - 25, SIYAH[3]);
  nokta(b, 30, B - 24, L.yesil);
  nokta(b, 31, B - 24, L.yesil);
};

export const mikrofon: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 6, B - 36, 6, B - 2, KROM[2]);
  cizgi(b, 2, B, 10, B, SIYAH[1]);
  cizgi(b, 3, B - 2, 9, B - 2, SIYAH[1]);
  yuvar(b, 6, B - 40, 3, 4, KROM);
  nokta(b, 6, B - 33, SIYAH[3]);
};

function kabin(b: Boya, x0: number, x1: number, alt: number, h: number, d: number): void {
  kutu(b, x0, x1, alt, d, h, SIYAH, M.griMetal);
}

export const amfi: Ressam = (b) => {
  const B = b.taban;
  kabin(b, 1, 30, B, 26, 14);
  alan(b, 3, B - 24, 28, B - 20, SIYAH[0]);
  for (const x of [6, 10, 14, 18]) nokta(b, x, B - 22, KROM[0]);
  nokta(b, 25, B - 22, L.turuncu);
  blok(b, 3, B - 18, 28, B - 2, M.griMetal);
  for (let y = B - 17; y < B - 2; y += 2) cizgi(b, 4, y, 27, y, SIYAH[2]);
};

export const monitor: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 30, B, 12, 10, SIYAH, M.griMetal);
  yuvar(b, 10, B - 15, 5, 3, SIYAH);
  yuvar(b, 21, B - 15, 3, 2, SIYAH);
};

export const hoparlor: Ressam = (b) => {
  const B = b.taban;
  kabin(b, 1, 30, B, 62, 18);
  yuvar(b, 15.5, B - 46, 5, 5, SIYAH, { ton: (_x, _y, t) => t + 1 });
  yuvar(b, 15.5, B - 20, 11, 11, M.griMetal);
  yuvar(b, 15.5, B - 20, 5, 5, SIYAH);
  nokta(b, 15, B - 21, KROM[0]);
};

function gitarCiz(b: Boya, cx: number, alt: number, govde: ReturnType<typeof rampa>): void {
  cizgi(b, cx, alt - 38, cx, alt - 16, M.derinAhsap[1]);
  alan(b, cx - 1, alt - 39, cx + 1, alt - 37, SIYAH[1]);
  yuvar(b, cx, alt - 8, 6, 6, govde);
  yuvar(b, cx, alt - 16, 4.5, 4, govde);
  yuvar(b, cx, alt - 12, 1.6, 1.6, SIYAH, { ton: () => 3 });
  cizgi(b, cx - 2, alt - 5, cx + 1, alt - 5, SIYAH[3]);
  cizgi(b, cx, alt - 36, cx, alt - 5, M.krem[0]);
}

export const gitar: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 4, B, 9, B - 10, SIYAH[1]);
  cizgi(b, 14, B, 9, B - 10, SIYAH[1]);
  gitarCiz(b, 9, B - 1, M.kirmizi);
};

function kanepe(b: Boya, ra: ReturnType<typeof rampa>, kisi: number): void {
  const B = b.taban;
  const R = b.sag;
  blok(b, 3, B - 40, R - 2, B - 18, ra, { bant: 2 });
  blok(b, 1, B - 14, R, B - 3, ra);
  const w = (R - 12) / kisi;
  for (let n = 0; n < kisi; n++) blok(b, 7 + n * w, B - 22, 6 + (n + 1) * w, B - 12, ra, { ton: (_x, _y, t) => (t === 1 ? 0 : t), icKontur: 'alt' });
  blok(b, 1, B - 28, 6, B - 4, ra, { icKontur: true });
  blok(b, R - 5, B - 28, R, B - 4, ra, { icKontur: true });
  bacaklar(b, [3, R - 2], B - 2, M.derinAhsap[2]);
}

const DERI = M.deri;
export const koltuk: Ressam = (b) => kanepe(b, DERI, 3);
export const berjer: Ressam = (b) => kanepe(b, DERI, 1);
export const locaKoltuk: Ressam = (b) => kanepe(b, rampa('#5a2a7a'), 3);
export const koltukYesil: Ressam = (b) => kanepe(b, rampa('#3a6a42'), 3);
export const berjerYesil: Ressam = (b) => kanepe(b, rampa('#3a6a42'), 1);

export const sehpa: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 46, B - 6, 18, 3, M.koyuAhsap);
  bacaklar(b, [3, 44], B - 5, M.derinAhsap[1]);
  alan(b, 9, B - 15, 11, B - 13, M.krem[1]);
  nokta(b, 10, B - 16, L.alev);
  alan(b, 34, B - 15, 36, B - 13, M.krem[1]);
  nokta(b, 35, B - 16, L.alev);
  alan(b, 18, B - 17, 27, B - 14, M.kirmizi[1]);
};

export const lambader: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 9, B - 44, 9, B - 1, M.pirinc[2]);
  alan(b, 5, B, 13, B, M.pirinc[2]);
  alan(b, 6, B - 1, 12, B - 1, M.pirinc[1]);
  blok(b, 3, B - 58, 15, B - 48, M.abajur, { ton: (x, y, t) => (y === B - 58 && (x < 5 || x > 13) ? -1 : t) });
  alan(b, 7, B - 47, 11, B - 47, L.alev);
  alan(b, 8, B - 48, 10, B - 46, L.alevIc);
};

function saksiBitki(b: Boya, olcek: number): void {
  const B = b.taban;
  const cx = (b.en + 2) / 2;
  const rnd = tohumluRastgele(Math.round(olcek * 100));
  const pw = Math.round(8 * olcek);
  const ph = Math.round(12 * olcek);
  blok(b, cx - pw, B - ph, cx + pw - 1, B, M.terakota);
  alan(b, cx - pw - 1, B - ph - 2, cx + pw, B - ph, M.terakota[2]);
  cizgi(b, cx, B - ph - 2, cx, B - ph - 10 * olcek, M.yaprak[3][1]);
  yapraklar(b, cx, B - ph - 14 * olcek, 9 * olcek, 9 * olcek, Math.round(26 * olcek), rnd, 4 * olcek + 1);
}
export const bitki: Ressam = (b) => saksiBitki(b, 1);
export const bitkiKucuk: Ressam = (b) => saksiBitki(b, 0.62);

export const tabure: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [4, 15], B - 12, M.koyuAhsap[2]);
  bacaklar(b, [7, 12], B - 12, M.derinAhsap[1], B - 2);
  cizgi(b, 4, B - 5, 15, B - 5, M.koyuAhsap[2]);
  silindir(b, 9.5, B - 17, 8, 3, 3, M.koyuAhsap);
};

export const yuvarlakMasa: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 14, B - 14, 14, B - 1, M.derinAhsap[1]);
  cizgi(b, 15, B - 14, 15, B - 1, M.derinAhsap[2]);
  alan(b, 8, B, 21, B, M.derinAhsap[2]);
  silindir(b, 15, B - 20, 14, 6, 2, M.koyuAhsap);
  alan(b, 13, B - 23, 15, B - 21, M.krem[1]);
  nokta(b, 14, B - 24, L.alev);
};

export const kitaplik: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 62, B, 10, 64 - 10, M.koyuAhsap);
  const rnd = tohumluRastgele(7);
  const RENK = ['#8a2f2f', '#2f5a8a', '#c8a24a', '#3f7a4a', '#6a3f7a', '#d8cfb8'];
  for (let raf = 0; raf < 4; raf++) {
    const alt = B - 3 - raf * 13;
    alan(b, 3, alt - 10, 60, alt, M.derinAhsap[3]);
    let x = 4;
    while (x < 59) {
      const w = 2 + Math.floor(rnd() * 3);
      const h = 6 + Math.floor(rnd() * 4);
      if (rnd() < 0.12) {
        x += 3;
        continue;
      }
      alan(b, x, alt - h + 1, Math.min(59, x + w - 1), alt, RENK[Math.floor(rnd() * RENK.length)]);
      x += w + (rnd() < 0.3 ? 1 : 0);
    }
    alan(b, 2, alt + 1, 61, alt + 2, M.koyuAhsap[0]);
  }
};

export const pikap: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 36, B, 14, 10, M.koyuAhsap, M.acikAhsap);
  bacaklar(b, [3, 34], B, M.derinAhsap[2]);
  yuvar(b, 15, B - 17, 9, 5, SIYAH);
  yuvar(b, 15, B - 17, 2, 1.2, M.kirmizi);
  cizgi(b, 31, B - 21, 25, B - 15, KROM[1]);
  alan(b, 4, B - 7, 33, B - 5, M.derinAhsap[1]);
};

export const sovale: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 10, B, 18, B - 70, M.acikAhsap[2]);
  cizgi(b, 34, B, 26, B - 70, M.acikAhsap[2]);
  cizgi(b, 22, B - 2, 22, B - 68, M.koyuAhsap[1]);
  blok(b, 7, 19, 40, 57, M.krem);
  alan(b, 5, 58, 41, 59, M.acikAhsap[1]);
};

export const karatahta: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [6, 43], B - 8, M.koyuAhsap[2]);
  blok(b, 1, B - 57, 48, B - 8, M.koyuAhsap);
  alan(b, 4, B - 55, 45, B - 11, '#2f3f36');
  // Nine rows a line: a cedilla's first row stays clear of the next line's top.
  ['ÇAL', 'PAYLAŞ', 'TANIŞ', 'MÜZİKTE', 'BULUŞ'].forEach((s, n) => {
    const renk = n % 2 ? '#f0e6a8' : '#e8eef0';
    const y = B - 54 + n * 9;
    const x = 25 - Math.floor((6 * [...s].length - 1) / 2);
    for (const [px, py] of yaziNoktalari(s)) if (py < 8 && y + py >= B - 55 && x + px >= 4 && x + px <= 45) nokta(b, x + px, y + py, renk);
  });
};

export const gitarKutusu: Ressam = (b) => {
  const B = b.taban;
  blok(b, 2, B - 40, 15, B - 16, SIYAH, { ton: (x, y, t) => (y < B - 36 && (x < 5 || x > 12) ? -1 : t) });
  yuvar(b, 8.5, B - 10, 7, 9, SIYAH);
  alan(b, 6, B - 25, 11, B - 24, KROM[1]);
  alan(b, 4, B, 13, B, SIYAH[2]);
};

export const bilardo: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [5, 6, 91, 92], B - 10, M.derinAhsap[1]);
  kutu(b, 1, 96, B - 8, 46, 6, M.koyuAhsap);
  blok(b, 6, B - 56, 91, B - 17, M.cuha);
  for (const [x, y] of [[6, -56], [48, -56], [91, -56], [6, -17], [48, -17], [91, -17]]) nokta(b, x, B + y, '#101010');
  yuvar(b, 30, B - 36, 2, 2, M.krem);
  for (const [x, y] of [[62, -36], [65, -38], [65, -34], [68, -40], [68, -36], [68, -32]]) yuvar(b, x, B + y, 1.5, 1.5, x === 68 && y === -36 ? SIYAH : M.kirmizi);
  cizgi(b, 10, B - 30, 27, B - 35, M.acikAhsap[1]);
};

export const kasa: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 40, B, 18, 24, SIYAH, M.griMetal);
  for (const x of [1, 39]) alan(b, x, B - 41, x + 1, B, KROM[2]);
  alan(b, 17, B - 16, 24, B - 14, KROM[1]);
  yazi(b, 'QVN', 12, B - 11, KROM[0]);
};

export const amfiYigini: Ressam = (b) => {
  const B = b.taban;
  kabin(b, 1, 34, B, 40, 16);
  for (const [cx, cy] of [[10, -30], [25, -30], [10, -12], [25, -12]]) {
    yuvar(b, cx, B + cy, 6, 6, M.griMetal);
    yuvar(b, cx, B + cy, 2, 2, SIYAH);
  }
  blok(b, 2, B - 56, 33, B - 42, SIYAH);
  yazi(b, 'QVN', 4, B - 52, KROM[0]);
  nokta(b, 29, B - 46, L.turuncu);
};

export const pedal: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 26, B, 10, 3, SIYAH, M.griMetal);
  const renk = [M.kirmizi, rampa('#2f6fb0'), rampa('#d8b030')];
  renk.forEach((r, n) => blok(b, 3 + n * 8, B - 10, 8 + n * 8, B - 5, r));
  nokta(b, 13, B - 9, L.kirmizi);
};

export const askilik: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [3, 40], B - 50, KROM[2]);
  cizgi(b, 3, B - 50, 40, B - 50, KROM[1]);
  alan(b, 1, B, 6, B, SIYAH[1]);
  alan(b, 37, B, 42, B, SIYAH[1]);
  const RENK = ['#c8343a', '#2f6fb0', '#e8e2d0', '#3a3a42', '#d8a830', '#6a3f7a'];
  RENK.forEach((c, n) => {
    const x = 7 + n * 5;
    cizgi(b, x + 1, B - 50, x + 1, B - 47, KROM[2]);
    blok(b, x - 1, B - 46, x + 3, B - 24 + (n % 2) * 4, rampa(c));
  });
};

export const kordon: Ressam = (b) => {
  const B = b.taban;
  // Posts three pixels wide, so the narrow side view still samples them.
  for (const x of [3, 42]) {
    blok(b, x - 1, B - 20, x + 1, B - 1, KROM);
    alan(b, x - 2, B, x + 2, B, KROM[2]);
    yuvar(b, x + 0.5, B - 21, 2, 2, KROM);
  }
  for (let x = 5; x < 41; x++) {
    const y = Math.round(B - 18 + 5 * Math.sin(((x - 4) / 37) * Math.PI));
    nokta(b, x, y, M.kirmizi[1]);
    nokta(b, x, y + 1, M.koyuKirmizi[2]);
  }
};

