// The flashlight film's simulation: a figure walks with a flashlight through a dark warehouse,
// debris sets a hanging lamp swinging, the beam finds the sprayed logo on the shutter, the
// light dies. It advances in fixed 1/120 s steps from 0, so any time always gives one frame.
import type { Iskelet, Poz } from '../../../copadam';
import { adimBoyu, egriler, Oyuncu, pozBirlestir, pozKaristir, varsayilanPoz, yuruyusPozu, type YuruyusAyari } from '../oyuncu';

const pozKaristirAgirlik = (a: Poz, b: Poz, w: number) => (w <= 0 ? a : w >= 1 ? b : pozKaristir(a, b, w));
import { ADIM, SabitAdim } from '../sabitAdim';

export type V3 = [number, number, number];
export const SURE = 34.8;
export const YERLESIM = {
  tavan: 640,
  yurumeZ: 250,
  kepenk: { x: 640, yariEn: 180, boy: 300 },
  pencereler: [-820, -140, 330, 1260],
  pencere: { yariEn: 78, alt: 448, ust: 572 },
  lamba: { x: -118, z: 60, zincir: 360 },
} as const;
export const ZAMAN = { enkazBas: 12.55, irkil: 13.4, donusGeri: 15.17, kepenk: 25.4, sonmeBas: 32.7 } as const;
export const BOLUM_BASLARI = [0, 3.8, 8.6, 12.8, 15.72, 25.4, 31.7];

export function bolumAdi(t: number): string {
  return t < 4 ? 'Giriş' : t < 13.4 ? 'Yürüyüş' : t < 15.72 ? 'Irkilme' : t < 25.4 ? 'Yürüyüş 2' : t < 32.7 ? 'Kepenk' : 'Son';
}

const yumusak = egriler.yumusak;
const ilerleme = (t: number, a: number, b: number) => Math.min(1, Math.max(0, (t - a) / (b - a)));
export const salla = (t: number, e: number) => 0.5 * Math.sin(1.7 * t + e) + 0.3 * Math.sin(3.1 * t + 2.3 * e) + 0.2 * Math.sin(7.3 * t + 0.7 * e);

// Constant speed with acceleration and braking over the first and last quarter.
export function sabitHiz(x: number): number {
  const e = 0.25;
  const k = 1 / (1 - e);
  if (x < e) return (k * x * x) / (2 * e);
  if (x > 1 - e) return 1 - (k * (1 - x) ** 2) / (2 * e);
  return k * (e / 2 + x - e);
}

const YURUYUS1: [number, number][] = [[0, -420], [4.4, -250], [5.5, -250], [10.2, -40], [10.9, -40], [12.9, 40]];
const YURUYUS2: [number, number][] = [[15.72, 30], [19.8, 200], [20.7, 200], [25.4, 400]];
export const YURUYUS_AYARI: YuruyusAyari = { genlik: 0.27, diz: 0.62, egim: 0.16, zipla: 0.8, kol: 0.05, kosu: false };

function anahtarX(l: [number, number][], t: number, ilkTam: boolean): number {
  if (t <= l[0][0]) return l[0][1];
  for (let i = 1; i < l.length; i++) {
    const [t1, x1] = l[i];
    if (t < t1) {
      const [t0, x0] = l[i - 1];
      const u = (t - t0) / (t1 - t0);
      return x0 + (x1 - x0) * (ilkTam && i === 1 ? u + u * u - u ** 3 : sabitHiz(u));
    }
  }
  return l[l.length - 1][1];
}

export function figurX(t: number): number {
  if (t < 13.4) return anahtarX(YURUYUS1, t, true);
  if (t < 15.72) return 40 + (30 - 40) * egriler.cikis(ilerleme(t, 13.42, 13.6));
  if (t < 25.4) return anahtarX(YURUYUS2, t, false);
  return 400 + 30 * yumusak(ilerleme(t, 29.4, 30.6));
}

export function yuruyusDurumu(t: number): { faz: number; agirlik: number } {
  const l = t < 13.4 ? YURUYUS1 : t >= 15.72 && t < 25.4 ? YURUYUS2 : null;
  if (!l) return { faz: 0, agirlik: 0 };
  const x = (s: number) => anahtarX(l, s, l === YURUYUS1);
  const hiz = Math.abs(x(t + 0.02) - x(t - 0.02)) / 0.04;
  return { faz: (x(t) - l[0][1]) / adimBoyu(YURUYUS_AYARI), agirlik: Math.min(1, hiz / 22) };
}

