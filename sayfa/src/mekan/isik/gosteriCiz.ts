// The light show's drawing steps, in world space, in the lighting pass's order: beams, gobos,
// haze, show beams, lasers, blinder glow, pyro flames, flame glows, confetti, strobe.
import { ISIK_ONAYARLARI } from '../isikOnayarlari';
import type { Mekan, SovGrubu } from '../model';
import type { IsikDurumu } from './durum';
import { titreme } from './alev';
import { alevYerleri } from './alevIsiklari';
import { flasAcikMi, hizCarpani, KONFETI_SURE, lazerler, ozet, pyroZarfi, sahneIsiklari, tetikZamanlari, type Huzme } from './gosteri';
import { konserSahnesi, lensY, sahneOnu, type KonserSahnesi } from './sahne';

type Ctx = CanvasRenderingContext2D;

function radyal(ctx: Ctx, x: number, y: number, r: number, rgb: string, a: number): void {
  if (!(r > 0) || !(a > 0)) return;
  const g = ctx.createRadialGradient(x, y, 0, x, y, r);
  g.addColorStop(0, `rgba(${rgb},${Math.min(1, a)})`);
  g.addColorStop(1, `rgba(${rgb},0)`);
  ctx.fillStyle = g;
  ctx.fillRect(x - r, y - r, 2 * r, 2 * r);
}

function huzmeler(ctx: Ctx, h: readonly Huzme[], sis: number): void {
  for (const b of h) {
    const g = ctx.createLinearGradient(b.sx, b.sy, b.ex, b.ey);
    g.addColorStop(0, `rgba(${b.renk},${Math.min(1, 0.22 * b.guc * (1 + (1.3 * sis) / 100))})`);
    g.addColorStop(1, `rgba(${b.renk},0)`);
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.moveTo(b.sx - 2, b.sy);
    ctx.lineTo(b.sx + 2, b.sy);
    ctx.lineTo(b.ex + b.yari, b.ey);
    ctx.lineTo(b.ex - b.yari, b.ey);
    ctx.closePath();
    ctx.fill();
  }
}

function gobolar(ctx: Ctx, h: readonly Huzme[], d: IsikDurumu, t: number): void {
  h.forEach((b, i) => {
    const s = 1.6 * b.yari;
    ctx.save();
    ctx.translate(b.ex, b.ey);
    ctx.scale(1, 24 / 32);
    ctx.rotate(((i % 2 ? -1 : 1) * t * hizCarpani(d)) / 1400);
    ctx.fillStyle = ctx.strokeStyle = `rgba(${b.renk},${Math.min(1, 0.55 * b.guc)})`;
    ctx.beginPath();
    if (d.gobo === 1) {
      for (let k = 0; k < 10; k++) {
        const r = (k % 2 ? 0.34 : 0.8) * s;
        const a = (k * Math.PI) / 5;
        ctx.lineTo(r * Math.cos(a), r * Math.sin(a));
      }
      ctx.fill();
    } else if (d.gobo === 2) {
      for (let k = 0; k < 6; k++) {
        const a = (k * Math.PI) / 3;
        ctx.moveTo(0.58 * s * Math.cos(a) + 0.16 * s, 0.58 * s * Math.sin(a));
        ctx.arc(0.58 * s * Math.cos(a), 0.58 * s * Math.sin(a), 0.16 * s, 0, 2 * Math.PI);
      }
      ctx.moveTo(0.14 * s, 0);
      ctx.arc(0, 0, 0.14 * s, 0, 2 * Math.PI);
      ctx.fill();
    } else if (d.gobo === 3) {
      ctx.lineWidth = 0.17 * s;
      ctx.arc(0, 0, 0.62 * s, 0, 2 * Math.PI);
      ctx.moveTo(0.26 * s, 0);
      ctx.arc(0, 0, 0.26 * s, 0, 2 * Math.PI);
      ctx.stroke();
    } else if (d.gobo === 4) {
      for (const x of [-0.4, 0, 0.4]) ctx.rect((x - 0.09) * s, -0.8 * s, 0.18 * s, 1.6 * s);
      ctx.fill();
    }
    ctx.restore();
  });
}

// Haze and lasers stay inside the concert section and its wall.
function kirp(ctx: Ctx, ks: KonserSahnesi): void {
  const b = ks.bolum;
  ctx.beginPath();
  ctx.rect(b.x * 32, b.y * 24 - 120, b.w * 32, b.h * 24 + 120);
  ctx.clip();
}

