// The warehouse props of the flashlight film, drawn stroke by stroke into one atlas: each at
// its own texel density, packed in shelves, finished by a grime pass, placed as cards.
import { tohumluRastgele } from '../../../copadam';
import type { Kesit } from './fenerCizici';
import { YERLESIM } from './fenerSim';

export const ATLAS = 2048;
type G = CanvasRenderingContext2D;
type Ciz = (g: G, w: number, h: number, r: () => number) => void;

export interface Dekor {
  ad: string;
  en: number;
  boy: number;
  yogunluk: number;
  // places (x, base y, z); the falling pieces have none
  yerler: [number, number, number][];
  golge?: boolean;
  tur?: number;
  ciz: Ciz;
}

const tahta = (g: G, x: number, y: number, w: number, h: number, r: () => number, renk = '#5a4330') => {
  g.fillStyle = renk;
  g.fillRect(x, y, w, h);
  g.strokeStyle = 'rgba(30,20,10,0.35)';
  g.lineWidth = 1;
  for (let i = 0; i < h / 6; i++) {
    const yy = y + r() * h;
    g.beginPath();
    g.moveTo(x, yy);
    g.bezierCurveTo(x + w / 3, yy + (r() - 0.5) * 4, x + (2 * w) / 3, yy + (r() - 0.5) * 4, x + w, yy);
    g.stroke();
  }
};
const daire = (g: G, x: number, y: number, r: number, renk: string) => {
  g.fillStyle = renk;
  g.beginPath();
  g.arc(x, y, r, 0, 2 * Math.PI);
  g.fill();
};
const cizgi = (g: G, renk: string, en: number, ...n: number[]) => {
  g.strokeStyle = renk;
  g.lineWidth = en;
  g.beginPath();
  g.moveTo(n[0], n[1]);
  for (let i = 2; i < n.length; i += 2) g.lineTo(n[i], n[i + 1]);
  g.stroke();
};

