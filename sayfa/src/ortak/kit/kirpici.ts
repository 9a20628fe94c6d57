// The image cropper's geometry: preview size, mask, zoom range and the slider's scale.
export const GORUNUM = 320;
export const KENAR = 12;
export const KOSE_ORANI = 0.3;
export const EN_AZ_YAKINLIK = 0.5;
export const EN_COK_YAKINLIK = 4;
export const TEKER_ADIMI = 0.001;

export type Sekil = 'circle' | 'squircle';

// The shorter side fills the preview.
export const ortuYakinligi = (g: number, y: number) => Math.max(GORUNUM / g, GORUNUM / y);
export const yakinlikSinirla = (z: number) => Math.min(EN_COK_YAKINLIK, Math.max(EN_AZ_YAKINLIK, z));
// Scrolling down (positive delta) zooms out.
export const tekerYakinligi = (z: number, deltaY: number) => yakinlikSinirla(z - deltaY * TEKER_ADIMI);
export const surguKonumu = (z: number) => ((z - EN_AZ_YAKINLIK) / (EN_COK_YAKINLIK - EN_AZ_YAKINLIK)) * 100;
export const surguYakinligi = (k: number) => EN_AZ_YAKINLIK + (k / 100) * (EN_COK_YAKINLIK - EN_AZ_YAKINLIK);

// The rounded square with quadratic corners.
export function yuvarlakKare(c: CanvasRenderingContext2D, x: number, y: number, kenar: number, r: number) {
  c.beginPath();
  c.moveTo(x + r, y);
  c.lineTo(x + kenar - r, y);
  c.quadraticCurveTo(x + kenar, y, x + kenar, y + r);
  c.lineTo(x + kenar, y + kenar - r);
  c.quadraticCurveTo(x + kenar, y + kenar, x + kenar - r, y + kenar);
  c.lineTo(x + r, y + kenar);
  c.quadraticCurveTo(x, y + kenar, x, y + kenar - r);
  c.lineTo(x, y + r);
  c.quadraticCurveTo(x, y, x + r, y);
  c.closePath();
}

export function maskeYolu(c: CanvasRenderingContext2D, sekil: Sekil, x: number, kenar: number) {
  if (sekil === 'circle') {
    c.beginPath();
    c.arc(x + kenar / 2, x + kenar / 2, kenar / 2, 0, Math.PI * 2);
    c.closePath();
  } else yuvarlakKare(c, x, x, kenar, KOSE_ORANI * kenar);
}

// Any alpha below 250 on a 64 x 64 copy counts as transparent; an error as opaque.
export function saydamMi(resim: CanvasImageSource): boolean {
  try {
    const t = document.createElement('canvas');
    t.width = t.height = 64;
    const c = t.getContext('2d', { willReadFrequently: true });
    if (!c) return false;
    c.drawImage(resim, 0, 0, 64, 64);
    const v = c.getImageData(0, 0, 64, 64).data;
    for (let i = 3; i < v.length; i += 4) if (v[i] < 250) return true;
    return false;
  } catch {
    return false;
  }
}

export interface Kadraj {
  x: number;
  y: number;
  yakinlik: number;
}

// Draws the framed picture into a square of `boyut` pixels, clipped to the mask.
export function ciktiCiz(resim: HTMLImageElement, k: Kadraj, sekil: Sekil, boyut: number, saydam: boolean): string {
  const t = document.createElement('canvas');
  t.width = t.height = boyut;
  const c = t.getContext('2d')!;
  const s = boyut / GORUNUM;
  maskeYolu(c, sekil, 0, boyut);
  c.clip();
  const g = resim.naturalWidth * k.yakinlik * s;
  const y = resim.naturalHeight * k.yakinlik * s;
  c.drawImage(resim, (GORUNUM / 2 + k.x) * s - g / 2, (GORUNUM / 2 + k.y) * s - y / 2, g, y);
  return saydam ? t.toDataURL('image/png') : t.toDataURL('image/jpeg', 0.88);
}
