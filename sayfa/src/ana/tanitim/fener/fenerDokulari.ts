// Textures of the flashlight film drawn in the page: the shutter's spray paint (red: the logo,
// green: the words) and the figure's card; the props are in dekorAtlasi.ts.
import { cizgiFigur, iskeletKutusu, tohumluRastgele, type Iskelet } from '../../../copadam';
import { MARKA_YOLU } from '../../../ortak/kit/marka';
import { YERLESIM } from './fenerSim';

// A fresh canvas and its 2D context.
export function tuval(en: number, boy: number): [HTMLCanvasElement, CanvasRenderingContext2D] {
  const c = document.createElement('canvas');
  c.width = en;
  c.height = boy;
  return [c, c.getContext('2d')!];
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
