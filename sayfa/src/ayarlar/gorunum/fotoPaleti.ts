// The dark colours and the accent a background photo lends the window, from a small copy's pixels.
import { renkHex } from '../../ortak/kit/tema';

export const YEDEK_PALET = { koyu: ['#1d2230', '#13161f', '#0b0c10'], vurgu: '45 95% 58%' };

interface Kutu {
  agirlik: number;
  canlilik: number;
  x: number;
  y: number;
  doygunluk: number;
  sayi: number;
}

function hsl(r: number, g: number, b: number): [number, number, number] {
  const [R, G, B] = [r / 255, g / 255, b / 255];
  const enb = Math.max(R, G, B);
  const enk = Math.min(R, G, B);
  const l = (enb + enk) / 2;
  const d = enb - enk;
  if (d === 0) return [0, 0, l];
  const s = d / (1 - Math.abs(2 * l - 1));
  const h = enb === R ? ((G - B) / d) % 6 : enb === G ? (B - R) / d + 2 : (R - G) / d + 4;
  return [(h * 60 + 360) % 360, s, l];
}

const kis = (v: number, a: number, b: number) => Math.min(b, Math.max(a, v));
const aci = (k: Kutu) => ((Math.atan2(k.y, k.x) * 180) / Math.PI + 360) % 360;
const uzaklik = (a: number, b: number) => Math.min(Math.abs(a - b), 360 - Math.abs(a - b));

// 24 hue bins of 15°; weak, dark and washed-out pixels do not count.
export function fotoPaleti(rgba: ArrayLike<number>): { koyu: string[]; vurgu: string } {
  const kutular: Kutu[] = Array.from({ length: 24 }, () => ({ agirlik: 0, canlilik: 0, x: 0, y: 0, doygunluk: 0, sayi: 0 }));
  for (let i = 0; i + 3 < rgba.length; i += 4) {
    if (rgba[i + 3] < 128) continue;
    const [h, s, l] = hsl(rgba[i], rgba[i + 1], rgba[i + 2]);
    if (s < 0.12 || l < 0.06 || l > 0.94) continue;
    const w = s * (1 - Math.abs(l - 0.5) * 1.2);
    const k = kutular[Math.floor(h / 15) % 24];
    k.agirlik += w;
    k.canlilik += s * s * (1 - Math.abs(l - 0.55));
    k.x += Math.cos((h * Math.PI) / 180) * w;
    k.y += Math.sin((h * Math.PI) / 180) * w;
    k.doygunluk += s;
    k.sayi += 1;
  }
  const dolu = kutular.filter((k) => k.sayi > 0);
  if (!dolu.length) return { koyu: [...YEDEK_PALET.koyu], vurgu: YEDEK_PALET.vurgu };
  const enCok = (l: Kutu[], f: (k: Kutu) => number) => l.reduce((a, b) => (f(b) > f(a) ? b : a));
  const A = enCok(dolu, (k) => k.agirlik);
  const uzak = dolu.filter((k) => uzaklik(aci(k), aci(A)) >= 40);
  const B = uzak.length ? enCok(uzak, (k) => k.agirlik) : A;
  const V = enCok(dolu, (k) => k.canlilik);
  const ort = (k: Kutu) => k.doygunluk / k.sayi;
  const sat = (k: Kutu, f: number) => kis(ort(k) * f, 0.25, 0.75);
  const hex = (h: number, s: number, l: number) => renkHex(`${h} ${s * 100}% ${l}%`)!;
  return {
    koyu: [hex(aci(A), sat(A, 0.9), 17), hex((aci(A) + aci(B)) / 2, sat(A, 0.6), 10), hex(aci(B), sat(B, 0.8), 6)],
    vurgu: `${Math.round(aci(V))} ${Math.round(kis(ort(V) * 1.15, 0.6, 0.92) * 100)}% 62%`,
  };
}
