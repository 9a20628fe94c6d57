// What the figure holds, carries and wears: the instruments (in hand or on the back) and the
// clothing pieces, drawn in the same wobbly ink as the body.
import { aci, cerceve, orta, uzaklik, type Iskelet, type Nokta } from './figur';
import { gitarGovdesi, titrekCokgen, titrekElips, uzuvYolu } from './murekkep';

export interface Parca {
  d: string;
  dolu: boolean;
  kalinlik: number;
  arka: boolean;
}

export const calgiKatalogu = [
  { ad: 'gitar', etiket: 'Gitar', emote: 'gitar', sirtta: true },
  { ad: 'keman', etiket: 'Keman', emote: 'keman', sirtta: true },
  { ad: 'baglama', etiket: 'Bağlama', emote: 'baglama', sirtta: true },
  { ad: 'piyano', etiket: 'Piyano', emote: 'piyano', sirtta: true },
  { ad: 'davul', etiket: 'Davul', emote: 'davul', sirtta: false },
  { ad: 'mikrofon', etiket: 'Mikrofon', emote: 'mikrofon', sirtta: false },
] as const;
export type CalgiAdi = (typeof calgiKatalogu)[number]['ad'];

export type Yuva = 'bas' | 'boyun' | 'ayak';
export const kiyafetKatalogu: readonly { ad: string; etiket: string; yuva: Yuva }[] = [
  { ad: 'sapka', etiket: 'Şapka', yuva: 'bas' },
  { ad: 'bere', etiket: 'Bere', yuva: 'bas' },
  { ad: 'kurdele', etiket: 'Kurdele', yuva: 'boyun' },
  { ad: 'atki', etiket: 'Atkı', yuva: 'boyun' },
  { ad: 'ayakkabi', etiket: 'Ayakkabı', yuva: 'ayak' },
];
export type Kiyafet = Partial<Record<Yuva, string | null>>;

export interface EkSecenekleri {
  calgi?: string | null;
  tasima?: 'elde' | 'sirtta' | null;
  kiyafet?: Kiyafet;
  yon?: number;
}

const dolu = (d: string, arka = false): Parca => ({ d, dolu: true, kalinlik: 2.4, arka });
const cizgi = (d: string, kalinlik: number, arka = false): Parca => ({ d, dolu: false, kalinlik, arka });
// A quad given as [along, side] corners in the frame of direction a at p.
const dortgen = (p: Nokta, a: number, koseler: [number, number][], tohum: number, kare: number) =>
  titrekCokgen(koseler.map(([b, y]) => cerceve(p, a, b, y)), tohum, kare);

