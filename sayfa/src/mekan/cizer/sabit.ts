// The static layers of a venue, painted once: the picture (floors, rugs, door strips, walls and
// wall items, truss rigs, sconces, side edges), the light map and the glow layer.
import { dekorIsiklari, dekorKatalogu, aynaMi } from '../katalog';
import type { Bolum, Mekan } from '../model';
import type { IsikNoktasi } from '../tur';
import { duvarCiz, DUVAR_BOYU } from '../yuzey/duvar';
import { duvarOgesiCiz, type NeonKaydi, type Parlak } from '../yuzey/duvarOgeleri';
import { haliRengi, HALI_TAKIMLARI } from '../yuzey/hali';
import { zeminRengi } from '../yuzey/zemin';
import { alanIsiklari } from '../yuzey/alanlar';
import { iskeleCiz } from '../yuzey/iskele';
import { lambaXleri } from '../isik/sahne';
import { kare } from '../yuzey/cizim';
import { baglam, isikCiz, rgbDizisi, yeniTuval, type Ctx } from './tuval';
import { ORTAM_RENGI } from './projeksiyon';
import { dekorEkranDikdortgeni, dekorTuvali } from './dekorTuvali';

export interface SabitKatmanlar {
  tuval: HTMLCanvasElement;
  isik: HTMLCanvasElement;
  parlak: HTMLCanvasElement;
  ox: number;
  oy: number;
  // Rectangles (x, y, w, h in layer pixels) covering every glow pixel: the rest adds nothing.
  parlakKareleri?: readonly (readonly [number, number, number, number])[];
}

const PARLAK_KARESI = 64;

// Filled tiles joined into runs along a row, then runs of equal extent down the rows: few
// rectangles, since each draw call has its own cost.
function doluKareler(c: Ctx, w: number, h: number): [number, number, number, number][] {
  const d = c.getImageData(0, 0, w, h).data;
  const dolu = (kx: number, ky: number) => {
    const x1 = Math.min(w, kx + PARLAK_KARESI);
    const y1 = Math.min(h, ky + PARLAK_KARESI);
    for (let y = ky; y < y1; y++)
      for (let i = (y * w + kx) * 4 + 3, son = (y * w + x1) * 4; i < son; i += 4) if (d[i]) return true;
    return false;
  };
  const out: [number, number, number, number][] = [];
  let onceki = new Map<string, [number, number, number, number]>();
  for (let ky = 0; ky < h; ky += PARLAK_KARESI) {
    const bu = new Map<string, [number, number, number, number]>();
    const kh = Math.min(PARLAK_KARESI, h - ky);
    for (let kx = 0; kx < w; kx += PARLAK_KARESI) {
      if (!dolu(kx, ky)) continue;
      let son = kx + PARLAK_KARESI;
      while (son < w && dolu(son, ky)) son += PARLAK_KARESI;
      const x1 = Math.min(w, son);
      const anahtar = `${kx}|${x1}`;
      const ust = onceki.get(anahtar);
      if (ust) {
        ust[3] += kh;
        bu.set(anahtar, ust);
      } else {
        const r: [number, number, number, number] = [kx, ky, x1 - kx, kh];
        out.push(r);
        bu.set(anahtar, r);
      }
      kx = son;
    }
    onceki = bu;
  }
  return out;
}

const PAY = 24;

export function sinirlar(m: Mekan): { ox: number; oy: number; w: number; h: number } {
  const x0 = Math.min(...m.bolumler.map((b) => b.x)) * 32;
  const y0 = Math.min(...m.bolumler.map((b) => b.y)) * 24 - DUVAR_BOYU;
  const x1 = Math.max(...m.bolumler.map((b) => b.x + b.w)) * 32;
  const y1 = Math.max(...m.bolumler.map((b) => b.y + b.h)) * 24;
  const ox = Math.floor(x0 - PAY);
  const oy = Math.floor(y0 - PAY);
  return { ox, oy, w: Math.ceil(x1 + PAY) - ox, h: Math.ceil(y1 + PAY) - oy };
}

