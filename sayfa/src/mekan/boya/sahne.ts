// Painters of stage technology and the street.
import { L, M, alan, bacaklar, blok, cizgi, kutu, nokta, rampa, yazi, yuvar, type Boya, type Ressam } from './ortak';

const S = M.siyahMetal;
const G = M.griMetal;
const K = M.krom;

function hoparlorYuzu(b: Boya, cx: number, cy: number, r: number): void {
  yuvar(b, cx, cy, r, r, G);
  yuvar(b, cx, cy, r * 0.45, r * 0.45, S);
  nokta(b, cx - 1, cy - 1, K[0]);
}

export const hoparlorKulesi: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 44, B, 22, 150, S, G);
  for (let n = 0; n < 6; n++) {
    const y = B - 146 + n * 16;
    alan(b, 3, y, 42, y + 12, S[2]);
    cizgi(b, 6, y + 6, 39, y + 6, G[0]);
  }
  hoparlorYuzu(b, 22.5, B - 33, 12);
  alan(b, 3, B - 16, 42, B - 14, S[0]);
  hoparlorYuzu(b, 22.5, B - 7, 5);
};

function ekran(b: Boya, x: number, y: number, w: number, h: number): void {
  alan(b, x, y, x + w - 1, y + h - 1, L.ekran);
  for (let n = 0; n < w; n += 6) cizgi(b, x + n, y + h - 1, Math.min(x + w - 1, x + n + h / 2), y + h / 2, L.camgobegi);
  alan(b, x + 2, y + 2, x + w / 3, y + 4, L.beyaz);
}

export const ekranKulesi: Ressam = (b) => {
  const B = b.taban;
  bacaklar(b, [30, 31, 102, 103], B - 40, S[1]);
  alan(b, 22, B, 40, B, S[2]);
  alan(b, 94, B, 112, B, S[2]);
  kutu(b, 4, 129, B - 28, 16, 70, S, G);
  ekran(b, 8, 22, 120, 66);
};

export const ekranKucuk: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 26, B - 24, 26, B - 1, S[1]);
  cizgi(b, 27, B - 24, 27, B - 1, S[2]);
  alan(b, 16, B, 37, B, S[2]);
  kutu(b, 3, 50, B - 22, 10, 32, S);
  ekran(b, 6, 14, 44, 26);
};

function sub(b: Boya, adet: number): void {
  const B = b.taban;
  const h = adet === 1 ? 26 : 25;
  for (let n = 0; n < adet; n++) {
    const alt = B - n * h;
    kutu(b, 1, 36, alt, n === adet - 1 ? 22 : 0, h, S, G);
    yuvar(b, 18.5, alt - h / 2, h / 2 - 3, h / 2 - 3, G);
    yuvar(b, 18.5, alt - h / 2, 4, 4, S);
    alan(b, 1, alt, 36, alt, S[3]);
  }
}
export const subwoofer: Ressam = (b) => sub(b, 1);
export const subYigini: Ressam = (b) => sub(b, 2);

export const bariyer: Ressam = (b) => {
  const B = b.taban;
  const g = rampa('#8a8d96');
  for (const x of [3, 62]) cizgi(b, x, B - 22, x, B, g[2]);
  alan(b, 1, B, 8, B, g[2]);
  alan(b, 57, B, 64, B, g[2]);
  cizgi(b, 3, B - 22, 62, B - 22, g[0]);
  cizgi(b, 3, B - 4, 62, B - 4, g[1]);
  for (let x = 7; x < 62; x += 4) cizgi(b, x, B - 21, x, B - 5, g[1]);
  alan(b, 18, B - 16, 47, B - 10, '#d8b030');
  yazi(b, 'STOP', 21, B - 16, '#1a1014');
};

export const isikKulesi: Ressam = (b) => {
  const B = b.taban;
  for (const x of [4, 22]) cizgi(b, x, B - 70, x, B, S[1]);
  for (let y = B - 68; y <= B - 8; y += 8) {
    cizgi(b, 4, y, 22, y + 8, S[2]);
    cizgi(b, 22, y, 4, y + 8, S[2]);
  }
  alan(b, 1, B, 25, B, S[2]);
  blok(b, 2, B - 85, 24, B - 70, S);
  for (const [x, y] of [[7, -80], [19, -80], [13, -75]]) {
    yuvar(b, x, B + y, 3, 3, G);
    alan(b, x - 1, B + y - 1, x, B + y, L.sari);
  }
};

