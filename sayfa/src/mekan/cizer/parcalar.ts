// The venue's depth-keyed drawables, built once per venue: section edges, wall screens, area
// rows and railings, decor with shadows and screens, scanners and flames.
import { dekorKatalogu, dekorKaresi } from '../katalog';
import type { Alan, Bolum, DuvarOgesi, Mekan, Yon4 } from '../model';
import { DUVAR_BOYU } from '../yuzey/duvar';
import { alanBoyu, alanSatiriCiz, korkulukCiz } from '../yuzey/alanlar';
import { sahneDonanimi, type SahneDonanimi } from '../yuzey/sahneDonanimi';
import { kare } from '../yuzey/cizim';
import { alevCiz } from '../isik/alev';
import { asiliOgeMetni, asiliOgeTuvali, resmiSigdir } from '../hediye/kart';
import { dekorEkranDikdortgeni, dekorTuvali } from './dekorTuvali';
import { bolumIcinde, duvarGorunur } from './sabit';
import { ekranCiz, plazma } from './ekran';
import { cerceve } from './saat';
import { baglam, yeniTuval, type Ctx } from './tuval';

export type Kutu = [number, number, number, number];

export interface CizimParcasi {
  derinlik: number;
  ciz: (ctx: Ctx) => void;
  kutu?: Kutu;
  ekran?: boolean;
  hareketli?: boolean;
}

const HAREKETLI_ALANLAR = new Set<Alan['tur']>(['dansPisti', 'deniz', 'yol']);

function ekranResmi(canli: boolean, w: number, h: number, tohum: number): CanvasImageSource {
  return canli && cerceve.canli && !cerceve.yakalaniyor ? cerceve.canli : plazma(w, h, tohum, cerceve.zaman);
}

export function duvarEkraniDikdortgeni(oge: DuvarOgesi, duvarUstu: number): { x: number; y: number; w: number; h: number } {
  return { x: Math.round(32 * oge.x) + 3, y: duvarUstu + (oge.y ?? 18) + 3, w: Math.round(32 * (oge.w ?? 1)) - 6, h: (oge.boy ?? 40) - 6 };
}

function kenarlar(m: Mekan, b: Bolum, out: CizimParcasi[]): void {
  const kapidaMi = (x: number, y: number) => m.kapilar.some((k) => k.eksen === 'y' && Math.abs(k.cizgi - y) < 0.01 && x + 0.5 > k.bas && x + 0.5 < k.son);
  for (let x = b.x; x < b.x + b.w; x++) {
    if (bolumIcinde(m, x + 0.5, b.y - 0.5) && !kapidaMi(x, b.y)) {
      const y = b.y * 24;
      out.push({ derinlik: b.y, kutu: [x * 32, y - 10, x * 32 + 32, y], ciz: (c) => { kare(c, x * 32, y - 10, 32, 10, '#4a382c'); kare(c, x * 32, y - 10, 32, 2, '#7a604c'); } });
    }
    if (!bolumIcinde(m, x + 0.5, b.y + b.h + 0.5) && !b.sokak) {
      const y = (b.y + b.h) * 24;
      out.push({
        derinlik: b.y + b.h, kutu: [x * 32, y - 12, x * 32 + 32, y + 2],
        ciz: b.acikHava
          ? (c) => { kare(c, x * 32 + 2, y - 12, 3, 12, '#6a4a30'); kare(c, x * 32, y - 10, 32, 2, '#8a6440'); kare(c, x * 32, y - 5, 32, 2, '#8a6440'); }
          : (c) => { kare(c, x * 32, y - 10, 32, 10, '#4a382c'); kare(c, x * 32, y - 10, 32, 2, '#7a604c'); },
      });
    }
  }
}