export const bolumIcinde = (m: Mekan, x: number, y: number): Bolum | undefined =>
  m.bolumler.find((b) => x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h);

// A column shows a wall when none of the five tile rows north of it belongs to a section.
export function duvarGorunur(m: Mekan, b: Bolum, sutun: number): boolean {
  if (sutun < b.x || sutun >= b.x + b.w) return false;
  for (let r = 1; r <= 5; r++) if (bolumIcinde(m, sutun + 0.5, b.y - r + 0.5)) return false;
  return true;
}

function zeminleriBoya(ctx: Ctx, m: Mekan, ox: number, oy: number, w: number, h: number): void {
  const veri = ctx.createImageData(w, h);
  const d = veri.data;
  for (const b of m.bolumler) {
    const halilar = (b.halilar ?? []).map((r) => ({ r, takim: HALI_TAKIMLARI[r.takim ?? 'kirmizi'] }));
    const px0 = Math.round(b.x * 32);
    const py0 = Math.round(b.y * 24);
    const px1 = Math.round((b.x + b.w) * 32);
    const py1 = Math.round((b.y + b.h) * 24);
    for (let y = py0; y < py1; y++)
      for (let x = px0; x < px1; x++) {
        let renk: string | null = null;
        for (const { r, takim } of halilar) {
          const rx = x - r.x * 32;
          const ry = y - r.y * 24;
          if (rx < 0 || ry < 0 || rx >= r.w * 32 || ry >= r.h * 24) continue;
          renk = haliRengi(r.desen, Math.floor(rx), Math.floor(ry), r.w * 32, r.h * 24, takim) ?? renk;
        }
        const [R, G, B] = rgbDizisi(renk ?? zeminRengi(b.zemin, x, y));
        const i = ((y - oy) * w + (x - ox)) * 4;
        d[i] = R;
        d[i + 1] = G;
        d[i + 2] = B;
        d[i + 3] = 255;
      }
  }
  ctx.putImageData(veri, 0, 0);
}

const KAPI_RENGI = { serbest: '#7a604c', bilet: '#a8822e', ekip: '#7a2e2e' } as const;

interface Toplanan {
  isiklar: IsikNoktasi[];
  parlaklar: Parlak[];
  neonlar: NeonKaydi[];
}

function duvarlar(ctx: Ctx, m: Mekan, t: Toplanan): void {
  for (const b of m.bolumler) {
    const ust = b.y * 24 - DUVAR_BOYU;
    const alt = b.y * 24;
    const tur = b.duvarTuru ?? (b.acikHava ? 'ufuk' : 'tugla');
    const gorunur = (s: number) => duvarGorunur(m, b, s);
    for (let s = b.x; s < b.x + b.w; ) {
      if (!gorunur(s)) { s++; continue; }
      let e = s;
      while (e < b.x + b.w && gorunur(e)) e++;
      duvarCiz(ctx, tur, s * 32, e * 32, ust, alt);
      if (tur !== 'ufuk') {
        const g = ctx.createLinearGradient(0, alt, 0, alt + 12);
        g.addColorStop(0, 'rgba(8,4,2,0.6)');
        g.addColorStop(1, 'rgba(8,4,2,0)');
        ctx.fillStyle = g;
        ctx.fillRect(s * 32, alt, (e - s) * 32, 12);
      }
      s = e;
    }
    const dolular: [number, number][] = [];
    for (const oge of b.duvar ?? []) duvarOgesiCiz(ctx, b, oge, ust, alt, (s) => gorunur(s), t.isiklar, t.parlaklar, t.neonlar, dolular);
    if (b.tur === 'konser' && tur !== 'ufuk')
      for (const a of b.alanlar)
        if (a.tur === 'sahne' && gorunur(Math.floor(a.x)))
          iskeleCiz(ctx, a.x * 32, (a.x + a.w) * 32, ust, a.y * 24 - Math.round(24 * a.yukseklik), lambaXleri(a), t.isiklar, t.parlaklar);
    // Sconces between the wall items.
    if (tur !== 'ufuk')
      for (let s = b.x + 1; s < b.x + b.w; s += 3) {
        const cx = (s + 0.5) * 32;
        if (!gorunur(s) || dolular.some(([a, z]) => cx > a - 0.6 * 32 && cx < z + 0.6 * 32)) continue;
        const y = ust + Math.round(0.42 * DUVAR_BOYU);
        kare(ctx, cx - 2, y - 1, 5, 6, '#3a2a1e');
        kare(ctx, cx - 1, y, 3, 3, '#ffd890');
        t.parlaklar.push({ x: Math.round(cx), y, renk: '#ffd890' });
        t.isiklar.push({ x: cx, y, r: 56, renk: '#ffbe70', guc: 0.75 });
      }
  }
}

