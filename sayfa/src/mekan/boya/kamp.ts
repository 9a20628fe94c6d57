// Painters of the camp, nature and the crew desks.
import { tohumluRastgele } from '../rastgele';
import { L, M, alan, bacaklar, blok, cizgi, donukElips, doldur, kutu, nokta, rampa, silindir, yuvar, type Boya, type Ressam } from './ortak';

const S = M.siyahMetal;
const KABUK = rampa('#7a5232');

// A log lying across; seen from the front its cut end shows on the left, from behind on the right.
function kutukCiz(b: Boya, h: number, arka: boolean): void {
  const rnd = tohumluRastgele(7);
  const alt = b.taban;
  blok(b, 1, alt - h + 1, b.en, alt, KABUK);
  for (let x = 3; x < b.en - 2; x += 3 + Math.floor(rnd() * 3)) cizgi(b, x, alt - h + 2, x + 2, alt - 1, KABUK[2]);
  const uc = arka ? b.en - 2 : 3;
  yuvar(b, uc, alt - h / 2 + 0.5, 2, h / 2, rampa('#d8b078'));
  nokta(b, uc, alt - h / 2, KABUK[2]);
}

export const kampAtesi: Ressam = (b) => {
  const B = b.taban;
  const TAS = rampa('#8a8a90');
  for (let n = 0; n < 12; n++) {
    const a = (n / 12) * Math.PI * 2;
    yuvar(b, 22.5 + Math.cos(a) * 19, B - 10 + Math.sin(a) * 9, 3, 2, TAS);
  }
  cizgi(b, 10, B - 8, 34, B - 14, KABUK[1]);
  cizgi(b, 10, B - 14, 34, B - 8, KABUK[2]);
  const rnd = tohumluRastgele(3);
  for (let n = 0; n < 10; n++) nokta(b, 14 + Math.floor(rnd() * 17), B - 14 + Math.floor(rnd() * 6), n % 2 ? L.turuncu : L.sari);
  doldur(b, donukElips(22.5, B - 19, 4, 7, 0), rampa(L.turuncu), { ton: () => 1 });
  doldur(b, donukElips(22.5, B - 18, 2.5, 5, 0), rampa(L.alev), { ton: () => 1 });
  alan(b, 22, B - 17, 23, B - 15, L.alevIc);
};

export const kutuk: Ressam = (b) => kutukCiz(b, 10, false);
export const kutukArka: Ressam = (b) => kutukCiz(b, 10, true);

export const kutukTabure: Ressam = (b) => {
  const B = b.taban;
  silindir(b, 10.5, B - 15, 9, 4, 12, KABUK, rampa('#d8b078'));
  yuvar(b, 10.5, B - 15, 4, 1.5, rampa('#b89058'));
};

export const odunYigini: Ressam = (b) => {
  const B = b.taban;
  for (let k = 0; k < 3; k++)
    for (let n = 0; n < 5 - k; n++) {
      const cx = 5 + n * 7 + k * 3.5;
      const cy = B - 2 - k * 6;
      yuvar(b, cx, cy, 3.5, 3, KABUK);
      yuvar(b, cx, cy, 2, 1.5, rampa('#d8b078'));
    }
};

export const cadir: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#d86a2a');
  blok(b, 1, B - 40, 64, B, r, {
    ton: (x, y, t) => {
      const u = Math.abs(x - 32.5) / 31.5;
      if (y < B - 40 + u * 38) return -1;
      return x > 32 ? 2 : t;
    },
  });
  blok(b, 24, B - 20, 41, B, rampa('#3a2a20'), { ton: (x, y) => (y < B - 20 + (Math.abs(x - 32.5) / 9) * 18 ? -1 : 1) });
  cizgi(b, 32, B - 42, 32, B - 38, S[1]);
  cizgi(b, 1, B, 64, B, r[3]);
};

export const camAgaci: Ressam = (b) => {
  const B = b.taban;
  blok(b, 20, B - 12, 25, B, KABUK);
  const rnd = tohumluRastgele(11);
  for (let k = 0; k < 5; k++) {
    const alt = B - 8 - k * 15;
    const yarim = 21 - k * 4;
    blok(b, 22.5 - yarim, alt - 22, 22.5 + yarim, alt, M.yaprak[k % 2 ? 1 : 3], {
      ton: (x, y, t) => (Math.abs(x - 22.5) > ((y - (alt - 22)) / 22) * yarim ? -1 : rnd() < 0.15 ? 0 : t),
      icKontur: 'alt',
    });
  }
};