export const DEKORLAR: Dekor[] = [
  { ad: 'kolon', en: 58, boy: 640, yogunluk: 1.5, yerler: [[-430, 0, 24], [1010, 0, 24]], ciz: (g, w, h, r) => {
    g.fillStyle = '#5b5852';
    g.fillRect(0, 0, w, h);
    const k = g.createLinearGradient(0, 0, w, 0);
    k.addColorStop(0, 'rgba(0,0,0,0.35)');
    k.addColorStop(0.4, 'rgba(255,255,255,0.05)');
    k.addColorStop(1, 'rgba(0,0,0,0.45)');
    g.fillStyle = k;
    g.fillRect(0, 0, w, h);
    for (let i = 0; i < 14; i++) cizgi(g, 'rgba(20,20,20,0.5)', 1, r() * w, r() * h, r() * w, r() * h + 30);
    g.fillStyle = 'rgba(200,190,160,0.25)';
    g.fillRect(0, h * 0.74, w, 6);
  } },
  { ad: 'afis', en: 62, boy: 88, yogunluk: 4, golge: false, yerler: [[205, 120, 1.5]], ciz: (g, w, h, r) => {
    g.fillStyle = '#b9a98a';
    g.fillRect(0, 0, w, h);
    g.fillStyle = '#7a2a22';
    g.fillRect(w * 0.08, h * 0.08, w * 0.84, h * 0.5);
    daire(g, w / 2, h * 0.33, w * 0.22, '#e0b050');
    g.fillStyle = '#2b2522';
    g.font = `bold ${Math.round(w * 0.13)}px serif`;
    g.textAlign = 'center';
    g.fillText('LIVE', w / 2, h * 0.72);
    g.fillRect(w * 0.2, h * 0.8, w * 0.6, h * 0.02);
    // torn corner
    g.clearRect(w * 0.78, h * 0.9, w, h);
    for (let i = 0; i < 30; i++) (g.fillStyle = `rgba(60,40,20,${0.1 * r()})`), g.fillRect(r() * w, r() * h, 6, 6);
  } },
  { ad: 'amfi', en: 84, boy: 124, yogunluk: 4, yerler: [[40, 0, 70]], ciz: (g, w, h) => {
    g.fillStyle = '#1d1c1e';
    g.fillRect(0, 0, w, h);
    g.fillStyle = '#3a3836';
    g.fillRect(w * 0.06, h * 0.05, w * 0.88, h * 0.15);
    for (let i = 0; i < 6; i++) daire(g, w * (0.16 + i * 0.135), h * 0.125, w * 0.035, '#b8b2a6');
    g.fillStyle = '#0d0d0e';
    g.fillRect(w * 0.06, h * 0.25, w * 0.88, h * 0.7);
    g.strokeStyle = 'rgba(120,115,105,0.25)';
    g.lineWidth = 1;
    for (let x = w * 0.08; x < w * 0.94; x += 5) cizgi(g, 'rgba(120,115,105,0.18)', 1, x, h * 0.26, x, h * 0.94);
    daire(g, w / 2, h * 0.6, w * 0.3, 'rgba(0,0,0,0.5)');
  } },
  { ad: 'gitar', en: 40, boy: 108, yogunluk: 4, yerler: [[108, 0, 34]], ciz: (g, w, h) => {
    g.fillStyle = '#7b3c16';
    g.beginPath();
    g.ellipse(w / 2, h * 0.8, w * 0.48, h * 0.18, 0, 0, 2 * Math.PI);
    g.ellipse(w / 2, h * 0.57, w * 0.36, h * 0.12, 0, 0, 2 * Math.PI);
    g.fill();
    daire(g, w / 2, h * 0.63, w * 0.12, '#140c08');
    g.fillStyle = '#3b2414';
    g.fillRect(w * 0.44, h * 0.05, w * 0.12, h * 0.5);
    g.fillStyle = '#2a1a10';
    g.fillRect(w * 0.38, 0, w * 0.24, h * 0.07);
    for (let i = 0; i < 6; i++) cizgi(g, 'rgba(220,210,190,0.6)', 1, w * (0.46 + i * 0.016), h * 0.05, w * (0.46 + i * 0.016), h * 0.86);
  } },
  { ad: 'davul', en: 112, boy: 112, yogunluk: 5, yerler: [[300, 0, 105]], ciz: (g, w, h) => {
    daire(g, w / 2, h / 2, w * 0.5, '#5a1f1a');
    daire(g, w / 2, h / 2, w * 0.44, '#d9d2c3');
    daire(g, w / 2, h / 2, w * 0.18, 'rgba(150,140,120,0.35)');
    g.strokeStyle = '#9a9a9a';
    g.lineWidth = w * 0.02;
    g.beginPath();
    g.arc(w / 2, h / 2, w * 0.47, 0, 2 * Math.PI);
    g.stroke();
    for (let i = 0; i < 10; i++) {
      const a = (i / 10) * 2 * Math.PI;
      daire(g, w / 2 + Math.cos(a) * w * 0.47, h / 2 + Math.sin(a) * h * 0.47, w * 0.018, '#c8c8c8');
    }
  } },
  { ad: 'sandalye', en: 76, boy: 70, yogunluk: 4, yerler: [[-290, 0, 160]], ciz: (g, w, h, r) => {
    tahta(g, w * 0.1, h * 0.42, w * 0.8, h * 0.1, r);
    tahta(g, w * 0.12, 0, w * 0.1, h, r, '#4a3626');
    tahta(g, w * 0.78, h * 0.42, w * 0.08, h * 0.58, r, '#4a3626');
    tahta(g, w * 0.12, h * 0.08, w * 0.1, h * 0.3, r, '#4a3626');
    cizgi(g, '#3b2b1f', w * 0.03, w * 0.2, h * 0.75, w * 0.8, h * 0.75);
  } },
  { ad: 'kasalar', en: 124, boy: 128, yogunluk: 3.5, yerler: [[930, 0, 55]], ciz: (g, w, h, r) => {
    const kasa = (x: number, y: number, kw: number, kh: number) => {
      tahta(g, x, y, kw, kh, r, '#6a5038');
      g.strokeStyle = '#2e2217';
      g.lineWidth = 3;
      g.strokeRect(x + 2, y + 2, kw - 4, kh - 4);
      cizgi(g, '#2e2217', 3, x + 4, y + 4, x + kw - 4, y + kh - 4);
    };
    kasa(0, h * 0.5, w * 0.52, h * 0.5);
    kasa(w * 0.5, h * 0.52, w * 0.5, h * 0.48);
    kasa(w * 0.18, h * 0.06, w * 0.5, h * 0.45);
  } },
  { ad: 'kilit', en: 12, boy: 20, yogunluk: 10, yerler: [[640, 4, 3]], ciz: (g, w, h) => {
    g.strokeStyle = '#8a8a86';
    g.lineWidth = w * 0.14;
    g.beginPath();
    g.arc(w / 2, h * 0.38, w * 0.28, Math.PI, 0);
    g.lineTo(w * 0.78, h * 0.5);
    g.moveTo(w * 0.22, h * 0.38);
    g.lineTo(w * 0.22, h * 0.5);
    g.stroke();
    g.fillStyle = '#8c6a2c';
    g.fillRect(w * 0.08, h * 0.48, w * 0.84, h * 0.5);
    daire(g, w / 2, h * 0.7, w * 0.08, '#201810');
  } },
  { ad: 'kablo', en: 260, boy: 18, yogunluk: 3, yerler: [[110, 0, 300]], ciz: (g, w, h) => {
    g.strokeStyle = '#111';
    g.lineWidth = h * 0.22;
    g.lineCap = 'round';
    g.beginPath();
    g.moveTo(4, h * 0.8);
    g.bezierCurveTo(w * 0.25, h * 0.1, w * 0.4, h * 0.95, w * 0.55, h * 0.6);
    g.bezierCurveTo(w * 0.7, h * 0.2, w * 0.85, h * 0.9, w - 8, h * 0.7);
    g.stroke();
    g.fillStyle = '#777';
    g.fillRect(w - 16, h * 0.55, 14, h * 0.3);
  } },
  { ad: 'mikrofon', en: 122, boy: 30, yogunluk: 4, yerler: [[228, 0, 345]], ciz: (g, w, h) => {
    cizgi(g, '#2a2a2a', h * 0.12, w * 0.08, h * 0.85, w * 0.85, h * 0.55);
    cizgi(g, '#2a2a2a', h * 0.1, w * 0.08, h * 0.85, w * 0.02, h * 0.98, w * 0.2, h * 0.98);
    g.fillStyle = '#5d5d5d';
    g.beginPath();
    g.ellipse(w * 0.9, h * 0.48, w * 0.06, h * 0.22, -0.4, 0, 2 * Math.PI);
    g.fill();
  } },
  { ad: 'varil', en: 70, boy: 96, yogunluk: 4, yerler: [[-365, 0, 720]], ciz: (g, w, h, r) => {
    const k = g.createLinearGradient(0, 0, w, 0);
    k.addColorStop(0, '#2c3b33');
    k.addColorStop(0.45, '#4d6456');
    k.addColorStop(1, '#1f2924');
    g.fillStyle = k;
    g.fillRect(0, h * 0.02, w, h * 0.98);
    for (const y of [0.3, 0.68]) cizgi(g, 'rgba(0,0,0,0.5)', h * 0.025, 0, h * y, w, h * y);
    for (let i = 0; i < 40; i++) (g.fillStyle = `rgba(120,60,25,${0.3 * r()})`), g.fillRect(r() * w, r() * h, 3 + r() * 10, 2 + r() * 14);
  } },
  { ad: 'moloz', en: 210, boy: 62, yogunluk: 3, yerler: [[150, 0, 770]], ciz: (g, w, h, r) => {
    for (let i = 0; i < 60; i++) {
      const x = r() * w;
      const bu = 6 + r() * 26;
      const yukseklik = h * (1 - 0.9 * Math.sin((x / w) * Math.PI) * (0.5 + 0.5 * r()));
      const v = 60 + r() * 50;
      g.fillStyle = `rgb(${v},${v - 4},${v - 10})`;
      g.beginPath();
      g.moveTo(x - bu, h);
      g.lineTo(x - bu * 0.4, yukseklik);
      g.lineTo(x + bu * 0.5, yukseklik + bu * 0.3);
      g.lineTo(x + bu, h);
      g.fill();
    }
  } },
  { ad: 'lamba', en: 46, boy: 390, yogunluk: 3, tur: 2, yerler: [[YERLESIM.lamba.x, 250, YERLESIM.lamba.z]], ciz: (g, w, h) => {
    for (let y = 0; y < h * 0.88; y += 9) {
      g.strokeStyle = '#6b6b6b';
      g.lineWidth = 2;
      g.beginPath();
      g.ellipse(w / 2, y + 4, 2.5, 4.5, 0, 0, 2 * Math.PI);
      g.stroke();
    }
    g.fillStyle = '#2f3b36';
    g.beginPath();
    g.moveTo(w * 0.3, h * 0.88);
    g.lineTo(w * 0.7, h * 0.88);
    g.lineTo(w, h * 0.99);
    g.lineTo(0, h * 0.99);
    g.fill();
    daire(g, w / 2, h * 0.985, w * 0.16, '#8a8470');
  } },
  { ad: 'enkaz', en: 16, boy: 11, yogunluk: 8, yerler: [], ciz: (g, w, h) => {
    g.fillStyle = '#6d6a64';
    g.beginPath();
    g.moveTo(w * 0.1, h * 0.6);
    g.lineTo(w * 0.35, h * 0.05);
    g.lineTo(w * 0.85, h * 0.2);
    g.lineTo(w * 0.95, h * 0.75);
    g.lineTo(w * 0.5, h * 0.95);
    g.fill();
  } },
];

