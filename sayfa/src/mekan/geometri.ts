// Geometry of a venue: which section and area a point is in, floor heights, walkability with
// the body clearance and doors, and the walker that slides along obstacles.
import { dekorKatalogu, donukBoyut } from './katalog';
import type { Alan, Bolum, DekorYeri, Dikdortgen, Kapi, KapiSuzgeci, Mekan, Nokta } from './model';

export const PAY = 0.3;
export const ADIM = 0.15;
export const BASAMAK = 0.55;

export function noktaIcinde(r: Dikdortgen, p: Nokta, pay = 0): boolean {
  return r.x + pay <= p.x && p.x <= r.x + r.w - pay && r.y + pay <= p.y && p.y <= r.y + r.h - pay;
}

export function bolumBul(m: Mekan, p: Nokta): Bolum | null {
  for (const b of m.bolumler) if (b.x <= p.x && p.x < b.x + b.w && b.y <= p.y && p.y < b.y + b.h) return b;
  return null;
}

export function dekorDikdortgeni(d: DekorYeri): Dikdortgen {
  const b = donukBoyut(d.tur, d.yon ?? 0);
  return { x: d.x, y: d.y, w: b.en / 32, h: b.derin / 24 };
}

export function dekorTabani(d: DekorYeri): Dikdortgen {
  const k = dekorKatalogu[d.tur];
  if (k?.taban && !d.yon) {
    const t = k.taban;
    return { x: d.x + (d.ayna ? k.en - t.x - t.w : t.x) / 32, y: d.y + t.y / 24, w: t.w / 32, h: t.h / 24 };
  }
  return dekorDikdortgeni(d);
}

// One cell per tile, with a margin of two, holding the areas and grown obstacles that reach it.
interface Izgara {
  x0: number;
  y0: number;
  en: number;
  boy: number;
  alanlar: Alan[][];
  engeller: Dikdortgen[][];
}

const izgaralar = new WeakMap<Bolum, Izgara>();

function izgara(s: Bolum): Izgara {
  let g = izgaralar.get(s);
  if (g) return g;
  const x0 = Math.floor(s.x) - 2;
  const y0 = Math.floor(s.y) - 2;
  const en = Math.ceil(s.x + s.w) + 2 - x0;
  const boy = Math.ceil(s.y + s.h) + 2 - y0;
  g = { x0, y0, en, boy, alanlar: Array.from({ length: en * boy }, () => []), engeller: Array.from({ length: en * boy }, () => []) };
  const gir = (r: Dikdortgen, pay: number, f: (i: number) => void) => {
    const c0 = Math.max(0, Math.floor(r.x - pay) - x0);
    const c1 = Math.min(en - 1, Math.floor(r.x + r.w + pay) - x0);
    const r0 = Math.max(0, Math.floor(r.y - pay) - y0);
    const r1 = Math.min(boy - 1, Math.floor(r.y + r.h + pay) - y0);
    for (let y = r0; y <= r1; y++) for (let x = c0; x <= c1; x++) f(y * en + x);
  };
  const gg = g;
  for (const a of s.alanlar) {
    gir(a, 0, (i) => gg.alanlar[i].push(a));
    if (a.engel) gir(a, PAY, (i) => gg.engeller[i].push(a));
  }
  for (const d of s.dekor) {
    if (!dekorKatalogu[d.tur]?.engel) continue;
    const t = dekorTabani(d);
    gir(t, PAY, (i) => gg.engeller[i].push(t));
  }
  izgaralar.set(s, g);
  return g;
}

function hucre(g: Izgara, p: Nokta): number {
  const cx = Math.floor(p.x) - g.x0;
  const cy = Math.floor(p.y) - g.y0;
  return cx < 0 || cy < 0 || cx >= g.en || cy >= g.boy ? -1 : cy * g.en + cx;
}

export function alanBul(m: Mekan, p: Nokta, tur?: Alan['tur']): Alan | null {
  const s = bolumBul(m, p);
  if (!s) return null;
  const g = izgara(s);
  const i = hucre(g, p);
  if (i < 0) return null;
  for (const a of g.alanlar[i]) if ((tur === undefined || a.tur === tur) && noktaIcinde(a, p)) return a;
  return null;
}

function alanYuksekligiXY(a: Alan, x: number, y: number): number {
  if (a.tur !== 'merdiven' || !a.yukari) return a.yukseklik;
  const f =
    a.yukari === 'kuzey' ? (a.y + a.h - y) / a.h
      : a.yukari === 'guney' ? (y - a.y) / a.h
        : a.yukari === 'dogu' ? (x - a.x) / a.w
          : (a.x + a.w - x) / a.w;
  const taban = a.taban ?? 0;
  return taban + (a.yukseklik - taban) * Math.max(0, Math.min(1, f));
}

// Stairs rise linearly from `taban` to `yukseklik` in their uphill direction.
export const alanYuksekligi = (a: Alan, p: Nokta): number => alanYuksekligiXY(a, p.x, p.y);

export function noktaYuksekligi(m: Mekan, p: Nokta): number {
  const a = alanBul(m, p);
  return a && !a.engel ? alanYuksekligi(a, p) : 0;
}

