// Stage cards and hung items: their validation, the 160 x 120 card picture, its scaled and
// signed forms, the cached pictures of hung items and the PNG export.
import { onayarRengi } from '../isikOnayarlari';
import { metinGenisligi, metinPikselleri } from '../yazi';
import { adDuzelt } from './ad';
import { imzaCiz, imzaCoz } from './imza';
import { imzaliTasarimTuvali, tasarimiDuzelt, tasarimTuvali, type HediyeTasarimi } from './tasarim';

export const KART_EN = 160;
export const KART_BOY = 120;
// The card's light value runs to 7 although presets exist for 0..6: 7 is kept as sent and
// drawn with preset 0, the light show's reading of an index without a preset.
export const KART_ISIK_EN_BUYUK = 7;

export interface KartKisisi {
  ad: string;
  gorunum: string;
}

export interface SahneKarti {
  kisiler: [KartKisisi, KartKisisi];
  mekan: string;
  isik: number;
}

export type AsiliOge = { k: 'h'; v: HediyeTasarimi; i?: string } | { k: 's'; v: SahneKarti; i?: string };

const nesne = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const gorunumGecerli = (v: unknown): v is string => typeof v === 'string' && /^p1:[0-9.]{1,40}$/.test(v);

export function sahneKartiniDuzelt(ham: unknown): SahneKarti | null {
  if (!nesne(ham) || !Array.isArray(ham.kisiler)) return null;
  const kisiler: KartKisisi[] = [];
  for (const k of ham.kisiler.slice(0, 2)) {
    if (!nesne(k) || !gorunumGecerli(k.gorunum)) return null;
    kisiler.push({ ad: adDuzelt(k.ad, 'Quvana'), gorunum: k.gorunum });
  }
  if (kisiler.length < 2) return null;
  const isik = ham.isik;
  return {
    kisiler: [kisiler[0], kisiler[1]],
    mekan: typeof ham.mekan === 'string' && /^[a-z]{2,10}$/.test(ham.mekan) ? ham.mekan : 'bar',
    isik: typeof isik === 'number' && Number.isInteger(isik) && isik >= 0 && isik <= KART_ISIK_EN_BUYUK ? isik : 0,
  };
}

export function asiliOgeyiDuzelt(ham: unknown): AsiliOge | null {
  if (!nesne(ham)) return null;
  const imza = imzaCoz(ham.i) ? { i: ham.i as string } : {};
  if (ham.k === 'h') {
    const v = nesne(ham.v) ? tasarimiDuzelt({ ...ham.v, id: 'a' }) : null;
    return v && { k: 'h', v, ...imza };
  }
  if (ham.k === 's') {
    const v = sahneKartiniDuzelt(ham.v);
    return v && { k: 's', v, ...imza };
  }
  return null;
}

// A hung item as venues keep it, in JSON text; anything unreadable is none.
export function asiliOgeMetni(metin: unknown): AsiliOge | null {
  if (typeof metin !== 'string' || !metin) return null;
  try {
    return asiliOgeyiDuzelt(JSON.parse(metin));
  } catch {
    return null;
  }
}

// A name tag: names longer than 8 characters show their first 7 and a dot.
export function kartEtiketi(ad: string): string {
  const h = [...ad];
  return h.length > 8 ? h.slice(0, 7).join('') + '.' : ad;
}

// Draws a person's look: the character sprite (32 x 48, facing the viewer, standing, frame 0)
// scaled 3x with its top-left corner at (x, y); it answers the first row the sprite shows.
// The character drawing lives above this layer, so its owner installs it.
export type KartKisiCizeri = (ctx: CanvasRenderingContext2D, gorunum: string, x: number, y: number, olcek: number) => number;

let kisiCizeri: KartKisiCizeri | null = null;
export function kartKisiCizeriniKur(c: KartKisiCizeri | null): void {
  kisiCizeri = c;
}

// Until a character drawing is installed, a plain silhouette stands in.
const golgeKisi: KartKisiCizeri = (ctx, _g, x, y, o) => {
  ctx.fillStyle = '#2a2630';
  ctx.fillRect(x + 10 * o, y + 6 * o, 12 * o, 12 * o);
  ctx.fillRect(x + 6 * o, y + 19 * o, 20 * o, 27 * o);
  return y + 6 * o;
};

const ARKA_PLAN: Record<string, [string, string]> = {
  bar: ['#3a2218', '#24150f'], kulup: ['#1c1428', '#0f0b18'], salon: ['#3a1418', '#200a0d'],
  arena: ['#2a2a30', '#16161a'], prova: ['#3a2a1c', '#21170f'],
};

const rgba = ([r, g, b]: readonly number[], a: number) => `rgba(${r},${g},${b},${a})`;

function yaz(ctx: CanvasRenderingContext2D, metin: string, x: number, y: number): void {
  for (const [px, py] of metinPikselleri(metin)) ctx.fillRect(x + px, y + py, 1, 1);
}