function sis(ctx: Ctx, ks: KonserSahnesi, d: IsikDurumu, t: number, ilk: Huzme | undefined): void {
  const a = ks.sahne;
  const on = sahneOnu(a);
  for (let i = 0; i < 6; i++) {
    const x = (a.x + a.w * (0.1 + 0.16 * i) + 1.2 * Math.sin(t / 4000 + 1.7 * i)) * 32;
    const y = on - 7.2 * a.h + 14 * Math.cos(t / 5200 + i);
    radyal(ctx, x, y, 32 * (2.2 + 0.6 * (i % 3)), ilk?.renk ?? '210,210,225', (0.11 * d.sis) / 100);
  }
}

function varsayilanSov(ks: KonserSahnesi): SovGrubu {
  const { sahne: a, bolum: b } = ks;
  return { x: a.x + 1, y: b.y, w: Math.max(1, a.w - 2), boy: Math.min(0.7 * b.h, 14), adet: Math.max(3, Math.round(a.w / 3)), erim: Math.min(4, a.w / 3), genis: 12, hiz: 1300, renkler: ['rgba(255,214,150,A)'] };
}

function sovHuzmeleri(ctx: Ctx, m: Mekan, ks: KonserSahnesi | null, d: IsikDurumu | null, t: number): void {
  if (d && !d.sov) return;
  const gruplar = m.sov ?? (d && ks ? [varsayilanSov(ks)] : []);
  const v = d ? hizCarpani(d) : 1;
  const alfa = (0.38 * (1 + (0.8 * (d?.sis ?? 0)) / 100)).toFixed(3);
  for (const g of gruplar) {
    let renkler = g.renkler;
    if (d && d.renk !== 0) renkler = (ISIK_ONAYARLARI[d.renk] ?? ISIK_ONAYARLARI[0]).renkler.map((c) => `rgba(${c.join(',')},A)`);
    for (let c = 0; c < g.adet; c++) {
      const ikinci = d && d.karisim !== 0 && c % 2 === 1;
      const liste = ikinci ? (ISIK_ONAYARLARI[d.renk2] ?? ISIK_ONAYARLARI[0]).renkler.map((x) => `rgba(${x.join(',')},A)`) : renkler;
      const f = (t * v) / g.hiz + 1.9 * c;
      const sx = (g.x + (g.adet > 1 ? (c / (g.adet - 1)) * g.w : g.w / 2)) * 32;
      const sy = 24 * g.y - 72;
      const ex = sx + 32 * g.erim * Math.sin(f);
      const ey = 24 * (g.y + g.boy * (0.55 + 0.45 * Math.sin(0.7 * f + c)));
      const renk = liste[(c + Math.floor((t * v) / 2400)) % liste.length];
      const gr = ctx.createLinearGradient(sx, sy, ex, ey);
      gr.addColorStop(0, renk.replace('A', alfa));
      gr.addColorStop(1, renk.replace('A', '0'));
      ctx.fillStyle = gr;
      ctx.beginPath();
      ctx.moveTo(sx - 1.5, sy);
      ctx.lineTo(sx + 1.5, sy);
      ctx.lineTo(ex + g.genis, ey);
      ctx.lineTo(ex - g.genis, ey);
      ctx.closePath();
      ctx.fill();
    }
  }
}

function lazerCiz(ctx: Ctx, ks: KonserSahnesi, d: IsikDurumu, t: number): void {
  const { sahne: a, bolum: b } = ks;
  const lens = lensY(a);
  const L = 24 * (b.y + b.h - a.y) + 60;
  const c = 0.3 + (0.55 * d.sis) / 100;
  for (const l of lazerler(d, t)) {
    const sx = 32 * (a.x + a.w / 2 + l.kaynak * 0.45 * a.w);
    const ex = sx + 1.2 * L * Math.sin(l.aci);
    const ey = lens + L * Math.cos(l.aci);
    const rgb = l.renk.join(',');
    for (const [w, al] of [[3, 0.2 * c], [1, c]]) {
      ctx.strokeStyle = `rgba(${rgb},${al})`;
      ctx.lineWidth = w;
      ctx.beginPath();
      ctx.moveTo(sx, lens);
      ctx.lineTo(ex, ey);
      ctx.stroke();
    }
    ctx.fillStyle = `rgb(${rgb})`;
    ctx.fillRect(sx - 1, lens - 1, 2, 2);
  }
}

