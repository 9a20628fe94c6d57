// The stage room's camera: the three modes, the framing of the whole venue or its stage, the
// zoom that follows the player and its stored target. Pure except the storage helpers.
import { KARO_X, KARO_Y, ZOOM_BASAMAKLARI, type Dikdortgen, type Mekan, type Nokta } from '../../mekan';

export type KameraKipi = 'ben' | 'harita' | 'sahne';
export const KAMERA_KIPLERI: readonly KameraKipi[] = ['ben', 'harita', 'sahne'];
export const KAMERA_ANAHTARI = 'quvana_sahne_kamera';
export const YAKINLIK_ANAHTARI = 'quvana_sahne_yakinlik';
export const KAMERA_ADLARI: Record<KameraKipi, string> = { ben: 'Karakter', harita: 'Harita', sahne: 'Sahne' };

export const sonrakiKip = (k: KameraKipi): KameraKipi => KAMERA_KIPLERI[(KAMERA_KIPLERI.indexOf(k) + 1) % 3];

function oku(anahtar: string): string | null {
  try {
    return localStorage.getItem(anahtar);
  } catch {
    return null;
  }
}
function yaz(anahtar: string, v: string): void {
  try {
    localStorage.setItem(anahtar, v);
  } catch {
    // storage refused: the default stays
  }
}

export const kipOku = (): KameraKipi => {
  const v = oku(KAMERA_ANAHTARI);
  return KAMERA_KIPLERI.includes(v as KameraKipi) ? (v as KameraKipi) : 'ben';
};
export const kipYaz = (k: KameraKipi) => yaz(KAMERA_ANAHTARI, k);
export const yakinlikOku = (): number | null => {
  const v = Number(oku(YAKINLIK_ANAHTARI));
  return ZOOM_BASAMAKLARI.includes(v) ? v : null;
};
export const yakinlikYaz = (z: number) => yaz(YAKINLIK_ANAHTARI, String(z));

/** The stage's frame in world pixels: a tile either side, from the section's top wall to two tiles below the stage. */
export function sahneCercevesi(m: Mekan, resim: Dikdortgen): Dikdortgen {
  for (const ust of [true, false])
    for (const b of m.bolumler) {
      const s = b.alanlar.find((a) => a.tur === 'sahne' && (!ust || (b.tur === 'konser' && a.y <= b.y + 0.01)));
      if (s) return { x: (s.x - 1) * KARO_X, y: b.y * KARO_Y - 48, w: (s.w + 2) * KARO_X, h: (s.y + s.h + 2 - b.y) * KARO_Y + 48 };
    }
  return resim;
}

export interface Gorunus {
  merkez: Nokta;
  /** The integer pixel scale the scene is enlarged by. */
  piksel: number;
  /** The scale the scene is drawn at. */
  olcek: number;
}

/** A framed rectangle fitted into W x H. */
export function cercevele(W: number, H: number, r: Dikdortgen): Gorunus {
  const k = Math.min(W / r.w, H / r.h);
  const merkez = { x: r.x + r.w / 2, y: r.y + r.h / 2 };
  return k >= 1 ? { merkez, piksel: Math.min(6, Math.floor(k)), olcek: 1 } : { merkez, piksel: 1, olcek: k };
}

/** A zoom split into the integer pixel scale and the rest. */
export function zoomBol(z: number): { piksel: number; olcek: number } {
  if (z < 1) return { piksel: 1, olcek: z };
  const p = Math.floor(z);
  return { piksel: p, olcek: z / p };
}

export const otomatikZoom = (W: number): number => Math.max(2, Math.min(4, Math.round(W / 480)));

export function enAzZoom(W: number, H: number, resim: Dikdortgen): number {
  return Math.max(0.35, Math.min(2, 0.9 * Math.min(W / resim.w, H / resim.h)));
}

export const istenenZoom = (W: number, H: number, resim: Dikdortgen, hedef: number | null): number =>
  Math.max(enAzZoom(W, H, resim), hedef ?? otomatikZoom(W));