// Flashlight power with its held flickers and the dying sequence.
export function fenerGucu(t: number): number {
  const basamak = (bas: number, l: [number, number][]) => {
    let g: number | null = null;
    for (const [dt, v] of l) if (t >= bas + dt) g = v;
    return g;
  };
  if (t >= 32.7) return basamak(32.7, [[0, 0.25], [0.07, 0.9], [0.16, 0.12], [0.24, 0.7], [0.3, 0.05], [0.42, 0.35], [0.47, 0]])!;
  const g = 1 + 0.025 * salla(3 * t, 4.2);
  if (t >= 6.6 && t < 6.8) return g * basamak(6.6, [[0, 0.55], [0.06, 1], [0.12, 0.8], [0.16, 1]])!;
  if (t >= 31.7 && t < 31.9) return g * basamak(31.7, [[0, 0.45], [0.05, 1], [0.12, 0.6], [0.16, 1]])!;
  return g;
}

const YURUME_DURUSU = pozBirlestir(varsayilanPoz(), { kok: { x: 0, y: -52 }, govdeEgim: -0.13, boyunEgim: -0.1 });
const IRKILME = pozBirlestir(YURUME_DURUSU, { kok: { x: -3, y: -50 }, govdeEgim: 0.12, boyunEgim: 0.18 });
const DUVAR = pozBirlestir(varsayilanPoz(), { kok: { x: 0, y: -55 }, govdeEgim: 0, boyunEgim: 0, basDonus: 0, bacakUst: [-0.2, 0.2], bacakAlt: [-0.16, 0.16] });

// Where the beam looks: ahead on the floor, then scripted glances.
function nisanHedefi(t: number, x: number, lamba: V3): V3 {
  const ileri: V3 = [x + 220 + 40 * Math.sin(1.1 * t), 6 + 16 * Math.max(0, Math.sin(0.8 * t)), 270];
  const yolu: [number, V3][] =
    t >= 25 && t < 31
      ? [[25, ileri], [25.35, [478, 0, 45]], [25.8, [486, 4, 30]], [26.35, [498, 0, 28]], [26.85, [510, 70, 0]], [27.4, [550, 204, 0]], [28.25, [715, 208, 0]], [28.7, [640, 204, 0]], [29.2, [640, 122, 0]], [29.75, [640, 169, 0]]]
      : t >= 29.75
        ? [[29.75, [640, 169, 0]]]
        : t >= 13.4 && t < 15.72
          ? [[13.4, [300, 45, 105]], [13.62, [x - 210, 175, 620]], [13.87, lamba], [14.27, lamba], [14.57, [-110, 12, 70]], [15.17, [-85, 20, 70]], [15.47, [x - 10, 70, 0]], [15.72, ileri]]
          : t >= 12.6 && t < 13.4
            ? [[12.6, ileri], [13.15, [300, 45, 105]]]
            : t >= 4.25 && t < 5.7
              ? [[4.25, ileri], [4.9, [x + 130, 330, 0]], [5.4, [205, 168, 0]], [5.7, ileri]]
              : t >= 10.05 && t < 11.1
                ? [[10.05, ileri], [10.5, [45, 80, 70]], [10.8, [108, 55, 34]], [11.1, ileri]]
                : [[0, ileri]];
  let h = yolu[0][1];
  for (let i = 1; i < yolu.length; i++) {
    const [t1, p1] = yolu[i];
    const [t0] = yolu[i - 1];
    if (t < t0) break;
    const w = yumusak(ilerleme(t, t0, t1));
    h = [h[0] + (p1[0] - h[0]) * w, h[1] + (p1[1] - h[1]) * w, h[2] + (p1[2] - h[2]) * w];
  }
  return h;
}

export interface FenerKaresi {
  t: number;
  iskelet: Iskelet;
  figurZ: number;
  kare: number;
  fener: { konum: V3; yon: V3; guc: number; duvar: number };
  kamera: { konum: V3; hedef: V3; yariEn: number; yariBoy: number };
  lambaAcisi: number;
  enkaz: V3[];
  toz: { konum: V3; yaricap: number; guc: number };
  karartma: number;
  bitti: boolean;
}

const norm = (v: V3): V3 => {
  const l = Math.hypot(...v) || 1;
  return [v[0] / l, v[1] / l, v[2] / l];
};

