// Areas drawn row by row: the top surface of each kind, seats, edges, the front face on the
// last row, stairs and railings, and the lights and glowing pixels the static layers add.
import { hexRgb } from '../../ortak/piksel/renk';
import type { Alan, Yon4 } from '../model';
import { karis, kareHash, mod, sec } from './hash';
import { haliRengi, HALI_TAKIMLARI } from './hali';
import { dansPistiKaresi, dansPistiSatiri, denizSatiri, yolSatiri } from './hareketli';
import type { IsikNoktasi, Parlak } from './duvarOgeleri';
import type { SahneDonanimi } from './sahneDonanimi';
import { zeminRengi } from './zemin';
import { metinGenisligi, metinPikselleri } from '../yazi';
import { kare } from './cizim';

type Ctx = CanvasRenderingContext2D;

// Top, lit top, front and dark front of each kind.
export const ALAN_RENKLERI: Readonly<Record<Alan['tur'], readonly [string, string, string, string]>> = {
  sahne: ['#6e4527', '#80532f', '#2e1c10', '#1f130a'], barTezgahi: ['#8a5d3a', '#b07a4a', '#3e2616', '#2a190d'],
  teknikMasa: ['#2e2e36', '#3c3c46', '#1b1b21', '#121216'], biletNoktasi: ['#8f6c38', '#a8824a', '#5a1e22', '#3e1418'],
  tribun: ['#3c3b40', '#55545a', '#2a292e', '#1c1b1f'], koltukSirasi: ['#3c3b40', '#55545a', '#2a292e', '#1c1b1f'],
  balkon: ['#5a1820', '#7a2a2e', '#d8c8a8', '#a8946c'], merdiven: ['#4a4448', '#6a6268', '#2a2428', '#1c181a'],
  dansPisti: ['#18181e', '#2a2a34', '#121216', '#0a0a0e'], platform: ['#1e1e24', '#34343e', '#141418', '#0c0c10'],
  deniz: ['#0e2240', '#2a3a66', '#0a1a30', '#06101e'], yol: ['#26262b', '#8a8a90', '#1a1a1e', '#111114'],
};

export const KOLTUK_RENKLERI = {
  kirmizi: ['#c2404a', '#9a2430', '#6e1520', '#420a12'], mavi: ['#4a7ac8', '#2a529a', '#1a356e', '#0e1e42'],
  siyah: ['#4a4a54', '#2e2e36', '#1e1e24', '#101014'], yesil: ['#4a9a6a', '#2a7048', '#1a4a30', '#0e2a1a'],
} as const;

export const alanBoyu = (a: Alan) => Math.round(24 * a.yukseklik);

// The bordered carpet of a wooden stage of at least 6 x 3 tiles, in tiles.
export function sahneHalisi(a: Alan): { x: number; y: number; w: number; h: number } | null {
  if (a.tur !== 'sahne' || a.kaplama === 'siyah' || a.w < 6 || a.h < 3) return null;
  return { x: a.x + 1.6, y: a.y + 0.8, w: a.w - 3.2, h: a.h - 0.8 - 0.55 };
}

// What the last row shows below the top: nothing (sea, road), only an edge line (a dance
// floor on the ground) or a front face.
export function onYuzu(a: Alan): 'yok' | 'kenar' | 'yuz' {
  if (a.tur === 'deniz' || a.tur === 'yol') return 'yok';
  if (a.tur === 'dansPisti' && alanBoyu(a) === 0) return 'kenar';
  return 'yuz';
}

const SAHNE_TAHTA = ['#6e4527', '#76492a', '#664023', '#7a4e2d', '#6a4225'];
const SIYAH_TAHTA = ['#2a2a30', '#2e2e35', '#26262c', '#303038'];
const BAR_UST = ['#7a4e2d', '#845530', '#70462a', '#8a5a32'];

function tahta(x: number, y: number, renkler: readonly string[], derz: string): string {
  const l = Math.floor(y / 6);
  const kx = x + mod(53 * l, 64);
  if (mod(y, 6) === 5 || mod(kx, 64) === 0) return derz;
  return sec(renkler, kareHash(Math.floor(kx / 64), l));
}

