// Painters of the bar and venue fittings.
import { tohumluRastgele } from '../rastgele';
import {
  L, M, alan, bacaklar, blok, cizgi, kutu, nokta, ortaYazi, rampa, silindir, yapraklar, yazi, yuvar, type Boya, type Ressam,
} from './ortak';

const S = M.siyahMetal;
const A = M.koyuAhsap;

function mum(b: Boya, x: number, y: number): void {
  alan(b, x, y, x + 1, y + 2, M.krem[1]);
  nokta(b, x, y - 1, L.alev);
  nokta(b, x, y - 2, L.alevIc);
}

export const radyo: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [4, 29], B - 6, A[2]);
  kutu(b, 1, 32, B - 6, 10, 26, A, M.acikAhsap);
  blok(b, 4, B - 28, 28, B - 14, M.krem, { ton: (x, y, t) => ((x + y) % 2 ? t : t + 1) });
  alan(b, 6, B - 11, 27, B - 9, L.alev);
  nokta(b, 17, B - 10, M.kirmizi[1]);
  yuvar(b, 7, B - 8, 1.5, 1.5, M.pirinc);
  yuvar(b, 26, B - 8, 1.5, 1.5, M.pirinc);
};

export const jukebox: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 30, B, 10, 36, rampa('#7a2a5a'));
  yuvar(b, 15.5, B - 34, 13, 10, rampa('#7a2a5a'));
  yuvar(b, 15.5, B - 34, 10, 7, rampa('#3a1030'));
  for (let x = 7; x < 25; x += 3) cizgi(b, x, B - 40, x, B - 30, L.pembe);
  alan(b, 6, B - 24, 25, B - 20, L.sari);
  alan(b, 6, B - 16, 25, B - 4, M.krom[1]);
  for (let y = B - 15; y < B - 4; y += 2) cizgi(b, 7, y, 24, y, M.krom[2]);
};

export const arcade: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#2a3a8a');
  kutu(b, 1, 30, B, 8, 40, r);
  blok(b, 1, B - 51, 30, B - 40, r);
  alan(b, 5, B - 49, 26, B - 42, '#1a1014');
  yazi(b, 'OYUN', 4, B - 49, L.sari);
  alan(b, 5, B - 36, 25, B - 22, L.camgobegi);
  alan(b, 9, B - 32, 12, B - 29, L.pembe);
  alan(b, 18, B - 28, 20, B - 26, L.sari);
  kutu(b, 1, 30, B - 14, 5, 3, S);
  nokta(b, 9, B - 19, L.kirmizi);
  nokta(b, 20, B - 18, L.yesil);
  nokta(b, 23, B - 18, L.kirmizi);
};

export const langirt: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [5, 6, 51, 52], B - 10, A[2]);
  kutu(b, 1, 56, B - 8, 28, 10, A);
  blok(b, 5, B - 42, 52, B - 21, M.cuha);
  cizgi(b, 28, B - 42, 28, B - 21, M.krem[0]);
  for (let n = 0; n < 6; n++) {
    const y = B - 40 + n * 4;
    cizgi(b, 1, y, 56, y, M.krom[1]);
    for (let k = 0; k < 3; k++) nokta(b, 12 + k * 14 + (n % 2) * 6, y, n < 3 ? M.kirmizi[1] : '#2f6fb0');
  }
};

function mumluMasa(b: Boya, cx: number, ustY: number, rx: number, ry: number, ra = A): void {
  silindir(b, cx, ustY, rx, ry, 2, ra);
  mum(b, cx - 1, ustY - 3);
}

export const yuksekMasa: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 10, B - 24, 10, B - 1, S[1]);
  cizgi(b, 11, B - 24, 11, B - 1, S[2]);
  alan(b, 5, B, 16, B, S[2]);
  mumluMasa(b, 11, B - 27, 9, 4);
};

export const fici: Ressam = (b) => {
  const B = b.taban;
  // The top ellipse is as deep as the footprint; the candle stands on its far side.
  silindir(b, 12.5, 8, 11, 7, B - 14, M.acikAhsap, A);
  for (const y of [B - 20, B - 7]) cizgi(b, 2, y, 23, y, S[1]);
  mum(b, 9, 6);
  nokta(b, 9, 4, L.alev);
};

