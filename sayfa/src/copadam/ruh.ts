// The companion's mood: three numbers drifting with the hour and nudged by events, the body
// effects they have, their label, and the short flashes of emotion events leave behind.
import { lerp, sinirla } from './matematik';

export interface Ruh {
  keyif: number;
  enerji: number;
  gerginlik: number;
}

export interface RuhEtki {
  omuzCokmesi: number;
  govdeCokmesi: number;
  basEgimi: number;
  adimGenligi: number;
  hizCarpani: number;
  nefesHizi: number;
  nefesDerinligi: number;
  mikroGenlik: number;
  tetiklik: number;
  emoteSikligi: number;
  duraklama: number;
}

export function mizacCek(r: () => number): Ruh {
  return { keyif: lerp(-0.15, 0.45, r()), enerji: lerp(0.34, 0.66, r()), gerginlik: lerp(0.1, 0.34, r()) };
}

export const ruhSinirla = (m: Ruh): Ruh => ({
  keyif: sinirla(m.keyif, -1, 1),
  enerji: sinirla(m.enerji, 0, 1),
  gerginlik: sinirla(m.gerginlik, 0, 1),
});

export function ruhEtkileri(m: Ruh): RuhEtki {
  const P = Math.max(0, m.keyif);
  const N = Math.max(0, -m.keyif);
  const T = m.gerginlik;
  const L = sinirla(1 - m.enerji / 0.5, 0, 1);
  const H = sinirla((m.enerji - 0.5) / 0.5, 0, 1);
  return {
    omuzCokmesi: sinirla(0.72 * N + 0.5 * L + 0.22 * T, 0, 1),
    govdeCokmesi: -(0.085 * N + 0.075 * L) + 0.03 * P,
    basEgimi: 0.2 * N + 0.16 * L - 0.05 * P,
    adimGenligi: sinirla(0.78 + 0.22 * P + 0.16 * H - 0.16 * L, 0.6, 1.25),
    hizCarpani: sinirla(0.74 + 0.34 * H + 0.12 * P + 0.1 * T - 0.16 * L, 0.6, 1.4),
    nefesHizi: sinirla(0.85 + 0.45 * H + 0.55 * T, 0.7, 2.1),
    nefesDerinligi: sinirla(1 + 0.35 * L + 0.15 * P - 0.45 * T, 0.5, 1.6),
    mikroGenlik: sinirla(0.55 + 0.5 * H + 0.35 * T + 0.2 * P - 0.3 * L, 0.25, 1.5),
    tetiklik: sinirla(0.7 + 0.9 * T + 0.45 * H - 0.35 * L, 0.4, 2.2),
    emoteSikligi: sinirla(0.25 + 0.45 * P + 0.3 * H - 0.25 * L - 0.15 * T, 0.05, 1),
    duraklama: sinirla(0.3 + 0.45 * L + 0.25 * N - 0.25 * H, 0, 0.95),
  };
}

export type RuhAdi = 'kizgin' | 'tedirgin' | 'huzun' | 'yorgun' | 'sikilmis' | 'merak' | 'nese' | 'huzur' | 'sakin';

export function ruhAdi(m: Ruh): RuhAdi {
  const { keyif: k, enerji: e, gerginlik: t } = m;
  if (t > 0.62) return k < -0.1 && e > 0.55 ? 'kizgin' : 'tedirgin';
  if (e < 0.28) return k < -0.12 ? 'huzun' : 'yorgun';
  if (k < -0.22) return e > 0.6 ? 'kizgin' : 'huzun';
  if (k < 0.02) return e < 0.42 ? 'sikilmis' : 'merak';
  if (k > 0.42 && e > 0.58) return 'nese';
  if (e < 0.4) return 'huzur';
  return 'sakin';
}

// [keyif, enerji, gerginlik] added per unit of intensity.
export const ruhOlaylari: Record<string, [number, number, number]> = {
  bildirim: [0.05, 0.3, 0.1],
  mesaj: [0.18, 0.2, 0.02],
  sohbet: [0.12, 0.1, -0.06],
  muzik: [0.16, 0.18, -0.1],
  basari: [0.15, 0.06, -0.14],
  oyun: [0.2, 0.24, 0.04],
  tutuldu: [-0.02, 0.14, 0.2],
  birakildi: [0.02, -0.04, -0.1],
  itildi: [-0.12, 0.2, 0.24],
  firlatildi: [-0.28, 0.34, 0.52],
  dusme: [-0.1, 0.1, 0.24],
  sertDusme: [-0.26, -0.06, 0.44],
  yalnizlik: [-0.1, -0.14, 0.02],
  dinlenme: [0.05, -0.18, -0.14],
  gecis: [0.04, 0.12, 0.04],
  yakalandi: [0.1, 0.08, -0.16],
};

// Events about the body itself weigh less as the companion gets used to being handled.
export const ALISILAN = new Set(['tutuldu', 'itildi', 'firlatildi', 'birakildi', 'dusme', 'sertDusme', 'bildirim']);

