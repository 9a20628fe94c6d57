// One frame: the static picture, the sorted drawables that meet the view, then the lighting
// pass (multiply by the light canvas, add lights, glow and the light show) and the hole.
import type { Mekan, Nokta } from '../model';
import type { IsikNoktasi } from '../tur';
import { dansPistiIsiklari } from '../yuzey/alanlar';
import type { IsikDurumu } from '../isik/durum';
import { gosteriIsiklari, gosteriyiCiz, tetikleriGuncelle } from '../isik/gosteri';
import { alevIsiklari } from '../isik/alevIsiklari';
import { konserSahnesi } from '../isik/sahne';
import { cizimParcalari, type CizimParcasi } from './parcalar';
import { sabitKatmanlar, type SabitKatmanlar } from './sabit';
import { kameraKaydirma, ortamRengi } from './projeksiyon';
import { cerceve } from './saat';
import { baglam, isikCiz, yeniTuval, type Ctx } from './tuval';

export interface Delik {
  x: number;
  y: number;
  w: number;
  h: number;
  derinlik: number;
}

const kesisir = (k: readonly number[] | undefined, x0: number, y0: number, x1: number, y1: number) => !k || (k[2] > x0 && k[0] < x1 && k[3] > y0 && k[1] < y1);

const derinlikSirasi = (a: CizimParcasi, b: CizimParcasi) => a.derinlik - b.derinlik;

// Stable (the engine's sort is): equal depths keep their listed order.
export function sirala(parcalar: readonly CizimParcasi[]): CizimParcasi[] {
  return [...parcalar].sort(derinlikSirasi);
}

// The venue's drawables sorted once; with the baked background only the moving ones remain.
interface SiraliSabit {
  hepsi: CizimParcasi[];
  pisiksiz: CizimParcasi[];
}
const siraliSabitler = new WeakMap<readonly CizimParcasi[], SiraliSabit>();
function siraliSabit(parcalar: readonly CizimParcasi[]): SiraliSabit {
  let v = siraliSabitler.get(parcalar);
  if (!v) {
    const hepsi = sirala(parcalar);
    siraliSabitler.set(parcalar, (v = { hepsi, pisiksiz: hepsi.filter((p) => p.ekran || p.hareketli) }));
  }
  return v;
}

// Visits the merge of two sorted lists as sirala([...a, ...b]) orders it: on equal depths a's first.
export function birlestir(a: readonly CizimParcasi[], b: readonly CizimParcasi[], f: (p: CizimParcasi) => void): void {
  let i = 0;
  let j = 0;
  while (i < a.length && j < b.length) f(a[i].derinlik <= b[j].derinlik ? a[i++] : b[j++]);
  while (i < a.length) f(a[i++]);
  while (j < b.length) f(b[j++]);
}

const pisirilmis = new WeakMap<readonly CizimParcasi[], HTMLCanvasElement>();

export function arkaPlaniPisir(sabit: SabitKatmanlar, parcalar: readonly CizimParcasi[]): HTMLCanvasElement {
  let t = pisirilmis.get(parcalar);
  if (t) return t;
  t = yeniTuval(sabit.tuval.width, sabit.tuval.height);
  const c = baglam(t);
  c.drawImage(sabit.tuval, 0, 0);
  c.translate(-sabit.ox, -sabit.oy);
  for (const p of sirala(parcalar)) if (!p.ekran && !p.hareketli) p.ciz(c);
  pisirilmis.set(parcalar, t);
  return t;
}

// A screen-sized picture that depends only on the view and a few inputs, kept while they hold:
// after one frame with the same key it is painted once and copied from then on. One per canvas
// size, so the live capture between frames does not throw the frame's away.
interface GorusResmi {
  tuval: HTMLCanvasElement | null;
  hazir: boolean;
  anahtar: string;
  kaynak: object | null;
}
const gorusResimleri = new Map<string, GorusResmi>();