export const vipMasa: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [4, 41], B - 8, M.pirinc[2]);
  kutu(b, 1, 44, B - 8, 18, 3, rampa('#1e1a24'));
  alan(b, 10, B - 21, 14, B - 15, M.krom[1]);
  alan(b, 18, B - 20, 20, B - 15, '#3f7a4a');
  mum(b, 32, 13);
};

function kasalar(b: Boya, renk: string, siseli: boolean): void {
  const B = b.taban;
  const r = rampa(renk);
  const n = Math.floor(b.yuk / 10);
  for (let k = 0; k < n; k++) {
    const alt = B - k * 10;
    kutu(b, 1, b.en, alt, k === n - 1 ? b.derin : 0, 10, r);
    alan(b, 4, alt - 6, b.en - 3, alt - 5, r[3]);
  }
  if (siseli) for (let x = 4; x < b.en - 2; x += 4) alan(b, x, B - n * 10 - b.derin + 3, x + 1, B - n * 10 - b.derin + 6, '#3a6a32');
}
export const kasaYigini: Ressam = (b) => kasalar(b, '#c8a030', true);
export const kutuYigini: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#b08850');
  kutu(b, 1, 30, B, 4, 16, r);
  kutu(b, 4, 26, B - 16, 10, 14, r);
  cizgi(b, 15, B - 39, 15, B - 16, '#d8c8a0');
};

export const plakKutusu: Ressam = (b) => {
  const B = b.taban;
  const RENK = ['#c8343a', '#2f6fb0', '#d8b030', '#3a3a42', '#e8e2d0'];
  RENK.forEach((c, n) => alan(b, 3 + n * 4, B - 26, 5 + n * 4, B - 12, c));
  kutu(b, 1, 24, B, 4, 14, A);
  yazi(b, 'LP', 7, B - 10, M.krem[0]);
};

export const copKutusu: Ressam = (b) => {
  const B = b.taban;
  silindir(b, 7.5, B - 19, 6, 3, 17, rampa('#3a5a46'), S);
  for (let x = 4; x < 12; x += 3) cizgi(b, x, B - 16, x, B - 3, rampa('#3a5a46')[2]);
};

export const yanginSondurucu: Ressam = (b) => {
  const B = b.taban;
  silindir(b, 4.5, B - 14, 3, 1, 13, M.kirmizi);
  alan(b, 2, B, 6, B, M.kirmizi[3]);
  alan(b, 3, B - 17, 5, B - 15, S[1]);
  cizgi(b, 6, B - 16, 8, B - 10, S[1]);
  alan(b, 2, B - 8, 6, B - 6, M.krem[1]);
};

export const icecekDolabi: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 34, B, 14, 54, rampa('#d8dce4'));
  alan(b, 4, B - 50, 31, B - 6, '#1c2a3a');
  for (let raf = 0; raf < 4; raf++) {
    const y = B - 44 + raf * 10;
    for (let x = 6; x < 30; x += 4) alan(b, x, y, x + 1, y + 6, ['#3a8a4a', '#c8343a', '#d8b030'][(x + raf) % 3]);
    cizgi(b, 5, y + 7, 30, y + 7, L.ekran);
  }
  alan(b, 3, B - 65, 32, B - 58, M.kirmizi[1]);
  yazi(b, 'SOGUK', 3, B - 65, M.krem[0]);
};

export const portmanto: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 9, B - 50, 9, B - 1, A[1]);
  alan(b, 4, B, 14, B, A[2]);
  cizgi(b, 3, B - 46, 15, B - 46, A[1]);
  blok(b, 2, B - 45, 7, B - 24, rampa('#3a4a6a'));
  blok(b, 12, B - 44, 16, B - 30, rampa('#8a3a2a'));
  yuvar(b, 9, B - 50, 3, 2, rampa('#3a3a42'));
};

export const menuPanosu: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 5, B - 36, 20, B, A[1]);
  cizgi(b, 35, B - 36, 20, B, A[1]);
  blok(b, 1, B - 48, 40, B - 16, A);
  alan(b, 3, B - 46, 38, B - 18, '#23302a');
  ortaYazi(b, 'CANLI', 20.5, B - 44, L.sari);
  ortaYazi(b, 'MÜZİK', 20.5, B - 33, '#f0f0e8');
  cizgi(b, 6, B - 22, 35, B - 22, '#8a9a90');
};

