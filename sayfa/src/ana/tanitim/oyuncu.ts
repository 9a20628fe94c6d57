// The promotional scenes' actor: authored poses, keyframes and walk cycles turned into joints
// through a per-parameter spring, hands and feet corrected by two-bone IK, feet kept on a ground
// line, and a hand-over to the companion's ragdoll and back without a jump. Draws nothing.
import {
  iskeletKur,
  kemikBoylari,
  notrPoz,
  ragdollAdimi,
  ragdollIskeleti,
  ragdollKoku,
  ragdollKur,
  type Iskelet,
  type Poz,
  type Ragdoll,
} from '../../copadam';

type Nokta = { x: number; y: number };
type Cift = [number, number];
type CevreTipi = Parameters<typeof ragdollAdimi>[2];
type KasTipi = Parameters<typeof ragdollAdimi>[3];
export type KismiPoz = Partial<Poz>;
export type EgriAdi = keyof typeof egriler;

export const egriler = {
  duz: (x: number) => x,
  yumusak: (x: number) => x * x * (3 - 2 * x),
  cikis: (x: number) => 1 - (1 - x) ** 3,
  giris: (x: number) => x ** 3,
  asan: (x: number) => {
    const u = x - 1;
    return u * u * (2.9 * u + 1.9) + 1;
  },
  yay: (x: number) => 1 - Math.cos(4.5 * Math.PI * x) * Math.exp(-6 * x),
};
const egri = (ad: EgriAdi | undefined, x: number) => egriler[ad ?? 'yumusak'](Math.min(1, Math.max(0, x)));

// Scenes write leans as negated angles.
export const ters = (a: number) => -a;

const CIFTLER = ['kolUst', 'kolUstBoy', 'kolAlt', 'kolAltBoy', 'bacakUst', 'bacakUstBoy', 'bacakAlt', 'bacakAltBoy'] as const;
const TEKLER = ['govdeEgim', 'govdeBoy', 'boyunEgim', 'boyunBoy', 'basEn', 'basBoy', 'basDonus'] as const;
export const ACI_INDISLERI = new Set([2, 4, 8, 9, 10, 13, 14, 17, 18, 21, 22]);

export function pozVektoru(p: Poz): number[] {
  return [p.kok.x, p.kok.y, ...TEKLER.map((k) => p[k]), ...CIFTLER.flatMap((k) => p[k])];
}

export function vektordenPoz(v: readonly number[]): Poz {
  const p = { kok: { x: v[0], y: v[1] } } as Poz;
  TEKLER.forEach((k, i) => (p[k] = v[2 + i]));
  CIFTLER.forEach((k, i) => (p[k] = [v[9 + 2 * i], v[10 + 2 * i]]));
  return p;
}

export function aciYakinla(a: number, ref: number): number {
  let d = a - ref;
  while (d > Math.PI) d -= 2 * Math.PI;
  while (d < -Math.PI) d += 2 * Math.PI;
  return ref + d;
}

// The companion's neutral pose, stood at the ground line with the limbs spread for the stage.
export function varsayilanPoz(): Poz {
  return {
    ...notrPoz(),
    kok: { x: 0, y: -55.7 },
    kolUst: [-0.5, 0.54],
    kolAlt: [-0.3, 0.34],
    bacakUst: [-0.3, 0.28],
    bacakAlt: [-0.27, 0.25],
  };
}

export function pozBirlestir(p: Poz, k: KismiPoz): Poz {
  const q = { ...p, ...k, kok: { ...(k.kok ?? p.kok) } };
  for (const a of CIFTLER) q[a] = [...q[a]] as Cift;
  return q;
}

export function pozKaristir(a: Poz, b: Poz, w: number): Poz {
  const va = pozVektoru(a);
  const vb = pozVektoru(b);
  return vektordenPoz(va.map((x, i) => x + ((ACI_INDISLERI.has(i) ? aciYakinla(vb[i], x) : vb[i]) - x) * w));
}

export interface AnahtarKare {
  t: number;
  poz: KismiPoz;
  egri?: EgriAdi;
}