export function sahneKartiCiz(kart: SahneKarti): HTMLCanvasElement {
  const tuval = document.createElement('canvas');
  tuval.width = KART_EN;
  tuval.height = KART_BOY;
  const ctx = tuval.getContext('2d')!;
  ctx.imageSmoothingEnabled = false;
  const [ust, alt] = ARKA_PLAN[kart.mekan] ?? ARKA_PLAN.bar;
  ctx.fillStyle = ust;
  ctx.fillRect(0, 0, KART_EN, 60);
  ctx.fillStyle = alt;
  ctx.fillRect(0, 60, KART_EN, 60);
  ctx.fillStyle = '#00000022';
  for (let x = 0; x < KART_EN; x += 12) ctx.fillRect(x, 0, 1, KART_BOY);

  ctx.fillStyle = '#1a1a1e';
  ctx.fillRect(0, 6, KART_EN, 3);
  ctx.fillStyle = '#3a3a42';
  for (let x = 3; x < KART_EN; x += 6) ctx.fillRect(x, 7, 1, 1);
  for (let i = 0; i < 6; i++) {
    const lx = 14 + 26 * i;
    const renk = onayarRengi(kart.isik, i);
    const alt = i % 2 ? 40 : 28;
    const g = ctx.createLinearGradient(0, 13, 0, 100);
    g.addColorStop(0, rgba(renk, 0.45));
    g.addColorStop(1, rgba(renk, 0));
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.moveTo(lx - 1.5, 13);
    ctx.lineTo(lx + 1.5, 13);
    ctx.lineTo(lx + alt / 2, 100);
    ctx.lineTo(lx - alt / 2, 100);
    ctx.closePath();
    ctx.fill();
    ctx.fillStyle = '#111114';
    ctx.fillRect(lx - 2, 9, 5, 4);
    ctx.fillStyle = rgba(renk, 1);
    ctx.fillRect(lx - 1, 11, 3, 2);
  }

  ctx.fillStyle = '#0b0a0d';
  for (let i = 0; i < 14; i++) {
    const x = ((23 * i + 7 * (i % 3)) % 170) - 5;
    const y = 92 + 4 * (i % 2);
    ctx.beginPath();
    ctx.arc(x, y, 5, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillRect(x - 9, y + 4, 18, 30);
  }

  for (let i = 0; i < 16; i++) {
    ctx.fillStyle = i === 15 ? '#c48a66' : '#d8a07a';
    ctx.fillRect(Math.round(33 - 2.2 * i), Math.round(92 + 1.9 * i), 7, 6);
  }

  const ciz = kisiCizeri ?? golgeKisi;
  const olcek = 3;
  const ustSatirlar = kart.kisiler.map((k, n) => {
    const cx = n ? 105 : 55;
    const x = cx - 16 * olcek;
    const y = KART_BOY + 66 - 48 * olcek;
    return ciz(ctx, k.gorunum, x, y, olcek);
  });

  const v = ctx.createRadialGradient(80, 60, 40, 80, 60, 110);
  v.addColorStop(0, 'rgba(0,0,0,0)');
  v.addColorStop(1, 'rgba(0,0,0,0.45)');
  ctx.fillStyle = v;
  ctx.fillRect(0, 0, KART_EN, KART_BOY);

  ctx.fillStyle = 'rgba(255,255,255,0.16)';
  yaz(ctx, 'QUVANA', KART_EN - 4 - metinGenisligi('QUVANA'), KART_BOY - 11 - 7);

  kart.kisiler.forEach((k, n) => {
    const etiket = kartEtiketi(k.ad);
    const w = metinGenisligi(etiket);
    const cx = n ? 105 : 55;
    const y = Math.max(16, ustSatirlar[n] - 11);
    ctx.fillStyle = 'rgba(8,6,8,0.6)';
    ctx.fillRect(Math.round(cx - w / 2) - 2, y - 3, w + 4, 12);
    ctx.fillStyle = '#f6f2e8';
    yaz(ctx, etiket, Math.round(cx - w / 2), y);
  });
  return tuval;
}

export function sahneKartiTuvali(kart: SahneKarti, kod: string | undefined, olcek: number): HTMLCanvasElement {
  const k = Math.max(1, Math.floor(olcek));
  const tuval = document.createElement('canvas');
  tuval.width = KART_EN * k;
  tuval.height = KART_BOY * k;
  const ctx = tuval.getContext('2d')!;
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(sahneKartiCiz(kart), 0, 0, tuval.width, tuval.height);
  if (kod) imzaCiz(ctx, kod, tuval.width, tuval.height, 0.75 * k, true);
  return tuval;
}

const ogeOnbellegi = new Map<string, HTMLCanvasElement>();
const ONBELLEK_SINIRI = 40;

export function asiliOgeTuvali(oge: AsiliOge): HTMLCanvasElement {
  const anahtar = JSON.stringify(oge);
  const var_ = ogeOnbellegi.get(anahtar);
  if (var_) return var_;
  const resim =
    oge.k === 's' ? sahneKartiTuvali(oge.v, oge.i, 2) : oge.i ? imzaliTasarimTuvali(oge.v, oge.i, 8) : tasarimTuvali(oge.v, 8);
  if (ogeOnbellegi.size > ONBELLEK_SINIRI) ogeOnbellegi.clear();
  ogeOnbellegi.set(anahtar, resim);
  return resim;
}

// Fits an image inside a box, centred, keeping its proportions.
export function resmiSigdir(ctx: CanvasRenderingContext2D, resim: CanvasImageSource & { width: number; height: number }, x: number, y: number, w: number, h: number): void {
  if (!resim.width || !resim.height) return;
  const o = Math.min(w / resim.width, h / resim.height);
  const rw = resim.width * o;
  const rh = resim.height * o;
  ctx.save();
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = 'high';
  ctx.drawImage(resim, x + (w - rw) / 2, y + (h - rh) / 2, rw, rh);
  ctx.restore();
}

export function sahneKartiPng(kart: SahneKarti, kod?: string, olcek = 6): Promise<Blob> {
  return new Promise((coz, reddet) => {
    try {
      sahneKartiTuvali(kart, kod, olcek).toBlob((b) => (b ? coz(b) : reddet(new Error('png uretilemedi'))), 'image/png');
    } catch {
      reddet(new Error('png uretilemedi'));
    }
  });
}
