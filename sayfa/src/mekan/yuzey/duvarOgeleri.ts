// The wall items: each is painted over the wall strip and reports its light points, glowing
// pixels, neon tubes and the stretch of wall it takes (which keeps sconces away).
import type { Bolum, DuvarOgesi } from '../model';
import type { IsikNoktasi } from '../tur';
import { metinGenisligi, metinPikselleri } from '../yazi';
import { asiliOgeMetni, asiliOgeTuvali, resmiSigdir } from '../hediye/kart';
import { kare as cizimKaresi } from './cizim';
import { kareHash, sec } from './hash';
import { neonHarfleri, neonRengi, tupHarfiMi, type NeonRengi, type Tup } from './neon';

export const KARO_EN = 32;

export type { IsikNoktasi };
export interface Parlak {
  x: number;
  y: number;
  renk: string;
}
export interface NeonKaydi {
  x: number;
  y: number;
  renk: NeonRengi;
  tupler: Tup[];
}

// Drawn whatever lies north of their column.
export const HER_ZAMAN_CIZILENLER: ReadonlySet<string> = new Set(['cikis', 'kapi', 'dart', 'pencere', 'lineArray', 'ampulZinciri', 'boyaYazi']);

export const duvarOgesiCizilirMi = (oge: DuvarOgesi, duvarVarMi: (sutun: number) => boolean): boolean =>
  HER_ZAMAN_CIZILENLER.has(oge.tur) || duvarVarMi(Math.floor(oge.x + (oge.w ?? 0) / 2));

interface Tuval {
  ctx: CanvasRenderingContext2D;
  ust: number;
  alt: number;
  isiklar: IsikNoktasi[];
  parlaklar: Parlak[];
  neonlar: NeonKaydi[];
}

const kare = (t: Tuval, x: number, y: number, w: number, h: number, renk: string) => cizimKaresi(t.ctx, x, y, w, h, renk);
const yaz = (t: Tuval, metin: string, x: number, y: number, renk: string, olcek = 1, parlak = false) => {
  for (const [px, py] of metinPikselleri(metin)) {
    kare(t, x + px * olcek, y + py * olcek, olcek, olcek, renk);
    if (parlak) t.parlaklar.push({ x: Math.round(x + px * olcek), y: Math.round(y + py * olcek), renk });
  }
};
const isik = (t: Tuval, x: number, y: number, r: number, renk: string, guc: number) => t.isiklar.push({ x, y, r, renk, guc });

function tupCiz(t: Tuval, x: number, y: number, tupler: Tup[], renk: NeonRengi): void {
  const { ctx } = t;
  ctx.save();
  ctx.lineCap = 'round';
  for (const [w, c] of [[4, renk.tup], [2, renk.cekirdek]] as const) {
    ctx.strokeStyle = c;
    ctx.lineWidth = w;
    ctx.beginPath();
    for (const [x0, y0, x1, y1] of tupler) {
      ctx.moveTo(x + x0, y + y0);
      ctx.lineTo(x + x1 + (x0 === x1 && y0 === y1 ? 0.01 : 0), y + y1);
    }
    ctx.stroke();
  }
  ctx.restore();
  t.neonlar.push({ x, y, renk, tupler });
}

const PERDE = ['#5a0f16', '#6e141c', '#821a22', '#96222a', '#a82a30'];
function perde(t: Tuval, x0: number, x1: number): void {
  const h = t.alt - t.ust;
  for (let x = Math.round(x0); x < x1; x++) {
    const k = Math.floor((Math.sin(((x - x0) / 10.5) * Math.PI) * 0.5 + 0.5) * 4.99);
    kare(t, x, t.ust + 6, 1, h - 9, PERDE[k]);
    kare(t, x, t.alt - 3, 1, 3, '#3a080c');
  }
  kare(t, x0, t.ust + 3, x1 - x0, 3, '#c9a24a');
  for (let x = Math.round(x0); x < x1; x++) {
    const s = (x - x0) % 24;
    const boy = 12 + Math.round(Math.sin((s / 24) * Math.PI) * 6);
    kare(t, x, t.ust + 6, 1, boy, PERDE[2 + (s < 2 ? 0 : 1)]);
    kare(t, x, t.ust + 6 + boy, 1, 2, x % 2 ? '#ffd24a' : '#c9933c');
  }
  isik(t, (x0 + x1) / 2, t.alt - 0.4 * h, 0.55 * (x1 - x0), '#ff9a5a', 0.35);
}