export type AniTuru = 'saskinlik' | 'sevinc' | 'sinir' | 'uzuntu' | 'eglence';
export interface Ani {
  tur: AniTuru;
  guc: number;
}
export const aniEslemesi: Record<string, [AniTuru, number]> = {
  firlatildi: ['sinir', 1],
  itildi: ['sinir', 0.6],
  sertDusme: ['sinir', 0.45],
  dusme: ['saskinlik', 0.7],
  tutuldu: ['saskinlik', 0.9],
  bildirim: ['saskinlik', 0.5],
  basari: ['sevinc', 1],
  mesaj: ['sevinc', 0.45],
  muzik: ['eglence', 0.9],
  oyun: ['eglence', 0.8],
  yalnizlik: ['uzuntu', 0.8],
};
export const aniSonmeSuresi: Record<AniTuru, number> = { saskinlik: 1.6, sevinc: 4.5, sinir: 9, uzuntu: 7, eglence: 6 };

// Applies an event; answers the intensity actually used and the flash it leaves, if any.
export function ruhOlayi(m: Ruh, olay: string, siddet: number, alisma: number, ani: Ani | null): { ruh: Ruh; siddet: number; ani: Ani | null } {
  let s = sinirla(siddet, 0, 3);
  if (ALISILAN.has(olay)) s *= 1 - 0.55 * sinirla(alisma, 0, 1);
  const d = ruhOlaylari[olay];
  const ruh = d ? ruhSinirla({ keyif: m.keyif + d[0] * s, enerji: m.enerji + d[1] * s, gerginlik: m.gerginlik + d[2] * s }) : m;
  const e = aniEslemesi[olay];
  let yeni = ani;
  if (e) {
    const guc = Math.min(1, e[1] * s);
    if (!ani || guc >= ani.guc) yeni = { tur: e[0], guc };
  }
  return { ruh, siddet: s, ani: yeni };
}

export const emoteCarpani: Record<string, Record<string, number>> = {
  kizgin: { tepinme: 3.4, hayir: 3, kollarKavusturma: 2.6, parmakSiklatma: 2.2, isaret: 1.6, oturma: 0.1, esneme: 0.1, sallanma: 0.3 },
  huzun: { oturma: 3, yuzunuKapatma: 2.6, sallanma: 1.6, nefeslenme: 1.6, zafer: 0.05, dans: 0.05, alkis: 0.1 },
  nese: { dans: 3, ziplama: 2.4, alkis: 2.2, zafer: 2, gitar: 1.8, baglama: 1.7, piyano: 1.4, kafaSallama: 1.6, yuzunuKapatma: 0.1 },
  tedirgin: { kasinma: 2.4, titreme: 2.2, kollarKavusturma: 1.8, dusunme: 1.5, dans: 0.1, esneme: 0.3 },
  yorgun: { esneme: 3.2, oturma: 2.4, nefeslenme: 2, sallanma: 1.4, ziplama: 0.05, dans: 0.05 },
  sikilmis: { esneme: 2, kasinma: 1.8, omuzSilkme: 1.8, dusunme: 1.6, sallanma: 1.4, dans: 0.6 },
  merak: { dusunme: 2.4, isaret: 2, kasinma: 1.3, oturma: 0.5 },
  huzur: { nefeslenme: 1.8, sallanma: 1.6, oturma: 1.4, gitar: 1.3, keman: 1.5, piyano: 1.3, titreme: 0.2 },
};
export const aniCarpani: Record<AniTuru, Record<string, number>> = {
  saskinlik: { titreme: 3.5, ziplama: 2.4, yuzunuKapatma: 1.6, esneme: 0.05, oturma: 0.05 },
  sevinc: { zafer: 4, alkis: 3, ziplama: 2.6, dans: 2.4, reverans: 1.6, oturma: 0.2 },
  sinir: { tepinme: 4.2, hayir: 3.6, kollarKavusturma: 3, parmakSiklatma: 2.6, isaret: 1.8, dans: 0.05, esneme: 0.05, oturma: 0.05 },
  uzuntu: { oturma: 3.2, yuzunuKapatma: 3, sallanma: 1.8, zafer: 0.02, dans: 0.02 },
  eglence: { dans: 3.4, kafaSallama: 3, gitar: 2.6, baglama: 2.5, davul: 2.4, piyano: 2.2, mikrofon: 2, keman: 1.6, parmakSiklatma: 1.8, oturma: 0.2 },
};

// The label's multiplier for a gesture, blended toward the flash's by its strength.
export function profilCarpani(ad: string, etiket: string, ani: Ani | null): number {
  const m = emoteCarpani[etiket]?.[ad] ?? 1;
  if (!ani) return m;
  const e = aniCarpani[ani.tur][ad] ?? 1;
  return m + (e - m) * ani.guc;
}