function pyroAlevleri(ctx: Ctx, ks: KonserSahnesi, t: number): void {
  const e = pyroZarfi(t - tetikZamanlari().pyro);
  if (e <= 0) return;
  const a = ks.sahne;
  const on = sahneOnu(a) - 2;
  [0.1, 0.35, 0.65, 0.9].forEach((p, i) => {
    const x = 32 * (a.x + p * a.w);
    const H = 84 * e * titreme(t / 1000 + 1.3 * i);
    const ust = x + 3 * Math.sin(t / 60 + i);
    const g = ctx.createLinearGradient(0, on, 0, on - H);
    g.addColorStop(0, 'rgba(255,245,200,0.95)');
    g.addColorStop(0.35, 'rgba(255,170,60,0.85)');
    g.addColorStop(1, 'rgba(255,70,20,0)');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.moveTo(x - 6, on);
    ctx.lineTo(x + 6, on);
    ctx.lineTo(ust + 2, on - H);
    ctx.lineTo(ust - 2, on - H);
    ctx.closePath();
    ctx.fill();
    radyal(ctx, x, on - 0.4 * H, 46 * e, '255,150,60', 0.35 * e);
  });
}

const KONFETI_RENKLERI = ['#ff5a5a', '#ffd23c', '#5ad2ff', '#7dff8a', '#ff7ad9', '#ffffff', '#b07aff'];

// Piece i of the confetti at age a seconds, relative to its start.
export function konfetiParcasi(i: number, a: number): { x: number; y: number } {
  const s = (i % 2 === 0 ? 1 : -1) * (25 + 95 * ozet(i, 1));
  const v0 = -(150 + 130 * ozet(i, 2));
  const a0 = (90 + 150 + 130 * ozet(i, 2)) / 300;
  if (a < a0) return { x: s * a, y: v0 * a + 150 * a * a };
  const y0 = v0 * a0 + 150 * a0 * a0;
  const u = a - a0;
  return { x: s * a0 + (s / 4) * u + 9 * Math.sin(3 * u + i), y: Math.min(y0 + 90 * u, 40 + 110 * ozet(i, 3)) };
}

function konfeti(ctx: Ctx, ks: KonserSahnesi, t: number): void {
  const yas = t - tetikZamanlari().konfeti;
  if (!(yas >= 0 && yas < KONFETI_SURE)) return;
  const a = ks.sahne;
  const y = sahneOnu(a) - 4;
  ctx.globalAlpha = 0.9 * Math.min(1, (KONFETI_SURE - yas) / 700);
  const sn = yas / 1000;
  for (let i = 0; i < 160; i++) {
    const p = konfetiParcasi(i, sn);
    const x = 32 * (i % 2 === 0 ? a.x + 0.5 : a.x + a.w - 0.5);
    ctx.fillStyle = KONFETI_RENKLERI[i % KONFETI_RENKLERI.length];
    const yatay = Math.sin(11 * sn + i) > 0;
    ctx.fillRect(Math.round(x + p.x), Math.round(y + p.y), yatay ? 2 : 1, yatay ? 1 : 2);
  }
  ctx.globalAlpha = 1;
}

export function gosteriyiCiz(ctx: Ctx, m: Mekan, t: number, d: IsikDurumu | null): void {
  const ks = konserSahnesi(m);
  const h = sahneIsiklari(m, t, d).huzme;
  ctx.save();
  ctx.globalCompositeOperation = 'lighter';
  if (d) {
    huzmeler(ctx, h, d.sis);
    if (d.gobo) gobolar(ctx, h, d, t);
    if (ks && (d.sis > 0 || d.lazer)) {
      ctx.save();
      kirp(ctx, ks);
      if (d.sis > 0) sis(ctx, ks, d, t, h[0]);
      ctx.restore();
    }
  }
  sovHuzmeleri(ctx, m, ks, d, t);
  if (d && ks) {
    if (d.lazer) {
      ctx.save();
      kirp(ctx, ks);
      lazerCiz(ctx, ks, d, t);
      ctx.restore();
    }
    if (d.blinder) {
      const a = ks.sahne;
      const on = sahneOnu(a);
      for (let x = a.x; x <= a.x + a.w + 1e-9; x += 1.5) radyal(ctx, 32 * x, on, 12, '255,246,224', 0.9);
      radyal(ctx, 32 * (ks.bolum.x + ks.bolum.w / 2), on, 0.6 * ks.bolum.w * 32, '255,236,200', 0.16);
    }
    pyroAlevleri(ctx, ks, t);
  }
  for (const a of alevYerleri(m)) radyal(ctx, a.x, a.y - 0.45 * a.boy, 1.6 * a.boy, '255,170,80', 0.3 * titreme(t / 1000 + a.faz));
  if (d && ks) {
    ctx.globalCompositeOperation = 'source-over';
    konfeti(ctx, ks, t);
  }
  if (flasAcikMi(d, t)) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'lighter';
    ctx.fillStyle = 'rgba(255,255,255,0.16)';
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  }
  ctx.restore();
}