function neonLogo(t: Tuval, cx: number): void {
  const r = neonRengi('turuncu');
  const w1 = metinGenisligi('QUVANA') * 4;
  tupCiz(t, cx - w1 / 2, t.ust + 30, neonHarfleri('QUVANA', 4), r);
  const w2 = (metinGenisligi('SAHNE ODASI') + 2) * 2;
  tupCiz(t, cx - w2 / 2, t.ust + 62, neonHarfleri('SAHNE ODASI', 2, true), r);
  isik(t, cx, t.ust + 45, 130, '#ff8a3a', 0.75);
}

function neon(t: Tuval, cx: number, oge: DuvarOgesi): [number, number] {
  const satirlar = oge.satirlar?.length ? oge.satirlar : [''];
  const r = neonRengi(oge.renk);
  let yari: number;
  if (tupHarfiMi(satirlar)) {
    yari = (metinGenisligi(satirlar[0]) * 3) / 2;
    tupCiz(t, cx - yari, t.ust + 22, neonHarfleri(satirlar[0], 3), r);
  } else {
    yari = Math.max(...satirlar.map(metinGenisligi)) / 2;
    satirlar.forEach((s, i) => yaz(t, s, Math.round(cx - metinGenisligi(s) / 2), t.ust + 22 + 10 * i, r.cekirdek, 1, true));
  }
  isik(t, cx, t.ust + 30, 48, r.parilti, 0.35);
  return [cx - yari, cx + yari];
}

function asili(t: Tuval, x0: number, x1: number, oge: DuvarOgesi): void {
  const asiliOge = asiliOgeMetni(oge.oge);
  const fx0 = x0 + 4;
  const fw = x1 - x0 - 8;
  const icW = fw - 6;
  const h = asiliOge?.k === 's' ? 0.75 * icW + 8 : Math.min(t.alt - t.ust - 40, 1.15 * fw);
  const y = t.ust + 22;
  kare(t, fx0, y, fw, h, '#c9a24a');
  kare(t, fx0 + 1, y + 1, fw - 2, h - 2, '#7a5a22');
  kare(t, fx0 + 3, y + 3, fw - 6, h - 6, '#1a1418');
  if (asiliOge) resmiSigdir(t.ctx, asiliOgeTuvali(asiliOge), fx0 + 3, y + 3, fw - 6, h - 6);
  isik(t, (x0 + x1) / 2, y + h / 2, 0.9 * (x1 - x0), '#ffe2b0', 0.35);
}

const POSTER = [['#c8343a', '#ffd24a'], ['#2f6fb0', '#f2efe6'], ['#34d399', '#1a1a1e'], ['#8a4fd8', '#ff6a9a']];
function poster(t: Tuval, cx: number, v: number): void {
  const [a, b] = POSTER[((v % 4) + 4) % 4];
  const x = cx - 9;
  const y = t.ust + 30;
  kare(t, x, y, 18, 24, '#e6dfcc');
  kare(t, x + 1, y + 1, 16, 16, a);
  kare(t, x + 5, y + 5, 8, 8, b);
  kare(t, x + 2, y + 19, 14, 1, '#2e2a26');
  kare(t, x + 4, y + 21, 10, 1, '#6e6a66');
}

function plaklar(t: Tuval, cx: number): void {
  for (let i = 0; i < 3; i++) {
    const x = cx - 33 + i * 23;
    const y = t.ust + 32;
    kare(t, x, y, 20, 24, '#1a1418');
    kare(t, x + 1, y + 1, 18, 22, '#2e2a2e');
    t.ctx.fillStyle = '#d4a03e';
    t.ctx.beginPath();
    t.ctx.arc(x + 10, y + 10, 7, 0, Math.PI * 2);
    t.ctx.fill();
    kare(t, x + 9, y + 9, 2, 2, '#6a4a1a');
    kare(t, x + 4, y + 19, 12, 2, '#e6dfcc');
  }
}