function eldeki(ad: string, s: Iskelet, kare: number): Parca[] {
  const N = s.el[0].y < s.el[1].y ? s.el[0] : s.el[1];
  const P = N === s.el[0] ? s.el[1] : s.el[0];
  const a = aci(P, N);
  if (ad === 'gitar') {
    const S = cerceve(P, a, -4, 0);
    const H = cerceve(N, a, 15, 0);
    return [
      cizgi(gitarGovdesi(S, a, 44, 15, 61, kare), 2.6),
      dolu(uzuvYolu(cerceve(S, a, 20, 0), H, 3.2, 63, kare, 1, 0.8)),
      dolu(dortgen(H, a, [[0, 3.4], [-5.5, 3.4], [-5.5, -3.4], [0, -3.4]], 64, kare)),
    ];
  }
  if (ad === 'baglama') {
    const S = cerceve(P, a, -6, 0);
    const H = cerceve(N, a, 22, 0);
    return [
      cizgi(titrekElips(S, 9, 12, Math.PI - a, 71, kare), 2.6),
      dolu(uzuvYolu(cerceve(S, a, 9, 0), H, 2.8, 72, kare, 1, 0.8)),
      dolu(dortgen(H, a, [[0, 2.8], [-5, 4.4], [-5, -4.4], [0, -2.8]], 73, kare)),
    ];
  }
  if (ad === 'keman') {
    const C = orta(s.bas, s.omuz, 0.55);
    const b = aci(C, N);
    const O = cerceve(C, b, 4, 0);
    const Q = cerceve(O, b, 14, 0);
    const y = aci(P, Q);
    return [
      cizgi(titrekElips(O, 8, 11, Math.PI - b, 81, kare), 2.4),
      dolu(uzuvYolu(cerceve(O, b, 9, 0), N, 2.2, 82, kare, 1, 0.8)),
      dolu(uzuvYolu(cerceve(P, y, -9, 0), cerceve(Q, y, 7, 0), 2.2, 83, kare, 1, 0.8)),
    ];
  }
  if (ad === 'piyano') {
    const n = aci(s.kalca, s.omuz);
    const r = n + Math.PI / 2;
    const o = Math.max(46, uzaklik(s.el[0], s.el[1]) + 22) / 2;
    const Z = cerceve(orta(s.el[0], s.el[1]), n, -5, 0);
    // (u along r, v along n)
    const rn = (u: number, v: number): Nokta => ({ x: Z.x + Math.sin(r) * u + Math.sin(n) * v, y: Z.y + Math.cos(r) * u + Math.cos(n) * v });
    const out = [cizgi(titrekCokgen([rn(-o, 8), rn(o, 8), rn(o, -6), rn(-o, -6)], 91, kare), 2.4)];
    for (let m = -2; m <= 2; m++) out.push(dolu(uzuvYolu(rn((m / 2.6) * o, 8), rn((m / 2.6) * o, 1), 1.6, 92 + m, kare, 1, 1)));
    return out;
  }
  if (ad === 'davul') {
    const n = aci(s.omuz, s.kalca);
    const r = n + Math.PI / 2;
    const D = cerceve(orta(s.el[0], s.el[1]), n, 15, 0);
    return [
      cizgi(titrekElips(D, 6, 15, Math.PI - r, 101, kare), 2.4),
      dolu(uzuvYolu(cerceve(D, n, 0, -15), cerceve(D, n, 11, -13.2), 2, 102, kare, 1, 1)),
      dolu(uzuvYolu(cerceve(D, n, 0, 15), cerceve(D, n, 11, 13.2), 2, 103, kare, 1, 1)),
      cizgi(titrekElips(cerceve(D, n, 11, 0), 4, 13.2, Math.PI - r, 104, kare), 2),
    ];
  }
  if (ad === 'mikrofon') {
    const R = uzaklik(s.el[0], s.bas) <= uzaklik(s.el[1], s.bas) ? s.el[0] : s.el[1];
    const a2 = aci(s.bas, R);
    return [
      dolu(uzuvYolu(R, cerceve(R, a2, 9, 0), 2.6, 111, kare, 1, 0.7)),
      dolu(titrekElips(cerceve(R, a2, -6, 0), 4.4, 4.4, 0, 112, kare)),
    ];
  }
  return [];
}

function sirttaki(ad: string, s: Iskelet, yon: number, kare: number): Parca[] {
  const i = aci(s.omuz, s.kalca);
  const L = cerceve(orta(s.omuz, s.kalca), i, 4, -9 * yon);
  const out = [dolu(uzuvYolu(s.omuz, cerceve(L, i, -4, 0), 1.8, 121, kare, 1, 1), true)];
  if (ad === 'piyano') out.push(cizgi(dortgen(L, i, [[-16, -8], [16, -8], [16, 8], [-16, 8]], 122, kare), 2.4, true));
  else if (ad === 'keman') {
    out.push(cizgi(titrekElips(L, 9, 13, Math.PI - i, 123, kare), 2.2, true));
    out.push(dolu(uzuvYolu(cerceve(L, i, -13, 0), cerceve(L, i, -28, 0), 2, 124, kare, 1, 0.8), true));
  } else {
    const B = cerceve(L, i, 8, 0);
    const govde = ad === 'baglama' ? titrekElips(B, 10, 14, Math.PI - i, 125, kare) : gitarGovdesi(B, i + Math.PI, 46, 15, 125, kare);
    out.push(cizgi(govde, 2.4, true));
    out.push(dolu(uzuvYolu(cerceve(L, i, -12, 0), cerceve(L, i, ad === 'baglama' ? -46 : -38, 0), 2.8, 126, kare, 1, 0.8), true));
  }
  return out;
}