export const kampFeneri: Ressam = (b) => {
  const B = b.taban;
  alan(b, 3, B - 1, 8, B, S[1]);
  blok(b, 3, B - 9, 8, B - 2, S);
  alan(b, 4, B - 8, 7, B - 3, L.alev);
  nokta(b, 5, B - 6, L.alevIc);
  cizgi(b, 4, B - 11, 7, B - 11, S[1]);
};

export const palmAgaci: Ressam = (b) => {
  const B = b.taban;
  for (let k = 0; k < 60; k++) {
    const y = B - k;
    const x = 24 + Math.round(6 * Math.sin(k / 40));
    alan(b, x - 3, y, x + 2, y, k % 4 ? KABUK[1] : KABUK[2]);
  }
  const tx = 24 + Math.round(6 * Math.sin(60 / 40));
  for (let n = 0; n < 8; n++) {
    const a = Math.PI + (n / 7) * Math.PI;
    for (let k = 3; k < 22; k++) {
      const x = tx + Math.cos(a) * k;
      const y = B - 64 + Math.sin(a) * k * 0.6 + (k * k) / 30;
      yuvar(b, x, y, 2.4 - k / 22, 1.6, M.yaprak[n % 4]);
    }
  }
  yuvar(b, tx - 2, B - 61, 2, 2, rampa('#6a4a20'));
  yuvar(b, tx + 2, B - 61, 2, 2, rampa('#6a4a20'));
};

export const kaya: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#8a8890');
  yuvar(b, 14, B - 9.5, 12, 10, r);
  yuvar(b, 30, B - 6.5, 9, 7, rampa('#7a7880'), { icKontur: 'alt' });
  yuvar(b, 9, B - 3.5, 6, 4, rampa('#9a98a0'), { icKontur: 'alt' });
};

export const kayik: Ressam = (b) => {
  const B = b.taban;
  const r = rampa('#4a7ab0');
  blok(b, 1, B - 22, 72, B, r, {
    ton: (x, y, t) => {
      const u = Math.abs(x - 36.5) / 35.5;
      const en = 1 - u * u;
      return Math.abs(y - (B - 11)) > 11.5 * Math.sqrt(Math.max(0, en)) ? -1 : t;
    },
  });
  blok(b, 8, B - 20, 65, B - 8, M.acikAhsap, {
    ton: (x, y, t) => {
      const u = Math.abs(x - 36.5) / 30;
      return Math.abs(y - (B - 14)) > 6 * Math.sqrt(Math.max(0, 1 - u * u)) ? -1 : t;
    },
  });
  for (const x of [24, 36, 48]) cizgi(b, x, B - 19, x, B - 9, M.koyuAhsap[2]);
  cizgi(b, 20, B - 14, 2, B - 4, M.koyuAhsap[1]);
};

// A desk: a panel 10 rows deep under a top full of gear, on legs; returns the top's first row.
function masa(b: Boya, renk: string): number {
  const B = b.taban;
  const on = B - b.yuk + 10;
  bacaklar(b, [3, 4, b.en - 3, b.en - 2], on, S[1]);
  kutu(b, 1, b.en, on, b.derin - 2, 10, rampa(renk), S);
  return on - 10 - (b.derin - 2) + 1;
}

export const efektMasasi: Ressam = (b) => {
  const u = masa(b, '#3a3a46');
  for (let x = 6; x < 60; x += 8) {
    blok(b, x, u + 3, x + 5, u + 10, M.griMetal);
    nokta(b, x + 2, u + 5, x === 22 ? L.yesil : L.kirmizi);
  }
  alan(b, 20, 19, 25, 21, L.yesil);
};

export const hediyeMasasi: Ressam = (b) => {
  const u = masa(b, '#8a5a3a');
  ['#c8343a', '#2f6fb0', '#d8b030'].forEach((c, n) => {
    const x = 8 + n * 16;
    blok(b, x, u + 3, x + 9, u + 12, rampa(c));
    cizgi(b, x + 4, u + 3, x + 4, u + 12, '#f0e6a8');
    nokta(b, x + 3, u + 2, '#f0e6a8');
    nokta(b, x + 5, u + 2, '#f0e6a8');
  });
};

export const isikKonsolu: Ressam = (b) => {
  const u = masa(b, '#2a2a34');
  alan(b, 14, u + 1, 31, u + 5, L.ekran);
  for (let x = 5; x < 42; x += 3) {
    cizgi(b, x, u + 7, x, u + 12, S[3]);
    nokta(b, x, u + 8 + (x % 4), M.krom[0]);
  }
};