// The top surface colour of an area at world pixel (x, y); y is already lifted by the height.
export function alanUstRengi(a: Alan, x: number, y: number): string {
  const [ust] = ALAN_RENKLERI[a.tur];
  switch (a.tur) {
    case 'sahne': {
      if (a.kaplama === 'siyah') {
        const bx = mod(x, 96);
        const by = mod(y, 96);
        if (kareHash(Math.floor(x / 96), Math.floor(y / 96)) < 0.35 && ((Math.abs(bx - 48) < 5 && Math.abs(by - 48) < 1) || (Math.abs(by - 48) < 5 && Math.abs(bx - 48) < 1))) return '#e8c02a';
        return tahta(x, y, SIYAH_TAHTA, '#111114');
      }
      const h = sahneHalisi(a);
      if (h) {
        const r = haliRengi('iran', x - h.x * 32, y - alanBoyu(a) - h.y * 24, h.w * 32, h.h * 24, HALI_TAKIMLARI.kirmizi);
        if (r && r.length === 7) return r;
      }
      return tahta(x, y, SAHNE_TAHTA, '#2e1b0e');
    }
    case 'barTezgahi': return mod(y, 24) < 2 ? '#b07a4a' : tahta(x, y * 3, BAR_UST, '#6a4226');
    case 'tribun': case 'koltukSirasi': return a.kaplama ? zeminRengi(a.kaplama, x, y) : kareHash(x, y) < 0.15 ? '#34333a' : ust;
    case 'balkon': return zeminRengi('hali', x, y);
    case 'platform': return tahta(x, y, SIYAH_TAHTA, '#111114');
    default: return kareHash(x, y) < 0.05 ? karis(ust, '#000000', 0.2) : ust;
  }
}

function ustYuzey(ctx: Ctx, a: Alan, satir: number, y0: number): void {
  const x0 = Math.round(a.x * 32);
  const w = Math.round(a.w * 32);
  const d = new ImageData(w, 24);
  const h = alanBoyu(a);
  for (let y = 0; y < 24; y++)
    for (let x = 0; x < w; x++) d.data.set([...hexRgb(alanUstRengi(a, x0 + x, satir * 24 + y + h)), 255], (y * w + x) * 4);
  const ara = document.createElement('canvas');
  ara.width = w;
  ara.height = 24;
  ara.getContext('2d')!.putImageData(d, 0, 0);
  ctx.drawImage(ara, x0, y0);
}

function ayrintilar(ctx: Ctx, a: Alan, satir: number, y0: number): void {
  const x0 = a.x * 32;
  const w = a.w * 32;
  if (a.tur === 'barTezgahi' && satir === a.y) {
    for (let x = x0 + 40; x < x0 + w - 20; x += 128)
      ['#c8343a', '#ffd24a', '#2f6fb0', '#34d399'].forEach((c, i) => {
        kare(ctx, x + i * 5, y0 + 2, 2, 8, '#b9bdc7');
        kare(ctx, x + i * 5, y0, 2, 3, c);
      });
    if (w >= 96) {
      kare(ctx, x0 + w - 22, y0 + 2, 16, 10, '#2c2b31');
      kare(ctx, x0 + w - 20, y0 + 3, 12, 4, '#34d399');
    }
    for (let x = x0 + 8; x < x0 + w - 24; x += 12) {
      if (mod(x - x0 - 40, 128) < 24) continue;
      const h = kareHash(x, satir);
      if (h < 0.3) kare(ctx, x, y0 + 6, 3, 5, '#d8e8f0aa');
      else if (h < 0.45) kare(ctx, x, y0 + 2, 3, 9, '#2f5a3a');
    }
  }
  if (a.tur === 'teknikMasa' && satir === a.y) {
    const cx = x0 + w / 2;
    kare(ctx, cx - 24, y0 + 8, 48, 12, '#1b1b21');
    for (let i = 0; i < 10; i++) kare(ctx, cx - 22 + i * 4.5, y0 + 10 + (i * 3) % 7, 2, 3, '#e8e8f0');
    kare(ctx, cx - 10, y0 - 12, 20, 14, '#111114');
    kare(ctx, cx - 9, y0 - 11, 18, 10, '#0e1a2c');
  }
  if (a.tur === 'koltukSirasi') {
    const r = KOLTUK_RENKLERI[a.renk ?? 'kirmizi'];
    const yon = a.yon ?? 'arka';
    if (yon === 'arka' || yon === 'on') {
      for (let x = x0 + 2; x + 16 <= x0 + w; x += 20) {
        kare(ctx, x + 1, y0 + 4, 14, 14, r[yon === 'arka' ? 1 : 2]);
        kare(ctx, x + 1, y0 + 4, 14, 2, r[0]);
        kare(ctx, x, y0 + 10, 2, 10, r[3]);
        kare(ctx, x + 14, y0 + 10, 2, 10, r[3]);
        if (yon === 'arka') kare(ctx, x + 6, y0 + 7, 4, 2, '#d4a03e');
        else kare(ctx, x + 2, y0 + 14, 12, 4, r[0]);
      }
    } else {
      for (let k = 0; k < 2; k++) {
        const x = x0 + w / 2 - 6;
        const y = y0 + 2 + k * 12;
        kare(ctx, x, y + 4, 12, 5, r[1]);
        kare(ctx, yon === 'sag' ? x : x + 9, y, 3, 9, r[2]);
      }
    }
  }
}