// Paints the opaque picture into c, from the cache when the view held since last frame.
function gorusResmi(c: Ctx, ad: string, g: Gorus, anahtar: string, kaynak: object, ciz: (c: Ctx) => void): void {
  const boy = `${ad}|${g.W}x${g.H}`;
  let v = gorusResimleri.get(boy);
  if (!v) gorusResimleri.set(boy, (v = { tuval: null, hazir: false, anahtar: '', kaynak: null }));
  anahtar = `${g.olcek}|${g.dx}|${g.dy}|${anahtar}`;
  const duruyor = anahtar === v.anahtar && kaynak === v.kaynak;
  v.anahtar = anahtar;
  v.kaynak = kaynak;
  if (!duruyor) {
    v.hazir = false;
    ciz(c);
    return;
  }
  if (!v.hazir) {
    v.tuval ??= yeniTuval(g.W, g.H);
    ciz(baglam(v.tuval));
    v.hazir = true;
  }
  // Opaque, so drawn over anything it replaces it.
  c.setTransform(1, 0, 0, 1, 0, 0);
  c.globalAlpha = 1;
  c.globalCompositeOperation = 'source-over';
  c.drawImage(v.tuval!, 0, 0);
}

const karalamalar = new Map<string, HTMLCanvasElement>();
function karalamaTuvali(W: number, H: number): HTMLCanvasElement {
  const boy = `${W}x${H}`;
  let k = karalamalar.get(boy);
  if (!k) karalamalar.set(boy, (k = yeniTuval(W, H)));
  return k;
}

function dinamikIsiklar(m: Mekan, zaman: number, durum: IsikDurumu | null): IsikNoktasi[] {
  const out = [...gosteriIsiklari(m, zaman, durum), ...alevIsiklari(m, zaman)];
  for (const b of m.bolumler)
    for (const a of b.alanlar) if (a.tur === 'dansPisti') for (const l of dansPistiIsiklari(a, zaman)) out.push({ ...l, r: 38, guc: 0.55 });
  return out;
}

function arkaPlan(c: Ctx, g: Gorus, sabit: SabitKatmanlar, resim: HTMLCanvasElement): void {
  c.setTransform(1, 0, 0, 1, 0, 0);
  c.globalCompositeOperation = 'source-over';
  c.globalAlpha = 1;
  c.fillStyle = '#0d0a09';
  c.fillRect(0, 0, g.W, g.H);
  dunya(c, g);
  c.drawImage(resim, sabit.ox, sabit.oy);
}

// The ambient at house level s with the static light map over it.
function isikTabani(c: Ctx, g: Gorus, sabit: SabitKatmanlar, s: number): void {
  c.setTransform(1, 0, 0, 1, 0, 0);
  c.globalCompositeOperation = 'source-over';
  c.globalAlpha = 1;
  c.fillStyle = ortamRengi(s);
  c.fillRect(0, 0, g.W, g.H);
  dunya(c, g);
  c.globalAlpha = 0.12 + 0.88 * Math.min(1, s);
  c.drawImage(sabit.isik, sabit.ox, sabit.oy);
  c.globalAlpha = 1;
}

interface Gorus {
  W: number;
  H: number;
  olcek: number;
  dx: number;
  dy: number;
}

const dunya = (ctx: Ctx, g: Gorus) => ctx.setTransform(g.olcek, 0, 0, g.olcek, g.olcek * g.dx, g.olcek * g.dy);

function aydinlat(ctx: Ctx, g: Gorus, m: Mekan, sabit: SabitKatmanlar, zaman: number, durum: IsikDurumu | null, delik: () => void): void {
  const s = durum ? durum.salon / 100 : 1;
  const k = karalamaTuvali(g.W, g.H);
  const kc = baglam(k);
  gorusResmi(kc, 'isik', g, String(s), sabit, (c) => isikTabani(c, g, sabit, s));
  dunya(kc, g);
  kc.globalCompositeOperation = 'lighter';
  for (const l of dinamikIsiklar(m, zaman, durum)) isikCiz(kc, l);
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalCompositeOperation = 'multiply';
  ctx.drawImage(k, 0, 0);
  ctx.globalCompositeOperation = 'lighter';
  ctx.globalAlpha = 0.07;
  ctx.drawImage(k, 0, 0);
  ctx.restore();
  delik();
  ctx.save();
  dunya(ctx, g);
  ctx.globalCompositeOperation = 'lighter';
  parlakCiz(ctx, g, sabit);
  ctx.globalCompositeOperation = 'source-over';
  gosteriyiCiz(ctx, m, zaman, durum);
  ctx.restore();
}