export class FenerSimulasyonu {
  readonly saat = new SabitAdim();
  readonly oyuncu = new Oyuncu({ x: -420, y: 0 });
  nisan: V3 = [-200, 6, 270];
  nisanHiz: V3 = [0, 0, 0];
  yon: V3 = norm([1, -0.5, 0]);
  bas: V3 = [-390, 100, 250];
  lamba = { aci: 0, hiz: 0, vuruldu: false, vurus: 0 };
  kameraX = -40;
  kameraHiz = 0;

  constructor(public en = 16 / 9) {
    this.oyuncu.sifirla({ x: -420, y: 0 }, YURUME_DURUSU, true);
  }

  get t(): number {
    return this.saat.zaman;
  }

  ilerlet(dt: number): void {
    this.saat.ilerle(dt, (n) => this.adim(n * ADIM));
  }

  lambaKonumu(): V3 {
    const L = YERLESIM.lamba;
    return [L.x + 372 * Math.sin(this.lamba.aci), 640 - 372 * Math.cos(this.lamba.aci), L.z];
  }

  private adim(t: number): void {
    const h = ADIM;
    const enkazY = 640 - 0.5 * 981 * (t - ZAMAN.enkazBas) ** 2;
    if (t >= ZAMAN.enkazBas && !this.lamba.vuruldu && enkazY - 280 <= 12) {
      this.lamba.vuruldu = true;
      this.lamba.vurus++;
      this.lamba.hiz += 0.34;
    }
    this.lamba.hiz += (-2.725 * Math.sin(this.lamba.aci) - 0.22 * this.lamba.hiz) * h;
    this.lamba.aci += this.lamba.hiz * h;

    const x = figurX(t);
    const o = this.oyuncu;
    o.yer = { x, y: 0 };
    o.saga = !(t >= 13.6 && t < 15.42);
    const hedef = nisanHedefi(t, x, this.lambaKonumu());
    const u = t >= 13.4 && t < 13.9 ? 26 : 9;
    for (let i = 0; i < 3; i++) {
      this.nisanHiz[i] += (u * u * (hedef[i] - this.nisan[i]) - 1.64 * u * this.nisanHiz[i]) * h;
      this.nisan[i] += this.nisanHiz[i] * h;
    }
    const titreme = t < 13.4 ? 0.95 : 0.95 + 1.8 * Math.exp(-0.6 * (t - 13.4));
    const nisan: V3 = [this.nisan[0] + 3.2 * salla(1.6 * t, 1.1) * titreme, this.nisan[1] + 2.6 * salla(1.9 * t, 2.7) * titreme, this.nisan[2]];
    this.yon = norm([nisan[0] - this.bas[0], nisan[1] - this.bas[1], nisan[2] - this.bas[2]]);

    const duvar = yumusak(ilerleme(t, 25.5, 26.15));
    const { faz, agirlik } = yuruyusDurumu(t);
    let poz: Poz = pozKaristirAgirlik(YURUME_DURUSU, yuruyusPozu(faz, YURUYUS_AYARI, YURUME_DURUSU), agirlik);
    if (t >= 13.4 && t < 15.72) poz = pozKaristirAgirlik(poz, IRKILME, t < 13.5 ? egriler.cikis(ilerleme(t, 13.4, 13.5)) : 1 - yumusak(ilerleme(t, 13.95, 15.72)));
    const egim = Math.atan2(this.yon[1], Math.hypot(this.yon[0], this.yon[2]));
    poz = { ...poz, boyunEgim: poz.boyunEgim + 0.55 * -egim * (1 - duvar) };
    poz = pozKaristirAgirlik(poz, DUVAR, duvar);
    poz = { ...poz, govdeBoy: poz.govdeBoy * (1 + 0.012 * Math.sin(3.4 * t)) };

    const omuz = o.iskelet.omuz;
    const ekran2 = Math.hypot(this.yon[0], this.yon[1]);
    const kisalma = Math.max(0.3, Math.min(1, ekran2));
    const yx = this.yon[0] / (ekran2 || 1);
    const yy = -this.yon[1] / (ekran2 || 1);
    const sag = { x: omuz.x + yx * 34 * kisalma, y: omuz.y + yy * 34 * kisalma + 2 };
    const destek = { x: sag.x - yx * 8 + 2, y: sag.y - yy * 8 + 2 };
    const dinlen = { x: omuz.x - 11, y: omuz.y + 40 };
    const sol = { x: destek.x + (dinlen.x - destek.x) * duvar, y: destek.y + (dinlen.y - destek.y) * duvar };
    const yuruyor = agirlik > 0.05;
    const adimKaldir = (i: number) => 7 * Math.max(0, Math.sin(Math.PI * 2 * ilerleme(t, 29.4, 30.6) + i * Math.PI));
    const ayaklar = yuruyor ? undefined : ([{ x: x - (15 - 2 * duvar), y: -adimKaldir(0) }, { x: x + (15 - 2 * duvar), y: -adimKaldir(1) }] as [{ x: number; y: number }, { x: number; y: number }]);
    o.pozAdimi({ hedef: poz, ik: { el: [sol, sag], ayak: ayaklar ? [ayaklar[0], ayaklar[1]] : undefined, kolBukum: 'yon' }, zemin: yuruyor ? 0 : undefined }, h);
    const el = o.iskelet.el[1];
    this.bas = [el.x + 15 * kisalma * yx, -(el.y + 15 * kisalma * yy), this.figurZ(t)];

    const yon = o.saga ? 1 : 0.4;
    let kHedef = x + 120 * Math.min(1, this.en / 1.4) * yon;
    if (t < 13.4) kHedef = Math.max(kHedef, -40);
    const cekis = Math.sin(Math.PI * ilerleme(t, 13.5, 16.02)) * Math.min(1, this.en / 1.2);
    kHedef += ((x + this.lambaKonumu()[0]) / 2 - kHedef) * cekis;
    const w = 3.2;
    this.kameraHiz += (w * w * (kHedef - this.kameraX) - 2 * w * this.kameraHiz) * h;
    this.kameraX += this.kameraHiz * h;
  }