function onYuz(ctx: Ctx, a: Alan, altY: number): void {
  const x0 = a.x * 32;
  const w = a.w * 32;
  const h = alanBoyu(a);
  const [, acik, on, koyu] = ALAN_RENKLERI[a.tur];
  const tur = onYuzu(a);
  if (tur === 'yok') return;
  if (tur === 'kenar') return kare(ctx, x0, altY - 1, w, 1, '#9a9aa6');
  if (h <= 0) return;
  const y = altY - h;
  kare(ctx, x0 + 2, altY, w, 9, 'rgba(0,0,0,0.3)');
  kare(ctx, x0, y, w, h, on);
  kare(ctx, x0, y, w, 1, acik);
  const aralik = a.tur === 'sahne' ? 12 : a.tur === 'barTezgahi' ? 16 : 10;
  if (a.tur !== 'balkon' && a.tur !== 'tribun') for (let x = x0 + aralik; x < x0 + w; x += aralik) kare(ctx, x, y + 1, 1, h - 1, koyu);
  if (a.tur === 'sahne') {
    for (let yy = y + 4; yy < altY; yy += 5) kare(ctx, x0, yy, w, 1, koyu);
    if (h <= 14) {
      const cx = x0 + w / 2;
      kare(ctx, cx - 12, altY - Math.round(h / 2), 24, Math.round(h / 2), acik);
      kare(ctx, cx - 12, altY + 1, 24, 4, on);
    }
  } else if (a.tur === 'platform') {
    kare(ctx, x0, y, w, 1, '#b84aff');
    for (let x = x0 + 8; x < x0 + w - 8; x += 24) kare(ctx, x, y + Math.floor(h / 2), 8, 1, koyu);
  } else if (a.tur === 'tribun' || a.tur === 'koltukSirasi') {
    kare(ctx, x0, y, w, 2, '#d9b23a');
    for (let x = x0; x < x0 + w; x += 8) kare(ctx, x, y, 3, 2, koyu);
  } else if (a.tur === 'balkon') {
    kare(ctx, x0, y, w, 2, '#c9933c');
    kare(ctx, x0, altY - 2, w, 2, '#c9933c');
    for (let x = x0 + 32; x < x0 + w; x += 32) kare(ctx, x, y + 2, 1, h - 4, koyu);
  } else if (a.tur === 'barTezgahi') {
    kare(ctx, x0, altY - 4, w, 2, '#c9a24a');
  } else if (a.tur === 'teknikMasa') {
    for (let x = x0 + 4; x < x0 + w - 4; x += 6) kare(ctx, x, y + 3, 2, 2, kareHash(x, 1) < 0.7 ? '#34d399' : '#ff5a4a');
  } else if (a.tur === 'biletNoktasi') {
    const yazi = 'BİLET';
    const tx = Math.round(x0 + w / 2 - metinGenisligi(yazi) / 2);
    ctx.fillStyle = '#ffd27a';
    for (const [px, py] of metinPikselleri(yazi)) ctx.fillRect(tx + px, y + 3 + py, 1, 1);
  }
}