function kapilar(ctx: Ctx, m: Mekan): void {
  for (const k of m.kapilar) {
    const renk = KAPI_RENGI[k.denetim] ?? KAPI_RENGI.serbest;
    if (k.eksen === 'x') kare(ctx, k.cizgi * 32 - 2, k.bas * 24, 4, (k.son - k.bas) * 24, renk);
    else kare(ctx, k.bas * 32, k.cizgi * 24 - 2, (k.son - k.bas) * 32, 4, renk);
  }
}

// West and east edges: partitions where a section adjoins without a door, side walls or fences
// where nothing does.
function yanKenarlar(ctx: Ctx, m: Mekan): void {
  const kapiVar = (x: number, y: number) => m.kapilar.some((k) => k.eksen === 'x' && Math.abs(k.cizgi - x) < 0.01 && y + 0.5 > k.bas && y + 0.5 < k.son);
  for (const b of m.bolumler)
    for (const [x, bati] of [[b.x, true], [b.x + b.w, false]] as const)
      for (let y = b.y; y < b.y + b.h; y++) {
        const komsu = bolumIcinde(m, bati ? x - 0.5 : x + 0.5, y + 0.5);
        const px = bati ? x * 32 : x * 32 - 5;
        if (komsu) {
          if (!bati || kapiVar(x, y)) continue;
          kare(ctx, x * 32 - 2, y * 24 - 10, 4, 24, '#4a382c');
          kare(ctx, x * 32 - 2, y * 24 - 10, 4, 2, '#7a604c');
        } else if (b.acikHava) {
          if (!b.sokak) for (let yy = 0; yy < 24; yy += 12) kare(ctx, px + 1, y * 24 + yy - 8, 3, 10, '#6a4a30');
        } else {
          kare(ctx, px, y * 24, 5, 24, '#1f1712');
          kare(ctx, bati ? px + 4 : px, y * 24, 1, 24, '#5a4535');
          const g = ctx.createLinearGradient(bati ? px + 5 : px, 0, bati ? px + 15 : px - 10, 0);
          g.addColorStop(0, 'rgba(8,4,2,0.45)');
          g.addColorStop(1, 'rgba(8,4,2,0)');
          ctx.fillStyle = g;
          ctx.fillRect(bati ? px + 5 : px - 10, y * 24, 10, 24);
          if (y === b.y && duvarGorunur(m, b, bati ? b.x : b.x + b.w - 1)) kare(ctx, px, y * 24 - DUVAR_BOYU, 5, DUVAR_BOYU, '#1f1712');
        }
      }
}

// Each blurred pass is drawn sharp into its own layer first and blurred once as a whole: a
// filter on every small draw would filter the whole canvas each time.
function bulanikKat(ctx: Ctx, w: number, h: number, ox: number, oy: number, blur: number, alfa: number, ciz: (c: Ctx) => void): void {
  const kat = yeniTuval(w, h);
  const kc = baglam(kat);
  kc.translate(-ox, -oy);
  ciz(kc);
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalCompositeOperation = 'lighter';
  ctx.filter = `blur(${blur}px)`;
  ctx.globalAlpha = alfa;
  ctx.drawImage(kat, 0, 0);
  ctx.restore();
}