export function anahtarKarePozu(taban: Poz, anahtarlar: readonly AnahtarKare[], t: number): Poz {
  if (!anahtarlar.length) return taban;
  let simdiki = pozBirlestir(taban, anahtarlar[0].poz);
  if (t <= anahtarlar[0].t) return simdiki;
  for (let i = 1; i < anahtarlar.length; i++) {
    const k = anahtarlar[i];
    const sonraki = pozBirlestir(simdiki, k.poz);
    const once = anahtarlar[i - 1].t;
    if (t < k.t) return pozKaristir(simdiki, sonraki, egri(k.egri, (t - once) / Math.max(1e-6, k.t - once)));
    simdiki = sonraki;
  }
  return simdiki;
}

export function egriDegeri(noktalar: readonly [number, number, EgriAdi?][], t: number): number {
  if (!noktalar.length) return 0;
  if (t <= noktalar[0][0]) return noktalar[0][1];
  for (let i = 1; i < noktalar.length; i++) {
    const [ti, vi, e] = noktalar[i];
    if (t < ti) {
      const [t0, v0] = noktalar[i - 1];
      return v0 + (vi - v0) * egri(e, (t - t0) / Math.max(1e-6, ti - t0));
    }
  }
  return noktalar[noktalar.length - 1][1];
}

export function pozAynala(p: Poz): Poz {
  const q = pozBirlestir(p, {});
  q.kok = { x: -p.kok.x, y: p.kok.y };
  q.govdeEgim = -p.govdeEgim;
  q.boyunEgim = -p.boyunEgim;
  q.basDonus = -p.basDonus;
  for (const k of CIFTLER) q[k] = (k.endsWith('Boy') ? [p[k][1], p[k][0]] : [-p[k][1], -p[k][0]]) as Cift;
  return q;
}

export function yerdekiIskelet(p: Poz, yer: Nokta): Iskelet {
  return iskeletKur({ ...p, kok: { x: p.kok.x + yer.x, y: p.kok.y + yer.y } });
}

// Two-bone IK from `kok` to `hedef`: the upper angle, the joint and the lower angle.
export function ikiKemikIK(kok: Nokta, hedef: Nokta, a: number, b: number, yon: number): { ust: number; eklem: Nokta; alt: number } {
  const d = Math.max(1e-6, Math.min(Math.hypot(hedef.x - kok.x, hedef.y - kok.y), a + b - 1e-4));
  const phi = Math.atan2(hedef.x - kok.x, hedef.y - kok.y);
  const ust = phi + yon * Math.acos(Math.min(1, Math.max(-1, (a * a + d * d - b * b) / (2 * a * d))));
  const eklem = { x: kok.x + a * Math.sin(ust), y: kok.y + a * Math.cos(ust) };
  return { ust, eklem, alt: Math.atan2(hedef.x - eklem.x, hedef.y - eklem.y) };
}

export interface IkIstegi {
  el?: [Nokta | null, Nokta | null];
  ayak?: [Nokta | null, Nokta | null];
  agirlik?: number;
  elAgirlik?: number | Cift;
  ayakAgirlik?: number | Cift;
  kolBukum?: 'disa' | string;
}

const ciftAgirlik = (x: number | Cift | undefined, yedek: number): Cift => (x === undefined ? [yedek, yedek] : typeof x === 'number' ? [x, x] : x);

