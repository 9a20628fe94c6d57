// Table football: the pure match state. Alone the player faces the computer; at a shared table
// the host steps this state and streams it, and the guest only mirrors it.
import { tohumluRastgele } from './rastgele';

export const UZUNLUK = 120;
export const EN = 68;
const ORTA_Y = EN / 2;
const KALE_AGZI = 11;
const TOP_R = 1.4;
const FIGUR_YARIM_EN = 1.6;
const FIGUR_YARIM_BOY = 1.9;
export const KAZANMA_GOLU = 5;
const VURUS_SURESI = 0.16;
export const VURUS_BEKLEMESI = 0.3;
const VURUS_HIZI = 115;
const DUVAR_SEKMESI = 0.82;
const OYUNCU_CUBUK_HIZI = 170;
const BASLAMA_BEKLEMESI = 0.8;
const ALT_ADIM = 1 / 240;

export type Taraf = 'biz' | 'bot';
const yon = (t: Taraf) => (t === 'biz' ? 1 : -1);

export const SEVIYELER = [
  { ad: 'Kolay', hiz: 30, tepki: 0.26, hata: 12 },
  { ad: 'Orta', hiz: 50, tepki: 0.15, hata: 6.5 },
  { ad: 'Zor', hiz: 72, tepki: 0.08, hata: 3 },
] as const;

const CUBUK_DIZISI: readonly [number, Taraf, number, number][] = [
  [6, 'biz', 1, 0],
  [19, 'biz', 2, 24],
  [33, 'bot', 3, 18],
  [47, 'biz', 5, 12],
  [73, 'bot', 5, 12],
  [87, 'biz', 3, 18],
  [101, 'bot', 2, 24],
  [114, 'bot', 1, 0],
];

export interface Cubuk {
  x: number;
  taraf: Taraf;
  adet: number;
  aralik: number;
  kay: number;
  hedef: number;
  vurus: number;
  bekleme: number;
  vy: number;
  kayMax: number;
}

export interface LangirtDurumu {
  top: { x: number; y: number; vx: number; vy: number };
  cubuklar: Cubuk[];
  skor: { biz: number; bot: number };
  durgun: number;
  rastgele: () => number;
  bekle: number;
  servis: Taraf;
  seviye: number;
  botSaati: number;
}

export interface Kontrol {
  /** Pointer height over the field, 0 at the top. */
  kontrol: number;
  vur: boolean;
}

export function figurY(c: Cubuk, i: number, kay = c.kay): number {
  return ORTA_Y + (i - (c.adet - 1) / 2) * c.aralik + kay;
}

export function yeniLangirt(seviye: number, tohum: number): LangirtDurumu {
  const rastgele = tohumluRastgele(tohum);
  return {
    top: { x: UZUNLUK / 2, y: ORTA_Y, vx: 0, vy: 0 },
    cubuklar: CUBUK_DIZISI.map(([x, taraf, adet, aralik]) => ({
      x,
      taraf,
      adet,
      aralik,
      kay: 0,
      hedef: 0,
      vurus: 0,
      bekleme: 1,
      vy: 0,
      kayMax: adet === 1 ? 13 : 34 - 4 - ((adet - 1) / 2) * aralik,
    })),
    skor: { biz: 0, bot: 0 },
    durgun: 0,
    rastgele,
    bekle: BASLAMA_BEKLEMESI,
    servis: rastgele() < 0.5 ? 'biz' : 'bot',
    seviye,
    botSaati: 0,
  };
}

/** The seed of a two-player match, taken from the whole match id. */
export function macTohumu(macId: string): number {
  let h = 0;
  for (let i = 0; i < macId.length; i++) h = (h * 31 + macId.charCodeAt(i)) % 100000;
  return 1 + h;
}

export const bitti = (d: LangirtDurumu) => d.skor.biz >= KAZANMA_GOLU || d.skor.bot >= KAZANMA_GOLU;

/** One frame. `bot` is the opponent's control at a shared table, or null for the computer. */
export function langirtAdim(d: LangirtDurumu, kare: number, biz: Kontrol, bot: Kontrol | null): string[] {
  const olaylar: string[] = [];
  if (bitti(d)) return olaylar;
  const t = Math.min(kare, 1 / 30);
  const n = Math.max(1, Math.ceil(t / ALT_ADIM));
  for (let i = 0; i < n && !bitti(d); i++) altAdim(d, t / n, i === 0, biz, bot, olaylar);
  return olaylar;
}

