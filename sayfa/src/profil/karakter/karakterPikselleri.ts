// The sprite compositor: one 32 x 48 RGBA picture of a look, facing, state and frame, with an
// expression, a gesture (perhaps holding an instrument) or a held drink.
import { PikselIzgara, kenarCiz, rgbaDizisi } from '../../ortak/piksel/izgara';
import { aksesuarCiz, boyunVeBas, sacCiz, yuzCiz, type Gorus } from './bas';
import { enstrumanCiz } from './enstrumanlar';
import { govdeOnden, govdeYandan, pozluKol, type Kiyafet, type Uzuvlar } from './govde';
import type { Gorunum } from './gorunum';
import { hareketBul, hareketPozu, type HareketAdi, type Nokta, type Poz } from './hareketler';
import { altin, aksesuarlar, altlar, ayakkabilar, sacModelleri, sacRampalari, tenRampalari, ustler, type Ifade } from './katalog';
import { sacMaskeleri } from './sacMaskeleri';

export const spriteEn = 32;
export const spriteBoy = 48;
export const ayakX = 16;
export const ayakY = 46;

export type Yon = 'on' | 'arka' | 'sag' | 'sol';
export type Durum = 'bekle' | 'yuru' | 'otur';
export const kareSayilari: Readonly<Record<Durum, number>> = { bekle: 2, yuru: 4, otur: 2 };

export interface SpriteIstegi {
  gorunum: Gorunum;
  yon: Yon;
  durum: Durum;
  kare: number;
  ifade?: Ifade;
  emote?: HareketAdi;
  el?: Nokta;
}

const sec = <T,>(liste: readonly T[], i: number): T => liste[i] ?? liste[0];

export function uzuvlar(durum: Durum, gorus: Gorus, kare: number): Uzuvlar {
  const n = kareSayilari[durum] ?? 2;
  const k = ((Math.trunc(kare) % n) + n) % n || 0;
  const u: Uzuvlar = { ust: 0, kolDy: [0, 0], ayakDy: [0, 0], yakinKolDx: 0, uzakKolDx: 0, yakinAyakDx: 0, uzakAyakDx: 0, yakinAyakDy: 0, uzakAyakDy: 0 };
  const yan = gorus === 'sag';
  if (durum === 'yuru') {
    if (yan) {
      if (k === 0) Object.assign(u, { yakinAyakDx: 3, uzakAyakDx: -3, yakinKolDx: -2, uzakKolDx: 2 });
      else if (k === 1) Object.assign(u, { ust: -1, uzakAyakDy: -2 });
      else if (k === 2) Object.assign(u, { yakinAyakDx: -3, uzakAyakDx: 3, yakinKolDx: 2, uzakKolDx: -2 });
      else Object.assign(u, { ust: -1, yakinAyakDy: -2 });
    } else {
      if (k === 0) Object.assign(u, { ayakDy: [1, -2], kolDy: [-1, 1] });
      else if (k === 1) Object.assign(u, { ust: -1, ayakDy: [0, -1] });
      else if (k === 2) Object.assign(u, { ayakDy: [-2, 1], kolDy: [1, -1] });
      else Object.assign(u, { ust: -1, ayakDy: [-1, 0] });
    }
  } else {
    u.ust = k === 1 ? 1 : 0;
    if (yan) Object.assign(u, { yakinAyakDx: 1, uzakAyakDx: -1 });
  }
  return u;
}

function kolye(iz: PikselIzgara, gorus: Gorus, M: number): void {
  if (gorus === 'arka') {
    for (let x = 13; x <= 18; x++) iz.koy(x, M, altin[x % 2 ? 1 : 2]);
  } else if (gorus === 'sag') {
    iz.koy(17, M, altin[1]);
    iz.koy(18, M + 1, altin[1]);
    iz.koy(18, M + 2, altin[0]);
  } else {
    for (const [x, r] of [[13, 0], [13, 1], [14, 2], [17, 2], [18, 1], [18, 0]]) iz.koy(x, M + r, altin[(x + r) % 2 ? 1 : 2]);
    iz.koy(15, M + 3, altin[0]);
    iz.koy(16, M + 3, altin[1]);
    iz.koy(15, M + 4, altin[2]);
    iz.koy(16, M + 4, altin[3]);
  }
}