// Targets are relative to the actor's place.
export function ikUygula(p: Poz, ik: IkIstegi, saga: boolean): Poz {
  const q = pozBirlestir(p, {});
  const s = iskeletKur(q);
  const B = kemikBoylari;
  const elW = ciftAgirlik(ik.elAgirlik, ik.agirlik ?? 1);
  const ayakW = ciftAgirlik(ik.ayakAgirlik, ik.agirlik ?? 1);
  const kolYonu = saga ? -1 : 1;
  for (const i of [0, 1] as const) {
    const el = ik.el?.[i];
    if (el && elW[i] > 0) {
      const a = B.kolUst * q.kolUstBoy[i];
      const b = B.kolAlt * q.kolAltBoy[i];
      let c = ikiKemikIK(s.omuz, el, a, b, kolYonu);
      if (ik.kolBukum === 'disa') {
        const d = ikiKemikIK(s.omuz, el, a, b, -kolYonu);
        const dis = (x: number) => Math.sin(x) * (i === 0 ? -1 : 1);
        if (dis(d.ust) > dis(c.ust)) c = d;
      }
      q.kolUst[i] += (aciYakinla(c.ust, q.kolUst[i]) - q.kolUst[i]) * elW[i];
      q.kolAlt[i] += (aciYakinla(c.alt, q.kolAlt[i]) - q.kolAlt[i]) * elW[i];
    }
    const ayak = ik.ayak?.[i];
    if (ayak && ayakW[i] > 0) {
      const c = ikiKemikIK(s.kalca, ayak, B.bacakUst * q.bacakUstBoy[i], B.bacakAlt * q.bacakAltBoy[i], -kolYonu);
      q.bacakUst[i] += (aciYakinla(c.ust, q.bacakUst[i]) - q.bacakUst[i]) * ayakW[i];
      q.bacakAlt[i] += (aciYakinla(c.alt, q.bacakAlt[i]) - q.bacakAlt[i]) * ayakW[i];
    }
  }
  return q;
}

export function iskelettenPoz(s: Iskelet, yer: Nokta, ref: Poz): Poz {
  const aci = (p: Nokta, q: Nokta) => Math.atan2(q.x - p.x, q.y - p.y);
  const uz = (p: Nokta, q: Nokta) => Math.hypot(q.x - p.x, q.y - p.y);
  const B = kemikBoylari;
  const govdeEgim = aciYakinla(aci(s.kalca, s.govde) - Math.PI, ref.govdeEgim);
  const p: Poz = {
    kok: { x: s.kalca.x - yer.x, y: s.kalca.y - yer.y },
    govdeEgim,
    govdeBoy: uz(s.kalca, s.govde) / B.govde,
    boyunEgim: aciYakinla(aci(s.govde, s.bas) - Math.PI - govdeEgim, ref.boyunEgim),
    boyunBoy: uz(s.govde, s.bas) / B.boyun,
    basEn: 1,
    basBoy: 1,
    basDonus: aciYakinla(s.basDonus, ref.basDonus),
    kolUst: [0, 0],
    kolUstBoy: [0, 0],
    kolAlt: [0, 0],
    kolAltBoy: [0, 0],
    bacakUst: [0, 0],
    bacakUstBoy: [0, 0],
    bacakAlt: [0, 0],
    bacakAltBoy: [0, 0],
  };
  for (const i of [0, 1] as const) {
    const uzuvlar: [keyof Poz & (typeof CIFTLER)[number], Nokta, Nokta, number][] = [
      ['kolUst', s.omuz, s.dirsek[i], B.kolUst],
      ['kolAlt', s.dirsek[i], s.el[i], B.kolAlt],
      ['bacakUst', s.kalca, s.diz[i], B.bacakUst],
      ['bacakAlt', s.diz[i], s.ayak[i], B.bacakAlt],
    ];
    for (const [ad, a, b, boy] of uzuvlar) {
      p[ad][i] = aciYakinla(aci(a, b), ref[ad][i]);
      (p[`${ad}Boy` as (typeof CIFTLER)[number]] as Cift)[i] = uz(a, b) / boy;
    }
  }
  return p;
}

export const yayAyarlari: readonly [w: number, z: number][] = [
  [34, 0.9], [34, 0.9], [24, 0.72], [30, 0.45], [15, 0.55], [26, 0.5], [28, 0.38], [28, 0.38], [15, 0.55],
  [19, 0.62], [19, 0.62], [30, 0.6], [30, 0.6], [14, 0.52], [14, 0.52], [30, 0.6], [30, 0.6],
  [46, 0.92], [46, 0.92], [46, 0.92], [46, 0.92], [44, 0.9], [44, 0.9], [46, 0.92], [46, 0.92],
];

