// The effect desk's pedalboard as pixel art: pedal bodies with their name and the product's,
// knobs with pointers, status lights, foot switches and the patch cables between pedals.
import { kucukGenislik, kucukPikseller } from '../../mekan/mikser/kucukYazi';
import type { MikserBaglami } from '../../mekan/mikser/mikser';
import type { EfektAyarlari } from '../../ses/efektZinciri';
import {
  ANAHTAR_Y, dugmeAcisi, dugmeKonumu, efektBolgeleri, KABLO_RENKLERI, LAMBA_Y, lambaParlakligi, PEDAL, PEDALLAR, pedalX, TAHTA, type EfektBolgesi,
} from './efektMasasi';

export interface EfektMasasiGorunumu {
  ayarlar: EfektAyarlari;
  /** The selected knob, as pedal and knob index. */
  secili: { pedal: number; dugme: number } | null;
  zaman: number;
}

const URUN = 'QUVANA';

function yazi(ctx: MikserBaglami, metin: string, x: number, y: number, renk: string) {
  ctx.fillStyle = renk;
  for (const [i, j] of kucukPikseller(metin)) ctx.fillRect(x + i, y + j, 1, 1);
}
const ortaYazi = (ctx: MikserBaglami, metin: string, orta: number, y: number, renk: string) =>
  yazi(ctx, metin, Math.round(orta - kucukGenislik(metin) / 2), y, renk);

function daire(ctx: MikserBaglami, cx: number, cy: number, r: number, renk: string) {
  ctx.fillStyle = renk;
  for (let dy = -r; dy <= r; dy++) {
    const w = Math.floor(Math.sqrt(r * r + 0.5 - dy * dy));
    ctx.fillRect(cx - w, cy + dy, 2 * w + 1, 1);
  }
}

// a colour scaled towards black
function karart(hex: string, f: number): string {
  const n = parseInt(hex.slice(1), 16);
  const k = (s: number) => Math.round(((n >> s) & 255) * f);
  return `rgb(${k(16)},${k(8)},${k(0)})`;
}

function dugmeCiz(ctx: MikserBaglami, b: EfektBolgesi, u: number, acik: boolean, secili: boolean, etiket: string, yaziRengi: string) {
  const cx = b.x + 9;
  const cy = b.y + 8;
  if (secili) daire(ctx, cx, cy, 8, '#ffd24a');
  daire(ctx, cx, cy, 7, '#111116');
  daire(ctx, cx, cy, 6, '#2e2e36');
  daire(ctx, cx, cy, 4, '#3c3c46');
  const a = (dugmeAcisi(u) * Math.PI) / 180;
  ctx.fillStyle = acik ? '#f4f4f8' : '#7a7a84';
  for (let r = 1; r <= 5; r++) ctx.fillRect(Math.round(cx + r * Math.sin(a)), Math.round(cy - r * Math.cos(a)), 1, 1);
  ortaYazi(ctx, etiket, cx, b.y + 18, yaziRengi);
}

export function efektMasasiCiz(ctx: MikserBaglami, g: EfektMasasiGorunumu): void {
  ctx.fillStyle = '#17171c';
  ctx.fillRect(0, 0, TAHTA.w, TAHTA.h);
  // the board's rails
  ctx.fillStyle = '#26262e';
  for (const y of [8, TAHTA.h - 10]) ctx.fillRect(4, y, TAHTA.w - 8, 3);
  const bolgeler = efektBolgeleri();
  PEDALLAR.forEach((p, i) => {
    const x = pedalX(i);
    const y = PEDAL.ust;
    const acik = g.ayarlar[p.acik] === true;
    const yaziRengi = p.koyuYazi ? '#2e2a26' : '#f4f0e6';
    ctx.fillStyle = karart(p.govde, 0.55);
    ctx.fillRect(x, y + 1, PEDAL.w, PEDAL.h);
    ctx.fillStyle = p.govde;
    ctx.fillRect(x, y, PEDAL.w, PEDAL.h - 1);
    ctx.fillStyle = karart(p.govde, 0.8);
    ctx.fillRect(x, y + PEDAL.h - 12, PEDAL.w, 11);
    ortaYazi(ctx, p.ad, x + PEDAL.w / 2, y + 4, yaziRengi);
    for (const b of bolgeler) {
      if (b.pedal !== i || b.tur !== 'dugme') continue;
      const k = p.dugmeler[b.dugme];
      const secili = g.secili?.pedal === i && g.secili.dugme === b.dugme;
      dugmeCiz(ctx, b, dugmeKonumu(k.alan, Number(g.ayarlar[k.alan])), acik, secili, k.etiket, yaziRengi);
    }
    // status light
    const lx = x + PEDAL.w / 2;
    daire(ctx, lx, y + LAMBA_Y + 3, 3, '#111116');
    daire(ctx, lx, y + LAMBA_Y + 3, 2, acik ? karart('#ff3a2a', lambaParlakligi(g.zaman, i)) : '#4a1716');
    // foot switch
    ctx.fillStyle = '#111116';
    ctx.fillRect(x + 4, y + ANAHTAR_Y, PEDAL.w - 8, 24);
    ctx.fillStyle = acik ? '#c8c8d0' : '#9a9aa6';
    ctx.fillRect(x + 6, y + ANAHTAR_Y + (acik ? 4 : 2), PEDAL.w - 12, 18);
    ctx.fillStyle = '#e8e8f0';
    ctx.fillRect(x + 6, y + ANAHTAR_Y + (acik ? 4 : 2), PEDAL.w - 12, 1);
    ortaYazi(ctx, URUN, x + PEDAL.w / 2, y + PEDAL.h - 9, yaziRengi);
  });
  // patch cables hanging under neighbouring pedals
  for (let i = 0; i + 1 < PEDALLAR.length; i++) {
    const a = pedalX(i) + PEDAL.w - 10;
    const b = pedalX(i + 1) + 10;
    const taban = PEDAL.ust + PEDAL.h - 2;
    ctx.fillStyle = KABLO_RENKLERI[i % KABLO_RENKLERI.length];
    for (let x = a; x <= b; x++) ctx.fillRect(x, Math.round(taban + 9 * Math.sin((Math.PI * (x - a)) / (b - a))), 1, 2);
  }
}