function giyilen(ad: string, s: Iskelet, yon: number, kare: number): Parca[] {
  // The head's own axis (drawn turned by basDonus), along = toward the chin.
  const rt = -s.basDonus;
  if (ad === 'sapka') {
    const R = cerceve(s.bas, rt, -0.72 * s.basBoy, 0);
    const w = 1.38 * s.basEn;
    return [
      dolu(dortgen(R, rt, [[0, w], [-1.6, w], [-1.6, -w], [0, -w]], 131, kare)),
      cizgi(dortgen(R, rt, [[-1.6, 0.58 * w], [-10, 0.5 * w], [-10, -0.5 * w], [-1.6, -0.58 * w]], 132, kare), 2.4),
    ];
  }
  if (ad === 'bere') {
    const R = cerceve(s.bas, rt, -0.48 * s.basBoy, 0);
    return [
      cizgi(titrekElips(R, 1.02 * s.basEn, 0.62 * s.basBoy, s.basDonus, 141, kare), 2.6),
      dolu(titrekElips(cerceve(R, rt, -0.62 * s.basBoy, 0.42 * s.basEn), 3.4, 3.4, 0, 142, kare)),
    ];
  }
  if (ad === 'kurdele' || ad === 'atki') {
    const n = aci(s.govde, s.boyunUcu);
    const K = cerceve(s.boyunUcu, n, -5, 0);
    if (ad === 'atki')
      return [
        dolu(uzuvYolu(cerceve(K, n, 0, -6.5), cerceve(K, n, 0, 6.5), 4.2, 161, kare, 1, 1)),
        dolu(uzuvYolu(K, cerceve(K, n, -14, -6 * yon), 3.6, 162, kare, 1, 0.7)),
      ];
    return [
      dolu(titrekCokgen([K, cerceve(K, n, -3.4, 6.4), cerceve(K, n, 3.4, 6.4)], 151, kare)),
      dolu(titrekCokgen([K, cerceve(K, n, -3.4, -6.4), cerceve(K, n, 3.4, -6.4)], 152, kare)),
      dolu(titrekElips(K, 2, 2, 0, 153, kare)),
    ];
  }
  if (ad === 'ayakkabi') {
    // toes point the way the figure faces
    return [0, 1].map((r) =>
      dolu(dortgen(s.ayak[r], aci(s.diz[r], s.ayak[r]), [[-1.5, -3.2 * yon], [-1.5, 7.5 * yon], [3, 7 * yon], [3, -3.2 * yon]], 171 + 9 * r, kare)),
    );
  }
  return [];
}

export function ekYollar(s: Iskelet, secenek: EkSecenekleri, kare: number): Parca[] {
  const yon = secenek.yon === -1 ? -1 : 1;
  const out: Parca[] = [];
  const calgi = calgiKatalogu.find((c) => c.ad === secenek.calgi);
  if (calgi && secenek.tasima === 'elde') out.push(...eldeki(calgi.ad, s, kare));
  else if (calgi && secenek.tasima === 'sirtta' && calgi.sirtta) out.push(...sirttaki(calgi.ad, s, yon, kare));
  for (const yuva of ['ayak', 'boyun', 'bas'] as const) {
    const ad = secenek.kiyafet?.[yuva];
    if (ad && kiyafetKatalogu.some((k) => k.ad === ad && k.yuva === yuva)) out.push(...giyilen(ad, s, yon, kare));
  }
  return out;
}