export const kedi: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#d88a3a');
  yuvar(b, 9, B - 5, 7, 4, r);
  yuvar(b, 15, B - 10, 4, 3.5, r);
  nokta(b, 12, B - 14, r[2]);
  nokta(b, 17, B - 14, r[2]);
  nokta(b, 14, B - 11, '#1a1014');
  nokta(b, 16, B - 11, '#1a1014');
  cizgi(b, 2, B - 5, 1, B - 11, r[1]);
  for (const x of [5, 12]) nokta(b, x, B, r[2]);
};

export const palmiye: Ressam = (b) => {
  const B = b.taban;
  const rnd = tohumluRastgele(31);
  blok(b, 10, B - 14, 25, B, M.terakota);
  cizgi(b, 17, B - 15, 17, B - 40, A[1]);
  cizgi(b, 18, B - 15, 18, B - 40, A[2]);
  for (let y = B - 38; y < B - 15; y += 4) nokta(b, 17, y, A[3]);
  // Fronds rise from the crown and arch over, longer at the sides, thinning to their tips.
  for (let n = 0; n < 9; n++) {
    const a = -Math.PI / 2 + (n - 4) * 0.36 + (rnd() - 0.5) * 0.2;
    const uz = 10 + Math.abs(n - 4) * 1.6 + rnd() * 3;
    for (let k = 1; k < uz; k++) {
      const x = 17.5 + Math.cos(a) * k;
      const y = B - 44 + Math.sin(a) * k + (k * k) / 36;
      yuvar(b, x, y, Math.max(0.7, 2.4 - (1.9 * k) / uz), 1.4, M.yaprak[n % 4]);
      if (k % 3 === 0) nokta(b, x, y + 2, M.yaprak[3][2]);
    }
  }
  yapraklar(b, 17.5, B - 44, 5, 3, 6, rnd, 3);
};

export const mumluk: Ressam = (b) => {
  const B = b.taban;
  alan(b, 2, B, 17, B, M.pirinc[2]);
  for (const [x, h] of [[4, 5], [8, 7], [12, 4]] as const) {
    alan(b, x, B - h, x + 1, B - 1, M.krem[1]);
    nokta(b, x, B - h - 1, L.alev);
    nokta(b, x, B - h - 2, L.alevIc);
  }
};

export const kitapYigini: Ressam = (b) => {
  const B = b.taban;
  ['#8a2f2f', '#2f5a8a', '#c8a24a', '#3f7a4a'].forEach((c, n) => kutu(b, 2 + (n % 2) * 2, 16 - (n % 2), B - n * 4, n === 3 ? 5 : 0, 4, rampa(c)));
};

function stand(b: Boya, renk: string, baslik: string, icecek: boolean): void {
  const B = b.taban;
  const r = rampa(renk);
  bacaklar(b, [3, 4, 100, 101], B - 60, r[2]);
  kutu(b, 1, 104, B, 26, 26, r, A);
  for (let x = 1; x <= 104; x++) alan(b, x, B - 62, x, B - 52 + ((x >> 3) % 2) * 2, (x >> 3) % 2 ? M.krem[0] : r[1]);
  blok(b, 26, B - 74, 79, B - 62, r);
  ortaYazi(b, baslik, 52.5, B - 72, '#ffffff');
  for (let x = 10; x < 95; x += 8) {
    if (icecek) alan(b, x, B - 36, x + 2, B - 29, ['#3a8a4a', '#c8343a', '#e8e2d0'][(x >> 3) % 3]);
    else yuvar(b, x + 2, B - 32, 3, 2, rampa('#b0602a'));
  }
  alan(b, 30, B - 46, 74, B - 44, icecek ? L.ekran : L.alev);
}
export const yemekStandi: Ressam = (b) => stand(b, '#c8343a', 'BURGER', false);
export const icecekStandi: Ressam = (b) => stand(b, '#2a6aaa', 'İÇECEK', true);

