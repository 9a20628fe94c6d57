// The 30 gestures: durations, repeats, the mood event each leaves, how much the mood wants
// it, and the pose each one moves the body toward.
import { pozKaristir, type Poz } from './figur';
import { lerp, sinirla, yumusak } from './matematik';
import type { Ruh } from './ruh';

export interface Emote {
  ad: string;
  zarf: number;
  zarfHedefi: number;
  tekrar: number;
  el: number;
  siddet: number;
  d: [number, number, number, number];
}

interface Hal {
  f: number; // phase within the cycle
  k: number; // cycle number
  s: number; // sign of the chosen hand's side
  i: number; // chosen hand
  e: Emote;
  o: number; // shoulder slump
  t: number; // seconds
}
interface EmoteTanimi {
  sure: [number, number];
  tekrar: [number, number];
  son?: [string, number];
  agirlik: (m: Ruh) => number;
  giris?: number;
  cikis?: number;
  hareket: (h: Poz, q: Hal) => void;
}

const c = sinirla;
const P = (m: Ruh) => c(m.keyif, 0, 1);
const dalga = (f: number) => Math.sin(2 * Math.PI * f);
const kollar = (h: Poz, u: [number, number], a: [number, number]) => {
  h.kolUst = [...u];
  h.kolAlt = [...a];
};
// Sets one side's arm; the angles are given for the right side and turned for the left.
const kol = (h: Poz, i: number, ust: number, alt: number) => {
  const s = i ? 1 : -1;
  h.kolUst[i] = s * ust;
  h.kolAlt[i] = s * alt;
};