export interface YayDurumu {
  x: number[];
  v: number[];
}

export const yayKur = (p: Poz): YayDurumu => ({ x: pozVektoru(p), v: new Array(25).fill(0) });

export function yayAdimi(d: YayDurumu, hedef: Poz, dt: number, serbest = 1): void {
  const h = pozVektoru(hedef);
  let kalan = dt;
  while (kalan > 1e-9) {
    const a = Math.min(kalan, 1 / 240);
    kalan -= a;
    for (let i = 0; i < 25; i++) {
      const [w, z] = yayAyarlari[i];
      const t = ACI_INDISLERI.has(i) ? aciYakinla(h[i], d.x[i]) : h[i];
      d.v[i] += (w * w * (t - d.x[i]) - 2 * z * w * d.v[i]) * a;
      d.x[i] += d.v[i] * a;
    }
  }
  if (serbest < 1)
    for (let i = 0; i < 25; i++) {
      const t = ACI_INDISLERI.has(i) ? aciYakinla(h[i], d.x[i]) : h[i];
      d.x[i] = t + (d.x[i] - t) * serbest;
      d.v[i] *= serbest;
    }
}

export interface YuruyusAyari {
  genlik: number;
  diz: number;
  egim: number;
  zipla: number;
  kol: number;
  kosu: boolean;
}
export const yuruyusAyari: YuruyusAyari = { genlik: 0.42, diz: 0.75, egim: 0.07, zipla: 2.2, kol: 0.42, kosu: false };
export const kosuAyari: YuruyusAyari = { genlik: 0.62, diz: 1.45, egim: 0.32, zipla: 4.5, kol: 0.95, kosu: true };

export const adimBoyu = (a: YuruyusAyari) => 4 * (kemikBoylari.bacakUst + kemikBoylari.bacakAlt) * Math.sin(a.genlik) * (a.kosu ? 1.25 : 1);

export function yuruyusPozu(faz: number, a: YuruyusAyari, taban: Poz = varsayilanPoz()): Poz {
  const B = 2 * Math.PI * faz;
  const p = pozBirlestir(taban, {});
  for (const q of [0, 1] as const) {
    const salinim = a.genlik * Math.sin(B + q * Math.PI);
    const kaldir = a.diz * Math.max(0, Math.cos(B + q * Math.PI)) ** 2 + (a.kosu ? 0.25 : 0.06);
    p.bacakUst[q] = salinim;
    p.bacakAlt[q] = salinim - kaldir;
  }
  p.kok = { x: taban.kok.x, y: taban.kok.y + a.zipla * (0.5 - 0.5 * Math.cos(2 * B)) + (a.kosu ? 6 : 1.5) };
  p.govdeEgim = -a.egim + 0.015 * Math.sin(2 * B);
  p.boyunEgim = 0.4 * a.egim;
  const m = Math.sin(B);
  p.kolUst = [-a.kol * m - 0.12, a.kol * m + 0.12];
  const bukum = a.kosu ? 1.35 : 0.35;
  p.kolAlt = [p.kolUst[0] + bukum, p.kolUst[1] + bukum];
  return p;
}

export interface PozAdimiSecenekleri {
  hedef: Poz;
  serbest?: number;
  ik?: IkIstegi;
  zemin?: number;
}

export interface FizikSecenekleri {
  pinler?: { i: number; hedef: Nokta }[];
  cevre: CevreTipi;
  kaslar?: KasTipi;
}

const HIZ_SINIRI = 40;

export class Oyuncu {
  saga = true;
  kip: 'poz' | 'fizik' = 'poz';
  yay: YayDurumu;
  ragdoll: Ragdoll | null = null;
  sonPoz: Poz;
  iskelet: Iskelet;
  onceki: Iskelet;

  constructor(public yer: Nokta) {
    const p = varsayilanPoz();
    this.yay = yayKur(p);
    this.sonPoz = p;
    this.iskelet = this.onceki = yerdekiIskelet(p, yer);
  }