// Only the glow layer's filled parts within the view: 'lighter' with nothing adds nothing.
function parlakCiz(ctx: Ctx, g: Gorus, sabit: SabitKatmanlar): void {
  const kareler = sabit.parlakKareleri;
  if (!kareler) {
    ctx.drawImage(sabit.parlak, sabit.ox, sabit.oy);
    return;
  }
  const x0 = -g.dx - sabit.ox;
  const y0 = -g.dy - sabit.oy;
  const x1 = x0 + g.W / g.olcek;
  const y1 = y0 + g.H / g.olcek;
  for (const [a, b, w, h] of kareler)
    if (a + w > x0 && a < x1 && b + h > y0 && b < y1) ctx.drawImage(sabit.parlak, a, b, w, h, sabit.ox + a, sabit.oy + b, w, h);
}

// The hole's two scratch canvases, kept from frame to frame and handed out cleared.
const delikTuvalleri: (HTMLCanvasElement | null)[] = [null, null];
function delikTuvali(i: number, w: number, h: number): HTMLCanvasElement {
  let t = delikTuvalleri[i];
  if (!t || t.width !== w || t.height !== h) return (delikTuvalleri[i] = yeniTuval(w, h));
  const c = baglam(t);
  c.setTransform(1, 0, 0, 1, 0, 0);
  c.globalCompositeOperation = 'source-over';
  c.globalAlpha = 1;
  c.clearRect(0, 0, w, h);
  return t;
}

// The hole turns a rectangle transparent except where nearer drawables cover it.
function delikAc(ctx: Ctx, g: Gorus, d: Delik, parcalar: readonly CizimParcasi[]): void {
  const x0 = Math.max(0, Math.floor((d.x + g.dx) * g.olcek));
  const y0 = Math.max(0, Math.floor((d.y + g.dy) * g.olcek));
  const x1 = Math.min(g.W, Math.ceil((d.x + d.w + g.dx) * g.olcek));
  const y1 = Math.min(g.H, Math.ceil((d.y + d.h + g.dy) * g.olcek));
  if (x1 <= x0 || y1 <= y0) return;
  const onde = parcalar.filter((p) => p.derinlik > d.derinlik && p.kutu && kesisir(p.kutu, d.x, d.y, d.x + d.w, d.y + d.h));
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  if (onde.length) {
    const w = x1 - x0;
    const h = y1 - y0;
    const maske = delikTuvali(0, w, h);
    const mc = baglam(maske);
    mc.setTransform(g.olcek, 0, 0, g.olcek, g.olcek * g.dx - x0, g.olcek * g.dy - y0);
    for (const p of onde) p.ciz(mc);
    const kopya = delikTuvali(1, w, h);
    const kc = baglam(kopya);
    kc.drawImage(ctx.canvas, x0, y0, w, h, 0, 0, w, h);
    kc.globalCompositeOperation = 'destination-in';
    kc.drawImage(maske, 0, 0);
    ctx.clearRect(x0, y0, w, h);
    ctx.drawImage(kopya, x0, y0);
  } else ctx.clearRect(x0, y0, x1 - x0, y1 - y0);
  ctx.restore();
}