export const emoteler: Record<string, EmoteTanimi> = {
  selam: {
    sure: [1.5, 2.4], tekrar: [2, 4], son: ['sohbet', 0.5], agirlik: (m) => 0.5 + 1.4 * P(m) + c(m.enerji - 0.4, 0, 1),
    hareket: (h, q) => {
      const u = (2.28 + 0.22 * q.e.d[0]) * (1 - 0.22 * q.o);
      kol(h, q.i, u + 0.1 * dalga(q.f), u + 0.34 + 0.44 * dalga(q.f));
    },
  },
  alkis: {
    sure: [1.4, 2.6], tekrar: [3, 7], son: ['sohbet', 0.6], agirlik: (m) => 2 * P(m) * c(m.enerji, 0.1, 1),
    hareket: (h, q) => {
      const a = q.f < 0.32 ? 1 - q.f / 0.32 : (q.f - 0.32) / 0.68;
      kollar(h, [0.62 + 0.3 * a, 0.98 - 0.26 * a], [1.34 + 0.34 * a, 1.3 - 0.3 * a]);
    },
  },
  evet: {
    sure: [0.9, 1.5], tekrar: [2, 3], agirlik: (m) => 0.6 + 0.8 * P(m),
    hareket: (h, q) => {
      h.boyunEgim = -0.22 * Math.max(0, dalga(q.f));
    },
  },
  hayir: {
    sure: [1.1, 1.7], tekrar: [2, 4], agirlik: (m) => 0.4 + 0.9 * c(-m.keyif, 0, 1) + 0.5 * m.gerginlik,
    hareket: (h, q) => {
      kol(h, q.i, 0.55, 2.75 + 0.35 * dalga(q.f));
      h.basDonus = 0.16 * dalga(q.f);
    },
  },
  omuzSilkme: {
    sure: [1.1, 1.8], tekrar: [1, 1], agirlik: (m) => 0.7 + 0.6 * c(-m.keyif, 0, 1) + 0.4 * (1 - Math.abs(m.keyif)),
    hareket: (h) => {
      kollar(h, [-0.75, 0.75], [-1.95, 1.95]);
      h.boyunBoy = 0.84;
      h.basDonus = 0.08;
    },
  },
  dusunme: {
    sure: [2.6, 4.6], tekrar: [1, 1], agirlik: (m) => 0.6 + 0.8 * (1 - Math.abs(m.keyif)) + 0.5 * c(m.enerji - 0.35, 0, 1),
    hareket: (h) => {
      kollar(h, [0.3, 0.45], [1.6, 2.95]);
      h.basDonus = 0.12;
      h.boyunEgim = -0.08;
    },
  },
  esneme: {
    sure: [2.2, 3.4], tekrar: [1, 1], son: ['dinlenme', 1], agirlik: (m) => 0.3 + 2.2 * c(1 - m.enerji / 0.5, 0, 1) + 0.3 * c(-m.keyif, 0, 1),
    hareket: (h) => {
      kollar(h, [-2.6, 2.6], [-2.95, 2.95]);
      h.govdeBoy = 1.06;
      h.boyunEgim = 0.22;
      h.basBoy = 1.06;
    },
  },
  zafer: {
    sure: [1.3, 2], tekrar: [2, 3], son: ['basari', 0.8], agirlik: (m) => 2.2 * c(m.keyif - 0.1, 0, 1) * c(m.enerji, 0.15, 1),
    hareket: (h, q) => {
      const u = 2.55 * (1 - 0.22 * q.o);
      kollar(h, [-u, u], [-2.92, 2.92]);
      h.kok.y -= 3 * Math.sin(Math.PI * q.f);
    },
  },
  reverans: {
    sure: [1.6, 2.4], tekrar: [1, 1], son: ['sohbet', 0.4], agirlik: (m) => 0.8 * P(m), giris: 0.3, cikis: 0.3,
    hareket: (h) => {
      h.govdeEgim = -0.75;
      h.boyunEgim = -0.2;
      kollar(h, [0.15, 0.35], [0.25, 0.5]);
    },
  },
  isaret: {
    sure: [1.4, 2.2], tekrar: [1, 1], agirlik: (m) => 0.5 + 0.8 * c(m.enerji - 0.4, 0, 1),
    hareket: (h, q) => {
      kol(h, q.i, 1.62, 1.66);
      h.basDonus = 0.1 * q.s;
    },
  },
  gitar: {
    sure: [3, 5], tekrar: [6, 12], son: ['muzik', 0.55], agirlik: (m) => 1.9 * c(m.keyif + 0.1, 0, 1) * 1.7 * c(m.enerji - 0.2, 0, 1),
    hareket: (h, q) => kollar(h, [0.45, 1.2], [1.25 + 0.28 * dalga(q.f), 1.95]),
  },
  mikrofon: {
    sure: [3.2, 5.4], tekrar: [3, 6], son: ['muzik', 0.6], agirlik: (m) => 2.1 * P(m) * 1.8 * c(m.enerji - 0.3, 0, 1),
    hareket: (h, q) => {
      kollar(h, [-0.5 + 0.55 * dalga(q.f), 0.75], [-0.7 + 0.4 * dalga(q.f), 2.75]);
      h.boyunEgim = 0.12 * dalga(q.f / 2);
    },
  },
  davul: {
    sure: [2.2, 3.8], tekrar: [8, 16], son: ['muzik', 0.5], agirlik: (m) => 3 * c(m.enerji - 0.4, 0, 1) * 1.4 * c(m.keyif + 0.2, 0, 1),
    hareket: (h, q) => {
      const a = dalga(q.f);
      kollar(h, [0.5 + 0.15 * a, 0.55 - 0.15 * a], [1.25 + 0.45 * a, 1.3 - 0.45 * a]);
      h.bacakAlt = [h.bacakAlt[0], h.bacakAlt[1] + 0.18 * Math.max(0, a)];
    },
  },
  kafaSallama: {
    sure: [1.8, 3.4], tekrar: [4, 9], son: ['muzik', 0.35], agirlik: (m) => 2.2 * c(m.enerji - 0.3, 0, 1) * 1.3 * c(m.keyif + 0.15, 0, 1),
    hareket: (h, q) => {
      h.boyunEgim = -0.5 * Math.max(0, dalga(q.f));
      h.govdeEgim = -0.1;
      kollar(h, [-0.5, 0.5], [-0.9, 0.9]);
    },
  },
  parmakSiklatma: {
    sure: [1.6, 2.8], tekrar: [3, 7], agirlik: (m) => 1.4 * P(m) * 1.2 * c(m.enerji - 0.15, 0, 1),
    hareket: (h, q) => {
      const vurus = q.f < 0.15 ? 1 : 0;
      kol(h, q.i, 0.6, 1.95 + 0.22 * vurus);
      kol(h, 1 - q.i, 0.4, 1.2);
      h.boyunEgim = -0.08 * vurus;
    },
  },
  keman: {
    sure: [3.4, 5.6], tekrar: [4, 8], son: ['muzik', 0.55], agirlik: (m) => 1.3 * c(m.keyif + 0.2, 0, 1) * 1.5 * c(0.9 - Math.abs(m.enerji - 0.3), 0, 1),
    hareket: (h, q) => {
      kollar(h, [1.45, 0.75 + 0.4 * dalga(q.f)], [2.35, 1.85 + 0.3 * dalga(q.f)]);
      h.basDonus = 0.16;
      h.boyunEgim = 0.1;
    },
  },
  baglama: {
    sure: [3, 5], tekrar: [10, 18], son: ['muzik', 0.5], agirlik: (m) => 1.5 * c(m.keyif + 0.15, 0, 1) * 1.6 * c(m.enerji - 0.15, 0, 1),
    hareket: (h, q) => kollar(h, [0.5, 1.4], [1.2 + 0.22 * dalga(q.f), 2.15]),
  },
  piyano: {
    sure: [3.2, 5.4], tekrar: [8, 16], son: ['muzik', 0.55], agirlik: (m) => 1.4 * c(m.keyif + 0.1, 0, 1) * 1.4 * c(0.95 - Math.abs(m.gerginlik), 0, 1),
    hareket: (h, q) => {
      h.govdeEgim = -0.18;
      kollar(h, [0.55 + 0.1 * dalga(q.f), 0.6 - 0.1 * dalga(q.f)], [1.5 + 0.14 * dalga(q.f), 1.45 - 0.14 * dalga(q.f)]);
    },
  },
  yumruk: {
    sure: [1.6, 2.4], tekrar: [3, 5], son: ['dinlenme', 0.2], agirlik: () => 0,
    hareket: (h, q) => {
      const a = q.k % 2;
      const vur = Math.sin(Math.PI * q.f);
      const u: [number, number] = [0.4, 0.4];
      const l: [number, number] = [2.4, 2.4];
      u[a] = lerp(0.4, 1.55, vur);
      l[a] = lerp(2.4, 1.6, vur);
      kollar(h, u, l);
      h.govdeEgim = -0.08;
    },
  },
  tepinme: {
    sure: [1.6, 2.8], tekrar: [4, 8], son: ['itildi', 0.3], agirlik: (m) => 3.2 * c(-m.keyif - 0.1, 0, 1) * 2.4 * c(m.gerginlik, 0, 1),
    hareket: (h, q) => {
      const a = q.k % 2;
      const kalk = Math.sin(Math.PI * q.f);
      h.bacakUst = [...h.bacakUst];
      h.bacakAlt = [...h.bacakAlt];
      h.bacakUst[a] = 0.75 * kalk;
      h.bacakAlt[a] = -0.05;
      h.kok.y -= 2 * kalk;
      kollar(h, [-0.18, 0.18], [-0.1, 0.1]);
    },
  },
  dans: {
    sure: [2.4, 4.2], tekrar: [4, 8], son: ['muzik', 0.5], agirlik: (m) => 2.4 * c(m.keyif - 0.15, 0, 1) * 2 * c(m.enerji - 0.35, 0, 1),
    hareket: (h, q) => {
      const a = dalga(q.f);
      h.kok.x += 6 * a;
      h.govdeEgim = 0.14 * a;
      kollar(h, [-2.3 - 0.3 * a, 2.3 - 0.3 * a], [-2.7 + 0.3 * a, 2.7 + 0.3 * a]);
      h.bacakUst = [-0.2 - 0.15 * a, 0.2 - 0.15 * a];
    },
  },
  yuzunuKapatma: {
    sure: [1.8, 2.8], tekrar: [1, 1], agirlik: (m) => 1.6 * c(-m.keyif, 0, 1) + 0.6 * m.gerginlik,
    hareket: (h) => {
      kollar(h, [-0.3, 0.4], [-0.2, 3.05]);
      h.boyunEgim = -0.28;
    },
  },
  kollarKavusturma: {
    sure: [2.8, 5], tekrar: [1, 1], agirlik: (m) => 0.4 + 1.3 * c(-m.keyif, 0, 1) + 0.7 * m.gerginlik,
    hareket: (h) => kollar(h, [-0.3, 0.3], [1.28, -1.28]),
  },
  kasinma: {
    sure: [1.5, 2.4], tekrar: [1, 1], agirlik: (m) => 0.5 + 0.7 * (1 - Math.abs(m.keyif)) + 0.4 * m.gerginlik,
    hareket: (h, q) => {
      kol(h, q.i, 2.3, -2.29 + 0.15 * Math.sin(q.t * 22));
      h.basDonus = -0.1 * q.s;
    },
  },
  ziplama: {
    sure: [0.9, 1.3], tekrar: [1, 1], son: ['oyun', 0.4], agirlik: (m) => 2 * c(m.keyif - 0.2, 0, 1) * 2 * c(m.enerji - 0.45, 0, 1), giris: 0.12, cikis: 0.12,
    hareket: (h, q) => {
      const f = q.f;
      const dy = f < 0.3 ? 7 * yumusak(f / 0.3) : f < 0.75 ? lerp(7, -17, Math.sin((Math.PI * (f - 0.3)) / 0.45)) : 5 * Math.sin((Math.PI * (f - 0.75)) / 0.25);
      h.kok.y += dy;
      const bukul = Math.max(0, dy) / 7;
      h.bacakUst = [-0.15 + 0.5 * bukul, 0.15 + 0.5 * bukul];
      h.bacakAlt = [-0.08 - 0.5 * bukul, 0.08 - 0.5 * bukul];
      kollar(h, [-0.6 - 1.6 * (dy < 0 ? 1 : 0), 0.6 + 1.6 * (dy < 0 ? 1 : 0)], [-0.8, 0.8]);
    },
  },
  titreme: {
    sure: [1.6, 2.8], tekrar: [1, 1], agirlik: (m) => 1.6 * m.gerginlik + 0.6 * c(-m.keyif, 0, 1),
    hareket: (h, q) => {
      const j = 0.05 * Math.sin(q.t * 60);
      kollar(h, [0.15 + j, 0.2 - j], [2.2, 2.25]);
      h.kok.x += 0.8 * Math.sin(q.t * 47);
      h.boyunBoy = 0.9;
    },
  },
  nefeslenme: {
    sure: [2.6, 4.2], tekrar: [1, 1], son: ['dinlenme', 0.8], agirlik: (m) => 1.6 * c(1 - m.enerji / 0.45, 0, 1) + 0.4 * m.gerginlik,
    hareket: (h, q) => {
      h.govdeEgim = -0.45;
      h.govdeBoy = 1 + 0.04 * Math.sin(q.t * 5);
      kollar(h, [0.3, 0.48], [0.15, 0.3]);
      h.bacakUst = [0.05, 0.35];
      h.bacakAlt = [-0.2, 0];
    },
  },
  sallanma: {
    sure: [3, 5.5], tekrar: [1, 1], agirlik: (m) => 0.5 + 2 * c(0.45 - m.enerji, 0, 1) + 0.5 * c(-m.keyif, 0, 1),
    hareket: (h, q) => {
      const a = Math.sin(q.t * 2.4);
      h.govdeEgim = 0.12 * a;
      h.kok.x += 3 * a;
    },
  },
  oturma: {
    sure: [4, 7], tekrar: [1, 1], son: ['dinlenme', 1.2], agirlik: (m) => 2.2 * c(0.5 - m.enerji, 0, 1) + 0.4 * c(-m.keyif, 0, 1), giris: 0.25, cikis: 0.25,
    hareket: (h) => {
      h.kok = { x: 56, y: 137 };
      h.bacakUst = [1.44, 1.52];
      h.bacakAlt = [0.1, 0.05];
      kollar(h, [0.35, 0.55], [0.95, 1.15]);
    },
  },
  kenardaOturma: {
    sure: [6, 11], tekrar: [1, 1], son: ['dinlenme', 1], agirlik: () => 0, giris: 0.2, cikis: 0.2,
    hareket: (h, q) => {
      h.kok = { x: 57, y: 166 };
      h.bacakUst = [1.52, 1.58];
      h.bacakAlt = [0.12 + 0.22 * Math.sin(q.t * 2.1), 0.08 + 0.22 * Math.sin(q.t * 2.1 + 1.9)];
      kollar(h, [0.25, 0.4], [0.5, 0.6]);
    },
  },
};