function dart(t: Tuval, cx: number): void {
  const cy = t.ust + 44;
  for (const [r, c] of [[13, '#1a1a1e'], [11, '#2f5a3a'], [8, '#e6dfcc'], [5, '#c8343a'], [2, '#34d399']] as const) {
    t.ctx.fillStyle = c;
    t.ctx.beginPath();
    t.ctx.arc(cx, cy, r, 0, Math.PI * 2);
    t.ctx.fill();
  }
  for (const [dx, dy] of [[3, -4], [-5, 2]]) {
    kare(t, cx + dx, cy + dy, 1, 1, '#b9bdc7');
    kare(t, cx + dx + 1, cy + dy - 1, 3, 1, '#ffd24a');
  }
}

function kapi(t: Tuval, cx: number, yazi?: string): void {
  const x = cx - 13;
  const y = t.alt - 46;
  kare(t, x - 2, y - 2, 30, 48, '#2c1b0f');
  kare(t, x, y, 26, 46, '#6e4628');
  kare(t, x + 3, y + 4, 20, 16, '#5a3a22');
  kare(t, x + 3, y + 24, 20, 18, '#5a3a22');
  kare(t, x + 20, y + 22, 3, 2, '#d4a03e');
  if (yazi) {
    const w = metinGenisligi(yazi) + 4;
    kare(t, cx - w / 2, y + 7, w, 11, '#d4a03e');
    yaz(t, yazi, Math.round(cx - w / 2) + 2, y + 9, '#2a1a00');
  }
}

function cikis(t: Tuval, cx: number): void {
  const x = cx - 14;
  const y = t.ust + 12;
  kare(t, x, y, 28, 11, '#1a6a3a');
  kare(t, x + 1, y + 1, 26, 9, '#0e4a26');
  yaz(t, 'ÇIKIŞ', Math.round(cx - metinGenisligi('ÇIKIŞ') / 2), y + 1, '#7affb0', 1, true);
  isik(t, cx, y + 5, 34, '#5aff9a', 0.5);
}

function pencere(t: Tuval, x0: number, x1: number): void {
  const y = t.ust + 24;
  const h = 52;
  const w = x1 - x0;
  kare(t, x0, y, w, h, '#3a2a1c');
  kare(t, x0 + 3, y + 3, w - 6, h - 6, '#0f1530');
  for (let i = 0; i < w / 4; i++) {
    const sx = x0 + 4 + Math.floor(kareHash(i, 3) * (w - 8));
    const sy = y + 4 + Math.floor(kareHash(i, 9) * 20);
    kare(t, sx, sy, 1, 1, '#e8ecff');
  }
  kare(t, x1 - 14, y + 7, 5, 5, '#f0f0dc');
  for (let x = x0 + 3; x < x1 - 3; x += 6) {
    const bh = 10 + Math.floor(kareHash(x, 5) * 16);
    kare(t, x, y + h - 3 - bh, 6, bh, '#141a2c');
    for (let wy = y + h - bh; wy < y + h - 5; wy += 4) if (kareHash(x, wy) < 0.4) kare(t, x + 2, wy, 2, 2, '#ffd27a');
  }
  kare(t, (x0 + x1) / 2 - 1, y + 3, 2, h - 6, '#3a2a1c');
  kare(t, x0 + 3, y + h / 2 - 1, w - 6, 2, '#3a2a1c');
  isik(t, (x0 + x1) / 2, y + h / 2, 0.7 * w, '#6a8aff', 0.25);
}

const SISE = ['#2f5a3a', '#6e4628', '#8a4fd8', '#c9a46a', '#2f6fb0', '#c8343a', '#e6dfcc'];
function raf(t: Tuval, x0: number, x1: number): void {
  for (let r = 0; r < 3; r++) {
    const y = t.ust + 38 + r * 22;
    for (let x = Math.round(x0) + 3; x < x1 - 6; x += 6) {
      const h = 8 + Math.floor(kareHash(x, r) * 8);
      const c = sec(SISE, kareHash(x + 3, r * 7));
      kare(t, x, y - h, 4, h, c);
      kare(t, x + 1, y - h - 3, 2, 3, c);
      kare(t, x, y - h + 2, 1, h - 3, '#ffffff33');
    }
    kare(t, x0, y, x1 - x0, 3, '#6e4628');
    kare(t, x0, y + 3, x1 - x0, 1, '#ffcf7a');
    for (let x = Math.round(x0) + 2; x < x1; x += 4) t.parlaklar.push({ x, y: y + 3, renk: '#ffcf7a' });
  }
  isik(t, (x0 + x1) / 2, t.ust + 60, 0.6 * (x1 - x0), '#ffb860', 0.45);
}