export interface Raf {
  ad: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

// Shelves from (2, 2) with 4-texel gaps, tallest first; a row that would pass the edge wraps.
export function rafla(l: { ad: string; w: number; h: number }[], boyut = ATLAS): Raf[] {
  const sirali = [...l].sort((a, b) => b.h - a.h);
  const yer: Raf[] = [];
  let x = 2;
  let y = 2;
  let rafBoy = 0;
  for (const p of sirali) {
    if (x + p.w > boyut - 2) {
      x = 2;
      y += rafBoy + 4;
      rafBoy = 0;
    }
    if (y + p.h > boyut - 2) throw new Error('dekor atlasi doldu');
    yer.push({ ad: p.ad, x, y, w: p.w, h: p.h });
    x += p.w + 4;
    rafBoy = Math.max(rafBoy, p.h);
  }
  return yer;
}

const olcu = (d: Dekor) => ({ ad: d.ad, w: Math.round(d.en * d.yogunluk), h: Math.round(d.boy * d.yogunluk) });

// The atlas and the prop cards; the debris piece's texture rectangle is kept for the falling pieces.
export function atlasKur(): { atlas: HTMLCanvasElement; kesitler: Kesit[]; enkazUv: Kesit['uv'] } {
  const c = document.createElement('canvas');
  c.width = c.height = ATLAS;
  const g = c.getContext('2d')!;
  const r = tohumluRastgele(1707);
  const raflar = rafla(DEKORLAR.map(olcu));
  const kesitler: Kesit[] = [];
  let enkazUv: Kesit['uv'] = [0, 0, 0, 0];
  for (const d of DEKORLAR) {
    const y = raflar.find((f) => f.ad === d.ad)!;
    g.save();
    g.beginPath();
    g.rect(y.x, y.y, y.w, y.h);
    g.clip();
    g.translate(y.x, y.y);
    d.ciz(g, y.w, y.h, r);
    kir(g, y.w, y.h, r);
    g.restore();
    const uv: Kesit['uv'] = [(y.x + 0.5) / ATLAS, (y.y + 0.5) / ATLAS, (y.x + y.w - 0.5) / ATLAS, (y.y + y.h - 0.5) / ATLAS];
    if (d.ad === 'enkaz') enkazUv = uv;
    const tur = d.tur ?? 0;
    for (const [x, taban, z] of d.yerler)
      kesitler.push({
        d: [x, taban + d.boy / 2, d.en / 2, d.boy / 2],
        z: [z, 0, tur, d.golge === false ? 0 : 1],
        uv,
        p: tur === 2 ? [x, YERLESIM.tavan, y.w, 0] : [x, taban, y.w, 0],
      });
  }
  return { atlas: c, kesitler, enkazUv };
}

// Grime over the prop only: specks, then a darkening from the bottom to 55 % of its height.
function kir(g: G, w: number, h: number, r: () => number): void {
  g.globalCompositeOperation = 'source-atop';
  const n = Math.round((w * h) / 260);
  for (let i = 0; i < n; i++) {
    const k = r();
    g.fillStyle = r() < 0.6 ? `rgba(0,0,0,${0.08 * k})` : `rgba(255,255,255,${0.035 * k})`;
    const s = 1 + r() * 4;
    g.fillRect(r() * w, r() * h, s, s);
  }
  const k = g.createLinearGradient(0, h, 0, h * 0.45);
  k.addColorStop(0, 'rgba(0,0,0,0.32)');
  k.addColorStop(1, 'rgba(0,0,0,0)');
  g.fillStyle = k;
  g.fillRect(0, 0, w, h);
  g.globalCompositeOperation = 'source-over';
}