function duvarEkranlari(m: Mekan, b: Bolum, out: CizimParcasi[]): void {
  for (const oge of b.duvar ?? []) {
    if (oge.tur !== 'ekran' || !duvarGorunur(m, b, Math.floor(oge.x + (oge.w ?? 0) / 2))) continue;
    const r = duvarEkraniDikdortgeni(oge, b.y * 24 - DUVAR_BOYU);
    const canli = oge.icerik === 'canli';
    out.push({
      derinlik: b.y - 0.5, kutu: [r.x, r.y, r.x + r.w, r.y + r.h], ekran: canli, hareketli: true,
      ciz: (c) => ekranCiz(c, r.x, r.y, r.w, r.h, ekranResmi(canli, r.w, r.h, oge.x)),
    });
  }
}

function satirTuvali(a: Alan, satir: number, donanim: SahneDonanimi | undefined, kutu: Kutu): HTMLCanvasElement {
  const t = yeniTuval(kutu[2] - kutu[0], kutu[3] - kutu[1]);
  const c = baglam(t);
  c.translate(-kutu[0], -kutu[1]);
  alanSatiriCiz(c, a, satir, donanim, 0);
  return t;
}

function alanlar(b: Bolum, out: CizimParcasi[]): void {
  for (const a of b.alanlar) {
    const h = alanBoyu(a);
    const donanim = a.tur === 'sahne' ? sahneDonanimi(b, a) : undefined;
    const hareketli = HAREKETLI_ALANLAR.has(a.tur);
    for (let satir = a.y; satir < a.y + a.h; satir++) {
      const kutu: Kutu = [a.x * 32 - 8, 24 * satir - h - 24, (a.x + a.w) * 32 + 8, 24 * satir + 48];
      const derinlik = hareketli && h === 0 ? -1e6 + satir : satir + 1;
      if (hareketli) {
        out.push({ derinlik, kutu, hareketli: true, ciz: (c) => alanSatiriCiz(c, a, satir, donanim, cerceve.zaman) });
        continue;
      }
      let tuval: HTMLCanvasElement | null = null;
      out.push({ derinlik, kutu, ciz: (c) => c.drawImage((tuval ??= satirTuvali(a, satir, donanim, kutu)), kutu[0], kutu[1]) });
    }
    if (!a.korkuluk) continue;
    const yanlar: readonly Yon4[] = a.korkuluk === true ? ['kuzey', 'guney', 'dogu', 'bati'] : a.korkuluk;
    const genis: Kutu = [a.x * 32 - 8, a.y * 24 - h - 30, (a.x + a.w) * 32 + 8, (a.y + a.h) * 24 - h + 8];
    for (const yan of yanlar) {
      if (yan === 'guney') out.push({ derinlik: a.y + a.h + 1.0009, kutu: genis, ciz: (c) => korkulukCiz(c, a, 'guney') });
      else if (yan === 'kuzey') out.push({ derinlik: a.y + 1.0005, kutu: genis, ciz: (c) => korkulukCiz(c, a, 'kuzey') });
      else for (let r = a.y; r < a.y + a.h; r++) out.push({ derinlik: r + 1.0009, kutu: genis, ciz: (c) => korkulukCiz(c, a, yan, r) });
    }
  }
}

const golgeler = new Map<string, HTMLCanvasElement>();
function golge(tur: string, yan: boolean, w: number, d: number): HTMLCanvasElement {
  const anahtar = `${tur}|${yan ? 1 : 0}`;
  let g = golgeler.get(anahtar);
  if (g) return g;
  g = yeniTuval(w + 16, d + 16);
  const c = baglam(g);
  c.filter = 'blur(2.5px)';
  c.fillStyle = 'rgba(8,4,2,0.55)';
  c.beginPath();
  if (w <= 18) c.ellipse(8 + w / 2, 8 + d / 2, w / 2, d / 2, 0, 0, 2 * Math.PI);
  else c.roundRect(8, 8, w, d, Math.min(4, d / 2));
  c.fill();
  golgeler.set(anahtar, g);
  return g;
}