  figurZ(t: number): number {
    return 250 + 22 * yumusak(ilerleme(t, 29.4, 30.6));
  }

  kare(): FenerKaresi {
    const t = this.t;
    const i = yumusak(ilerleme(t, 28.4, 33.4));
    const dikey = this.en < 0.9;
    const s = yumusak(Math.sin(Math.PI * ilerleme(t, 13.55, 15.92)));
    const sallanma = salla(0.7 * t, 0.3);
    const x = this.kameraX + (640 - (dikey ? 30 : 60) - this.kameraX) * i;
    const lamba = this.lambaKonumu();
    const dusus = t - ZAMAN.enkazBas;
    const enkazY = 640 - 0.5 * 981 * dusus * dusus;
    const inis = ZAMAN.enkazBas + Math.sqrt((2 * 640) / 981);
    const enkaz: V3[] =
      t >= ZAMAN.enkazBas && enkazY > 0
        ? [
            [lamba[0] + 6, enkazY, lamba[2] + 4],
            [lamba[0] + 18, enkazY + 30 + (enkazY < 280 ? 10 : 0), lamba[2] + 9],
            [lamba[0] - 4, enkazY + 55, lamba[2] - 3],
          ].filter((p) => p[1] > 0) as V3[]
        : [];
    const sonra = t - inis;
    return {
      t,
      iskelet: this.oyuncu.iskelet,
      figurZ: this.figurZ(t),
      kare: Math.floor(12 * t),
      fener: { konum: this.bas, yon: this.yon, guc: fenerGucu(t), duvar: yumusak(ilerleme(t, 25.5, 26.15)) },
      kamera: {
        konum: [x + 1.6 * sallanma, 150 + 8 * i + 25 * s + 1.1 * sallanma, 1150 - 90 * i],
        hedef: [x + 1.2 * sallanma, (dikey ? 172 + 6 * i : 118 + 20 * i) + 85 * s, 250 * (1 - i)],
        yariEn: dikey ? 140 + 100 * i : 250 - 35 * i,
        yariBoy: 165 + 45 * i,
      },
      lambaAcisi: this.lamba.aci,
      enkaz,
      toz: {
        konum: [-110, 18, 72],
        yaricap: sonra > 0 ? 12 + 75 * egriler.cikis(Math.min(1, sonra / 1.6)) : 12,
        guc: sonra > 0 ? Math.exp(-0.9 * sonra) * egriler.cikis(Math.min(1, sonra / 0.12)) : 0,
      },
      karartma: yumusak(ilerleme(t, 33.8, 34.6)),
      bitti: t >= SURE,
    };
  }
}

// A new simulation advanced to t: seeking re-simulates from 0.
export function fenerSimulasyonuAt(t: number, en?: number): FenerSimulasyonu {
  const s = new FenerSimulasyonu(en);
  s.ilerlet(Math.max(0, t));
  return s;
}