function merdivenSatiri(ctx: Ctx, a: Alan, satir: number, y0: number): void {
  const x0 = a.x * 32;
  const w = a.w * 32;
  const [ust, acik, on, koyu] = ALAN_RENKLERI.merdiven;
  const yukari = a.yukari ?? 'kuzey';
  if (yukari === 'dogu' || yukari === 'bati') {
    const taban = a.taban ?? 0;
    for (let x = 0; x < w; x += 16) {
      const f = yukari === 'dogu' ? (x + 8) / w : (w - x - 8) / w;
      const h = Math.round(24 * (taban + (a.yukseklik - taban) * f));
      const y = y0 + alanBoyu(a) - h;
      kare(ctx, x0 + x, y, 16, 24, ust);
      kare(ctx, x0 + x, y, 16, 1, acik);
      kare(ctx, x0 + x, y + 8, 16, 8, '#6a1a22');
      kare(ctx, x0 + x + (yukari === 'dogu' ? 0 : 15), y, 1, 24, koyu);
    }
    return;
  }
  for (let k = 0; k < 2; k++) {
    const y = y0 + k * 12;
    kare(ctx, x0, y, w, 12, ust);
    kare(ctx, x0, y, w, 1, acik);
    kare(ctx, x0, y + 9, w, 3, on);
    kare(ctx, x0 + w / 2 - 8, y, 16, 12, '#6a1a22');
    kare(ctx, x0 + 3, y, 2, 12, '#c9933c');
    kare(ctx, x0 + w - 5, y, 2, 12, '#c9933c');
  }
  if (satir === a.y + a.h - 1) kare(ctx, x0, y0 + 24, w, alanBoyu(a), koyu);
}

// One plan row of an area, with the stage's cables and set lists that fall in it.
export function alanSatiriCiz(ctx: Ctx, a: Alan, satir: number, donanim?: SahneDonanimi, T = 0): void {
  const h = alanBoyu(a);
  const y0 = 24 * satir - h;
  const sonSatir = satir === a.y + a.h - 1;
  if (a.tur === 'deniz') return denizSatiri(ctx, a, satir, y0, T, sonSatir);
  if (a.tur === 'yol') return yolSatiri(ctx, a, satir, y0, T);
  if (a.tur === 'merdiven') return merdivenSatiri(ctx, a, satir, y0);
  if (a.tur === 'dansPisti') dansPistiSatiri(ctx, a, satir, y0, T);
  else ustYuzey(ctx, a, satir, y0);
  ayrintilar(ctx, a, satir, y0);
  if (satir === a.y && a.tur !== 'koltukSirasi') kare(ctx, a.x * 32, y0, a.w * 32, 1, ALAN_RENKLERI[a.tur][1]);
  if (a.basamakKenari) {
    const x = a.basamakKenari === 'dogu' ? (a.x + a.w) * 32 - 4 : a.x * 32;
    kare(ctx, x, y0, 4, 24, '#1c1b1f');
    kare(ctx, a.basamakKenari === 'dogu' ? x : x + 3, y0 + (mod(satir, 2) ? 0 : 2), 1, mod(satir, 2) ? 24 : 20, '#d9b23a');
  }
  if (h >= 24 && (a.tur === 'balkon' || a.tur === 'platform' || a.tur === 'sahne')) {
    kare(ctx, a.x * 32, y0, 1, 24, 'rgba(0,0,0,0.35)');
    kare(ctx, (a.x + a.w) * 32 - 1, y0, 1, 24, 'rgba(0,0,0,0.35)');
    kare(ctx, (a.x + a.w) * 32, y0 + h, 14, 24, 'rgba(0,0,0,0.2)');
  }
  if (donanim) {
    for (const [x, y] of donanim.kablo) if (y >= y0 && y < y0 + 24) kare(ctx, x, y, 1, 1, mod(x + y, 7) ? '#121010' : '#3e3530');
    for (const k of donanim.kagit)
      if (k.y >= y0 && k.y < y0 + 24) {
        kare(ctx, k.x, k.y, 6, 4, '#e6dfcc');
        kare(ctx, k.x + 1, k.y + 1, 4, 1, '#6e6a66');
        kare(ctx, k.x + 1, k.y + 2, 3, 1, '#6e6a66');
      }
  }
  if (sonSatir) onYuz(ctx, a, 24 * (satir + 1));
}

// Railings: balconies gold balusters, tribunes a glass panel; east and west sides per row.
export function korkulukCiz(ctx: Ctx, a: Alan, yan: Yon4, satir?: number): void {
  const h = alanBoyu(a);
  const x0 = a.x * 32;
  const w = a.w * 32;
  if (yan === 'guney' || yan === 'kuzey') {
    const y = (yan === 'guney' ? (a.y + a.h) * 24 : a.y * 24) - h;
    if (a.tur === 'balkon') {
      kare(ctx, x0, y - 14, w, 3, '#b08a3a');
      for (let x = x0 + 2; x < x0 + w - 2; x += 4) kare(ctx, x, y - 11, 1, 11, '#c9933c');
      kare(ctx, x0, y - 16, 3, 16, '#b08a3a');
      kare(ctx, x0 + w - 3, y - 16, 3, 16, '#b08a3a');
    } else {
      kare(ctx, x0, y - 16, w, 14, 'rgba(160,200,230,0.18)');
      for (let x = x0; x <= x0 + w - 2; x += 48) kare(ctx, x, y - 18, 2, 18, '#c8ccd6');
    }
    return;
  }
  const r = satir ?? a.y;
  const x = yan === 'dogu' ? x0 + w - 2 : x0;
  const y = 24 * r - h;
  kare(ctx, x, y - 14, 2, 24, '#b08a3a');
  for (let yy = y - 12; yy < y + 10; yy += 6) kare(ctx, x - 1, yy, 4, 1, '#c9933c');
}