function altAdim(d: LangirtDurumu, h: number, ilk: boolean, biz: Kontrol, bot: Kontrol | null, olaylar: string[]): void {
  const sv = SEVIYELER[d.seviye] ?? SEVIYELER[1];
  if (!bot) {
    d.botSaati -= h;
    if (d.botSaati <= 0) {
      for (const c of d.cubuklar) if (c.taraf === 'bot') planla(d, c, sv.hata);
      d.botSaati = sv.tepki;
    }
  }
  for (const c of d.cubuklar) {
    const k = c.taraf === 'biz' ? biz : bot;
    if (k) c.hedef = (Math.min(1, Math.max(0, k.kontrol)) * 2 - 1) * c.kayMax;
    const hiz = k ? OYUNCU_CUBUK_HIZI : sv.hiz;
    const once = c.kay;
    c.kay += Math.max(-hiz * h, Math.min(hiz * h, c.hedef - c.kay));
    c.vy = (c.kay - once) / h;
    c.vurus = Math.max(0, c.vurus - h);
    c.bekleme += h;
    if (ilk && k?.vur) vurusBaslat(c);
    if (!bot && c.taraf === 'bot' && botVurmali(d, c)) vurusBaslat(c);
  }
  if (d.bekle > 0) {
    d.bekle -= h;
    if (d.bekle <= 0) {
      d.bekle = 0;
      d.top.vx = 18 * yon(d.servis);
      d.top.vy = (d.rastgele() - 0.5) * 30;
    }
    return;
  }
  topIlerlet(d, h, olaylar);
  if (d.bekle > 0) return;
  figurCarpmasi(d, olaylar);
  if (Math.hypot(d.top.vx, d.top.vy) < 6) {
    d.durgun += h;
    if (d.durgun > 0.9) {
      const aci = Math.atan2(ORTA_Y - d.top.y, UZUNLUK / 2 - d.top.x) + (d.rastgele() - 0.5);
      d.top.vx = Math.cos(aci) * 30;
      d.top.vy = Math.sin(aci) * 30;
      d.durgun = 0;
    }
  } else d.durgun = 0;
}

function vurusBaslat(c: Cubuk): void {
  if (c.bekleme < VURUS_BEKLEMESI) return;
  c.vurus = VURUS_SURESI;
  c.bekleme = 0;
}

function planla(d: LangirtDurumu, c: Cubuk, hata: number): void {
  const { x, y, vx, vy } = d.top;
  let beklenen = y;
  if ((c.x - x) * vx > 0 && Math.abs(vx) > 1) {
    const sure = Math.min(1.2, (c.x - x) / vx);
    beklenen = yansit(y + vy * sure, 0, EN);
  }
  beklenen += (d.rastgele() * 2 - 1) * hata;
  let enYakin = 0;
  for (let i = 1; i < c.adet; i++) {
    if (Math.abs(figurY(c, i, 0) - beklenen) < Math.abs(figurY(c, enYakin, 0) - beklenen)) enYakin = i;
  }
  c.hedef = Math.max(-c.kayMax, Math.min(c.kayMax, beklenen - figurY(c, enYakin, 0)));
}

function botVurmali(d: LangirtDurumu, c: Cubuk): boolean {
  if (c.bekleme < VURUS_BEKLEMESI) return false;
  const onde = (d.top.x - c.x) * yon(c.taraf);
  if (onde < -3.5 || onde > 7) return false;
  for (let i = 0; i < c.adet; i++) if (Math.abs(d.top.y - figurY(c, i)) <= FIGUR_YARIM_BOY + 1) return true;
  return false;
}

/** A value folded back into [alt, ust] as a ball bouncing between two walls. */
export function yansit(v: number, alt: number, ust: number): number {
  const boy = ust - alt;
  let r = (v - alt) % (2 * boy);
  if (r < 0) r += 2 * boy;
  return alt + (r > boy ? 2 * boy - r : r);
}

function topIlerlet(d: LangirtDurumu, h: number, olaylar: string[]): void {
  const b = d.top;
  const sonum = Math.max(0, 1 - 0.3 * h);
  b.vx *= sonum;
  b.vy *= sonum;
  b.x += b.vx * h;
  b.y += b.vy * h;
  if (b.y < TOP_R || b.y > EN - TOP_R) {
    b.y = b.y < TOP_R ? TOP_R : EN - TOP_R;
    b.vy = -b.vy * DUVAR_SEKMESI;
    olaylar.push('duvar');
  }
  if (b.x < TOP_R || b.x > UZUNLUK - TOP_R) {
    if (Math.abs(b.y - ORTA_Y) < KALE_AGZI) {
      gol(d, b.x < TOP_R ? 'bot' : 'biz', olaylar);
      return;
    }
    b.x = b.x < TOP_R ? TOP_R : UZUNLUK - TOP_R;
    b.vx = -b.vx * DUVAR_SEKMESI;
    olaylar.push('duvar');
  }
}