function sarmasik(t: Tuval, x0: number, x1: number): void {
  for (let x = Math.round(x0); x < x1; x += 3) {
    const boy = 6 + Math.floor(kareHash(x, 11) * 28);
    for (let y = 0; y < boy; y++) {
      const sx = x + Math.round(Math.sin(y * 0.5 + x) * 1);
      kare(t, sx, t.ust + y, 1, 1, '#33652b');
      if (y % 4 === 2) kare(t, sx + 1, t.ust + y, 2, 2, y % 8 ? '#4c8a37' : '#5d9e41');
    }
  }
}

function rafBitki(t: Tuval, x0: number, x1: number): void {
  const y = t.ust + 46;
  kare(t, x0, y, x1 - x0, 3, '#6e4628');
  const saksilar = Math.max(1, Math.floor((x1 - x0) / 22));
  for (let i = 0; i < saksilar; i++) {
    const cx = x0 + ((i + 0.5) * (x1 - x0)) / saksilar;
    if (saksilar > 2 && i === Math.floor(saksilar / 2)) {
      kare(t, cx - 3, y - 10, 6, 10, '#2c2b31');
      kare(t, cx - 2, y - 8, 4, 6, '#ffc070');
      t.parlaklar.push({ x: Math.round(cx), y: y - 5, renk: '#ffc070' });
      isik(t, cx, y - 5, 34, '#ffc070', 0.65);
      continue;
    }
    kare(t, cx - 4, y - 7, 8, 7, '#a9552f');
    for (let s = -1; s <= 1; s++) for (let d = 0; d < 10 + Math.floor(kareHash(i, s + 5) * 10); d++) kare(t, cx + s * 3 + Math.round(Math.sin(d * 0.6)), y + d, 1 + (d % 3 === 0 ? 1 : 0), 1, d % 2 ? '#3a7230' : '#5d9e41');
    kare(t, cx - 5, y - 11, 10, 4, '#4c8a37');
  }
}

const CERCEVELER: [number, number][] = [[14, 18], [12, 14], [18, 14], [12, 16], [16, 20], [10, 12]];
const RESIM = ['#2f6fb0', '#c9a46a', '#2f5a3a', '#8a2a2e', '#5a7a9a'];
function galeri(t: Tuval, x0: number, x1: number, v: number): void {
  let n = Math.max(0, v);
  for (let r = 0; r < 2; r++) {
    let x = x0 + 4;
    const y = t.ust + 26 + r * 26;
    while (true) {
      const [w, h] = CERCEVELER[n % CERCEVELER.length];
      if (x + w > x1 - 2) break;
      kare(t, x, y, w, h, n % 3 === 0 ? '#d4a03e' : '#2c1b0f');
      kare(t, x + 2, y + 2, w - 4, h - 4, RESIM[n % 5]);
      kare(t, x + 2, y + h - 5, w - 4, 3, '#1a1a1e66');
      kare(t, x + w / 2 - 1, y + 4, 3, 3, '#f2efe6');
      x += w + 4;
      n++;
    }
  }
  kare(t, (x0 + x1) / 2 - 6, t.ust + 20, 12, 3, '#2c2b31');
  isik(t, (x0 + x1) / 2, t.ust + 40, 0.75 * (x1 - x0), '#ffc070', 0.45);
}

function ekran(t: Tuval, x0: number, x1: number, oge: DuvarOgesi): void {
  const y = t.ust + (oge.y ?? 30);
  const h = oge.boy ?? 48;
  kare(t, x0 + 6, y - 4, 3, 4, '#2c2b31');
  kare(t, x1 - 9, y - 4, 3, 4, '#2c2b31');
  kare(t, x0, y, x1 - x0, h, '#111114');
  kare(t, x0 + 2, y + 2, x1 - x0 - 4, h - 4, '#0e1a2c');
  isik(t, (x0 + x1) / 2, y + h / 2, 0.8 * Math.max(x1 - x0, h), '#d0dcff', 1);
}