const isik = (l: IsikNoktasi[], x: number, y: number, r: number, renk: string, guc: number) => l.push({ x, y, r, renk, guc });

export function alanIsiklari(a: Alan, isiklar: IsikNoktasi[], parlaklar: Parlak[]): void {
  const h = alanBoyu(a);
  const x0 = a.x * 32;
  const w = a.w * 32;
  const on = (a.y + a.h) * 24 - h;
  switch (a.tur) {
    case 'sahne':
      for (let x = 0; x < w; x += 3) parlaklar.push({ x: x0 + x, y: on, renk: (x / 3) % 4 === 3 ? '#ffe2a0' : '#ffb84a' });
      isik(isiklar, x0 + w / 2, on, 0.35 * w, '#ff9a4a', 0.3);
      break;
    case 'platform':
      for (let x = 0; x < w; x += 2) parlaklar.push({ x: x0 + x, y: on, renk: (x / 2) % 3 === 2 ? '#e0b0ff' : '#b84aff' });
      isik(isiklar, x0 + w / 2, on, Math.max(40, 0.4 * w), '#a050ff', 0.35);
      break;
    case 'balkon':
      for (let x = 24; x < w; x += 64) isik(isiklar, x0 + x, on - 16, 40, '#ffc070', 0.6);
      break;
    case 'merdiven':
      for (let r = a.y; r < a.y + a.h; r++)
        for (const x of [x0 + 1, x0 + w - 2]) parlaklar.push({ x, y: r * 24 + 20 - h, renk: '#7ab8ff' });
      break;
    case 'teknikMasa': {
      const cx = x0 + w / 2;
      const y = a.y * 24 - h;
      for (let i = 0; i < 14; i++) parlaklar.push({ x: cx - 7 + i, y: y - 7 + Math.round(Math.sin(i * 0.9) * 2), renk: i % 2 ? '#7ab8ff' : '#3a78c8' });
      ['#34d399', '#34d399', '#ffd24a', '#ff5a4a'].forEach((renk, i) => parlaklar.push({ x: cx + 14 + i, y: y + 4, renk }));
      isik(isiklar, cx, y - 6, 34, '#7ab8ff', 0.55);
      break;
    }
    case 'biletNoktasi': {
      const tx = Math.round(x0 + w / 2 - metinGenisligi('BİLET') / 2);
      for (const [px, py] of metinPikselleri('BİLET')) parlaklar.push({ x: tx + px, y: on + 3 + py, renk: '#ffd27a' });
      isik(isiklar, x0 + w / 2, on + 6, 30, '#ffc060', 0.5);
      break;
    }
    case 'barTezgahi': {
      const y = a.y * 24 - h;
      isik(isiklar, x0 + w / 2, y, 0.6 * w, '#ffb060', 0.4);
      isik(isiklar, x0, y - 20, 40, '#ffc070', 0.7);
      isik(isiklar, x0 + w, y - 20, 40, '#ffc070', 0.7);
      for (let x = 35; x < w; x += 70) isik(isiklar, x0 + x, y, 36, '#ffc070', 0.45);
      break;
    }
    case 'dansPisti':
      break;
  }
}

// The dance floor's lights: one per 2 x 2 tiles in the tile colour, added by the lighting pass.
export function dansPistiIsiklari(a: Alan, T: number): IsikNoktasi[] {
  const out: IsikNoktasi[] = [];
  for (let ty = 0; ty < a.h * 2; ty += 2)
    for (let tx = 0; tx < a.w * 2; tx += 2)
      out.push({ x: a.x * 32 + tx * 16 + 16, y: a.y * 24 + ty * 12 + 12 - alanBoyu(a), r: 28, renk: dansPistiKaresi(tx, ty, T).renk, guc: 0.35 });
  return out;
}