export const merchStandi: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#2a2a36');
  kutu(b, 1, 92, B, 22, 22, r, A);
  bacaklar(b, [3, 90], B - 54, r[1]);
  blok(b, 1, B - 56, 92, B - 46, r);
  ortaYazi(b, 'MERCH', 46.5, B - 54, L.sari);
  ['#c8343a', '#e8e2d0', '#2f6fb0', '#3a3a42', '#d8b030'].forEach((c, n) => {
    const x = 10 + n * 16;
    blok(b, x, B - 40, x + 11, B - 27, rampa(c));
    alan(b, x - 2, B - 40, x + 13, B - 37, c);
  });
  ortaYazi(b, 'QUVANA', 46.5, B - 17, M.krem[0]);
  alan(b, 30, B - 45, 62, B - 45, L.alev);
};

export const turnike: Ressam = (b) => {
  const B = b.taban;
  const g = rampa('#9aa0aa');
  kutu(b, 1, 10, B, 8, 18, g);
  kutu(b, 25, 34, B, 8, 18, g);
  cizgi(b, 10, B - 16, 25, B - 16, M.krom[0]);
  cizgi(b, 10, B - 15, 25, B - 15, M.krom[2]);
  nokta(b, 5, B - 24, L.yesil);
  nokta(b, 29, B - 24, L.kirmizi);
};

export const bilgiPanosu: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [6, 25], B - 12, S[1]);
  blok(b, 1, B - 52, 30, B - 12, rampa('#2a4a7a'));
  alan(b, 4, B - 36, 27, B - 20, L.ekran);
  yazi(b, 'I', 13, B - 48, '#ffffff');
  for (let y = B - 33; y < B - 22; y += 3) cizgi(b, 6, y, 24, y, '#6a8aa8');
};

export const aynaMasa: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 50, B, 12, 20, A, M.acikAhsap);
  blok(b, 7, B - 62, 44, B - 34, M.pirinc);
  alan(b, 10, B - 59, 41, B - 37, '#c8dce8');
  cizgi(b, 14, B - 56, 22, B - 42, '#f0f8ff');
  for (let x = 8; x <= 44; x += 6) nokta(b, x, B - 63, L.alev);
  for (let y = B - 58; y <= B - 38; y += 6) {
    nokta(b, 6, y, L.alev);
    nokta(b, 45, y, L.alev);
  }
  const rnd = tohumluRastgele(9);
  alan(b, 38, B - 38, 41, B - 33, M.krem[1]);
  for (let n = 0; n < 5; n++) nokta(b, 37 + Math.floor(rnd() * 6), B - 42 + Math.floor(rnd() * 4), ['#ff6a8a', '#ffd84a', '#ffffff'][n % 3]);
};

export const ikramMasasi: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 70, B, 18, 14, rampa('#e8e2d0'));
  bacaklar(b, [3, 68], B - 2, A[2]);
  for (let x = 8; x < 64; x += 14) {
    yuvar(b, x + 3, B - 22, 5, 2.5, rampa('#f0f0f0'));
    yuvar(b, x + 3, B - 23, 3, 1.5, rampa(['#c8603a', '#6aa84a', '#d8b030', '#8a4a2a'][(x / 14) | 0]));
  }
};

export const diskoTopu: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 7, 1, 7, B - 86, M.krom[2]);
  yuvar(b, 7.5, B - 79, 7, 7, M.krom, { ton: (x, y, t) => ((x + y) % 3 === 0 ? 0 : t) });
  nokta(b, 5, B - 82, L.beyaz);
  nokta(b, 9, B - 77, L.beyaz);
};

export const saksiSirasi: Ressam = (b) => {
  const B = b.taban;
  for (let n = 0; n < 4; n++) {
    const x = 2 + n * 16;
    blok(b, x, B - 10, x + 13, B, M.terakota);
    const rnd = tohumluRastgele(x);
    yapraklar(b, x + 7, B - 18, 6, 6, 10, rnd, 3);
    for (let k = 0; k < 4; k++) nokta(b, x + 2 + Math.floor(rnd() * 10), B - 26 + Math.floor(rnd() * 12), ['#ff6a8a', '#ffd84a', '#e8e2ff'][n % 3]);
  }
};