export const djMasasi: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 84, B, 20, 32, S, G);
  alan(b, 3, B - 30, 82, B - 2, S[2]);
  yazi(b, 'QUVANA', 26, B - 22, L.pembe);
  for (let x = 4; x < 82; x += 6) nokta(b, x, B - 4, x % 12 === 4 ? L.camgobegi : L.mor);
  for (const cx of [16, 68]) {
    yuvar(b, cx, B - 43, 9, 4, S);
    yuvar(b, cx, B - 43, 2, 1, K);
  }
  blok(b, 34, B - 49, 50, B - 37, G);
  for (let x = 36; x < 49; x += 3) cizgi(b, x, B - 47, x, B - 40, L.camgobegi);
};

export const sisMakinesi: Ressam = (b) => {
  const B = b.taban;
  kutu(b, 1, 18, B, 8, 8, S, G);
  yuvar(b, 15, B - 5, 2, 2, G);
  alan(b, 4, B - 6, 8, B - 4, S[0]);
};

export const kamera: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 11, B - 22, 3, B, S[1]);
  cizgi(b, 11, B - 22, 19, B, S[1]);
  cizgi(b, 11, B - 22, 11, B - 2, S[2]);
  kutu(b, 4, 18, B - 24, 6, 12, S);
  yuvar(b, 8, B - 30, 3, 3, G);
  alan(b, 18, B - 32, 21, B - 27, S[1]);
  yuvar(b, 20, B - 29.5, 2, 2.5, rampa('#3a5a8a'));
  nokta(b, 15, 16, L.kirmizi);
};

export const gitarStandi: Ressam = (b) => {
  const B = b.taban;
  alan(b, 2, B - 1, 45, B, S[1]);
  cizgi(b, 3, B - 12, 44, B - 12, S[1]);
  const renk = [M.kirmizi, rampa('#c89048'), rampa('#2f6fb0')];
  renk.forEach((r, n) => {
    const cx = 9 + n * 14;
    cizgi(b, cx, B - 42, cx, B - 18, M.derinAhsap[1]);
    alan(b, cx - 1, B - 43, cx + 1, B - 41, S[1]);
    yuvar(b, cx, B - 9, 6, 7, r);
    yuvar(b, cx, B - 18, 4.5, 4, r);
    cizgi(b, cx - 2, B - 8, cx + 2, B - 8, S[3]);
  });
};

export const notaSehpasi: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 7, B - 24, 7, B - 1, S[1]);
  cizgi(b, 3, B, 11, B, S[1]);
  blok(b, 1, B - 35, 14, B - 24, S);
  alan(b, 3, B - 34, 12, B - 26, M.krem[0]);
  for (let y = B - 33; y < B - 26; y += 2) cizgi(b, 4, y, 11, y, '#5a5a60');
};

export const monitorKulesi: Ressam = (b) => {
  const B = b.taban;
  cizgi(b, 15, B - 18, 15, B - 1, S[1]);
  cizgi(b, 8, B, 22, B, S[1]);
  kutu(b, 1, 30, B - 16, 8, 20, S, G);
  yuvar(b, 15.5, B - 26, 7, 7, G);
  yuvar(b, 15.5, B - 26, 3, 3, S);
};

export const sokakLambasi: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#2e3a38');
  blok(b, 5, B - 60, 8, B, r);
  alan(b, 3, B - 3, 10, B, r[2]);
  cizgi(b, 7, B - 62, 12, B - 66, r[1]);
  blok(b, 8, B - 71, 14, B - 66, r);
  alan(b, 9, B - 65, 13, B - 63, L.alev);
};

export const tarayici: Ressam = (b) => {
  const B = b.taban;
  const g = rampa('#c8ccd4');
  blok(b, 1, B - 50, 6, B, g);
  blok(b, 27, B - 50, 32, B, g);
  blok(b, 1, B - 52, 32, B - 46, g);
  for (let y = B - 42; y < B - 4; y += 6) {
    nokta(b, 3, y, L.yesil);
    nokta(b, 29, y, L.yesil);
  }
  alan(b, 12, B - 50, 21, B - 48, '#1a1014');
  nokta(b, 14, B - 49, L.kirmizi);
  nokta(b, 17, B - 49, L.yesil);
};