function gol(d: LangirtDurumu, atan: Taraf, olaylar: string[]): void {
  d.skor[atan] += 1;
  olaylar.push(`gol:${atan}`);
  d.top = { x: UZUNLUK / 2, y: ORTA_Y, vx: 0, vy: 0 };
  d.servis = atan;
  d.bekle = BASLAMA_BEKLEMESI;
  d.durgun = 0;
}

function figurCarpmasi(d: LangirtDurumu, olaylar: string[]): void {
  const b = d.top;
  for (const c of d.cubuklar) {
    if (Math.abs(b.x - c.x) >= FIGUR_YARIM_EN + TOP_R) continue;
    for (let i = 0; i < c.adet; i++) {
      const fy = figurY(c, i);
      if (Math.abs(b.y - fy) >= FIGUR_YARIM_BOY + TOP_R) continue;
      if (c.vurus > 0) {
        const ileri = yon(c.taraf);
        b.vx = VURUS_HIZI * ileri;
        b.vy = (b.y - fy) * 17 + c.vy * 0.45;
        b.x = c.x + ileri * (FIGUR_YARIM_EN + TOP_R + 0.01);
        olaylar.push(`vurus:${Math.hypot(b.vx, b.vy)}`);
      } else {
        // Back towards the side the ball came from.
        const geri = b.vx !== 0 ? -Math.sign(b.vx) : Math.sign(b.x - c.x) || 1;
        b.vx = geri * Math.max(0.55 * Math.abs(b.vx), 8);
        b.vy = 0.7 * b.vy + 0.5 * c.vy + 2 * (b.y - fy);
        b.x = c.x + geri * (FIGUR_YARIM_EN + TOP_R + 0.01);
      }
      return;
    }
  }
}

// Two-player messages. The host streams the match; the guest sends its control and kick counter.

const bir = (v: number) => Math.round(v * 10) / 10;

export interface EvSahibiMesaji {
  m: string;
  s: number;
  t: [number, number, number, number];
  c: number[];
  v: number;
  k: [number, number];
}

export function evSahibiMesaji(d: LangirtDurumu, m: string, s: number): EvSahibiMesaji {
  const { x, y, vx, vy } = d.top;
  return {
    m,
    s,
    t: [bir(x), bir(y), bir(vx), bir(vy)],
    c: d.cubuklar.map((c) => bir(c.kay)),
    v: d.cubuklar.reduce((v, c, i) => (c.vurus > 0 ? v | (1 << i) : v), 0),
    k: [d.skor.biz, d.skor.bot],
  };
}

export function misafirMesaji(m: string, kontrol: number, vurusSayaci: number): { m: string; o: number; vs: number } {
  return { m, o: Math.round(Math.min(1, Math.max(0, kontrol)) * 1000) / 1000, vs: vurusSayaci };
}

/** The host's reading of the guest: a kick once per counter step, however often it is read. */
export function misafiriOku(
  yuk: unknown,
  macId: string,
  sonSayac: number,
): { kontrol: Kontrol; sonSayac: number } {
  const g = yuk as { m?: unknown; o?: unknown; vs?: unknown } | null;
  const gecerli = !!g && g.m === macId;
  const o = gecerli && typeof g.o === 'number' && Number.isFinite(g.o) ? g.o : 0.5;
  const vs = gecerli && typeof g.vs === 'number' && Number.isFinite(g.vs) ? g.vs : sonSayac;
  return { kontrol: { kontrol: o, vur: vs > sonSayac }, sonSayac: Math.max(sonSayac, vs) };
}

/** The guest's ball between host messages: moved on for at most 0.25 s, kept inside the field. */
export function topuTahminEt(t: readonly number[], gecen: number): { x: number; y: number } {
  const dt = Math.min(Math.max(0, gecen), 0.25);
  return {
    x: Math.min(UZUNLUK, Math.max(0, t[0] + t[2] * dt)),
    y: yansit(t[1] + t[3] * dt, 0, EN),
  };
}
