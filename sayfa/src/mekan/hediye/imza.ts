// Signatures: a 96 x 36 one-bit bitmap with an ink, its text code, the brush and the drawing.
// Codes arrive from other people, so every reader checks the shape before trusting it.

export const IMZA_EN = 96;
export const IMZA_BOY = 36;
const BIT_SAYISI = IMZA_EN * IMZA_BOY;
const KARAKTER_SAYISI = BIT_SAYISI / 6;
const ALFABE = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
const KOD_BICIMI = new RegExp(`^i1\\.(\\d)\\.([A-Za-z0-9_-]{${KARAKTER_SAYISI}})$`);
// Worth saving from this many inked pixels on.
export const IMZA_EN_AZ_PIKSEL = 12;

export interface Murekkep {
  ad: string;
  renk: string;
  kontur: string;
}

export const IMZA_MUREKKEPLERI: readonly Murekkep[] = [
  { ad: 'Beyaz', renk: '#f6f2e8', kontur: '#000000' },
  { ad: 'Siyah', renk: '#141418', kontur: '#ffffff' },
  { ad: 'Altın', renk: '#ffd24a', kontur: '#2a1a00' },
  { ad: 'Kırmızı', renk: '#ff4a5a', kontur: '#1a0004' },
  { ad: 'Mavi', renk: '#4fd8ff', kontur: '#001a24' },
];

export interface Kutu {
  x: number;
  y: number;
  w: number;
  h: number;
}

export const yeniImza = (): Uint8Array => new Uint8Array(BIT_SAYISI);

export function imzaKodla(bitler: ArrayLike<number>, murekkep: number): string {
  let govde = '';
  for (let k = 0; k < KARAKTER_SAYISI; k++) {
    let v = 0;
    for (let b = 0; b < 6; b++) v = (v << 1) | (bitler[k * 6 + b] ? 1 : 0);
    govde += ALFABE[v];
  }
  return `i1.${murekkep}.${govde}`;
}

export function imzaCoz(kod: unknown): { murekkep: number; bitler: Uint8Array } | null {
  if (typeof kod !== 'string') return null;
  const m = KOD_BICIMI.exec(kod);
  if (!m || Number(m[1]) >= IMZA_MUREKKEPLERI.length) return null;
  const bitler = yeniImza();
  for (let k = 0; k < KARAKTER_SAYISI; k++) {
    const v = ALFABE.indexOf(m[2][k]);
    for (let b = 0; b < 6; b++) bitler[k * 6 + b] = (v >> (5 - b)) & 1;
  }
  return { murekkep: Number(m[1]), bitler };
}

export function imzaPikselSayisi(bitler: ArrayLike<number>): number {
  let n = 0;
  for (let i = 0; i < BIT_SAYISI; i++) if (bitler[i]) n++;
  return n;
}

export function imzaSiniri(bitler: ArrayLike<number>): Kutu | null {
  let x0 = IMZA_EN;
  let y0 = IMZA_BOY;
  let x1 = -1;
  let y1 = -1;
  for (let y = 0; y < IMZA_BOY; y++)
    for (let x = 0; x < IMZA_EN; x++)
      if (bitler[y * IMZA_EN + x]) {
        x0 = Math.min(x0, x);
        x1 = Math.max(x1, x);
        y0 = Math.min(y0, y);
        y1 = Math.max(y1, y);
      }
  return x1 < 0 ? null : { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

// A stroke of the brush: widths 1 and 2 are square, wider ones round.
export function imzaCizgisi(bitler: Uint8Array, x0: number, y0: number, x1: number, y1: number, kalinlik: number, deger: 0 | 1): void {
  const n = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0), 1);
  const r = (kalinlik - 1) / 2;
  for (let i = 0; i <= n; i++) {
    const px = x0 + ((x1 - x0) * i) / n;
    const py = y0 + ((y1 - y0) * i) / n;
    for (let y = Math.round(py - r); y <= Math.round(py + r); y++)
      for (let x = Math.round(px - r); x <= Math.round(px + r); x++) {
        if (x < 0 || y < 0 || x >= IMZA_EN || y >= IMZA_BOY) continue;
        if (kalinlik > 2 && (x - px) ** 2 + (y - py) ** 2 > (r + 0.5) ** 2) continue;
        bitler[y * IMZA_EN + x] = deger;
      }
  }
}

// The id of a signature request published in a player's record.
export const imzaKimligi = (deger: unknown): string | null =>
  typeof deger === 'string' && /^[A-Za-z0-9]{8,40}$/.test(deger) ? deger : null;

// Where a signature goes in a W x H area: cell size, origin and whether it is turned a quarter.
export interface ImzaYerlesimi {
  c: number;
  x: number;
  y: number;
  donuk: boolean;
}

export function imzaYerlesimi(b: Kutu, W: number, H: number, enBuyukHucre: number, kose = false): ImzaYerlesimi {
  const donuk = !kose && H > 1.5 * W;
  const [L, S] = donuk ? [H, W] : [W, H];
  const [q, p] = kose ? [0.5, 0.3] : [0.85, 0.6];
  const c = Math.min(enBuyukHucre, (L * q) / b.w, (S * p) / b.h);
  if (kose) return { c, x: W - c * b.w - 0.05 * W, y: H - c * b.h - 0.13 * H, donuk };
  if (donuk) return { c, x: (W - c * b.h) / 2, y: (H + c * b.w) / 2, donuk };
  return { c, x: (W - c * b.w) / 2, y: (H - c * b.h) / 2 + 0.08 * H, donuk };
}

// The part of a 2D context the signature needs.
export type ImzaBaglami = Pick<CanvasRenderingContext2D, 'fillRect' | 'save' | 'restore' | 'translate' | 'rotate'> & {
  fillStyle: string | CanvasGradient | CanvasPattern;
  globalAlpha: number;
};

export function imzaCiz(ctx: ImzaBaglami, kod: string, W: number, H: number, enBuyukHucre: number, kose = false): void {
  const imza = imzaCoz(kod);
  if (!imza) return;
  const b = imzaSiniri(imza.bitler);
  if (!b) return;
  const { c, x, y, donuk } = imzaYerlesimi(b, W, H, enBuyukHucre, kose);
  const m = IMZA_MUREKKEPLERI[imza.murekkep];
  const o = Math.max(1, 0.6 * c);
  ctx.save();
  ctx.translate(x, y);
  if (donuk) ctx.rotate(-Math.PI / 2);
  const gecis = (renk: string, alfa: number, dx: number, dy: number) => {
    ctx.fillStyle = renk;
    ctx.globalAlpha = alfa;
    for (let j = 0; j < b.h; j++)
      for (let i = 0; i < b.w; i++)
        if (imza.bitler[(b.y + j) * IMZA_EN + b.x + i]) ctx.fillRect(i * c + dx, j * c + dy, c, c);
  };
  for (const [dx, dy] of [[-o, 0], [o, 0], [0, -o], [0, o]]) gecis(m.kontur, 0.45, dx, dy);
  gecis(m.renk, 0.85, 0, 0);
  ctx.restore();
}
