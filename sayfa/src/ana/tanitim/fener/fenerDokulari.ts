// Textures of the flashlight film drawn in the page: the prop atlas, the shutter's spray paint
// (red: the logo, green: the words) and the figure's card.
import { cizgiFigur, iskeletKutusu, tohumluRastgele, type Iskelet } from '../../../copadam';
import { MARKA_YOLU } from '../../../ortak/kit/marka';
import type { Kesit } from './fenerCizici';
import { YERLESIM } from './fenerSim';

const ATLAS = 1024;

function tuval(en: number, boy: number): [HTMLCanvasElement, CanvasRenderingContext2D] {
  const c = document.createElement('canvas');
  c.width = en;
  c.height = boy;
  return [c, c.getContext('2d')!];
}

interface Yer {
  ad: string;
  en: number;
  boy: number;
  yogunluk: number;
  x: number;
  y: number;
  z: number;
  golge?: boolean;
  tur?: number;
  ciz: (g: CanvasRenderingContext2D, w: number, h: number) => void;
}

const PROPLAR: Yer[] = [
  { ad: 'amfi', en: 84, boy: 124, yogunluk: 2, x: 40, y: 0, z: 70, ciz: (g, w, h) => {
    g.fillStyle = '#1b1a1c'; g.fillRect(0, 0, w, h);
    g.fillStyle = '#3a3836'; g.fillRect(w * 0.08, h * 0.08, w * 0.84, h * 0.14);
    g.fillStyle = '#0c0c0d'; g.beginPath(); g.arc(w / 2, h * 0.62, w * 0.34, 0, 7); g.fill();
  } },
  { ad: 'davul', en: 112, boy: 112, yogunluk: 2, x: 300, y: 0, z: 105, ciz: (g, w, h) => {
    g.fillStyle = '#5a1f1a'; g.beginPath(); g.arc(w / 2, h / 2, w / 2, 0, 7); g.fill();
    g.fillStyle = '#d9d2c3'; g.beginPath(); g.arc(w / 2, h / 2, w * 0.42, 0, 7); g.fill();
  } },
  { ad: 'lamba', en: 46, boy: 390, yogunluk: 1.5, x: YERLESIM.lamba.x, y: 250, z: YERLESIM.lamba.z, tur: 2, ciz: (g, w, h) => {
    g.strokeStyle = '#6b6b6b'; g.lineWidth = 2; g.beginPath(); g.moveTo(w / 2, 0); g.lineTo(w / 2, h * 0.88); g.stroke();
    g.fillStyle = '#2f3b36'; g.beginPath(); g.moveTo(w * 0.2, h * 0.88); g.lineTo(w * 0.8, h * 0.88); g.lineTo(w, h); g.lineTo(0, h); g.fill();
  } },
  { ad: 'kolon', en: 58, boy: 640, yogunluk: 0.5, x: -430, y: 0, z: 24, ciz: (g, w, h) => {
    const r = tohumluRastgele(1707);
    g.fillStyle = '#57544f'; g.fillRect(0, 0, w, h);
    for (let i = 0; i < 200; i++) { g.fillStyle = `rgba(0,0,0,${0.1 * r()})`; g.fillRect(r() * w, r() * h, 3, 3); }
  } },
];

// Cards and the atlas they sample, packed in a row.
export function atlasKur(): { atlas: HTMLCanvasElement; kesitler: Kesit[] } {
  const [c, g] = tuval(ATLAS, ATLAS);
  let x = 0;
  const kesitler: Kesit[] = [];
  for (const p of PROPLAR) {
    const w = Math.round(p.en * p.yogunluk);
    const h = Math.min(ATLAS, Math.round(p.boy * p.yogunluk));
    g.save();
    g.translate(x, 0);
    p.ciz(g, w, h);
    g.restore();
    const tur = p.tur ?? 0;
    kesitler.push({
      d: [p.x, p.y + p.boy / 2, p.en / 2, p.boy / 2],
      z: [p.z, 0, tur, p.golge === false ? 0 : 1],
      uv: [x / ATLAS, 0, (x + w) / ATLAS, h / ATLAS],
      p: tur === 2 ? [p.x, YERLESIM.tavan, w, 0] : [p.x, p.y, w, 0],
    });
    x += w + 4;
  }
  return { atlas: c, kesitler };
}

// The shutter's spray paint over its face: the logo in red, "MAJOR UPDATE" in green.
export function boyaKur(): HTMLCanvasElement {
  const K = YERLESIM.kepenk;
  const olcek = 2;
  const [c, g] = tuval(K.yariEn * 2 * olcek, K.boy * olcek);
  g.fillStyle = '#000';
  g.fillRect(0, 0, c.width, c.height);
  const yx = (x: number) => (x - (K.x - K.yariEn)) * olcek;
  const yy = (y: number) => (K.boy - y) * olcek;
  const logoEn = 250 * olcek * 0.55;
  g.save();
  g.translate(yx(640) - logoEn / 2, yy(204) - logoEn / 2);
  g.scale(logoEn / 396, logoEn / 396);
  g.translate(-21.4, -21.4);
  g.fillStyle = '#f00';
  g.fill(new Path2D(MARKA_YOLU));
  g.restore();
  g.fillStyle = '#0f0';
  g.font = `900 ${28 * olcek}px system-ui, sans-serif`;
  g.textAlign = 'center';
  g.textBaseline = 'middle';
  g.fillText('MAJOR UPDATE', yx(640), yy(122), 214 * olcek);
  return c;
}

// The figure's card: its joints drawn in pale ink on a transparent canvas.
export function figurCiz(c: HTMLCanvasElement, s: Iskelet, kare: number, yogunluk = 3): { x: number; y: number; yariEn: number; yariBoy: number; texel: number } {
  const k = iskeletKutusu(s);
  const pay = 8;
  const en = k.sag - k.sol + 2 * pay;
  const boy = k.alt - k.ust + 2 * pay;
  const w = Math.ceil(en * yogunluk);
  const h = Math.ceil(boy * yogunluk);
  if (c.width !== w || c.height !== h) {
    c.width = w;
    c.height = h;
  }
  const g = c.getContext('2d')!;
  g.setTransform(1, 0, 0, 1, 0, 0);
  g.clearRect(0, 0, w, h);
  g.setTransform(yogunluk, 0, 0, yogunluk, (pay - k.sol) * yogunluk, (pay - k.ust) * yogunluk);
  const y = cizgiFigur(s, kare);
  g.fillStyle = '#e9e4da';
  for (const d of y.izler) g.fill(new Path2D(d));
  for (const n of y.noktalar) {
    g.beginPath();
    g.arc(n.cx, n.cy, n.r, 0, Math.PI * 2);
    g.fill();
  }
  g.strokeStyle = '#e9e4da';
  g.lineWidth = 4.8;
  g.stroke(new Path2D(y.bas));
  // world y is the rig's y flipped
  return { x: (k.sol + k.sag) / 2, y: -(k.ust + k.alt) / 2, yariEn: en / 2, yariBoy: boy / 2, texel: w };
}

export function tozNoktalari(): Float32Array {
  const r = tohumluRastgele(99);
  const d = new Float32Array(2200 * 4);
  for (let i = 0; i < 2200; i++) {
    d.set([(r() * 2 - 1) * 800, r() * YERLESIM.tavan, 20 + r() ** 1.4 * 820, r()], i * 4);
  }
  return d;
}