function tupler(c: Ctx, t: Toplanan, kalin: number): void {
  c.lineCap = 'round';
  c.lineWidth = kalin;
  for (const n of t.neonlar) {
    c.strokeStyle = n.renk.parilti;
    c.beginPath();
    for (const [a, b, x, y] of n.tupler) {
      c.moveTo(n.x + a, n.y + b);
      c.lineTo(n.x + x + (a === x && b === y ? 0.01 : 0), n.y + y);
    }
    c.stroke();
  }
}

function parlakKatmani(ctx: Ctx, t: Toplanan, w: number, h: number, ox: number, oy: number): void {
  if (t.neonlar.length) {
    bulanikKat(ctx, w, h, ox, oy, 7, 0.5, (c) => tupler(c, t, 6));
    bulanikKat(ctx, w, h, ox, oy, 1.5, 0.9, (c) => tupler(c, t, 2));
  }
  bulanikKat(ctx, w, h, ox, oy, 3, 0.35, (c) => { for (const p of t.parlaklar) kare(c, p.x - 1, p.y - 1, 3, 3, p.renk); });
  ctx.globalCompositeOperation = 'lighter';
  for (const n of t.neonlar) {
    ctx.strokeStyle = n.renk.cekirdek;
    ctx.lineWidth = 1;
    ctx.beginPath();
    for (const [a, b, x, y] of n.tupler) {
      ctx.moveTo(n.x + a, n.y + b);
      ctx.lineTo(n.x + x + (a === x && b === y ? 0.01 : 0), n.y + y);
    }
    ctx.stroke();
  }
  for (const p of t.parlaklar) kare(ctx, p.x, p.y, 1, 1, p.renk);
}

export function sabitKatmanlar(m: Mekan): SabitKatmanlar {
  const { ox, oy, w, h } = sinirlar(m);
  const tuval = yeniTuval(w, h);
  const ctx = baglam(tuval);
  zeminleriBoya(ctx, m, ox, oy, w, h);
  ctx.translate(-ox, -oy);
  kapilar(ctx, m);
  const t: Toplanan = { isiklar: [], parlaklar: [], neonlar: [] };
  duvarlar(ctx, m, t);
  yanKenarlar(ctx, m);
  for (const b of m.bolumler) {
    for (const a of b.alanlar) alanIsiklari(a, t.isiklar, t.parlaklar);
    for (const d of b.dekor) {
      const r = dekorEkranDikdortgeni(m, d);
      const ayna = aynaMi(d.ayna, d.yon);
      for (const l of dekorIsiklari(d.tur, d.yon ?? 0)) t.isiklar.push({ ...l, x: r.x + (ayna ? r.w - 1 - l.x : l.x), y: r.y + l.y });
      const s = dekorTuvali(d.tur, !!d.ayna, d.yon ?? 0);
      // A screen's picture is drawn over the sprite; its glass must not glow over the picture.
      const e = !d.yon ? dekorKatalogu[d.tur]?.ekran : undefined;
      const ex = e ? (d.ayna ? s.w - e.x - e.w : e.x) : 0;
      for (const p of s.parlak) {
        if (e && p.x >= ex && p.x < ex + e.w && p.y >= e.y && p.y < e.y + e.h) continue;
        t.parlaklar.push({ x: r.x + p.x, y: r.y + p.y, renk: p.renk });
      }
    }
  }
  const isik = yeniTuval(w, h);
  const ic = baglam(isik);
  ic.fillStyle = ORTAM_RENGI;
  ic.fillRect(0, 0, w, h);
  ic.translate(-ox, -oy);
  ic.globalCompositeOperation = 'lighter';
  for (const l of t.isiklar) isikCiz(ic, l);
  const parlak = yeniTuval(w, h);
  const pc = baglam(parlak);
  pc.translate(-ox, -oy);
  parlakKatmani(pc, t, w, h, ox, oy);
  return { tuval, isik, parlak, ox, oy, parlakKareleri: doluKareler(pc, w, h) };
}