function ciz(istek: SpriteIstegi): Uint8ClampedArray {
  const g = istek.gorunum;
  // A name that is no gesture (say, from another player's record) draws as none.
  const poz: Poz | null = hareketBul(istek.emote) ? hareketPozu(istek.emote!, istek.kare) : null;
  const yon = poz ? 'on' : istek.yon;
  const gorus: Gorus = yon === 'sol' ? 'sag' : yon === 'arka' || yon === 'sag' ? yon : 'on';
  const ifade: Ifade = (poz ? poz.ifade ?? istek.ifade : istek.ifade) ?? 'normal';
  const u = uzuvlar(poz ? 'bekle' : istek.durum, gorus, poz ? 0 : istek.kare);
  if (poz) u.ust = poz.ust;
  const K = 9 + u.ust;
  const M = 22 + u.ust;
  const ten = sec(tenRampalari, g.ten);
  const sac = sec(sacRampalari, g.sacRengi);
  const k: Kiyafet = { ten, ust: sec(ustler, g.ust), alt: sec(altlar, g.alt), ayakkabi: sec(ayakkabilar, g.ayakkabi) };
  const model = sec(sacModelleri, g.sac).tur;
  const maske = model === 'kel' ? undefined : sacMaskeleri[model];
  const aksesuar = sec(aksesuarlar, g.aksesuar).tur;
  const el = !poz && gorus === 'on' && istek.el ? istek.el : null;

  const iz = new PikselIzgara(spriteEn, spriteBoy);
  const arkaSac = maske && gorus !== 'arka' ? (gorus === 'sag' ? maske.yan : maske.on).arka : undefined;
  if (maske && arkaSac) sacCiz(iz, arkaSac, maske.doku, K, sac);
  if (gorus === 'sag') govdeYandan(iz, k, u, M);
  else govdeOnden(iz, k, u, M, gorus === 'arka', poz ? [poz.eller[0] !== null, poz.eller[1] !== null] : [false, el !== null]);
  if (aksesuar === 'kolye') kolye(iz, gorus, M);
  boyunVeBas(iz, gorus, K, M, ten);
  yuzCiz(iz, gorus, K, g.yuz, ifade, ten, sac);
  if (maske) {
    if (gorus === 'arka') sacCiz(iz, maske.sirt, maske.doku, K, sac, 'alt');
    else sacCiz(iz, (gorus === 'sag' ? maske.yan : maske.on).on, maske.doku, K, sac, true);
  }
  if (aksesuar !== 'yok' && aksesuar !== 'kolye') aksesuarCiz(iz, aksesuar, gorus, K);
  if (poz) {
    if (poz.enstruman) enstrumanCiz(iz, poz.enstruman, poz.ust, poz.alev);
    const [sol, sag] = poz.eller;
    if (sol) pozluKol(iz, k, [9, M + 1], sol);
    if (sag) pozluKol(iz, k, [22, M + 1], sag);
  } else if (el) {
    pozluKol(iz, k, [22, M + 1], [el[0], el[1] + u.ust]);
  }
  kenarCiz(iz);
  const rgba = rgbaDizisi(iz, yon === 'sol');
  return poz && (poz.dx || poz.dy) ? kaydir(rgba, poz.dx, poz.dy) : rgba;
}

// Pixels leaving the frame are dropped.
function kaydir(kaynak: Uint8ClampedArray, dx: number, dy: number): Uint8ClampedArray {
  const hedef = new Uint8ClampedArray(kaynak.length);
  for (let y = 0; y < spriteBoy; y++) {
    const hy = y + dy;
    if (hy < 0 || hy >= spriteBoy) continue;
    for (let x = 0; x < spriteEn; x++) {
      const hx = x + dx;
      if (hx < 0 || hx >= spriteEn) continue;
      const i = (y * spriteEn + x) * 4;
      hedef.set(kaynak.subarray(i, i + 4), (hy * spriteEn + hx) * 4);
    }
  }
  return hedef;
}

function satirKopyala(kaynak: Uint8ClampedArray, hedef: Uint8ClampedArray, ky: number, hy: number, dx: number): void {
  for (let x = 0; x < spriteEn; x++) {
    const hx = x + dx;
    const i = (ky * spriteEn + x) * 4;
    if (hx < 0 || hx >= spriteEn || kaynak[i + 3] === 0) continue;
    hedef.set(kaynak.subarray(i, i + 4), (hy * spriteEn + hx) * 4);
  }
}

// Sitting: the lower legs fold forward under a body lowered by five rows.
const KATLANAN = [34, 36, 38, 40, 42, 44, 45, 46];
function katla(kaynak: Uint8ClampedArray, yon: number): Uint8ClampedArray {
  const hedef = new Uint8ClampedArray(kaynak.length);
  KATLANAN.forEach((ky, i) => satirKopyala(kaynak, hedef, ky, 39 + i, (i < 3 ? 2 : 3) * yon));
  for (let y = 0; y <= 34; y++) satirKopyala(kaynak, hedef, y, y + 5, 0);
  return hedef;
}

export function karakterPikselleri(istek: SpriteIstegi): Uint8ClampedArray {
  if (istek.durum === 'otur') {
    const duz = ciz({ ...istek, durum: 'bekle' });
    return katla(duz, istek.yon === 'sag' ? 1 : istek.yon === 'sol' ? -1 : 0);
  }
  return ciz(istek);
}