  pozAdimi(o: PozAdimiSecenekleri, dt: number): void {
    if (this.kip === 'fizik') this.pozaDon();
    yayAdimi(this.yay, this.saga ? o.hedef : pozAynala(o.hedef), dt, o.serbest ?? 1);
    let p = vektordenPoz(this.yay.x);
    if (o.ik) {
      const goreli = (n: Nokta | null) => (n ? { x: n.x - this.yer.x, y: n.y - this.yer.y } : null);
      const ik: IkIstegi = { ...o.ik, el: o.ik.el && [goreli(o.ik.el[0]), goreli(o.ik.el[1])], ayak: o.ik.ayak && [goreli(o.ik.ayak[0]), goreli(o.ik.ayak[1])] };
      p = ikUygula(p, ik, this.saga);
    }
    let s = yerdekiIskelet(p, this.yer);
    if (o.zemin !== undefined) {
      p = { ...p, kok: { x: p.kok.x, y: p.kok.y + o.zemin - Math.max(s.ayak[0].y, s.ayak[1].y) } };
      s = yerdekiIskelet(p, this.yer);
    }
    this.sonPoz = p;
    this.onceki = this.iskelet;
    this.iskelet = s;
  }

  fizigeGec(): void {
    if (this.kip === 'fizik') return;
    const r = ragdollKur(this.iskelet);
    const o = this.onceki;
    const eski = [o.kalca, o.govde, o.omuz, o.bas, o.dirsek[0], o.el[0], o.dirsek[1], o.el[1], o.diz[0], o.ayak[0], o.diz[1], o.ayak[1]];
    r.noktalar.forEach((n, i) => ((n.ex = eski[i].x), (n.ey = eski[i].y)));
    this.ragdoll = r;
    this.kip = 'fizik';
  }

  fizikAdimi(o: FizikSecenekleri, dt: number): void {
    this.fizigeGec();
    const r = this.ragdoll!;
    const pinli = new Set<number>();
    for (const { i, hedef } of o.pinler ?? []) {
      const n = r.noktalar[i];
      pinli.add(i);
      n.tersKutle = 0;
      n.ex = n.x;
      n.ey = n.y;
      n.x = hedef.x;
      n.y = hedef.y;
    }
    r.noktalar.forEach((n, i) => {
      if (!pinli.has(i) && n.tersKutle === 0) n.tersKutle = 1;
    });
    ragdollAdimi(r, dt, o.cevre, o.kaslar ?? null);
    this.onceki = this.iskelet;
    this.iskelet = ragdollIskeleti(r);
  }

  pozaDon(yer?: Nokta): void {
    if (this.kip === 'poz') return;
    this.kip = 'poz';
    const r = this.ragdoll;
    this.ragdoll = null;
    if (!r) return;
    this.yer = yer ?? ragdollKoku(r);
    const b = iskelettenPoz(this.iskelet, this.yer, this.sonPoz);
    const u = iskelettenPoz(this.onceki, this.yer, b);
    const vb = pozVektoru(b);
    const vu = pozVektoru(u);
    this.yay = {
      x: vb,
      v: vb.map((x, i) => {
        const d = ACI_INDISLERI.has(i) ? x - aciYakinla(vu[i], x) : x - vu[i];
        return Math.max(-HIZ_SINIRI, Math.min(HIZ_SINIRI, d * 120));
      }),
    };
    this.sonPoz = b;
  }

  sifirla(yer: Nokta, poz: Poz, saga = true): void {
    this.kip = 'poz';
    this.ragdoll = null;
    this.saga = saga;
    this.yer = { ...yer };
    const p = saga ? poz : pozAynala(poz);
    this.yay = yayKur(p);
    this.sonPoz = p;
    this.iskelet = this.onceki = yerdekiIskelet(p, this.yer);
  }

  parcacik(i: number): Nokta | null {
    const n = this.ragdoll?.noktalar[i];
    return n ? { x: n.x, y: n.y } : null;
  }

  ayakAlti(): number {
    return Math.max(this.iskelet.ayak[0].y, this.iskelet.ayak[1].y);
  }
}