function lineArray(t: Tuval, cx: number): void {
  for (let i = 0; i < 10; i++) {
    const dx = Math.round((i / 9) ** 2 * 6);
    const y = t.ust + 4 + i * 8;
    kare(t, cx - 16 + dx, y, 32, 7, '#1b1b21');
    kare(t, cx - 15 + dx, y + 1, 30, 5, '#2c2b31');
    for (let g = 0; g < 5; g++) kare(t, cx - 13 + dx + g * 6, y + 2, 4, 3, '#111114');
  }
}

function ampulZinciri(t: Tuval, x0: number, x1: number): void {
  const y0 = t.ust + 14;
  for (let x = Math.round(x0); x < x1; x++) kare(t, x, y0 + Math.sin(((x - x0) / (x1 - x0)) * Math.PI) * 18, 1, 1, '#1a1a1e');
  for (let x = x0 + 7; x < x1; x += 14) {
    const y = y0 + Math.sin(((x - x0) / (x1 - x0)) * Math.PI) * 18 + 2;
    kare(t, x - 1, y, 3, 4, '#ffc070');
    kare(t, x, y + 1, 1, 2, '#fff6d8');
    t.parlaklar.push({ x: Math.round(x), y: Math.round(y + 1), renk: '#ffc070' });
    isik(t, x, y + 2, 26, '#ffc070', 0.45);
  }
}

function boyaYazi(t: Tuval, cx: number, oge: DuvarOgesi): number {
  const satirlar = oge.satirlar ?? [];
  satirlar.forEach((s, i) => yaz(t, s, Math.round(cx - metinGenisligi(s)), t.ust + 30 + 18 * i, oge.renk ?? '#e6dfcc', 2));
  return Math.max(0, ...satirlar.map(metinGenisligi));
}

// Draws one item (unless its column shows no wall) and adds what it lights and takes.
export function duvarOgesiCiz(
  ctx: CanvasRenderingContext2D, _bolum: Bolum, oge: DuvarOgesi, ust: number, alt: number, duvarVarMi: (sutun: number) => boolean,
  isiklar: IsikNoktasi[], parlaklar: Parlak[], neonlar: NeonKaydi[], dolular: [number, number][],
): void {
  if (!duvarOgesiCizilirMi(oge, duvarVarMi)) return;
  const t: Tuval = { ctx, ust, alt, isiklar, parlaklar, neonlar };
  const x0 = oge.x * KARO_EN;
  const x1 = (oge.x + (oge.w ?? 1)) * KARO_EN;
  const cx = oge.x * KARO_EN;
  let yer: [number, number] = [x0, x1];
  switch (oge.tur) {
    case 'perde': perde(t, x0, x1); break;
    case 'neonLogo': neonLogo(t, cx); yer = [cx - 90, cx + 90]; break;
    case 'neon': yer = neon(t, cx, oge); break;
    case 'asili': asili(t, x0, x1, oge); break;
    case 'poster': poster(t, cx, oge.v ?? 0); yer = [cx - 9, cx + 9]; break;
    case 'plaklar': plaklar(t, cx); yer = [cx - 33, cx + 33]; break;
    case 'dart': dart(t, cx); yer = [cx - 13, cx + 13]; break;
    case 'kapi': kapi(t, cx, oge.yazi); yer = [(oge.x - 0.2) * KARO_EN, (oge.x + 1) * KARO_EN]; break;
    case 'cikis': cikis(t, cx); yer = [cx - 14, cx + 14]; break;
    case 'pencere': pencere(t, x0, x1); break;
    case 'raf': raf(t, x0, x1); break;
    case 'sarmasik': sarmasik(t, x0, x1); break;
    case 'rafBitki': rafBitki(t, x0, x1); break;
    case 'galeri': galeri(t, x0, x1, oge.v ?? 0); break;
    case 'ekran': ekran(t, x0, x1, oge); break;
    case 'lineArray': lineArray(t, cx); yer = [(oge.x - 0.6) * KARO_EN, (oge.x + 0.6) * KARO_EN]; break;
    case 'ampulZinciri': ampulZinciri(t, x0, x1); break;
    case 'boyaYazi': { const w = boyaYazi(t, cx, oge); yer = [cx - w, cx + w]; break; }
    default: return;
  }
  dolular.push(yer);
}
