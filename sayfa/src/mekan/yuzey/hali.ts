// Rugs: a pixel of a rug pattern inside its w x h rectangle (null where the rug does not reach).
import { metinGenisligi, metinPikselleri } from '../yazi';
import { kareHash, mod } from './hash';

export interface HaliTakimi {
  zemin: string;
  zeminKoyu: string;
  kenar: string;
  kenarAcik: string;
  altin: string;
  krem: string;
  turkuaz: string;
  kahve: string;
  pembe: string;
  puskulKoyu: string;
}

const KIRMIZI: HaliTakimi = {
  zemin: '#7a1f26', zeminKoyu: '#5e161d', kenar: '#1f2a4a', kenarAcik: '#33467a', altin: '#c9933c',
  krem: '#e2cfa4', turkuaz: '#2f6f6a', kahve: '#3a2216', pembe: '#b0484a', puskulKoyu: '#bfae88',
};
export const HALI_TAKIMLARI: Readonly<Record<'kirmizi' | 'lacivert' | 'yesil', HaliTakimi>> = {
  kirmizi: KIRMIZI,
  lacivert: { ...KIRMIZI, zemin: '#1f2f55', zeminKoyu: '#142040', kenar: '#6a1a22', kenarAcik: '#8a2a30', pembe: '#4a6aa0' },
  yesil: { ...KIRMIZI, zemin: '#24503a', zeminKoyu: '#183a29', kenar: '#3a1a14', kenarAcik: '#5a2a20', pembe: '#6a9a5a' },
};

export type HaliDeseni = 'iran' | 'yuvarlak' | 'toprak' | 'paspas';

function iran(x: number, y: number, w: number, h: number, t: HaliTakimi): string | null {
  if (y === h) return x >= 2 && x < w - 2 ? '#00000055' : null;
  if (y < 0 || y > h - 1) return null;
  if (x < 2 || x >= w - 2) return mod(y, 2) ? t.puskulKoyu : t.krem;
  // Distance in from the nearest edge of the woven part.
  const d = Math.min(x - 2, w - 3 - x, y, h - 1 - y);
  if (d === 0) return t.kahve;
  if (d <= 2) return mod(x + y, 2) ? t.kenar : t.kenarAcik;
  if (d === 3) return t.altin;
  if (d <= 8) {
    const u = mod(d === Math.min(y, h - 1 - y) ? x : y, 10);
    return (u < 5) === (d - 4 < 2 + Math.abs(u - 4.5) / 3) ? t.kenar : t.pembe;
  }
  if (d === 9) return t.altin;
  if (d === 10) return t.zeminKoyu;
  const fx0 = 13;
  const fw = w - 4 - 2 * 11;
  const fh = h - 22;
  const cx = x - fx0 - fw / 2 + 0.5;
  const cy = y - 11 - fh / 2 + 0.5;
  const ax = Math.max(8, fw * 0.3);
  const ay = Math.max(5, fh * 0.35);
  const m = Math.abs(cx) / ax + Math.abs(cy) / ay;
  if (m <= 1) return m > 0.85 ? t.altin : m > 0.65 ? t.kenar : m > 0.45 ? t.krem : m > 0.2 ? t.turkuaz : t.altin;
  const kx = Math.min(x - fx0, w - 14 - x);
  const ky = Math.min(y - 11, h - 12 - y);
  const k = kx / (ax * 0.5) + ky / (ay * 0.5);
  if (k <= 1) return k > 0.7 ? t.altin : t.kenar;
  const lx = mod(x, 12) - 5.5;
  const ly = mod(y, 8) - 3.5;
  return Math.abs(lx) / 3 + Math.abs(ly) / 2 <= 1 ? t.zeminKoyu : t.zemin;
}

function yuvarlak(x: number, y: number, w: number, h: number, t: HaliTakimi): string | null {
  const dx = (x + 0.5 - w / 2) / (w / 2);
  const dy = (y + 0.5 - h / 2) / (h / 2);
  const r = Math.hypot(dx, dy);
  if (r > 1) return null;
  const a = Math.atan2(dy, dx);
  const k = 1 - r;
  const px = Math.min(w, h) / 2;
  const d = k * px;
  if (d < 1) return t.kahve;
  if (d < 2.5) return mod(x + y, 2) ? t.kenar : t.kenarAcik;
  if (d < 3.5) return t.altin;
  if (d < 7) return Math.cos(a * 16) > 0.2 + (d - 3.5) / 7 ? t.pembe : t.kenar;
  if (d < 8) return t.altin;
  if (r < 0.12) return t.krem;
  if (r < 0.22) return t.turkuaz;
  return Math.abs(Math.cos(a * 4)) * (1 - r) > 0.35 ? t.zeminKoyu : t.zemin;
}

function toprak(x: number, y: number, w: number, h: number): string | null {
  const dx = (x + 0.5 - w / 2) / (w / 2);
  const dy = (y + 0.5 - h / 2) / (h / 2);
  const a = Math.atan2(dy, dx);
  const r = Math.hypot(dx, dy);
  const sinir = 0.86 + 0.09 * Math.sin(5 * a) + 0.05 * Math.sin(11 * a);
  const h1 = kareHash(x, y);
  if (r > sinir + (h1 < 0.3 ? 0.04 : 0)) return null;
  if (r > sinir - 0.06) return '#4a3222';
  return h1 < 0.1 ? '#4e3524' : h1 > 0.93 ? '#7a5a3e' : r < 0.5 && mod(x + 2 * y, 9) === 0 ? '#5e4230' : '#66482f';
}

const KARSILAMA = 'HOŞ GELDİN';
let karsilamaPikselleri: Set<string> | null = null;

function paspas(x: number, y: number, w: number, h: number): string | null {
  if (x < 0 || y < 0 || x >= w || y >= h) return null;
  if (x === 0 || y === 0 || x === w - 1 || y === h - 1) return '#3a2414';
  karsilamaPikselleri ??= new Set(metinPikselleri(KARSILAMA).map(([px, py]) => `${px},${py}`));
  const tx = x - Math.round((w - metinGenisligi(KARSILAMA)) / 2);
  const ty = y - Math.round((h - 7) / 2);
  if (karsilamaPikselleri.has(`${tx},${ty}`)) return '#d9c39a';
  return mod(y, 2) ? '#5a3a22' : '#6e4628';
}

export function haliRengi(desen: HaliDeseni | string, x: number, y: number, w: number, h: number, takim: HaliTakimi = KIRMIZI): string | null {
  const fx = Math.floor(x);
  const fy = Math.floor(y);
  if (desen === 'iran') return fx < 0 || fx >= w ? null : iran(fx, fy, w, h, takim);
  if (fx < 0 || fy < 0 || fx >= w || fy >= h) return null;
  if (desen === 'yuvarlak') return yuvarlak(fx, fy, w, h, takim);
  if (desen === 'toprak') return toprak(fx, fy, w, h);
  if (desen === 'paspas') return paspas(fx, fy, w, h);
  return null;
}