function dekorlar(m: Mekan, b: Bolum, out: CizimParcasi[]): void {
  for (const d of b.dekor) {
    const k = dekorKatalogu[d.tur];
    if (!k) continue;
    const yon = d.yon ?? 0;
    const r = dekorEkranDikdortgeni(m, d);
    const kare_ = dekorKaresi(d.tur, yon);
    const s = dekorTuvali(d.tur, !!d.ayna, yon);
    const gw = Math.round(kare_.w * 32);
    const gd = Math.round(kare_.d * 24);
    const gx = Math.round(32 * d.x);
    const gy = r.y + r.h - 1 - gd;
    const derinlik = d.y + kare_.d + (r.z > 0 ? 0.999 : 0);
    const ekran = !yon && k.ekran ? k.ekran : null;
    const kutu: Kutu = [Math.min(r.x, gx - 8) - 2, Math.min(r.y, gy - 8) - 2, Math.max(r.x + r.w, gx + gw + 8) + 2, Math.max(r.y + r.h, gy + gd + 8) + 2];
    const canli = ekran?.icerik === 'canli';
    const pano = !yon && k.pano ? k.pano : null;
    const oge = pano ? asiliOgeMetni(d.oge) : null;
    out.push({
      derinlik, kutu, ekran: canli, hareketli: !!ekran,
      ciz: (c) => {
        c.drawImage(golge(d.tur, yon === 1 || yon === 3, gw, gd), gx - 8, gy - 8);
        c.drawImage(s.tuval, r.x, r.y);
        if (ekran) {
          const ex = d.ayna ? r.x + r.w - ekran.x - ekran.w : r.x + ekran.x;
          ekranCiz(c, ex, r.y + ekran.y, ekran.w, ekran.h, ekranResmi(canli, ekran.w, ekran.h, d.x));
        }
        if (pano && oge) resmiSigdir(c, asiliOgeTuvali(oge), d.ayna ? r.x + r.w - pano.x - pano.w : r.x + pano.x, r.y + pano.y, pano.w, pano.h);
      },
    });
    if (d.tur === 'tarayici') tarayici(d.x, d.y, kare_.w, kare_.d, r, out);
    if (k.alev && !yon) {
      const ax = (d.ayna ? r.x + r.w - k.alev.x : r.x + k.alev.x);
      const ay = r.y + k.alev.y;
      const faz = 3.7 * d.x + d.y;
      const boy = k.alev.boy;
      out.push({ derinlik: d.y + kare_.d + 0.0002, hareketli: true, kutu: [ax - 20, ay - 2 * boy - 40, ax + 20, ay + 4], ciz: (c) => alevCiz(c, ax, ay, boy, faz, cerceve.zaman) });
    }
  }
}

// A security gate's light bar: green while someone stands in it, red otherwise.
function tarayici(x: number, y: number, w: number, d: number, r: { x: number; y: number; w: number }, out: CizimParcasi[]): void {
  out.push({
    derinlik: y + d + 0.0003, hareketli: true, kutu: [r.x - 4, r.y - 8, r.x + r.w + 4, r.y + 8],
    ciz: (c) => {
      const ici = cerceve.yuruyenler.some((p) => p.x >= x - 0.1 && p.x <= x + w + 0.1 && p.y >= y - 0.5 && p.y <= y + d + 0.4);
      kare(c, r.x - 2, r.y - 4, r.w + 4, 7, ici ? 'rgba(80,255,140,0.35)' : 'rgba(255,60,60,0.22)');
      kare(c, r.x + 1, r.y - 2, r.w - 2, 2, ici ? '#7dffa8' : '#ff4a4a');
    },
  });
}

const parcaOnbellegi = new WeakMap<Mekan, CizimParcasi[]>();

export function cizimParcalari(m: Mekan): CizimParcasi[] {
  let v = parcaOnbellegi.get(m);
  if (v) return v;
  v = [];
  for (const b of m.bolumler) {
    kenarlar(m, b, v);
    duvarEkranlari(m, b, v);
    alanlar(b, v);
    dekorlar(m, b, v);
  }
  parcaOnbellegi.set(m, v);
  return v;
}