// The live capture: the concert stage's picture, lit, every third frame.
function canliYakala(m: Mekan, sabit: SabitKatmanlar, parcalar: readonly CizimParcasi[], zaman: number, durum: IsikDurumu | null): void {
  const ks = konserSahnesi(m);
  const a = ks?.sahne ?? m.bolumler.find((b) => b.tur === 'konser')?.alanlar.find((x) => x.tur === 'sahne');
  if (!a) return;
  const w = Math.min(32 * a.w, 420);
  const h = Math.round(w / 2);
  const alt = 24 * (a.y + Math.min(a.h, 3)) - 24 * a.yukseklik + 6;
  const merkez = { x: 32 * (a.x + a.w / 2), y: alt - h / 2 };
  const t = cerceve.canli && cerceve.canli.width === w ? cerceve.canli : yeniTuval(w, h);
  const g: Gorus = { W: w, H: h, olcek: 1, ...kameraKaydirma(w, h, merkez, 1) };
  const c = baglam(t);
  cerceve.yakalaniyor = true;
  try {
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = '#0d0a09';
    c.fillRect(0, 0, w, h);
    dunya(c, g);
    c.drawImage(sabit.tuval, sabit.ox, sabit.oy);
    const x0 = -g.dx;
    const y0 = -g.dy;
    for (const p of parcalar) if (kesisir(p.kutu, x0, y0, x0 + w, y0 + h)) p.ciz(c);
    aydinlat(c, g, m, sabit, zaman, durum, () => {});
  } finally {
    cerceve.yakalaniyor = false;
  }
  cerceve.canli = t;
}

export function kareCiz(
  ctx: Ctx, W: number, H: number, m: Mekan, sabit: SabitKatmanlar, parcalar: readonly CizimParcasi[], dinamik: readonly CizimParcasi[],
  merkez: Nokta, zaman: number, isikDurumu: IsikDurumu | null | undefined, olcek = 1, pisik?: HTMLCanvasElement | null, delik?: Delik | null,
): { dx: number; dy: number } {
  const durum = isikDurumu ?? null;
  const { dx, dy } = kameraKaydirma(W, H, merkez, olcek);
  const g: Gorus = { W, H, olcek, dx, dy };
  ctx.save();
  ctx.imageSmoothingEnabled = false;
  gorusResmi(ctx, 'arka', g, '', pisik ?? sabit.tuval, (c) => arkaPlan(c, g, sabit, pisik ?? sabit.tuval));
  dunya(ctx, g);
  cerceve.zaman = zaman;
  const sabitSira = siraliSabit(parcalar);
  const dinamikSira = sirala(dinamik);
  tetikleriGuncelle(durum, zaman);
  if (cerceve.zorla || parcalar.some((p) => p.ekran)) {
    if (cerceve.sayac++ % 3 === 0) canliYakala(m, sabit, parcalar, zaman, durum);
    dunya(ctx, g);
  }
  const x0 = -dx;
  const y0 = -dy;
  const x1 = x0 + W / olcek;
  const y1 = y0 + H / olcek;
  birlestir(pisik ? sabitSira.pisiksiz : sabitSira.hepsi, dinamikSira, (p) => {
    if (kesisir(p.kutu, x0, y0, x1, y1)) p.ciz(ctx);
  });
  aydinlat(ctx, g, m, sabit, zaman, durum, () => {
    if (!delik) return;
    const hepsi: CizimParcasi[] = [];
    birlestir(sabitSira.hepsi, dinamikSira, (p) => hepsi.push(p));
    delikAc(ctx, g, delik, hepsi);
  });
  ctx.restore();
  return { dx, dy };
}

// A lit still of the whole venue fitted into W x H.
export function mekanKucukResmi(m: Mekan, W: number, H: number): HTMLCanvasElement {
  const sabit = sabitKatmanlar(m);
  const parcalar = cizimParcalari(m);
  const pisik = arkaPlaniPisir(sabit, parcalar);
  const w = pisik.width;
  const h = pisik.height;
  const t = yeniTuval(w, h);
  const c = baglam(t);
  c.drawImage(pisik, 0, 0);
  c.globalCompositeOperation = 'multiply';
  c.drawImage(sabit.isik, 0, 0);
  c.globalCompositeOperation = 'lighter';
  c.drawImage(sabit.parlak, 0, 0);
  c.globalCompositeOperation = 'destination-in';
  c.drawImage(pisik, 0, 0);
  const out = yeniTuval(W, H);
  const oc = baglam(out);
  const k = Math.min(W / w, H / h);
  oc.imageSmoothingEnabled = true;
  oc.imageSmoothingQuality = 'high';
  oc.drawImage(t, (W - w * k) / 2, (H - h * k) / 2, w * k, h * k);
  return out;
}