export function sahnedeMi(m: Mekan, p: Nokta): boolean {
  const s = bolumBul(m, p);
  return !!s && s.tur === 'konser' && s.alanlar.some((a) => a.tur === 'sahne' && noktaIcinde(a, p));
}

export function kapiAgzinda(k: Kapi, p: Nokta, pay = PAY): boolean {
  const a = k.eksen === 'x' ? p.x : p.y;
  const b = k.eksen === 'x' ? p.y : p.x;
  return Math.abs(a - k.cizgi) <= pay + 1e-9 && k.bas + pay <= b && b <= k.son - pay;
}

const hepsi: KapiSuzgeci = () => true;

function bolumAt(m: Mekan, x: number, y: number): Bolum | null {
  for (const b of m.bolumler) if (b.x <= x && x < b.x + b.w && b.y <= y && y < b.y + b.h) return b;
  return null;
}

// The floor height at (x, y) when a walker may stand there, NaN when not: one section and one
// grid lookup for both questions, since the walker asks both at every step.
function durulur(m: Mekan, x: number, y: number, suzgec: KapiSuzgeci): number {
  const s = bolumAt(m, x, y);
  if (!s) return NaN;
  const g = izgara(s);
  const cx = Math.floor(x) - g.x0;
  const cy = Math.floor(y) - g.y0;
  const i = cx < 0 || cy < 0 || cx >= g.en || cy >= g.boy ? -1 : cy * g.en + cx;
  if (i >= 0) {
    for (const e of g.engeller[i]) if (e.x - PAY <= x && x <= e.x + e.w + PAY && e.y - PAY <= y && y <= e.y + e.h + PAY) return NaN;
  }
  let icerde = s.x + PAY <= x && x <= s.x + s.w - PAY && s.y + PAY <= y && y <= s.y + s.h - PAY;
  if (!icerde) {
    for (const k of m.kapilar) {
      if (k.a !== s.id && k.b !== s.id) continue;
      const a = k.eksen === 'x' ? x : y;
      const b = k.eksen === 'x' ? y : x;
      if (Math.abs(a - k.cizgi) <= PAY + 1e-9 && k.bas + PAY <= b && b <= k.son - PAY && suzgec(k)) {
        icerde = true;
        break;
      }
    }
    if (!icerde) return NaN;
  }
  if (i < 0) return 0;
  for (const a of g.alanlar[i]) {
    if (a.x <= x && x <= a.x + a.w && a.y <= y && y <= a.y + a.h) return a.engel ? 0 : alanYuksekligiXY(a, x, y);
  }
  return 0;
}

export function yurunebilirMi(m: Mekan, p: Nokta, suzgec: KapiSuzgeci = hepsi): boolean {
  return !Number.isNaN(durulur(m, p.x, p.y, suzgec));
}

// Steps of at most 0.15 tile the walker takes over a distance.
export const adimSayisi = (d: number): number => Math.max(1, Math.ceil(d / ADIM - 1e-9));

export function yuru(m: Mekan, nereden: Nokta, nereye: Nokta, suzgec: KapiSuzgeci = hepsi): Nokta {
  const dx = nereye.x - nereden.x;
  const dy = nereye.y - nereden.y;
  const d = Math.hypot(dx, dy);
  if (d === 0) return { x: nereden.x, y: nereden.y };
  const n = adimSayisi(d);
  const sx = dx / n;
  const sy = dy / n;
  // Whole steps are counted per axis, so a walk that is never stopped ends exactly on target.
  let kx = 0;
  let ky = 0;
  const X = (k: number) => (k === n ? nereye.x : nereden.x + k * sx);
  const Y = (k: number) => (k === n ? nereye.y : nereden.y + k * sy);
  let z = noktaYuksekligi(m, nereden);
  for (let i = 0; i < n; i++) {
    let v = durulur(m, X(kx + 1), Y(ky + 1), suzgec);
    if (Math.abs(v - z) <= BASAMAK) {
      kx++;
      ky++;
    } else if (sx !== 0 && Math.abs((v = durulur(m, X(kx + 1), Y(ky), suzgec)) - z) <= BASAMAK) kx++;
    else if (sy !== 0 && Math.abs((v = durulur(m, X(kx), Y(ky + 1), suzgec)) - z) <= BASAMAK) ky++;
    else break;
    z = v;
  }
  return { x: X(kx), y: Y(ky) };
}

export function komsuBolumler(m: Mekan, id: string): string[] {
  const out = new Set<string>();
  for (const k of m.kapilar) {
    if (k.a === id) out.add(k.b);
    else if (k.b === id) out.add(k.a);
  }
  return [...out];
}

// Reachable from the spawn through every door except ticket doors (crew doors count).
export function serbestBolumler(m: Mekan): Set<string> {
  const bas = bolumBul(m, m.dogus);
  const out = new Set<string>();
  if (!bas) return out;
  const kuyruk = [bas.id];
  out.add(bas.id);
  while (kuyruk.length) {
    const id = kuyruk.shift()!;
    for (const k of m.kapilar) {
      if (k.denetim === 'bilet' || (k.a !== id && k.b !== id)) continue;
      const o = k.a === id ? k.b : k.a;
      if (!out.has(o)) {
        out.add(o);
        kuyruk.push(o);
      }
    }
  }
  return out;
}