export const emoteAdlari = Object.keys(emoteler);

// The gesture drawn at random from the mood; "sallanma" when nothing is wanted.
export function rastgeleEmote(m: Ruh, carpan: (ad: string) => number, r: () => number): string {
  const agirliklar = emoteAdlari.map((ad) => Math.max(0, emoteler[ad].agirlik(m) * carpan(ad)));
  const toplam = agirliklar.reduce((a, b) => a + b, 0);
  if (!(toplam > 0)) return 'sallanma';
  let x = r() * toplam;
  let son = 0;
  for (let i = 0; i < agirliklar.length; i++) {
    if (!(agirliklar[i] > 0)) continue;
    son = i;
    x -= agirliklar[i];
    if (x < 0) break;
  }
  return emoteAdlari[son];
}

// The gesture's pose over the base pose, at progress p (0..1) of its duration.
export function emotePozu(temel: Poz, e: Emote, p: number, omuzCokmesi: number, t: number): Poz {
  const tanim = emoteler[e.ad];
  if (!tanim) return temel;
  const giris = tanim.giris ?? 0.18;
  const cikis = tanim.cikis ?? 0.18;
  const q = sinirla(p, 0, 1);
  const zarf = yumusak(q / giris) * yumusak((1 - q) / cikis) * e.siddet;
  const dongu = q * e.tekrar;
  const k = Math.min(e.tekrar - 1, Math.floor(dongu));
  const genlik = 1 - (0.28 * k) / e.tekrar;
  const h: Poz = { ...temel, kok: { ...temel.kok }, kolUst: [...temel.kolUst], kolAlt: [...temel.kolAlt], bacakUst: [...temel.bacakUst], bacakAlt: [...temel.bacakAlt] };
  tanim.hareket(h, { f: dongu - k, k, s: e.el ? 1 : -1, i: e.el, e, o: omuzCokmesi, t });
  const sonuc = pozKaristir(temel, h, sinirla(zarf * genlik, 0, 1.15));
  sonuc.govdeBoy = sinirla(sonuc.govdeBoy, 0.8, 1.2);
  sonuc.boyunBoy = sinirla(sonuc.boyunBoy, 0.8, 1.2);
  sonuc.basEn = sinirla(sonuc.basEn, 0.85, 1.2);
  sonuc.basBoy = sinirla(sonuc.basBoy, 0.85, 1.2);
  // sitting on an edge puts the hip on the surface line, below the usual limit
  sonuc.kok = { x: sinirla(sonuc.kok.x, 24, 96), y: sinirla(sonuc.kok.y, 60, e.ad === 'kenardaOturma' ? 170 : 150) };
  return pozKaristir(temel, sonuc, sinirla(e.zarf, 0, 1));
}
